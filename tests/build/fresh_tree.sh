# Sourced by the build's tests: a fresh copy of the work tree (what a clone of
# it would hold, uncommitted edits included) and make run as a person runs it.
#   fresh_tree SOURCE_DIR DEST   copies; exits 77 when SOURCE_DIR is no git tree
#   person_make DIR ARGS...      make in DIR, none of the test run's make flags
#   stub_packages DIR [MISSING]  a dpkg-query in DIR that reports every package
#                                installed but MISSING, until DIR/installed exists,
#                                so that what other programs install or remove
#                                meanwhile on this machine does not matter

fresh_tree() {
  command -v git >/dev/null || { echo "SKIP: no git"; exit 77; }
  git -C "$1" rev-parse --git-dir >/dev/null 2>&1 || { echo "SKIP: $1 is no git tree"; exit 77; }
  mkdir -p "$2"
  (cd "$1" && git ls-files -z --cached --others --exclude-standard | xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    tar -C "$1" --null -T - -cf - | tar -C "$2" -xf -
}

person_make() {
  local dir=$1
  shift
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$dir" --no-print-directory "$@"
}

stub_packages() {
  mkdir -p "$1"
  cat >"$1/dpkg-query" <<STUB
#!/bin/sh
for word; do last=\$word; done
[ "\$last" = "${2:-}" ] && [ ! -f "$1/installed" ] && exit 1
echo "install ok installed"
STUB
  chmod +x "$1/dpkg-query"
}
