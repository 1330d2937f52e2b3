#!/usr/bin/env bash
# `make run`, `make clean`, `make run` keeps the pupils: the records folder
# of the run target lies outside every folder that clean removes.
#   make_run_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
# Not the make that runs the tests: its jobs and flags are its own.
quiet_make() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source_dir" --no-print-directory -n "$@" MAKE=true; }

run=$(quiet_make run) || { echo "FAIL: make -n run"; exit 1; }
echo "$run" | head -1 | grep -q "records are kept in" || { echo "FAIL: make run does not say where first"; exit 1; }
records=$(echo "$run" | sed -n 's/.*calcuvane --records \([^ ]*\).*/\1/p')
[ -n "$records" ] || { echo "FAIL: make run starts the tutor without --records: $run"; exit 1; }
records=$(realpath -m "$records")

removed=$(quiet_make clean | sed -n 's/^rm -rf //p')
[ -n "$removed" ] || { echo "FAIL: make clean removes nothing we can see"; exit 1; }
for folder in $removed; do
  folder=$(cd "$source_dir" && realpath -m "$folder")
  case "$records/" in
    "$folder"/*) echo "FAIL: make clean removes $folder, which holds the records $records"; exit 1 ;;
  esac
done
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$source_dir" check-ignore -q "$records/studat.dat" || { echo "FAIL: git would take the records"; exit 1; }
fi
echo "make run keeps its records in $records, outside: $removed"
