#!/usr/bin/env bash
# On a desktop xdg-open does not recognise it runs the browser itself and stays until the
# browser is closed. The window must go on answering after an About link and an HTML
# report were handed to it, Ctrl+Q must end the program, and the browsers must stay open.
source "$(dirname "$0")/lib.sh"
win_setup "$1" "$2"

bin="$WIN_TMP/bin"
mkdir -p "$bin"
cat >"$bin/xdg-open" <<SH
#!/bin/sh
printf '%s\n' "\$1" >> "$WIN_TMP/opened"
echo \$\$ >> "$WIN_TMP/browsers"
exec sleep 120
SH
chmod 755 "$bin/xdg-open"
export PATH="$bin:$PATH"

close_browsers() {
  local pid
  for pid in $(cat "$WIN_TMP/browsers" 2>/dev/null); do kill "$pid" 2>/dev/null || true; done
}
trap 'close_browsers; win_cleanup' EXIT

win_start
id=$(win_wait_window)
sleep 2

focus() { xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"; }
chord() {
  focus
  xdotool keydown ctrl shift
  sleep 0.15
  xdotool key "$1"
  sleep 0.15
  xdotool keyup shift ctrl
}
# The About window's logo card, light over the dark window: "x y" of its centre, or nothing.
logo_centre() {
  convert "$WIN_SHOTS/$1.png" -fuzz 1% -fill black +opaque 'rgb(233,235,237)' -fill white -opaque 'rgb(233,235,237)' \
    -morphology Erode Square:4 -trim -format '%w %h %X %Y' info: |
    awk '$1 > 40 && $2 > 20 { printf "%d %d\n", $3 + $1 / 2, $4 + $2 / 2 }'
}
wait_for() {
  local i
  for i in $(seq 1 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
count() { wc -l <"$1" | tr -d ' '; }

# The logo opens the maker's site.
chord a
win_screenshot opener_about 1.5
read -r x y <<<"$(logo_centre opener_about)" || true
[ -n "${x:-}" ] || win_fail "the About window's logo is not on screen"
xdotool mousemove "$x" "$y"
sleep 0.2
xdotool mousemove "$((x + 1))" "$y"
sleep 0.3
xdotool click 1
wait_for "$WIN_TMP/browsers" || win_fail "the logo did not start the opener"
# Within the opener's bound of two seconds, Escape closes the About window: frames are drawn.
sleep 2.5
focus
xdotool key Escape
gone=
for i in $(seq 1 10); do
  win_screenshot opener_about_closed 0.5
  [ -z "$(logo_centre opener_about_closed)" ] && { gone=1; break; }
done
[ -n "$gone" ] || win_fail "the window stopped answering while the opener stays"

# Export report (HTML) into a file of the temporary folder, then its opener stays too.
chord h
dialog=
for i in $(seq 1 100); do
  for w in $(xdotool search --onlyvisible --pid "$WIN_APP_PID" 2>/dev/null || true); do
    [ "$w" = "$id" ] && continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && dialog=$w
  done
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || win_fail "no save dialog for the HTML report"
sleep 0.5
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$WIN_TMP/report.html"
sleep 0.3
xdotool key Return
for i in $(seq 1 100); do
  [ "$(count "$WIN_TMP/browsers")" = 2 ] && break
  sleep 0.1
done
[ "$(count "$WIN_TMP/browsers")" = 2 ] || win_fail "the report was not handed to the opener: $(win_stderr)"
[ -s "$WIN_TMP/report.html" ] || win_fail "the report was not written"
grep -qx "$WIN_TMP/report.html" "$WIN_TMP/opened" || win_fail "the opener got: $(cat "$WIN_TMP/opened")"
win_screenshot opener_report 2.5

focus
xdotool key ctrl+q
win_wait_exit 10
[ "$WIN_RC" = 0 ] || win_fail "Ctrl+Q did not end the program while the browser stays (status $WIN_RC)"
for pid in $(cat "$WIN_TMP/browsers"); do
  kill -0 "$pid" 2>/dev/null || win_fail "quitting closed the browser $pid"
done
echo "opener that stays: ok"
