#!/bin/sh
# PNG screenshots of the fleet windows (due list, ABC-1234's temperature history and its
# chart, sensor drift per vehicle and per brand) and their printouts on the demo data, in the
# three languages (Spanish and English files end in -es, -en), on screens of 1024x700 and
# 1920x1080 (a folder for each), with the due list's print preview.
# Usage: scripts/screenshots-fleet.sh [BUILD_DIR] [OUT_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$build/screenshots/fleet}
mkdir -p "$out"
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
ninja -C "$build" temperature_forms_tests
export VOREL_ROLE_PASSWORD=${VOREL_ROLE_PASSWORD:-VORELTESTE0ROLE0SENHA00000029}
"$root/platform/suitedb/local/ensure-template" "$build/pgtest" >/dev/null
for size in 1024x700 1920x1080; do
  mkdir -p "$out/$size"
  VOREL_TEST_PGHOST="$build/pgtest/socket" VOREL_SCREENSHOT_DIR="$out/$size" VOREL_SCREENSHOT_SIZE="$size" \
    QT_QPA_PLATFORM=offscreen LC_ALL=pt_BR.UTF-8 \
    "$build/bin/temperature_forms_tests" --gtest_filter='Idioma/Telas.Frota/*'
  if command -v pdftoppm >/dev/null; then
    for pdf in "$out/$size"/*.pdf; do
      pdftoppm -png -r 70 -f 1 -l 1 -singlefile "$pdf" "${pdf%.pdf}-pdf"
    done
  fi
done
ls "$out"/*/*.png
