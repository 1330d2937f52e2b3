#!/usr/bin/env bash
# The window measured from outside, under a virtual X display, beside a bare
# SDL2 window (the same hints, renderer and size) and a bare Xlib window, all
# built and measured in the same run:
#   - start to mapped, as the X server tells it (median of interleaved runs),
#     and where that time goes;
#   - resident memory once settled;
#   - wake-ups (voluntary context switches) and processor over ten seconds:
#     at the main menu with the sound off, in a name field (the cursor
#     blinks), at the main menu with the tune on.
#
#   tools/bench_window.sh BUILD_DIR
#
# Reports the figures with the targets beside them; asserts nothing.
set -u

# A desktop has a session bus, which SDL connects to as it starts; without
# one it would try to launch one each time.
if [ -z "${CALCUVANE_BENCH_BUS:-}" ] && [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  CALCUVANE_BENCH_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

build=${1:-build}
build=$(cd "$build" && pwd) || exit 1
window="$build/calcuvane"
probe="$build/bench/calcuvane-window-mapped"
bare_sdl="$build/bench/calcuvane-bare-sdl-window"
bare_x="$build/bench/calcuvane-bare-x-window"
runner="$build/calcuvane-headless"
title="Calcuvane Fractions"
rounds=11
idle_seconds=10
tune_keys='{f5}1Ann{enter}Lee{enter}D'   # back at the main menu with the tune on

for tool in Xvfb; do
  if ! command -v "$tool" >/dev/null; then
    echo "bench_window: $tool is not installed; window figures skipped"
    exit 0
  fi
done
for program in "$window" "$probe" "$bare_sdl" "$bare_x" "$runner"; do
  if [ ! -x "$program" ]; then
    echo "bench_window: $program is not built; window figures skipped"
    exit 0
  fi
done

work=$(mktemp -d)
xvfb_pid=""
running=()
finish() {
  for pid in "${running[@]}"; do kill "$pid" 2>/dev/null; done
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

# A directory of its own for each run of the tutor.
tutor_dir() {
  local dir="$work/$1"
  mkdir -p "$dir" && ln -sfn "$build/PAK" "$dir/PAK"
  echo "$dir"
}

median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "?"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Starts a program as the X server watches; echoes "PID MILLISECONDS".
start_watched() {
  local dir=$1 name=$2
  shift 2
  (cd "$dir" && "$probe" "$name" "$@")
}

stop() {
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# ---- start to mapped, interleaved so that the machine's mood is shared ----
: >"$work/mapped-tutor" >"$work/mapped-sdl" >"$work/mapped-x"
for round in $(seq "$rounds"); do
  dir=$(tutor_dir "start-$round")
  read -r pid ms < <(start_watched "$dir" "$title" "$window")
  echo "$ms" >>"$work/mapped-tutor"; stop "$pid"
  read -r pid ms < <(start_watched "$work" "Bare SDL2 Window" "$bare_sdl")
  echo "$ms" >>"$work/mapped-sdl"; stop "$pid"
  read -r pid ms < <(start_watched "$work" "Bare Xlib Window" "$bare_x")
  echo "$ms" >>"$work/mapped-x"; stop "$pid"
done
mapped_tutor=$(median <"$work/mapped-tutor")
mapped_sdl=$(median <"$work/mapped-sdl")
mapped_x=$(median <"$work/mapped-x")

# ---- where the time goes: loading the libraries, and SDL's own steps ----
until_exit() { for _ in $(seq "$rounds"); do "$probe" --until-exit "$@"; done | median; }
load_none=$(until_exit /bin/true)
load_tutor=$(until_exit "$window" --no-such-option)
load_sdl=$(until_exit "$bare_sdl" --loaded)
libraries_tutor=$(ldd "$window" | wc -l)
libraries_sdl=$(ldd "$bare_sdl" | wc -l)
# The host's own sound, as a pupil's computer would have it.
for round in $(seq "$rounds"); do
  export CALCUVANE_BENCH_PHASES="$work/phases-$round"
  read -r pid _ < <(unset SDL_AUDIODRIVER; start_watched "$work" "Bare SDL2 Window" "$bare_sdl")
  for _ in $(seq 100); do grep -q '^audio' "$CALCUVANE_BENCH_PHASES" 2>/dev/null && break; sleep 0.02; done
  stop "$pid"
done
unset CALCUVANE_BENCH_PHASES
# Each step's own milliseconds, the median over the runs.
phase() {
  cat "$work"/phases-* 2>/dev/null | awk -v step="$1" -v before="$2" '
    $1 == before {b = $2} $1 == step {print $2 - b}' | median
}

# ---- memory, wake-ups and processor while waiting, all at once ----
read -r menu_pid _ < <(start_watched "$(tutor_dir menu)" "$title" "$window")
read -r name_pid _ < <(start_watched "$(tutor_dir name)" "$title" "$window" --keys 1)
read -r tune_pid _ < <(start_watched "$(tutor_dir tune)" "$title" "$window" --keys "$tune_keys")
read -r sdl_pid _ < <(start_watched "$work" "Bare SDL2 Window" "$bare_sdl")
read -r x_pid _ < <(start_watched "$work" "Bare Xlib Window" "$bare_x")
read -r defaults_pid defaults_ms < <(start_watched "$work" "Bare SDL2 Window" "$bare_sdl" --sdl-defaults)
running=("$menu_pid" "$name_pid" "$tune_pid" "$sdl_pid" "$x_pid" "$defaults_pid")

# The splash dissolves for half a second and stays one more; then the menu waits.
sleep 3
snapshot() {
  local pid=$1
  local main all cpu rss
  main=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
  all=$(cat /proc/"$pid"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}')
  cpu=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  echo "$main $all $cpu $rss"
}
declare -A before after
for pid in "${running[@]}"; do before[$pid]=$(snapshot "$pid"); done
sleep "$idle_seconds"
for pid in "${running[@]}"; do after[$pid]=$(snapshot "$pid"); done

# What the tutor has to do meanwhile: the tune's speaker changes in as many
# ticks, from the runner's sound log; the blink every 5 ticks.
"$runner" --dir "$(tutor_dir tune-log)" --keys "$tune_keys{wait 1000}" --sound "$work/tune.txt" >/dev/null 2>&1
tune_changes=$(awk -v span="$(awk -v s="$idle_seconds" 'BEGIN {print s * 1193182 / 65536}')" '
  NR == 1 {start = $2 + 100} $2 >= start && $2 < start + span {n++} END {print n + 0}' "$work/tune.txt")

hz=$(getconf CLK_TCK)
line() {
  local name=$1 pid=$2 wanted=$3
  read -r main0 all0 cpu0 _ <<<"${before[$pid]}"
  read -r main1 all1 cpu1 rss <<<"${after[$pid]}"
  awk -v n="$name" -v m=$((main1 - main0)) -v a=$((all1 - all0)) -v c=$((cpu1 - cpu0)) -v hz="$hz" \
      -v s="$idle_seconds" -v rss="$rss" -v w="$wanted" 'BEGIN {
    printf "  %-28s %5.1f /s  (all threads %6.1f /s)  %5.2f %% of a core  %5.1f MiB   %s\n", n, m / s, a / s, 100 * c / hz / s, rss / 1024, w
  }'
}

echo "window start to mapped (X server's MapNotify, median of $rounds interleaved runs)"
awk -v t="$mapped_tutor" -v s="$mapped_sdl" -v x="$mapped_x" -v d="$defaults_ms" 'BEGIN {
  printf "  tutor %6.1f ms   bare SDL2 %6.1f ms   bare Xlib %6.1f ms   (target: tutor <= bare SDL2; tutor / Xlib %.1fx, on the way to 3x)\n", t, s, x, t / x
  printf "  bare SDL2 with SDL choosing its own renderer: %.1f ms\n", d
}'
echo "where the start goes (medians)"
awk -v none="$load_none" -v tutor="$load_tutor" -v sdl="$load_sdl" -v lt="$libraries_tutor" -v ls="$libraries_sdl" \
    -v ev="$(phase events main)" -v vi="$(phase video events)" -v wi="$(phase window video)" \
    -v re="$(phase renderer window)" -v pr="$(phase present renderer)" -v au="$(phase audio present)" \
    -v ma="$(phase main main)" -v m0="$(cat "$work"/phases-* 2>/dev/null | awk '$1 == "main" {print $2}' | median)" 'BEGIN {
  printf "  a process that does nothing            %6.1f ms\n", none
  printf "  + loading the tutor (%d libraries)      %6.1f ms   (the bare SDL2 window: %d libraries, %.1f ms)\n", lt, tutor - none, ls, sdl - none
  printf "  SDL, from exec to its main             %6.1f ms\n", m0
  printf "  SDL_Init(EVENTS)                       %6.1f ms\n", ev
  printf "  SDL video (X connection, input, D-Bus) %6.1f ms\n", vi
  printf "  SDL_CreateWindow (mapped)              %6.1f ms\n", wi
  printf "  software renderer and texture          %6.1f ms   (after the map)\n", re
  printf "  first picture                          %6.1f ms   (after the map)\n", pr
  printf "  SDL audio, were it started at once     %6.1f ms   (the tutor starts it at the first tone)\n", au
}'
echo "waiting, over $idle_seconds s: wake-ups of the main thread, processor, resident memory"
line "tutor, main menu, sound off" "$menu_pid" "(target: <= 1 /s, 0.0 %)"
line "tutor, name field" "$name_pid" "(the blink: 3.6 /s, each time a wake and a wait inside SDL for the X server to take the picture)"
line "tutor, main menu, tune on" "$tune_pid" "(tune: $(awk -v n="$tune_changes" -v s="$idle_seconds" 'BEGIN {printf "%.1f", n / s}') speaker changes /s)"
line "bare SDL2 window" "$sdl_pid" ""
line "bare Xlib window" "$x_pid" ""
line "bare SDL2, SDL's own renderer" "$defaults_pid" ""
read -r _ _ _ rss_tutor <<<"${after[$menu_pid]}"
read -r _ _ _ rss_sdl <<<"${after[$sdl_pid]}"
awk -v t="$rss_tutor" -v s="$rss_sdl" 'BEGIN {
  printf "  the tutor holds %+.1f MiB more than the bare SDL2 window (target: within 2 MiB)\n", (t - s) / 1024
}'
