#!/bin/bash
# Writes the PDF and PNG pages of two listings and of the accounting-inconsistency
# report, and a picture of the preview window, from a clone of the suite's demo
# database on the private test server. Usage: sample-reports.sh [build-dir] [out-dir]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build}
out=${2:-$build/reports-sample}
export VOREL_ROLE_PASSWORD=${VOREL_ROLE_PASSWORD:-VORELTESTE0ROLE0SENHA00000029}

cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target reports_sample -- -j2
"$top/platform/suitedb/local/ensure-template" "$build/pgtest"

socket=$build/pgtest/socket
admin="host=$socket dbname=postgres user=postgres"
clone=reports_sample_$$
psql -X -q "$admin" -c "CREATE DATABASE $clone TEMPLATE vorel_template"
trap 'psql -X -q "$admin" -c "DROP DATABASE IF EXISTS $clone WITH (FORCE)"' EXIT

rm -rf "$out"
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen "$build/bin/reports_sample" "$out" "host=$socket dbname=$clone user=vorel_admin"
for pdf in "$out"/*.pdf; do
  pdftoppm -png -r 110 "$pdf" "${pdf%.pdf}"
done
ls "$out"
