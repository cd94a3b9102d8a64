#!/usr/bin/env bash
# The shell's frame in a real window: Ctrl+Q on a clean document ends the program with
# status 0, and the last opened file named in the settings is loaded at start.
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"

# Ctrl+Q as a person types it. A burst of synthetic events can reach the toolkit with the
# Q press after Ctrl's release (the input method holds key presses back), so hold Ctrl
# for a moment around the key.
press_ctrl_q() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  xdotool keydown ctrl
  sleep 0.15
  xdotool key q
  sleep 0.15
  xdotool keyup ctrl
}

# 1. Ctrl+Q with nothing unsaved.
win_start
id=$(win_wait_window)
sleep 2.5
import -display "$DISPLAY" -window "$id" "$WIN_TMP/clean.png"
press_ctrl_q "$id"
win_wait_exit 5
[ "$WIN_RC" = "0" ] || win_fail "exit status after Ctrl+Q: $WIN_RC"

# 2. A last opened file in the settings is loaded at start.
doc="$WIN_TMP/Window Show.tmlc"
cat >"$doc" <<'EOF'
{
  "name": "Window Show",
  "version": "2.1",
  "author": "Ana",
  "madi_channels": [],
  "sdi_channels": []
}
EOF
mkdir -p "$(dirname "$(win_settings_file)")"
cat >"$(win_settings_file)" <<EOF
{
  "recent_files": ["$doc"],
  "last_opened_file": "$doc",
  "max_recent_files": 10,
  "theme_mode": "System",
  "default_author": ""
}
EOF
win_start
id=$(win_wait_window)
win_wait_stdout "Loaded new format configuration: " || win_fail "not loaded: $(win_stdout) $(win_stderr)"
win_screenshot shell_frame_last_file 0.2
grep -qF "Auto-loading last configuration: $doc" <(win_stdout) || win_fail "no auto-load line: $(win_stdout)"
grep -qF "Loaded new format configuration: " <(win_stdout) || win_fail "not loaded: $(win_stdout) $(win_stderr)"

# The configuration's name sits at the right end of the menu bar: that strip must differ
# from the clean start's, which reads "Configuration: New Configuration".
import -display "$DISPLAY" -window "$id" "$WIN_TMP/loaded.png"
strip="400x20+$(( $(identify -format %w "$WIN_TMP/loaded.png") - 400 ))+0"
convert "$WIN_TMP/clean.png" -crop "$strip" +repage "$WIN_TMP/clean_strip.png"
convert "$WIN_TMP/loaded.png" -crop "$strip" +repage "$WIN_TMP/loaded_strip.png"
diff_pixels=$(compare -metric AE "$WIN_TMP/clean_strip.png" "$WIN_TMP/loaded_strip.png" null: 2>&1 || true)
[ "${diff_pixels%% *}" != "0" ] || win_fail "the menu bar's right end did not change with the loaded file"
press_ctrl_q "$id"
win_wait_exit 5
[ "$WIN_RC" = "0" ] || win_fail "exit status after Ctrl+Q with the file loaded: $WIN_RC"
grep -qF "\"last_opened_file\": \"$doc\"" "$(win_settings_file)" || win_fail "settings: $(cat "$(win_settings_file)")"
echo "shell frame: ok"
