#!/usr/bin/env bash
# The set-up finds Debian's archive in the system's apt sources, one-line or deb822, as a
# mirror or proxy names it; other archives, security suites and disabled entries are passed by.
set -euo pipefail
script="$(dirname "$0")/../../scripts/debian-archive-uri.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# check NAME EXPECTED (empty: none found); the sources are already laid out in $tmp/etc.
check() {
  local got rc=0
  got=$(APT_CONFIG="$tmp/apt.conf" bash "$script") || rc=$?
  if [ "$got" != "$2" ] || { [ -z "$2" ] && [ "$rc" = 0 ]; }; then
    echo "FAIL $1: got '$got' (status $rc), expected '$2'"
    failures=$((failures + 1))
  fi
}
reset() {
  rm -rf "$tmp/etc"
  mkdir -p "$tmp/etc/sources.list.d" "$tmp/etc/apt.conf.d"
  printf 'Dir::Etc "%s/etc/";\nDir::Etc::sourcelist "sources.list";\nDir::Etc::sourceparts "sources.list.d";\n' \
    "$tmp" >"$tmp/apt.conf"
}

reset
cat >"$tmp/etc/sources.list.d/debian.sources" <<'SRC'
Types: deb
URIs: http://mirror.local/debian-security
Suites: bookworm-security
Components: main

# the archive through the site's proxy
Types: deb deb-src
URIs: http://proxy.local:3142/debian http://other.local/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
check "deb822, security entry first" "http://proxy.local:3142/debian"

reset
cat >"$tmp/etc/sources.list" <<'SRC'
# a third-party archive, then Debian's with options
deb [signed-by=/usr/share/keyrings/vendor.gpg] https://vendor.local/apt nodistro main
deb [ arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] http://mirror.local/debian trixie main non-free
SRC
cat >"$tmp/etc/sources.list.d/late.sources" <<'SRC'
Types: deb
URIs: http://late.local/debian
Suites: trixie
Components: main
SRC
check "one-line, sources.list before its parts" "http://mirror.local/debian"

reset
cat >"$tmp/etc/sources.list.d/debian.sources" <<'SRC'
Types: deb
URIs: http://off.local/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: http://contrib-only.local/debian
Suites: bookworm
Components: contrib

Types: deb
URIs: http://on.local/debian
Suites: stable
Components: main
SRC
check "disabled and main-less entries passed by" "http://on.local/debian"

reset
echo "deb cdrom:[Debian 12]/ bookworm main" >"$tmp/etc/sources.list"
check "nothing usable" ""

[ "$failures" = 0 ] || exit 1
echo "debian archive uri: ok"
