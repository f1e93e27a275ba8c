#!/bin/sh
# PNG screenshots of the fleet windows (due list and its printout's preview,
# ABC-1234's temperature history and its chart, sensor drift per vehicle and per
# brand) and their printouts on the demo data, in Portuguese, Spanish and English,
# on screens of 1024x700 and 1920x1080: one folder per language and size.
# Usage: scripts/screenshots-fleet.sh [BUILD_DIR] [OUT_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$build/screenshots/fleet}
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
ninja -C "$build" temperature_forms_tests
export VOREL_ROLE_PASSWORD=${VOREL_ROLE_PASSWORD:-VORELTESTE0ROLE0SENHA00000029}
"$root/platform/suitedb/local/ensure-template" "$build/pgtest" >/dev/null
status=0
for lang in 1:pt 2:es 3:en; do
  for size in 1024x700 1920x1080; do
    dir="$out/${lang#*:}-$size"
    mkdir -p "$dir"
    VOREL_TEST_PGHOST="$build/pgtest/socket" VOREL_SCREENSHOT_DIR="$dir" QT_QPA_PLATFORM=offscreen \
      VOREL_SCREENSHOT_LANGUAGE="${lang%%:*}" VOREL_SCREENSHOT_SIZE="$size" LC_ALL=pt_BR.UTF-8 \
      "$build/bin/temperature_forms_tests" --gtest_filter='Telas.Frota' >"$dir/run.log" 2>&1 ||
      { status=1; echo "$dir: cut text or failure, see $dir/run.log" >&2; }
    if command -v pdftoppm >/dev/null; then
      for pdf in "$dir"/*.pdf; do
        pdftoppm -png -r 70 -f 1 -l 1 -singlefile "$pdf" "${pdf%.pdf}-pdf"
      done
    fi
  done
done
ls "$out"/*/*.png
exit $status
