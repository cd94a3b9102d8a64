#!/usr/bin/env bash
# Installs what the build needs: Debian packages and the Dear ImGui source.
# Idempotent: quick when everything is already present.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/.deps"
# The version is set once, in cmake/imgui.cmake.
imgui_version=$(sed -n 's/^set(TUMLET_IMGUI_VERSION \([0-9.]*\))$/\1/p' "$root/cmake/imgui.cmake")
[ -n "$imgui_version" ] || { echo "install-deps: no TUMLET_IMGUI_VERSION in cmake/imgui.cmake" >&2; exit 1; }
imgui_revision=$(sed -n 's/^set(TUMLET_IMGUI_DEB_REVISION \([^)]*\))$/\1/p' "$root/cmake/imgui.cmake")
[ -n "$imgui_revision" ] || { echo "install-deps: no TUMLET_IMGUI_DEB_REVISION in cmake/imgui.cmake" >&2; exit 1; }
imgui_deb_version="$imgui_version+$imgui_revision"
imgui_tar="imgui_$imgui_version+ds.orig.tar.xz"
imgui_sha="ecce377df0f90b292f15dcbd83d438bddc162b2388c881132bde18c787572a1c"
imgui_dir="$deps/imgui-$imgui_version"

packages=(
  build-essential cmake ninja-build pkg-config clang
  libglfw3-dev libgtk-3-dev libgl-dev libegl-dev libgl1-mesa-dri
  nlohmann-json3-dev libfmt-dev libstb-dev libspdlog-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-symbola fonts-material-design-icons-iconfont
  xvfb openbox xdotool wmctrl x11-utils imagemagick xz-utils
  libxlsxwriter-dev libpodofo-dev libcurl4-openssl-dev libsodium-dev
  wkhtmltopdf poppler-utils python3 python3-openpyxl libxml2-utils openssl
)

fail() { echo "install-deps: $*" >&2; exit 1; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq || fail "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    || fail "apt-get install failed for: ${missing[*]}"
fi

if [ -f "$imgui_dir/imgui.h" ] && [ -f "$imgui_dir/.complete" ]; then
  exit 0
fi

# The ImGui source comes from Debian's source package through an apt configuration of
# our own, so the system's sources and state are left as they are; only the archive's
# address and the system's own apt settings (a proxy) are taken over.
apt_root="$deps/apt"
mkdir -p "$apt_root/lists/partial" "$apt_root/cache/archives/partial" "$apt_root/etc/preferences.d" \
         "$deps/download"
source "$root/scripts/debian-archive-uri.sh"
archive=$(debian_archive_uri) || fail "no Debian archive with main in the system's apt sources"
cat > "$apt_root/etc/sources.list" <<SRC
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive trixie main
SRC
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_root/etc/sources.list"
  -o "Dir::Etc::SourceParts=-"
  -o "Dir::Etc::PreferencesParts=$apt_root/etc/preferences.d"
  -o "Dir::State=$apt_root"
  -o "Dir::State::Lists=$apt_root/lists"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache=$apt_root/cache"
  -o "APT::Sandbox::User=root"
)
tar_path="$deps/download/$imgui_tar"
if [ ! -f "$tar_path" ] || ! echo "$imgui_sha  $tar_path" | sha256sum -c --status; then
  rm -f "$tar_path"
  apt-get "${apt_opts[@]}" update -qq || fail "could not read Debian's source index (private apt configuration in $apt_root)"
  (cd "$deps/download" && apt-get "${apt_opts[@]}" source --download-only -qq "imgui=$imgui_deb_version") \
    || fail "could not download the source package imgui $imgui_deb_version"
fi
[ -f "$tar_path" ] || fail "$imgui_tar was not downloaded"
echo "$imgui_sha  $tar_path" | sha256sum -c --status || fail "SHA-256 of $imgui_tar does not match $imgui_sha"

rm -rf "$imgui_dir.tmp"
mkdir -p "$imgui_dir.tmp"
tar -xJf "$tar_path" -C "$imgui_dir.tmp" --strip-components=1 || fail "could not unpack $imgui_tar"
[ -f "$imgui_dir.tmp/imgui.h" ] || fail "$imgui_tar does not hold imgui.h"
rm -rf "$imgui_dir"
mv "$imgui_dir.tmp" "$imgui_dir"
touch "$imgui_dir/.complete"
echo "install-deps: Dear ImGui $imgui_version unpacked in $imgui_dir"
