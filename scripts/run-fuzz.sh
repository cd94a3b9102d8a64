#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds over its corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
cd "$root"
ls tests/fuzz/*.cpp >/dev/null 2>&1 || { echo "fuzz: no fuzz targets yet"; exit 0; }
[ -f build-fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j "$(nproc)"
for src in tests/fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  corpus="tests/fuzz/corpus/$name"
  work="build-fuzz/corpus-$name"
  mkdir -p "$work"
  # Every input kept in the corpus (seeds and earlier findings) must still pass.
  "build-fuzz/$name" -runs=0 "$corpus"
  echo "fuzz: $name for ${seconds}s"
  # Memory is bounded so that an input which expands into far more memory than its size
  # (a small file asking for millions of records) is found; ASan's quarantine is kept small
  # so that it does not count against the bound.
  ASAN_OPTIONS=quarantine_size_mb=64 \
  "build-fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=65536 -print_final_stats=0 \
    -artifact_prefix="build-fuzz/$name-" "$work" "$corpus" 2>build-fuzz/$name.log \
    || { tail -40 build-fuzz/$name.log; echo "fuzz: $name found a failure"; exit 1; }
done
