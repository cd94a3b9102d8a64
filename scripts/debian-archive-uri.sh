#!/usr/bin/env bash
# The address of Debian's archive as this machine reaches it (a mirror or proxy included):
# the URI of the first enabled entry of the system's apt sources, one-line or deb822, whose
# suite is a Debian release and whose components hold main.
debian_archive_uri() {
  local SL="" SP=""
  eval "$(apt-config shell SL Dir::Etc::sourcelist/f SP Dir::Etc::sourceparts/d)"
  local files=() f
  [ -n "$SL" ] && [ -f "$SL" ] && files+=("$SL")
  if [ -n "$SP" ] && [ -d "$SP" ]; then
    for f in "$SP"*.list "$SP"*.sources; do [ -f "$f" ] && files+=("$f"); done
  fi
  local release='^(buster|bullseye|bookworm|trixie|forky|duke|sid|oldstable|stable|testing|unstable)(-updates|-backports)?$'
  for f in "${files[@]}"; do
    case "$f" in
      *.sources)
        awk -v release="$release" 'BEGIN { RS = ""; FS = "\n" }
          {
            types = uris = suites = comps = ""; enabled = "yes"
            for (i = 1; i <= NF; i++) {
              line = $i
              if (line ~ /^[ \t]*#/) continue
              key = tolower(line); sub(/:.*/, "", key)
              value = line; sub(/^[^:]*:[ \t]*/, "", value)
              if (key == "types") types = value
              else if (key == "uris") uris = value
              else if (key == "suites") suites = value
              else if (key == "components") comps = value
              else if (key == "enabled") enabled = tolower(value)
            }
            if (enabled == "no" || types !~ /(^|[ \t])deb(-src)?([ \t]|$)/) next
            if (comps !~ /(^|[ \t])main([ \t]|$)/) next
            n = split(suites, s, /[ \t]+/); ok = 0
            for (j = 1; j <= n; j++) if (s[j] ~ release) ok = 1
            split(uris, u, /[ \t]+/)
            if (ok && u[1] !~ /^cdrom:/) { print u[1]; exit }
          }' "$f" ;;
      *)
        awk -v release="$release" '
          /^[ \t]*(deb|deb-src)[ \t]/ {
            i = 2
            if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
            uri = $i; suite = $(i + 1); main = 0
            for (j = i + 2; j <= NF; j++) if ($j == "main") main = 1
            if (suite ~ release && main && uri !~ /^cdrom:/) { print uri; exit }
          }' "$f" ;;
    esac | head -1 | grep . && return 0
  done
  return 1
}

# Run by itself it prints the address.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then debian_archive_uri; fi
