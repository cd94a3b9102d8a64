#!/usr/bin/env bash
# The main window as the window manager sees it: title, maximised, size limits, icon, and
# the close button ending the program cleanly.
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"
win_start
id=$(win_wait_window)
sleep 0.5

name=$(xdotool getwindowname "$id")
[ "$name" = "$WIN_TITLE" ] || win_fail "title is '$name'"

state=$(xprop -id "$id" _NET_WM_STATE)
grep -q _NET_WM_STATE_MAXIMIZED_VERT <<<"$state" || win_fail "not maximised: $state"
grep -q _NET_WM_STATE_MAXIMIZED_HORZ <<<"$state" || win_fail "not maximised: $state"

hints=$(xprop -id "$id" WM_NORMAL_HINTS)
grep -q "program specified minimum size: 1400 by 700" <<<"$hints" || win_fail "size hints: $hints"

icon=$(xprop -id "$id" -notype 32c _NET_WM_ICON)
[[ "$icon" == "_NET_WM_ICON = 256, 256,"* ]] || win_fail "icon: ${icon:0:80}"

win_screenshot main_window

wmctrl -c "$WIN_TITLE"
win_wait_exit 10
[ "$WIN_RC" = "0" ] || win_fail "exit status after the close button: $WIN_RC"
echo "main window: ok"
