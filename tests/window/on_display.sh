#!/usr/bin/env bash
# Runs a test program on the real-window tests' private X server and window manager.
#   on_display.sh PROGRAM SCREENSHOT_FOLDER
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"
cd "$WIN_TMP"
"$WIN_PROGRAM" || win_fail "$(basename "$WIN_PROGRAM") failed"
