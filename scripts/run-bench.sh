#!/usr/bin/env bash
# Prints one line per figure, "NAME: VALUE UNIT": the in-process benchmarks first, then the
# real program under Xvfb (start until the window is mapped, idle CPU). Every figure is
# printed; the exit status is 1 when one is over its budget or could not be measured.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
status=0

if [ -x "$build/bench/tumlet_bench" ]; then
  "$build/bench/tumlet_bench" || status=1
else
  echo "run-bench: $build/bench/tumlet_bench is not built" >&2
  status=1
fi

source "$root/tests/window/lib.sh"
win_setup "$build/tumlet" "$build/screenshots"
cd "$WIN_TMP"

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# Runs the probe; prints the value of the figure (second field of its line).
probe() { "$build/bench/window_probe" "$build/tumlet" "$1" | awk -v f="$2:" '$1 == f {print $2}'; }

# Prints the figure; returns 1 when it is missing or over its budget.
figure() {
  local name=$1 value=$2 unit=$3 budget=$4
  if [ -z "$value" ]; then
    echo "run-bench: $name: not measured" >&2
    return 1
  fi
  echo "$name: $value $unit"
  if awk -v v="$value" -v b="$budget" 'BEGIN {exit !(v > b)}'; then
    echo "run-bench: $name: $value $unit is over its budget of $budget $unit" >&2
    return 1
  fi
}

startup=$(for i in 1 2 3 4 5; do probe 0 startup_to_window_ms; done | median)
figure startup_to_window_ms "$startup" ms 400 || status=1
idle=$(for i in 1 2 3; do probe 3 idle_cpu_percent; done | median)
figure idle_cpu_percent "$idle" % 1 || status=1

# The stadium in the real program, both views at the top and scrolled down, kept as
# screenshots in build/screenshots (bench_stadium_*.png).
"$build/bench/make_stadium" "$WIN_TMP/stadium.tmlc"
mkdir -p "$(dirname "$(win_settings_file)")"
cat >"$(win_settings_file)" <<JSON
{"recent_files": ["$WIN_TMP/stadium.tmlc"], "last_opened_file": "$WIN_TMP/stadium.tmlc"}
JSON
win_start
id=$(win_wait_window)
sleep 2
scroll_down() {  # at a point of the window, with the wheel
  xdotool mousemove --window "$id" "$1" "$2"
  for i in $(seq 1 "$3"); do xdotool click 5; done
}
win_screenshot bench_stadium_allocation 1
scroll_down 1400 600 80
win_screenshot bench_stadium_allocation_scrolled 1
# The "Matrix View" button at the top left (window coordinates of the default fonts).
xdotool mousemove --window "$id" 60 39 click 1
xdotool mousemove --window "$id" 900 600
win_screenshot bench_stadium_matrix 1
scroll_down 900 600 80
win_screenshot bench_stadium_matrix_scrolled 1
exit $status
