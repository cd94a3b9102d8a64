#!/usr/bin/env bash
# Ctrl+Q typed quickly (xdotool's default 12 ms between key events, Ctrl released at once)
# ends the program every time: ten starts in a row.
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"

for try in $(seq 1 10); do
  win_start
  id=$(win_wait_window)
  sleep 1
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  # The keys go to whichever window has the focus: on a loaded machine the window manager
  # may hand it over late.
  for i in $(seq 1 50); do
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$id" ] && break
    sleep 0.1
  done
  xdotool key ctrl+q
  # A loaded machine may take a while to tear down the software GL context.
  win_wait_exit 20
  [ "$WIN_RC" = "0" ] || win_fail "start $try: Ctrl+Q was lost (status $WIN_RC)"
done
echo "fast shortcut: ok"
