#!/usr/bin/env bash
# The contact sheet: every distinct screen of a session, each taken with the
# headless runner, side by side in one PNG to look at after a change of the
# pictures, the glyph sheet or the screens.
#
#   tools/contact_sheet.sh [BUILD_DIR [OUT_DIR]]
#
# writes OUT_DIR/NN-name.png (the screens, 320 x 200) and
# OUT_DIR/contact-sheet.png (all of them, labelled, at twice their size).
# Needs ImageMagick's montage.
set -euo pipefail

build=${1:-build}
out=${2:-$build/screens}
runner=$build/calcuvane-headless
[ -x "$runner" ] || { echo "contact_sheet: no $runner; run make first" >&2; exit 1; }
command -v montage >/dev/null || { echo "contact_sheet: montage (ImageMagick) is missing" >&2; exit 1; }

# name | keys | tick to stop at (empty: the screen the script ends on)
sign_in='1Ann{enter}Lee{enter}'
screens=(
  "splash||10"
  "main-menu||"
  "quit-question|5|"
  "sign-in|1Ann|"
  "category-menu|$sign_in|"
  "levels-adding|${sign_in}A|"
  "levels-subtracting|${sign_in}B|"
  "levels-mixed|${sign_in}C|"
  "mode-menu|${sign_in}A1|"
)
# Each topic in each mode: the first screen that waits for the pupil.
for category in A B C; do
  levels=4
  [ $category = C ] && levels=2
  for level in $(seq 1 $levels); do
    for mode in A B C; do
      case $mode in A) name=demonstration ;; B) name=examples ;; C) name=practice ;; esac
      screens+=("topic-$category$level-$name|${sign_in}$category$level$mode|")
    done
  done
done
screens+=(
  "examples-wrong-answer|${sign_in}A1B99{enter}|"
  "practice-show-me|${sign_in}A1C99{enter}99{enter}|"
  "practice-shown|${sign_in}A1C99{enter}99{enter}Y|"
  "practice-right|${sign_in}A1C99{enter}99{enter}N|"
  "verdict|${sign_in}A1C99{enter}99{enter}N{esc}|"
  "demonstration-nudge|${sign_in}A1A{esc}|"
  "report-ready|3Ann{enter}Lee{enter}|"
  "report-done|3Ann{enter}Lee{enter}{enter}|"
  "report-ready-signed-in|${sign_in}D3|"
  "worksheet-kinds|4|"
  "worksheet-levels|4A|"
  "worksheet-ready|4A1|"
  "worksheet-done|4A1{enter}|"
)
page_keys=''
for page in 1 2 3 4 5 6 7 8 9; do
  screens+=("instructions-$page|2$page_keys|")
  page_keys+='{space}'
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"

shoot() {
  local index=$1 entry=$2
  local name keys stop
  IFS='|' read -r name keys stop <<<"$entry"
  local dir=$work/$index
  mkdir -p "$dir"
  cp -r "$build/PAK" "$dir/PAK"
  # Printing goes to a PDF beside the tutor, so the print runs end in "All done!".
  cp "$build/PAK/pdf.pd" "$dir/PAK/printer.pd"
  local args=(--dir "$dir" --keys "$keys" --screenshot "$out/$index-$name.png")
  [ -n "$stop" ] && args+=(--stop-at "$stop")
  local status=0
  "$runner" "${args[@]}" >"$dir/log" 2>&1 || status=$?
  if [ ! -f "$out/$index-$name.png" ]; then
    echo "contact_sheet: $name gave no screen (status $status):" >&2
    cat "$dir/log" >&2
    return 1
  fi
}

pids=()
for i in "${!screens[@]}"; do
  shoot "$(printf '%02d' "$i")" "${screens[$i]}" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ $failed = 0 ] || exit 1

tiles=()
for file in "$out"/[0-9]*.png; do
  label=$(basename "$file" .png)
  tiles+=(-label "${label#*-}" "$file")
done
montage "${tiles[@]}" -filter point -resize 200% -depth 8 -tile 6x -geometry +6+6 -background '#404040' \
  -fill white -pointsize 14 "$out/contact-sheet.png"
echo "contact_sheet: $out/contact-sheet.png (${#screens[@]} screens)"
