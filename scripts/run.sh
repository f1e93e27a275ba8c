#!/bin/bash
# Builds, makes sure the local database runs (created and seeded the first
# time, never reset), and opens the measurement module in the host.
# Extra arguments go to the host (e.g. --non-modal, --language 2).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"

export VOREL_SETTINGS=${VOREL_SETTINGS:-$top/var/vorel.ini}
"$top/platform/suitedb/local/ensure-db" "$top/var/db" vorel "$VOREL_SETTINGS"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: set DISPLAY (or run under xvfb-run) to see the module window." >&2
  exit 1
fi
# A machine left on the C locale writes numbers with "."; staff read "3,5".
case "${LC_ALL:-${LC_NUMERIC:-${LANG:-C}}}" in
  C|POSIX|C.UTF-8|C.utf8) export LANG=pt_BR.UTF-8; unset LC_ALL LC_NUMERIC ;;
esac
mode=--modal
for arg in "$@"; do [ "$arg" = --non-modal ] && mode=; done
exec "$top/build/bin/vorel-host" $mode "$@"
