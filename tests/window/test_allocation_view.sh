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
# The document's video channel shows its slots, assigned (green) and free (dark grey), and
# the MADI list the handles of its sources, one of them ignored (red): all drawn only for
# the loaded document.
win_screenshot_with allocation_view_madi "50,150,50" || win_fail "no assigned (green) slot in the screenshot"
win_has_colour allocation_view_madi "64,64,64" || win_fail "no free (dark grey) slot in the screenshot"
win_has_colour allocation_view_madi "160,40,40" || win_fail "no ignored (red) source handle in the screenshot"
win_has_colour allocation_view_madi "80,80,80" || win_fail "no source handle in the screenshot"

# The view buttons of the source panel, in window coordinates of the default fonts.
click_at() {
  xdotool mousemove --window "$id" "$1" "$2" click 1
  sleep 0.4
}
click_at 377 97   # "Embedded"
win_screenshot allocation_view_embedded
click_at 323 97   # "AES"
win_screenshot allocation_view_aes

# Each view draws its own list in the source panel (the left third of the window).
panel_differs() {
  local crop
  crop="$(( $(identify -format %w "$WIN_SHOTS/$1.png") / 3 ))x900+0+60"
  convert "$WIN_SHOTS/$1.png" -crop "$crop" +repage "$WIN_TMP/a.png"
  convert "$WIN_SHOTS/$2.png" -crop "$crop" +repage "$WIN_TMP/b.png"
  local pixels
  pixels=$(compare -metric AE "$WIN_TMP/a.png" "$WIN_TMP/b.png" null: 2>&1 || true)
  [ "${pixels%% *}" != "0" ]
}
panel_differs allocation_view_madi allocation_view_embedded || win_fail "the Embedded view shows the MADI list"
panel_differs allocation_view_embedded allocation_view_aes || win_fail "the AES view shows the Embedded list"

wmctrl -c "$WIN_TITLE"
win_wait_exit 10
[ "$WIN_RC" = "0" ] || win_fail "exit status: $WIN_RC"
echo "allocation view: ok"
