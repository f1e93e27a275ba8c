#!/bin/bash
# Builds everything and runs every test; the tests start their own private
# database server under build/pgtest.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "$top/build"
ctest --output-on-failure -j2 "$@"
