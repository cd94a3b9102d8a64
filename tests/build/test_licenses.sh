#!/usr/bin/env bash
# Every shared library the built program links belongs to a package the licences text lists.
set -euo pipefail
program=$1
text=$2
[ -s "$text" ] || { echo "no licences text at $text"; exit 1; }
missing=0
while read -r lib; do
  pkg=""
  for p in "$lib" "$(readlink -f "$lib")" "/usr$lib" "${lib#/usr}"; do
    pkg=$(dpkg -S "$p" 2>/dev/null | head -1 | cut -d: -f1 | cut -d, -f1) && [ -n "$pkg" ] && break
  done
  [ -n "$pkg" ] || { echo "no package owns $lib"; missing=1; continue; }
  if ! grep -q "^$pkg " "$text"; then
    echo "$lib ($pkg) is not in the licences text"
    missing=1
  fi
done < <(ldd "$program" | awk '/=>/ {print $3} /^\s*\/.*\(0x/ {print $1}')
[ "$missing" -eq 0 ] || exit 1
entries=$(grep -c '^License: ' "$text")
[ "$entries" -gt 20 ] || { echo "only $entries entries"; exit 1; }
echo "every linked library is listed ($entries entries)"
