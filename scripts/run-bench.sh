#!/usr/bin/env bash
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -x "$root/build/bench/tumlet_bench" ]; then
  echo "bench: no benchmarks are built yet"
  exit 0
fi
exec "$root/build/bench/tumlet_bench"
