#!/usr/bin/env bash
# `make -j15` on a machine missing a build package installs it before
# anything configures. dpkg-query, apt-get and id are stand-ins on PATH: one
# package is reported missing, and the install takes its time, as a real one
# does, so that a configure running beside it would show.
#   missing_package_test.sh SOURCE_DIR TARGET
set -uo pipefail
source "$(dirname "$0")/fresh_tree.sh"
target=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fresh_tree "$1" "$tree/tree"
stubs=$tree/stubs
log=$tree/apt.log
stub_packages "$stubs" xdotool
cat >"$stubs/apt-get" <<STUB
#!/bin/sh
case " \$* " in
  *" install "*)
    sleep 2
    [ -e "$tree/tree/build" ] && echo "configured before the install" >>"$log"
    echo "install \$*" >>"$log"
    touch "$stubs/installed" ;;
esac
exit 0
STUB
real_id=$(command -v id)
cat >"$stubs/id" <<STUB
#!/bin/sh
[ "\$1" = -u ] && { echo 0; exit 0; }
exec $real_id "\$@"
STUB
chmod +x "$stubs"/*

PATH=$stubs:$PATH person_make "$tree/tree" -j15 JOBS=2 TARGETS="$target" >"$tree/make.log" 2>&1 ||
  { echo "FAIL: make -j15:"; tail -20 "$tree/make.log"; exit 1; }
grep -q "install.* xdotool" "$log" 2>/dev/null || { echo "FAIL: the missing package was not installed"; exit 1; }
if grep -q "configured before" "$log"; then
  echo "FAIL: the build configured while the package was being installed"; exit 1
fi
echo "the missing package installed before the configure, then $target built"
