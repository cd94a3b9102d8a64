#!/usr/bin/env bash
# A document with a routed video channel, opened at start as the last file: the slot grid
# shows assigned (green) and muted (red) cells in the real window.
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"

doc="$WIN_TMP/routed_channel.tmlc"
cp "$(dirname "$0")/../data/documents/routed_channel.tmlc" "$doc"
mkdir -p "$(dirname "$(win_settings_file)")"
cat >"$(win_settings_file)" <<JSON
{"recent_files": ["$doc"], "last_opened_file": "$doc", "max_recent_files": 10, "theme_mode": "Dark", "default_author": ""}
JSON

win_start
win_wait_window >/dev/null
win_screenshot routed_channel 1.5

# Only the loaded document has coloured cells; the window maps before the document is read,
# so the picture, not the time of the output lines, shows that it was loaded.
colours=$(convert "$WIN_SHOTS/routed_channel.png" -format %c histogram:info:-)
grep -q "(50,150,50)" <<<"$colours" || win_fail "no assigned (green) cell in the screenshot; $(win_stderr)"
grep -q "(200,50,50)" <<<"$colours" || win_fail "no muted (red) cell in the screenshot"
grep -q "(64,64,64)" <<<"$colours" || win_fail "no unassigned (dark grey) cell in the screenshot"

wmctrl -c "$WIN_TITLE"
win_wait_exit 10
echo "routed channel: ok"
