# Shared helpers of the real-window tests: a private X server with a window manager,
# a temporary home, the program started in it, and screenshots.
#   source "$(dirname "$0")/lib.sh"; win_setup "$1" "$2"   (program, screenshot folder)
set -euo pipefail

WIN_TITLE="Korvo | Tumlet - Audio to Video Layout Designer for Broadcast and Record"

win_fail() { echo "FAIL: $*" >&2; exit 1; }

win_cleanup() {
  [ -n "${WIN_APP_PID:-}" ] && kill "$WIN_APP_PID" 2>/dev/null || true
  [ -n "${WIN_WM_PID:-}" ] && kill "$WIN_WM_PID" 2>/dev/null || true
  [ -n "${WIN_X_PID:-}" ] && kill "$WIN_X_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -n "${WIN_TMP:-}" ] && rm -rf "$WIN_TMP"
}

# Starts Xvfb on a free display and openbox on it; makes a temporary HOME.
win_setup() {
  WIN_PROGRAM=$(readlink -f "$1")
  WIN_SHOTS=$2
  mkdir -p "$WIN_SHOTS"
  WIN_TMP=$(mktemp -d)
  trap win_cleanup EXIT
  export HOME="$WIN_TMP/home" XDG_CONFIG_HOME="$WIN_TMP/home/.config"
  mkdir -p "$XDG_CONFIG_HOME"
  local n
  for n in $(seq 90 190); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  export DISPLAY=":$n"
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >"$WIN_TMP/xvfb.log" 2>&1 &
  WIN_X_PID=$!
  local i
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  xdpyinfo >/dev/null 2>&1 || win_fail "Xvfb did not start on $DISPLAY"
  openbox >"$WIN_TMP/openbox.log" 2>&1 &
  WIN_WM_PID=$!
  for i in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  export LIBGL_ALWAYS_SOFTWARE=1
}

# The settings file the program reads at start.
win_settings_file() { echo "$XDG_CONFIG_HOME/tumlet/settings.json"; }

# Copies a document into the temporary folder and makes it the last opened file, with the
# dark theme; prints the copy's path.
win_last_file() {
  local doc="$WIN_TMP/$(basename "$1")"
  cp "$1" "$doc"
  mkdir -p "$(dirname "$(win_settings_file)")"
  cat >"$(win_settings_file)" <<JSON
{"recent_files": ["$doc"], "last_opened_file": "$doc", "max_recent_files": 10, "theme_mode": "Dark", "default_author": ""}
JSON
  echo "$doc"
}

# Starts the program in the given working directory (default: the temporary folder).
win_start() {
  local cwd=${1:-$WIN_TMP}
  (cd "$cwd" && exec "$WIN_PROGRAM" >"$WIN_TMP/out.log" 2>"$WIN_TMP/err.log") &
  WIN_APP_PID=$!
}

# Waits for the main window to be mapped; prints its id.
win_wait_window() {
  local i id
  for i in $(seq 1 200); do
    id=$(xdotool search --onlyvisible --name "^Korvo \| Tumlet" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$WIN_APP_PID" 2>/dev/null || { cat "$WIN_TMP/err.log" >&2; win_fail "the program ended before its window appeared"; }
    sleep 0.05
  done
  win_fail "no window appeared"
}

# Waits for the program to end; sets WIN_RC to its exit status ("timeout" if it runs on).
# Call it directly, not in $( ): only this shell can wait for the program.
win_wait_exit() {
  local timeout=${1:-10} i
  WIN_RC=timeout
  for i in $(seq 1 $((timeout * 20))); do
    if ! kill -0 "$WIN_APP_PID" 2>/dev/null; then
      WIN_RC=0
      wait "$WIN_APP_PID" || WIN_RC=$?
      WIN_APP_PID=
      return 0
    fi
    sleep 0.05
  done
}

win_screenshot() {
  sleep "${2:-0.5}"
  /usr/bin/import -display "$DISPLAY" -window root "$WIN_SHOTS/$1.png"
}

# The colours of a screenshot taken with win_screenshot, one "count: (r,g,b) ..." line each.
win_colours() { convert "$WIN_SHOTS/$1.png" -format %c histogram:info:-; }

# Whether the screenshot holds the colour "r,g,b". (The histogram is read whole first: with
# pipefail, grep -q ending the pipe early would count as a failure.)
win_has_colour() {
  local colours
  colours=$(win_colours "$1") || return 1
  grep -qF "($2)" <<<"$colours"
}

# Takes the screenshot until it holds the colour "r,g,b": a loaded machine draws late, so
# the test waits for the picture rather than for a time. Fails when it never comes.
win_screenshot_with() {
  local name=$1 colour=$2 i
  for i in $(seq 1 15); do
    win_screenshot "$name" 1
    win_has_colour "$name" "$colour" && return 0
  done
  return 1
}

win_stdout() { cat "$WIN_TMP/out.log"; }
win_stderr() { cat "$WIN_TMP/err.log"; }

# Waits until the program's standard output holds a line with the given text (the window
# maps before the document is read, so checks must not rely on a fixed delay), then gives
# the first frames time to be drawn.
win_wait_stdout() {
  local text=$1 timeout=${2:-30} i
  for i in $(seq 1 $((timeout * 10))); do
    grep -qF -- "$text" "$WIN_TMP/out.log" 2>/dev/null && { sleep "${3:-1.5}"; return 0; }
    sleep 0.1
  done
  return 1
}
