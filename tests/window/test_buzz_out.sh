#!/usr/bin/env bash
# A buzz-out check on a routed document in the real window: the verification window, then
# every source failed so the summary opens, then a new check verified to the end so the
# completion dialog asks for a name. A screenshot of each is kept.
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"

doc=$(win_last_file "$(dirname "$0")/../data/documents/routed_channel.tmlc")

shot="$WIN_TMP/shot.png"
grab() { /usr/bin/import -display "$DISPLAY" -window root "$shot"; }
# Looks at the middle of the screen, where the buzz-out windows are: sets SIGNATURE to a
# fingerprint of it and BUTTON to the centre ("X Y") of the verdict button of the given fill,
# empty when there is none. Text of the same colour is too thin to survive the erosion.
look() {
  local fill=$1 out box
  grab
  out=$(convert "$shot" -crop 1000x640+460+220 +repage \( +clone -format "%# " -write info:- +delete \) \
        -fill black +opaque "$fill" -fill white -opaque "$fill" -morphology Erode Rectangle:40x2 -format "%@" info:)
  SIGNATURE=${out%% *}
  box=${out#* }
  BUTTON=
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 0
  local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
  [ "$w" -gt 40 ] && BUTTON="$((460 + x + w / 2)) $((220 + y + h / 2))"
  return 0
}

# Clicks the verdict button until the verification window is gone; fails after `limit`
# clicks. Each click waits for the picture to change, so no click lands on a stale one.
verdicts_until_closed() {
  local fill=$1 limit=$2 i j before
  look "$fill"
  for i in $(seq 1 "$limit"); do
    [ -n "$BUTTON" ] || return 0
    before=$SIGNATURE
    # shellcheck disable=SC2086
    xdotool mousemove $BUTTON click 1
    for j in $(seq 1 50); do
      sleep 0.2
      look "$fill"
      [ "$SIGNATURE" != "$before" ] && break
    done
  done
  [ -z "$BUTTON" ] || win_fail "the verification window stayed open after $limit verdicts"
}

win_start
id=$(win_wait_window)
win_wait_stdout "Auto-loading last configuration: $doc" || win_fail "the document was not loaded: $(win_stdout)"
xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true

green="rgb(80,200,120)"
red="rgb(200,50,50)"

# Ctrl+Shift+B until the verification window shows (a loaded machine may drop a press).
open_check() {
  local attempt
  for attempt in $(seq 1 10); do
    xdotool key --window "$id" ctrl+shift+b
    sleep 0.5
    look "$green"
    [ -n "$BUTTON" ] && return 0
  done
  win_fail "Ctrl+Shift+B opened no verification window"
}

open_check
win_screenshot buzz_out_verification 0.3

verdicts_until_closed "$red" 12
win_screenshot buzz_out_summary 0.5

# A new check starts at the first failed source; verified to the end, nobody recorded yet.
open_check
verdicts_until_closed "$green" 12
xdotool type --delay 50 "Ana"
win_screenshot buzz_out_complete 0.5

# Every verdict was auto-saved into the open file.
grep -q '"buzz_result": "Verified"' "$doc" || win_fail "the verdicts did not reach the file"
grep -q '"buzz_result": "Failed"' "$doc" && win_fail "a failed result stayed in the file"

# Results are auto-saved and the name is not stored yet: the window closes without asking.
wmctrl -c "$WIN_TITLE"
win_wait_exit 10
[ "$WIN_RC" = "0" ] || win_fail "exit status: $WIN_RC"
echo "buzz out: ok"
