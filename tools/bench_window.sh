#!/usr/bin/env bash
# The window measured from outside, under a virtual X display: the time from
# start to the window being mapped, its resident memory at the main menu, and
# the processor it uses there while it waits (over about ten seconds).
#
#   tools/bench_window.sh BUILD_DIR
#
# Reports the figures with the targets beside them; asserts nothing.
set -u

build=${1:-build}
build=$(cd "$build" && pwd) || exit 1
window="$build/calcuvane"
title="Calcuvane Fractions"
idle_seconds=10

for tool in Xvfb xwininfo xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "bench_window: $tool is not installed; window figures skipped"
    exit 0
  fi
done
if [ ! -x "$window" ]; then
  echo "bench_window: $window is not built; window figures skipped"
  exit 0
fi

work=$(mktemp -d)
xvfb_pid=""
window_pid=""
finish() {
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null && wait "$window_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# A free display: the server picks it and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 3>"$work/display" &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  sleep 0.02
done
display=":$(tr -dc 0-9 <"$work/display")"
if [ "$display" = ":" ]; then
  echo "bench_window: Xvfb did not start; window figures skipped"
  exit 0
fi
export DISPLAY=$display
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

ln -s "$build/PAK" "$work/PAK"
now_ms() { date +%s%3N; }

probe="$build/bench/calcuvane-window-mapped"
if [ -x "$probe" ]; then
  # The X server itself says when the window is mapped.
  read -r window_pid mapped_ms < <(cd "$work" && "$probe" "$title" "$window")
  if [ "$mapped_ms" = "never" ] || [ -z "$mapped_ms" ]; then
    echo "bench_window: the window never appeared"
    exit 1
  fi
else
  # Without the probe: poll for the window (each look costs a few ms).
  start=$(now_ms)
  (cd "$work" && exec "$window" >/dev/null 2>&1) &
  window_pid=$!
  mapped_ms=""
  for _ in $(seq 2000); do
    if xwininfo -name "$title" 2>/dev/null | grep -q "IsViewable"; then
      mapped_ms=$(($(now_ms) - start))
      break
    fi
  done
  if [ -z "$mapped_ms" ]; then
    echo "bench_window: the window never appeared"
    exit 1
  fi
fi

# The splash dissolves for half a second and stays one more; then the menu waits.
sleep 3
rss_kib=$(awk '/^VmRSS:/ {print $2}' "/proc/$window_pid/status")
cpu_ticks() { awk '{print $14 + $15}' "/proc/$window_pid/stat"; }
before=$(cpu_ticks)
sleep "$idle_seconds"
after=$(cpu_ticks)
hz=$(getconf CLK_TCK)

xdotool search --name "$title" windowfocus --sync key 5 y >/dev/null 2>&1
ended=no
for _ in $(seq 100); do
  if ! kill -0 "$window_pid" 2>/dev/null || [ "$(awk '{print $3}' "/proc/$window_pid/stat" 2>/dev/null)" = Z ]; then
    ended=yes
    break
  fi
  sleep 0.05
done
[ "$ended" = yes ] && window_pid=""

awk -v ms="$mapped_ms" -v rss="$rss_kib" -v ticks=$((after - before)) -v hz="$hz" -v secs="$idle_seconds" \
    -v ended="$ended" 'BEGIN {
  printf "window start to mapped      %6.1f ms     (target: within 50 ms)\n", ms
  printf "window resident at the menu %6.1f MiB    (target: under 40 MiB)\n", rss / 1024
  printf "window idle at the menu     %6.2f %%      of one core over %d s (target: under 0.5 %%)\n", 100 * ticks / hz / secs, secs
  printf "window ended after 5 Y      %s\n", ended
}'
