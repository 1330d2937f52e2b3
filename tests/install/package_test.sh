#!/usr/bin/env bash
# The Debian package: made with CPack, clean by lintian, installed with
# apt-get, the tutor run from PATH and the class server's user and secrets
# folder made, then purged, leaving nothing behind but the pupils' records.
# Needs root (tests run as root in CI); skipped (77) elsewhere, and on a
# machine where the package is installed already, which it leaves alone.
#   package_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1 version=$2
if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then echo "SKIP: needs root and apt-get"; exit 77; fi
if dpkg-query -W -f='${Status}' calcuvane 2>/dev/null | grep -q installed; then
  echo "SKIP: the calcuvane package is installed on this machine"; exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/calcuvane-package-XXXXXX")
installed=no
cleanup() {
  [ "$installed" = yes ] && apt_get remove --purge -y -qq calcuvane >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
# Another install on this machine may hold dpkg's lock for a while: wait for it.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work/package"/calcuvane_*.deb 2>/dev/null)
[ -n "$deb" ] || { echo "FAIL: no package made"; exit 1; }
lintian --pedantic "$deb" >"$work/lintian.log" 2>&1
grep -E "^[EW]: " "$work/lintian.log" && fail "lintian finds errors or warnings"
dpkg-deb --field "$deb" Depends | grep -q libsdl2 || fail "the package does not declare its libraries: $(dpkg-deb --field "$deb" Depends)"

# Everything it needs is on this machine already: apt-get must not go out for more.
(cd "$work/package" && apt_get install -y -qq --no-install-recommends \
   "./$(basename "$deb")") >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }
installed=yes
files=$(dpkg-query -L calcuvane)

[ "$(command -v calcuvane-headless)" = /usr/bin/calcuvane-headless ] || fail "calcuvane-headless is not on PATH"
# The class server's own system user, its root-only secrets folder, its settings a conffile.
getent passwd calcuvane | grep -q ":/var/lib/calcuvane:" || fail "no system user calcuvane"
[ "$(stat -c '%U %a' /etc/calcuvane/credentials 2>/dev/null)" = "root 700" ] ||
  fail "the secrets folder: $(stat -c '%U %a' /etc/calcuvane/credentials 2>&1)"
dpkg-query -W -f='${Conffiles}' calcuvane | grep -q "/etc/calcuvane/server.conf" || fail "server.conf is no conffile"
[ "$(calcuvane-headless --version)" = "calcuvane-headless (Calcuvane Fractions) $version" ] || fail "--version from PATH"
mkdir -p "$work/home" "$work/elsewhere"
(cd "$work/elsewhere" && env -u XDG_DATA_HOME -u CALCUVANE_RECORDS -u CALCUVANE_DATA HOME="$work/home" \
   calcuvane-headless --keys '1Ann{enter}Lee{enter}A1')
[ $? = 3 ] || fail "the packaged tutor did not run"
records=$work/home/.local/share/calcuvane/studat.dat
grep -qa Lee "$records" 2>/dev/null || fail "the packaged tutor kept no record"

apt_get remove --purge -y -qq calcuvane >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get remove --purge"; }
installed=no
dpkg-query -W -f='${Status}' calcuvane 2>/dev/null | grep -q "install ok" && fail "still installed"
for path in $files; do
  # Folders such as /usr/share/icons/hicolor/16x16/apps belong to others as well.
  [ -d "$path" ] && [ "${path#/usr/share/calcuvane}" = "$path" ] && continue
  [ -e "$path" ] || [ -L "$path" ] && fail "left behind: $path"
done
[ -e /etc/calcuvane ] && fail "left behind: /etc/calcuvane"
grep -qa Lee "$records" 2>/dev/null || fail "the pupils' records went with the package"

[ "$failures" = 0 ] && echo "package $(basename "$deb"): installed, ran and purged cleanly"
exit $((failures > 0))
