#!/bin/bash
# Offscreen pictures of the lookup and filter dialogs with the demo data.
#   scripts/screenshots-dialogs.sh [OUTPUT_DIR]   (default: build/screenshots/dialogs)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VOREL_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots/dialogs}
export VOREL_ROLE_PASSWORD=${VOREL_ROLE_PASSWORD:-VORELTESTE0ROLE0SENHA00000029}
[ -f "$build/build.ninja" ] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
ninja -C "$build" -j2 dialogs_screenshots
"$top/platform/suitedb/local/ensure-template" "$build/pgtest"
QT_QPA_PLATFORM=offscreen VOREL_TEST_PGHOST="$build/pgtest/socket" VOREL_SCREENSHOT_DIR="$out" \
  "$build/bin/dialogs_screenshots"
ls "$out"/*.png
