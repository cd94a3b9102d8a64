#!/usr/bin/env bash
# The matrix view on a routed document: the last opened file is loaded at start,
# Ctrl+Shift+M shows the matrix, and a screenshot with a hovered cell is kept.
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"

doc="$WIN_TMP/routed_show.tmlc"
cp "$(dirname "$0")/../data/documents/routed_show.tmlc" "$doc"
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
sleep 1
win_stdout | grep -q "Auto-loading last configuration: $doc" || win_fail "the document was not loaded: $(win_stdout)"

xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
xdotool key --window "$id" ctrl+shift+m
sleep 0.5
# Hover a cell so the row and column highlights show in the picture.
xdotool mousemove --window "$id" 420 300
win_screenshot matrix_view 1

wmctrl -c "$WIN_TITLE"
win_wait_exit 10
# The document is unchanged on disk, so the window closes without asking.
[ "$WIN_RC" = "0" ] || win_fail "exit status: $WIN_RC"
echo "matrix view: ok"
