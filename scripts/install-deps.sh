#!/usr/bin/env bash
# Installs the Debian packages the build, the program and its tests need, when missing.
# Works as root or through sudo; does nothing when everything is already there.
# Extra package names given as arguments are installed too (`make fuzz`: clang).
set -euo pipefail
packages=(
  build-essential cmake ccache pkg-config
  qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-translations-l10n libqt6svg6 qt6-qpa-plugins libgl-dev
  libsqlite3-dev sqlite3 libsimpleini-dev zlib1g-dev libcsv-dev
  libpq-dev postgresql
  libgtest-dev googletest libbenchmark-dev
  fonts-liberation2 poppler-utils libxml2-utils iso-codes
  xvfb xauth imagemagick
  cups cups-client cups-filters ghostscript libcups2-dev
  dpkg-dev lintian desktop-file-utils appstream help2man
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
