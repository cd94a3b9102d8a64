#!/usr/bin/env bash
# A status notification leaves the status bar by itself: a failed save shows one, and with
# no input at all it must be gone within 9 seconds (it lasts 8).
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"

doc="$WIN_TMP/Expiring Show.tmlc"
cp "$(dirname "$0")/../data/documents/routed_channel.tmlc" "$doc"
mkdir -p "$(dirname "$(win_settings_file)")"
cat >"$(win_settings_file)" <<JSON
{"recent_files": ["$doc"], "last_opened_file": "$doc", "max_recent_files": 10, "theme_mode": "Dark", "default_author": ""}
JSON

win_start
id=$(win_wait_window)
win_wait_stdout "Loaded new format configuration: " || win_fail "not loaded: $(win_stdout) $(win_stderr)"

# The notification's blue text, looked for in the status bar's strip only.
# A screenshot that could not be taken counts as showing it, so only a picture proves it gone.
notification_shown() {
  rm -f "$WIN_TMP/shot.png"
  import -display "$DISPLAY" -window "$id" "$WIN_TMP/shot.png" 2>/dev/null || return 0
  local colours
  colours=$(convert "$WIN_TMP/shot.png" -gravity South -crop 0x40+0+0 +repage -format %c histogram:info:-) || return 0
  grep -q "(52,152,219)" <<<"$colours"
}
# The start-up update check (a default build has no release server) leaves its own
# notification; it too must go by itself, with no input.
sleep 1
for i in $(seq 1 60); do
  notification_shown || break
  sleep 0.2
done
notification_shown && win_fail "the start-up notification stayed past 12 seconds"

# The document's file turns into a folder, so saving it fails with a notification.
rm "$doc"
mkdir "$doc"
xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
xdotool keydown ctrl
sleep 0.15
xdotool key s
sleep 0.15
xdotool keyup ctrl
for i in $(seq 1 150); do
  grep -q "Failed to save configuration" "$WIN_TMP/err.log" && break
  sleep 0.1
done
grep -q "Failed to save configuration" "$WIN_TMP/err.log" || win_fail "the save did not fail: $(win_stderr)"
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
start=$(now_ms)
shown=
for i in $(seq 1 20); do
  notification_shown && { shown=1; break; }
  sleep 0.2
done
cp "$WIN_TMP/shot.png" "$WIN_SHOTS/notification_shown.png"
[ -n "$shown" ] || win_fail "no notification in the status bar"

# No input from here on: only the loop's own wake can take it away.
gone=
while :; do
  elapsed=$(( $(now_ms) - start ))
  # Gone in two pictures in a row, so one bad capture cannot end the wait early.
  if ! notification_shown && ! notification_shown; then gone=$elapsed; break; fi
  (( elapsed > 9000 )) && break
  sleep 0.25
done
cp "$WIN_TMP/shot.png" "$WIN_SHOTS/notification_gone.png"
[ -n "$gone" ] || win_fail "the notification was still shown 9 s after it appeared"
(( gone > 7000 )) || win_fail "the notification went after ${gone} ms, before its 8 s"

rmdir "$doc"
wmctrl -c "$WIN_TITLE"
win_wait_exit 10
echo "notification expires: ok (gone after ${gone} ms)"
