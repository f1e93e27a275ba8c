#!/bin/sh
# Builds the sample program, writes the sample reports and turns each PDF page into a
# PNG (pdftoppm, from poppler-utils) to look at. Usage: sample.sh [build-dir] [out-dir]
set -e
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$src/build-report}
out=${2:-$build/report-sample}
cmake -S "$src" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target report_sample
QT_QPA_PLATFORM=offscreen "$build/bin/report_sample" "$out"
for pdf in "$out"/*.pdf; do
  pdftoppm -png -r 110 "$pdf" "${pdf%.pdf}"
done
ls "$out"
