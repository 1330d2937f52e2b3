#!/usr/bin/env bash
# make install into a DESTDIR: every file where a desktop looks for it and
# valid there, every program answering --help and --version, and the
# installed tutor, started from a folder of no account with an empty home,
# keeping its records in the user's data folder, or wherever it is told.
#   install_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1 version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/calcuvane-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
touch "$work/installed"
usr=$root/usr
app=org.calcuvane.Fractions

# The desktop entry and the metainfo, as the desktop's own checkers see them.
desktop-file-validate "$usr/share/applications/$app.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$usr/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "the metainfo is not valid"; }
grep -q "^Icon=$app$" "$usr/share/applications/$app.desktop" || fail "the desktop entry names another icon"

# Icons: square PNG files of the size their folder says.
for size in 16 24 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/$app.png
  read -r -a header < <(od -An -tu1 -N24 "$icon" 2>/dev/null | tr '\n' ' ')
  width=$(( (header[18] << 8) | header[19] )) height=$(( (header[22] << 8) | header[23] ))
  [ "${header[1]:-}" = 80 ] && [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
    fail "icon ${size}x${size} is missing or ${width}x${height}"
done
# The metainfo names the screenshots where they are published: under the
# home page, when the build was given one.
homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$usr/share/metainfo/$app.metainfo.xml")
for shot in main-menu splash lesson; do
  [ -s "$usr/share/calcuvane/screenshots/$shot.png" ] || fail "no screenshot $shot"
  if [ -n "$homepage" ]; then
    grep -q ">${homepage}screenshots/$shot.png<" "$usr/share/metainfo/$app.metainfo.xml" || fail "the metainfo lacks $shot"
  else
    grep -q "screenshots/$shot.png" "$usr/share/metainfo/$app.metainfo.xml" && fail "$shot named with no home page"
  fi
done

# Every program: a man page that renders without a warning, --help and
# --version on standard output, an option it does not know refused in one line.
programs=$(ls "$usr/bin")
[ -n "$programs" ] || fail "no programs installed"
standard_options() {
  local program=$1 path=$2
  [ "$("$path" --version)" = "$program (Calcuvane Fractions) $version" ] || fail "$program --version"
  "$path" --help >"$work/help.txt" 2>/dev/null || fail "$program --help ended with $?"
  head -1 "$work/help.txt" | grep -q "^Usage: $program " || fail "$program --help does not begin with its usage"
  "$path" --no-such-option >/dev/null 2>"$work/refusal.txt"
  local status=$?
  [ "$status" = 2 ] && [ "$(wc -l <"$work/refusal.txt")" = 1 ] ||
    fail "$program --no-such-option: status $status, $(cat "$work/refusal.txt")"
}
# The build's own tools answer the same way, though they are not installed.
for tool in "$build"/tools/*/calcuvane-*; do
  [ -x "$tool" ] && standard_options "$(basename "$tool")" "$tool"
done
for program in $programs; do
  standard_options "$program" "$usr/bin/$program"
  page=$usr/share/man/man1/$program.1.gz
  if [ ! -f "$page" ]; then fail "$program has no man page"; else
    MANWIDTH=80 man -l --warnings "$page" >"$work/man.txt" 2>"$work/man.err"
    { [ -s "$work/man.err" ] || ! grep -q "^NAME" "$work/man.txt"; } && { cat "$work/man.err"; fail "man $program"; }
  fi
done

# The installed tutor from a folder of no account, with an empty home.
mkdir -p "$work/elsewhere" "$work/home" "$work/class"
headless() {
  (cd "$work/elsewhere" && env -u XDG_DATA_HOME -u CALCUVANE_RECORDS -u CALCUVANE_DATA HOME="$work/home" \
     "$usr/bin/calcuvane-headless" "$@" --keys '1Ann{enter}Lee{enter}A1')
}
headless
status=$?
records=$work/home/.local/share/calcuvane/studat.dat
[ "$status" = 3 ] || fail "the installed tutor ended with $status"
grep -qa Lee "$records" 2>/dev/null || fail "no record in \$HOME/.local/share/calcuvane"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the tutor wrote into the folder it started from: $(ls -A "$work/elsewhere")"
before=$(cksum <"$records")

headless --records "$work/class"
grep -qa Lee "$work/class/studat.dat" 2>/dev/null || fail "--records: no record in the folder named"
[ "$(cksum <"$records")" = "$before" ] || fail "--records: the home's records changed"

# Installed files are read, never written: the tutor needs no write access there.
[ -z "$(find "$usr/share/calcuvane" -newer "$work/installed")" ] || fail "the tutor wrote into its installed data"

[ "$failures" = 0 ] && echo "installed tree: all well"
exit $((failures > 0))
