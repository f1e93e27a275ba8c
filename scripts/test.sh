#!/bin/bash
# Builds everything and runs every test; the tests start their own private
# database server under build/pgtest.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "$top/build"
# A test that hangs (a window waiting offscreen) fails after ten minutes instead of
# holding the run.
ctest --output-on-failure -j2 --timeout 600 "$@"
