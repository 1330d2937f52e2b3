#!/usr/bin/env bash
# The class server's service as installed: the unit checked by systemd
# against a root holding the installed tree and this system's own units, its
# sandbox rated (exposure at most 2.0), and the shipped conf file taken by
# the installed server. Skipped (77) on a machine without systemd-analyze.
#   service_test.sh BUILD_DIR
set -uo pipefail
build=$1
command -v systemd-analyze >/dev/null && [ -d /usr/lib/systemd/system ] ||
  { echo "SKIP: no systemd-analyze"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/calcuvane-service-XXXXXX")
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
unit=$root/lib/systemd/system/calcuvane-server.service
conf=$root/etc/calcuvane/server.conf
[ -f "$unit" ] && [ -f "$conf" ] || { echo "FAIL: the unit or the conf file is not installed"; exit 1; }
grep -q "^ExecStart=/usr/bin/calcuvane-server --config /etc/calcuvane/server.conf " "$unit" ||
  fail "the unit does not start the installed server with its conf file"

# The system's units beside the installed ones, so that every unit the
# service names is there; its man page is the installed one.
mkdir -p "$root/usr/lib/systemd"
cp -a /usr/lib/systemd/system "$root/usr/lib/systemd/"
MANPATH=$root/usr/share/man systemd-analyze verify --root="$root" calcuvane-server.service >"$work/verify.log" 2>&1
status=$?
[ "$status" = 0 ] && [ ! -s "$work/verify.log" ] || { cat "$work/verify.log"; fail "systemd-analyze verify: $status"; }
systemd-analyze security --offline=true --threshold=20 "$unit" >"$work/security.log" 2>&1 ||
  { grep -v "✓" "$work/security.log"; fail "the sandbox leaves too much exposed"; }

# The shipped settings, with the records and the address a test may use
# (the command line wins), start the installed server.
mkdir -p "$work/class"
"$root/usr/bin/calcuvane-server" --config "$conf" --records "$work/class" --listen 127.0.0.1:0 \
  >"$work/out.txt" 2>"$work/err.txt" &
server=$!
for _ in $(seq 100); do grep -q "pupils open" "$work/out.txt" && break; sleep 0.1; done
grep -q "pupils open http://127.0.0.1:" "$work/out.txt" || { cat "$work/err.txt"; fail "the shipped conf file"; }

[ "$failures" = 0 ] && echo "the service: verified, $(grep -o 'exposure level.*' "$work/security.log")"
exit $((failures > 0))
