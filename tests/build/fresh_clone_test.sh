#!/usr/bin/env bash
# A fresh copy of the tree: a configure that failed (a compiler that is not
# there) or was cut short is redone by the next `make`, which then builds.
#   fresh_clone_test.sh SOURCE_DIR TARGET
set -uo pipefail
source "$(dirname "$0")/fresh_tree.sh"
target=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fresh_tree "$1" "$tree"
stub_packages "$tree/stubs"
export PATH=$tree/stubs:$PATH

if CXX=/no/such/compiler person_make "$tree" JOBS=2 TARGETS="$target" >"$tree/failed.log" 2>&1; then
  echo "FAIL: make with CXX=/no/such/compiler succeeded"; exit 1
fi
[ -f "$tree/build/CMakeCache.txt" ] || { echo "FAIL: the failed configure left no cache to recover from:"; tail -20 "$tree/failed.log"; exit 1; }
person_make "$tree" JOBS=2 TARGETS="$target" >"$tree/after_failure.log" 2>&1 ||
  { echo "FAIL: make after a failed configure:"; tail -20 "$tree/after_failure.log"; exit 1; }

# Cut the configure short once it has written its cache.
rm -rf "$tree/build"
setsid env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$tree" --no-print-directory configure >/dev/null 2>&1 &
configuring=$!
for _ in $(seq 600); do
  [ -f "$tree/build/CMakeCache.txt" ] && break
  sleep 0.05
done
kill -INT -- -"$configuring" 2>/dev/null
wait "$configuring" 2>/dev/null
if [ -f "$tree/build/.configured" ]; then
  echo "NOTE: the configure finished before it could be cut short"
fi
person_make "$tree" JOBS=2 TARGETS="$target" >"$tree/after_interrupt.log" 2>&1 ||
  { echo "FAIL: make after an interrupted configure:"; tail -20 "$tree/after_interrupt.log"; exit 1; }
echo "a failed and an interrupted configure are both redone, and $target builds"
