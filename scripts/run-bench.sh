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
exit $status
