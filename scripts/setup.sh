#!/bin/bash
# Installs what a fresh Debian 12 machine lacks and builds everything into build/.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libqt6sql6-psql libgl-dev
          libpq-dev postgresql postgresql-contrib libgtest-dev googletest libbenchmark-dev
          qt6-charts-dev libqrencode-dev openssl fonts-liberation2 poppler-utils xvfb xauth libxml2-utils
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
          locales zbar-tools file git)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The suite's users work in pt_BR; the tests also run a database whose numeric locale is
# that one (platform/suitedb/local/ensure-template), so the machine needs it compiled.
if ! locale -a 2>/dev/null | grep -qix 'pt_BR\.utf-\?8'; then
  echo "Compiling the locale pt_BR.UTF-8"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" localedef -i pt_BR -c -f UTF-8 pt_BR.UTF-8
fi

cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j"$(nproc)"
