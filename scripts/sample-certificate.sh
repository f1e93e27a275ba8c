#!/bin/bash
# Writes the certificate of one demo measurement as a PDF and as a PNG page to look at.
#   sample-certificate.sh [ID] [OUT-DIR]
# VOREL_BUILD: build folder (default build/). VOREL_DB_DIR: the local demo database
# (default var/db, the one run.sh uses; created and seeded on first use).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
id=${1:-14}
build=${VOREL_BUILD:-$top/build}
dbdir=${VOREL_DB_DIR:-$top/var/db}
out=${2:-$build/certificate-sample}

cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target vorel-afericao

export VOREL_SETTINGS=${VOREL_SETTINGS:-$(dirname "$dbdir")/vorel.ini}
"$top/platform/suitedb/local/ensure-db" "$dbdir" vorel "$VOREL_SETTINGS"

mkdir -p "$out"
# The certificate's numbers follow the user's locale; the suite's users are Brazilian.
LC_ALL=${VOREL_SAMPLE_LOCALE:-pt_BR.UTF-8} \
  "$build/bin/vorel-afericao" certificate --id "$id" --pdf "$out/certificate-$id.pdf"
pdftoppm -png -r 110 -singlefile "$out/certificate-$id.pdf" "$out/certificate-$id"
ls "$out/certificate-$id.pdf" "$out/certificate-$id.png"
