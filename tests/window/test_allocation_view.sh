#!/usr/bin/env bash
# The allocation view of a document holding every kind of source, as the program draws it in
# a real window: the MADI view it opens with, then the Embedded and the AES views.
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"

doc="$WIN_TMP/allocation_kinds.tmlc"
cp "$(dirname "$0")/../data/allocation_kinds.tmlc" "$doc"
mkdir -p "$(dirname "$(win_settings_file)")"
cat >"$(win_settings_file)" <<JSON
{
  "recent_files": ["$doc"],
  "last_opened_file": "$doc",
  "max_recent_files": 10,
  "theme_mode": "Dark",
  "default_author": ""
}
JSON

win_start
id=$(win_wait_window)
win_wait_stdout "Loaded new format configuration: " || win_fail "document not loaded: $(win_stdout) $(win_stderr)"
win_screenshot allocation_view_madi

# The view buttons of the source panel, in window coordinates of the default fonts.
click_at() {
  xdotool mousemove --window "$id" "$1" "$2" click 1
  sleep 0.4
}
click_at 377 97   # "Embedded"
win_screenshot allocation_view_embedded
click_at 323 97   # "AES"
win_screenshot allocation_view_aes

wmctrl -c "$WIN_TITLE"
win_wait_exit 10
[ "$WIN_RC" = "0" ] || win_fail "exit status: $WIN_RC"
echo "allocation view: ok"
