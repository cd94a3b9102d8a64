#!/usr/bin/env bash
# Ctrl+Shift+A in a real window opens the About window with its pictures on screen.
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"

# Pixels of the logo's light card over the dark window in a screenshot.
navy_pixels() {
  convert "$1" -fuzz 1% -fill black +opaque 'rgb(233,235,237)' -fill white -opaque 'rgb(233,235,237)' \
    -format '%[fx:round(mean*w*h)]' info:
}

win_start
id=$(win_wait_window)
sleep 2.5
win_screenshot about_before 0
xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
xdotool keydown ctrl shift
sleep 0.15
xdotool key a
sleep 0.15
xdotool keyup shift ctrl
win_screenshot about 1.5

before=$(navy_pixels "$WIN_SHOTS/about_before.png")
after=$(navy_pixels "$WIN_SHOTS/about.png")
echo "logo card pixels: $before before, $after after"
[ "$before" -lt 1000 ] && [ "$after" -gt 4000 ] || win_fail "the About window's logo is not on screen"
kill "$WIN_APP_PID"
