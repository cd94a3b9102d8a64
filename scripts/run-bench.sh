#!/usr/bin/env bash
# Prints one line per figure, "NAME: VALUE UNIT": the in-process benchmarks first, then the
# real program under Xvfb (start until the window is mapped, idle CPU).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

if [ -x "$build/bench/tumlet_bench" ]; then
  "$build/bench/tumlet_bench"
fi

source "$root/tests/window/lib.sh"
win_setup "$build/tumlet" "$build/screenshots"
cd "$WIN_TMP"
runs=()
for i in 1 2 3 4 5; do
  line=$("$build/bench/window_probe" "$build/tumlet" 0 | grep startup_to_window_ms)
  runs+=("$(awk '{print $2}' <<<"$line")")
done
median=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p)
echo "startup_to_window_ms: $median ms"
"$build/bench/window_probe" "$build/tumlet" 3 | grep idle_cpu_percent
