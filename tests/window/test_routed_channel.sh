#!/usr/bin/env bash
# A document with a routed video channel, opened at start as the last file: the slot grid
# shows assigned (green) and muted (red) cells in the real window.
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"

doc=$(win_last_file "$(dirname "$0")/../data/documents/routed_channel.tmlc")

win_start
win_wait_window >/dev/null
# Only the loaded document has coloured cells; the window maps before the document is read
# and a loaded machine draws late, so wait for the picture rather than for a time.
colours=
for attempt in $(seq 1 15); do
  win_screenshot routed_channel 1
  colours=$(convert "$WIN_SHOTS/routed_channel.png" -format %c histogram:info:-)
  grep -q "(50,150,50)" <<<"$colours" && break
done
grep -q "(50,150,50)" <<<"$colours" || win_fail "no assigned (green) cell in the screenshot; $(win_stderr)"
grep -q "(200,50,50)" <<<"$colours" || win_fail "no muted (red) cell in the screenshot"
grep -q "(64,64,64)" <<<"$colours" || win_fail "no unassigned (dark grey) cell in the screenshot"

wmctrl -c "$WIN_TITLE"
win_wait_exit 10
echo "routed channel: ok"
