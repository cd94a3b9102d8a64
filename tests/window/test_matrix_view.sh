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
win_wait_stdout "Loaded new format configuration: " || win_fail "the document was not loaded: $(win_stdout) $(win_stderr)"

xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
# The matrix draws its cells, assigned (green) and free (dark grey), and the allocation
# view's slot green is gone: the picture shows the matrix in place of the editor.
# Ctrl+Shift+M toggles, and a loaded machine may drop a press: press again only while the
# editor's slots are still on screen.
shown=
for attempt in 1 2 3; do
  xdotool key --window "$id" ctrl+shift+m
  sleep 0.5
  # Hover a cell so the row and column highlights show in the picture.
  xdotool mousemove --window "$id" 420 300
  for look in 1 2 3 4 5; do
    win_screenshot matrix_view 1
    if win_has_colour matrix_view "60,160,60"; then shown=1; break 2; fi
  done
  win_has_colour matrix_view "50,150,50" || break
done
[ -n "$shown" ] || win_fail "no assigned (green) cell in the matrix"
win_has_colour matrix_view "60,60,60" || win_fail "no free (dark grey) cell in the matrix"
! win_has_colour matrix_view "50,150,50" || win_fail "the allocation view's slots are still on screen"

wmctrl -c "$WIN_TITLE"
win_wait_exit 10
# The document is unchanged on disk, so the window closes without asking.
[ "$WIN_RC" = "0" ] || win_fail "exit status: $WIN_RC"
echo "matrix view: ok"
