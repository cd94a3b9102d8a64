#!/usr/bin/env bash
# The native open and save dialogs carry no title of their own: the window manager shows
# the toolkit's default, the program's name. Each is cancelled with Escape.
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"

win_start
id=$(win_wait_window)
sleep 1.5

# Holds Ctrl (and Shift when asked) around the key, as a person types it.
chord() {
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  xdotool keydown "$1"
  sleep 0.15
  xdotool key "$2"
  sleep 0.15
  xdotool keyup "$1"
}

# Prints the id of the program's dialog window once it is mapped.
wait_dialog() {
  local i w
  for i in $(seq 1 150); do
    for w in $(xdotool search --onlyvisible --pid "$WIN_APP_PID" 2>/dev/null || true); do
      [ "$w" = "$id" ] && continue
      xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

wait_closed() {
  local i
  for i in $(seq 1 50); do
    xdotool search --onlyvisible --pid "$WIN_APP_PID" 2>/dev/null | grep -vqx "$id" || return 0
    sleep 0.1
  done
  return 1
}

expected=$(basename "$WIN_PROGRAM")
check() {
  local what=$1 mods=$2 key=$3 dialog title
  chord "$mods" "$key"
  dialog=$(wait_dialog) || win_fail "$what: no dialog appeared"
  win_screenshot "file_dialog_$what" 0.5
  title=$(xdotool getwindowname "$dialog")
  [ "$title" = "$expected" ] || win_fail "$what dialog titled \"$title\", not the toolkit's default \"$expected\""
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
  xdotool key Escape
  wait_closed || win_fail "$what dialog did not close on Escape"
}

check open ctrl o
check save ctrl+shift s
grep -q "Configuration saved" "$WIN_TMP/out.log" && win_fail "a cancelled save wrote: $(win_stdout)"
echo "file dialogs: ok"
