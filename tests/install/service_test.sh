#!/usr/bin/env bash
# The class server's service as installed: the unit checked by systemd
# against a root holding the installed tree and this system's own units, its
# sandbox rated (exposure at most 2.0), the shipped conf file taken by the
# installed server, and the system calls of a pupil's save inside the unit's
# filter. Skipped (77) on a machine without systemd-analyze.
#   service_test.sh BUILD_DIR
set -uo pipefail
build=$1
command -v systemd-analyze >/dev/null && [ -d /usr/lib/systemd/system ] ||
  { echo "SKIP: no systemd-analyze"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/calcuvane-service-XXXXXX")
server=
cleanup() {
  if [ -n "$server" ]; then
    kill $(pgrep -P "$server") "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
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
# (the command line wins), start the installed server; a pupil signs in and
# saves. Under strace, every system call it makes must pass the unit's filter,
# or the service would be killed where the program alone runs.
traced=()
strace -f -qq -o /dev/null true 2>/dev/null && traced=(strace -f -qq -o "$work/trace.txt")
mkdir -p "$work/class"
"${traced[@]}" "$root/usr/bin/calcuvane-server" --config "$conf" --records "$work/class" --listen 127.0.0.1:0 \
  >"$work/out.txt" 2>"$work/err.txt" &
server=$!
for _ in $(seq 100); do grep -q "pupils open" "$work/out.txt" && break; sleep 0.1; done
address=$(grep -o "pupils open http://127.0.0.1:[0-9]*" "$work/out.txt" | grep -o "127.0.0.1:[0-9]*")
[ -n "$address" ] || { cat "$work/err.txt"; fail "the shipped conf file"; }
python3 - "$address" <<'EOF' || fail "a pupil's save through the installed server"
import http.client, sys
host, port = sys.argv[1].split(":")
record = b"Lee".ljust(16, b"\0") + b"Ann".ljust(16, b"\0") + bytes(128)
client = http.client.HTTPConnection(host, int(port), timeout=10)
client.request("PUT", "/api/pupils/Lee/Ann", record, {"X-Calcuvane-Topics": "0", "Content-Type": "application/octet-stream"})
answer = client.getresponse(); answer.read()
client.request("GET", "/api/pupils/Lee/Ann")
again = client.getresponse()
body = again.read()
sys.exit(0 if answer.status == 204 and again.status == 200 and body[:32] == record[:32] else 1)
EOF
# SIGTERM to the server itself (under strace, the traced child), which ends as a service stops.
program=$server
[ ${#traced[@]} -gt 0 ] && program=$(pgrep -P "$server")
kill "$program"; wait "$server"; server=
if [ ${#traced[@]} -gt 0 ]; then
  "$(dirname "$0")/check_syscalls.py" "$unit" "$work/trace.txt" >"$work/calls.txt" || { cat "$work/calls.txt"; fail "system calls outside the filter"; }
else
  echo "strace cannot trace here: the system calls are not checked"
fi

[ "$failures" = 0 ] && echo "the service: verified, $(grep -o 'exposure level.*' "$work/security.log"); $(tail -1 "$work/calls.txt" 2>/dev/null)"
exit $((failures > 0))
