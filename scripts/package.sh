#!/bin/bash
# Builds the workstations' Debian package, vorel-afericao_<version>_amd64.deb.
#   scripts/package.sh [OUT-DIR]     (default build/package)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(mkdir -p "${1:-$top/build/package}" && cd "${1:-$top/build/package}" && pwd)
"$top/scripts/setup.sh"
cpack --config "$top/build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
rm -f "$out/cpack.log"
rm -rf "$out/_CPack_Packages"
ls "$out"/vorel-afericao_*.deb
