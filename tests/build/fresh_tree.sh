# Sourced by the build's tests: a fresh copy of the work tree (what a clone of
# it would hold, uncommitted edits included) and make run as a person runs it.
#   fresh_tree SOURCE_DIR DEST   copies; exits 77 when SOURCE_DIR is no git tree
#   person_make DIR ARGS...      make in DIR, none of the test run's make flags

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
