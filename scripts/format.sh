#!/usr/bin/env bash
# Formats the C++ sources git tracks with the project's .clang-format; installs clang-format
# first when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format: installing clang-format"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends clang-format
fi
git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format -i
