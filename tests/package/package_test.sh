#!/bin/bash
# The workstations' package, built with CPack, unpacked with dpkg -x into a
# temporary root that is then moved (a tree copied elsewhere), and run from
# there: every binary finds its libraries inside the tree and nothing points
# into the build or the source; --version, an export and a certificate against
# a clone of the test database give what the build's own tool gives.
#   package_test.sh BUILD-DIR SOURCE-DIR VERSION BUILD-TOOL
set -uo pipefail
build=$1 source=$2 version=$3 built_tool=$4
: "${VOREL_TEST_PGHOST:?set VOREL_TEST_PGHOST to the socket folder of the test instance}"
command -v dpkg-deb >/dev/null || { echo "skipped: dpkg-deb is not installed"; exit 77; }

tmp=$(mktemp -d)
db=package_test_$$
admin="host=$VOREL_TEST_PGHOST dbname=postgres user=postgres"
cleanup() {
  psql -X -q "$admin" -c "DROP DATABASE IF EXISTS $db WITH (FORCE)" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
deb=$tmp/pkg/vorel-afericao_${version}_amd64.deb
[ -f "$deb" ] || { echo "FAIL no $deb:"; ls "$tmp/pkg"; exit 1; }

# Dependencies: what the binaries link, found by dpkg-shlibdeps, and what they
# load or run without linking.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6printsupport6 libpq5 fonts-liberation2 postgresql-client openssl; do
  [[ ", $depends," == *", $p "* || ", $depends," == *", $p,"* ]] || fail "Depends lacks $p: $depends"
done
contents=$(dpkg-deb -c "$deb")
for f in /usr/share/applications/vorel-afericao.desktop /usr/share/icons/hicolor/scalable/apps/vorel-afericao.svg \
         /usr/share/vorel-afericao/suitedb/install /usr/bin/vorel-host /usr/bin/vorel-afericao; do
  grep -q "\.$f\( ->.*\)\?$" <<<"$contents" || fail "the package lacks $f"
done

dpkg-deb -x "$deb" "$tmp/unpacked" && mv "$tmp/unpacked" "$tmp/root"
root=$tmp/root
lib=$root/usr/lib/vorel-afericao

elves=0
while IFS= read -r -d '' f; do
  [ "$(head -c 4 "$f")" = $'\x7fELF' ] || continue
  elves=$((elves + 1))
  paths=$(readelf -d "$f" | grep -E '\((RUNPATH|RPATH)\)')
  [[ "$paths" == *"[\$ORIGIN]" ]] || fail "$f: search path is not \$ORIGIN alone: $paths"
  [[ "$paths" != *"$build"* && "$paths" != *"$source"* ]] || fail "$f: search path into the build: $paths"
  # Every library of ours resolves inside the moved tree.
  while read -r name _ where _; do
    [[ $name == libvorel_* ]] || continue
    [[ $where == "$lib/"* ]] || fail "$f: $name found at $where"
  done < <(LD_TRACE_LOADED_OBJECTS=1 /lib64/ld-linux-x86-64.so.2 "$f" 2>&1)
done < <(find "$lib" -type f -print0)
for f in vorel-host vorel-afericao libvorel_afericao.so; do [ -f "$lib/$f" ] || fail "no $lib/$f"; done

# Run as a workstation would: the programs through their links in bin, with no
# settings of the developer's and nothing of the build on any search path.
run() {
  env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/home" LC_ALL=pt_BR.UTF-8 VOREL_SETTINGS="$tmp/home/none.ini" \
    VOREL_SERVER_NAME="host=$VOREL_TEST_PGHOST dbname=$db user=vorel_admin" \
    VOREL_ROLE_PASSWORD="$VOREL_ROLE_PASSWORD" "$@"
}
[ "$(run "$root/usr/bin/vorel-afericao" --version)" = "vorel-afericao $version" ] || fail "vorel-afericao --version"
[ "$(run "$root/usr/bin/vorel-host" --version)" = "vorel-host $version" ] || fail "vorel-host --version"

mkdir -m 700 "$tmp/home"
psql -X -q -v ON_ERROR_STOP=1 "$admin" -c "CREATE DATABASE $db TEMPLATE vorel_template" || exit 1
run "$root/usr/bin/vorel-afericao" export --company 1 --scope all >"$tmp/packaged.csv" || fail "packaged export"
run "$built_tool" export --company 1 --scope all >"$tmp/built.csv" || fail "build's export"
[ "$(wc -l <"$tmp/packaged.csv")" -gt 10 ] || fail "packaged export is nearly empty"
cmp -s "$tmp/packaged.csv" "$tmp/built.csv" || fail "the packaged export differs from the build's"

run "$root/usr/bin/vorel-afericao" certificate --id 14 --pdf "$tmp/packaged.pdf" || fail "packaged certificate"
run "$built_tool" certificate --id 14 --pdf "$tmp/built.pdf" || fail "build's certificate"
# The same page but for the moment it was issued: the footer's time, and the time and
# signature in the signed code's text.
for which in packaged built; do
  pdftotext "$tmp/$which.pdf" - | grep -v '^Emissão: ' | sed -E 's/em=[0-9:TZ-]+/em=/; s/sig=[A-Za-z0-9_-]+/sig=/' \
    >"$tmp/$which.txt"
done
grep -q "Cº" "$tmp/packaged.txt" || fail "the packaged certificate has no temperature: $(cat "$tmp/packaged.txt")"
diff "$tmp/packaged.txt" "$tmp/built.txt" || fail "the packaged certificate differs from the build's"

[ $failed -eq 0 ] && echo "package $(basename "$deb"): $elves binaries run from a moved tree"
exit $failed
