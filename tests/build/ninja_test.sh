#!/usr/bin/env bash
# The tree configures and builds with Ninja as well as with make.
#   ninja_test.sh SOURCE_DIR TARGET
set -uo pipefail
command -v ninja >/dev/null || { echo "SKIP: no ninja"; exit 77; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cmake -G Ninja -S "$1" -B "$tree" >"$tree/configure.log" 2>&1 ||
  { echo "FAIL: cmake -G Ninja:"; tail -20 "$tree/configure.log"; exit 1; }
# Ninja reads the whole graph before a build: a clash anywhere fails here.
cmake --build "$tree" --target "$2" -j 2 >"$tree/build.log" 2>&1 ||
  { echo "FAIL: ninja $2:"; tail -20 "$tree/build.log"; exit 1; }
echo "Ninja configures the tree and builds $2"
