#!/bin/bash
# Builds everything and runs every test; the tests start their own private
# database server under build/pgtest. Under CI (CI=true) a test that skipped
# instead of running fails the run.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "$top/build"
# A test that hangs (a window waiting offscreen) fails after ten minutes instead of
# holding the run.
ctest --output-on-failure -j2 --timeout 600 --output-junit Testing/junit.xml "$@"

if [ "${CI:-}" = true ]; then
  # ctest's own skips (a script's exit status 77), and the cases a test program
  # skipped (every line of their output is in LastTest.log).
  pulados=$( (grep -o '<testcase name="[^"]*"[^>]*status="notrun"' Testing/junit.xml |
                sed 's/<testcase name="\([^"]*\)".*/\1: skipped/'
              awk '/^[0-9]+\/[0-9]+ Testing: / { teste = $3 }
                   /^\[  SKIPPED \] [^ ]+ \(/ { print teste ": " $4 " skipped" }' Testing/Temporary/LastTest.log) || true)
  if [ -n "$pulados" ]; then
    echo "Under CI every test runs; these skipped:"
    echo "$pulados"
    exit 1
  fi
fi
