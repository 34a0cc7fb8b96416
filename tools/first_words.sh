#!/usr/bin/env bash
# The game's first words beside the floor under them: starts the game and the baseline (a bare window of the same
# toolkit that sends one text through the same speech layer, bench/first_words_baseline.cpp) in turn, under an X
# server and a speech-dispatcher of its own whose output module notes the time of every text it is handed, and
# prints the median time from the launch to the first spoken text of each and their ratio.
#
#   tools/first_words.sh [BUILD_FOLDER] [RUNS]
#
# BUILD_FOLDER defaults to ./build (it needs app/orvane and bench/first_words_baseline), RUNS to 10 for each.
# Without a display the script runs itself again under xvfb-run. Needs speech-dispatcher, python3 (with the X
# library libX11) and xvfb-run.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/tests/app/file_speech_service.sh"
build="$(realpath "${1:-$here/build}")"
runs="${2:-10}"
game="$build/app/orvane"
baseline="$build/bench/first_words_baseline"
wait_limit=20

if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed" >&2; exit 2; }
  exec xvfb-run -a "$0" "$build" "$runs"
fi
for tool in speech-dispatcher python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done
for program in "$game" "$baseline"; do
  [ -x "$program" ] || { echo "missing $program (build the targets orvane and first_words_baseline)" >&2; exit 2; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/orvane-first-words-XXXXXX")"
socket="$work/speechd.sock"
stamps="$work/stamps.txt"
spoken="$work/spoken.txt"
speechd_pid=""
program_pid=""
focus_pid=""

cleanup() {
  if [ -n "$focus_pid" ]; then kill -TERM "$focus_pid" 2>/dev/null || true; fi
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then kill -KILL "$program_pid" 2>/dev/null || true; fi
  if [ -n "$speechd_pid" ] && kill -0 "$speechd_pid" 2>/dev/null; then
    kill -TERM "$speechd_pid" 2>/dev/null || true
    wait "$speechd_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The speech service of the real-input test, whose output module also writes the time (in milliseconds) at which
# each text reached it.
start_file_speech_dispatcher "$work" "$socket" "date +%s%3N >> $stamps; printf '%s\\\\n' \\'\$DATA\\' >> $spoken"
for ((waited = 0; waited < 2400; waited++)); do
  [ -S "$socket" ] && break
  sleep 0.05
done
[ -S "$socket" ] || { echo "speech-dispatcher did not start" >&2; exit 1; }

# No window manager runs, and both windows speak only while they hold the keyboard focus: as the real-input test
# does, each new top-level window is given the focus directly, the moment it is mapped (a tool started after the
# window appears could come after the game's first screen, which would then go unsaid). The helper must listen before
# the first start: a window mapped earlier would never get the focus, and its start would say nothing.
python3 "$here/tests/app/focus_on_map.py" "$work/focus-ready" &
focus_pid=$!
for ((waited = 0; waited < 2400; waited++)); do
  [ -s "$work/focus-ready" ] && break
  kill -0 "$focus_pid" 2>/dev/null || break
  sleep 0.05
done
[ -s "$work/focus-ready" ] || { echo "the focus helper did not start" >&2; exit 1; }

# One start: the milliseconds from the launch to the first text the speech service was handed, or nothing when no
# words came within the limit (the program is ended then).
start_once() {
  local program="$1"
  shift
  : >"$stamps"
  : >"$spoken"
  local launched
  launched="$(date +%s%3N)"
  env HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    SPEECHD_ADDRESS="unix_socket:$socket" LANGUAGE=en LANG=C.UTF-8 LC_ALL= SDL_AUDIODRIVER=dummy \
    "$program" "$@" >>"$work/program.out" 2>&1 &
  program_pid=$!
  local deadline=$((SECONDS + wait_limit)) first=""
  while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$program_pid" 2>/dev/null; do
    if [ -s "$stamps" ]; then
      first="$(head -n1 "$stamps")"
      break
    fi
    sleep 0.01
  done
  kill -TERM "$program_pid" 2>/dev/null || true
  for ((waited = 0; waited < 100; waited++)); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -KILL "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  if [ -n "$first" ]; then echo $((first - launched)); fi
}

# A start whose first screen went by before the window held the focus says nothing until a key is pressed; such a
# start is counted (in $work/unsaid) and made again, up to three times.
first_words() {
  local attempt result
  for attempt in 1 2 3; do
    result="$(start_once "$@")"
    if [ -n "$result" ]; then
      echo "$result"
      return 0
    fi
    echo "$1" >>"$work/unsaid"
  done
  echo "no words from $1 in three starts; its output:" >&2
  cat "$work/program.out" >&2
  return 1
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of each first, not counted: the first start makes the player's folders and fills the file cache.
first_words "$game" --no-start-metrics >/dev/null
first_words "$baseline" >/dev/null
game_times=()
baseline_times=()
for ((run = 1; run <= runs; run++)); do
  game_time="$(first_words "$game" --no-start-metrics)"
  baseline_time="$(first_words "$baseline")"
  game_times+=("$game_time")
  baseline_times+=("$baseline_time")
  echo "run $run: game $game_time ms, baseline $baseline_time ms"
done
game_median="$(printf '%s\n' "${game_times[@]}" | median)"
baseline_median="$(printf '%s\n' "${baseline_times[@]}" | median)"
echo "first words, median of $runs: game $game_median ms, baseline $baseline_median ms"
awk -v g="$game_median" -v b="$baseline_median" 'BEGIN { printf "ratio game/baseline: %.2f (target at most 1.30)\n", g / b }'
for program in "$game" "$baseline"; do
  unsaid=0
  [ -f "$work/unsaid" ] && unsaid="$(grep -cxF "$program" "$work/unsaid" || true)"
  echo "starts without words, made again: $unsaid of $(basename "$program")"
done
