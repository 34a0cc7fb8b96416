#!/usr/bin/env bash
# Builds the libFuzzer targets with Clang (address and undefined-behaviour checks) in build-fuzz and runs each one.
#
#   ./fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS is each target's running time (default 60). TARGETs (e.g. fuzz_legacy_save or legacy_save) choose
# targets; without them every target runs. FUZZ_JOBS runs that many targets at once (default 1), FUZZ_WORKERS
# runs that many fuzzer processes for each target on its shared corpus (default 1), FUZZ_RUNS ends a target after
# that many executions (shared out among its workers). Each target keeps its corpus in build-fuzz/corpus/<target>
# (it grows from run to run) and its findings in build-fuzz/findings/<target>. The exit code is non-zero when a
# target found anything.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/setup.sh"

seconds="${1:-60}"
[[ $# -gt 0 ]] && shift
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: ./fuzz.sh [SECONDS] [TARGET...]" >&2
  exit 2
fi
jobs="${FUZZ_JOBS:-1}"
workers="${FUZZ_WORKERS:-1}"
runs="${FUZZ_RUNS:--1}"
for count in "$jobs" "$workers"; do
  if ! [[ "$count" =~ ^[0-9]+$ ]] || ((count < 1)); then
    echo "FUZZ_JOBS and FUZZ_WORKERS must be positive numbers" >&2
    exit 2
  fi
done
build="$here/build-fuzz"

# The fuzz compiler (Debian 12's Clang with libFuzzer, its sanitizer runtimes and symbolizer), as the build check
# installs it, and LLD, which leaves the coverage counters of unused code out of the targets.
source "$here/tools/check_build_configs.sh"

install_missing_packages
install_fuzz_compiler lld-14

mkdir -p "$build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DORVANE_FUZZ=ON -DORVANE_SANITIZE=ON -DORVANE_BENCH=OFF > "$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target fuzz_targets

# A smaller quarantine than the default 256 MB: recycling it touched fresh pages on every input and cost most of
# the run time, while freed memory still waits long enough for a use after free to be caught.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1:quarantine_size_mb=32"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_SYMBOLIZER_PATH="/usr/lib/llvm-14/bin/llvm-symbolizer"
export SDL_AUDIODRIVER=dummy

# Chosen targets as "name<TAB>executable<TAB>seed folder" lines.
chosen=()
while IFS=$'\t' read -r name program seeds; do
  [[ -z "$name" ]] && continue
  if (($# > 0)); then
    wanted=false
    for arg in "$@"; do
      [[ "$arg" == "$name" || "fuzz_$arg" == "$name" ]] && wanted=true
    done
    $wanted || continue
  fi
  chosen+=("$name"$'\t'"$program"$'\t'"$seeds")
done < "$build/fuzz_targets.txt"
if ((${#chosen[@]} == 0)); then
  echo "No fuzz target matches: $*" >&2
  exit 2
fi

# Runs one target's workers; worker N's libFuzzer log goes to build-fuzz/logs/<target>.N.log.
run_target() {
  local name="$1" program="$2" seeds="$3"
  local corpus="$build/corpus/$name" findings="$build/findings/$name/"
  mkdir -p "$corpus" "$findings" "$build/logs"
  local inputs=("$corpus")
  [[ -n "$seeds" ]] && inputs+=("$seeds")
  local share="$runs"
  ((runs > 0)) && share=$(((runs + workers - 1) / workers))
  local pids=() worker
  for ((worker = 0; worker < workers; worker++)); do
    (cd "$build" && "$program" -max_total_time="$seconds" -runs="$share" -timeout=25 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$findings" "${inputs[@]}") > "$build/logs/$name.$worker.log" 2>&1 &
    pids+=("$!")
  done
  local status=0 pid
  for pid in "${pids[@]}"; do
    wait "$pid" || status=$?
  done
  echo "$status" > "$build/logs/$name.status"
}

summary() {
  local name="$1" findings="$build/findings/$1"
  local logs=("$build/logs/$name".*.log) execs rate status found
  # Executions and rates of all the target's workers added up.
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "${logs[@]}" | awk '{ n += $1 } END { if (NR) print n }')"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "${logs[@]}" | awk '{ n += $1 } END { if (NR) print n }')"
  status="$(cat "$build/logs/$name.status")"
  found="$(find "$findings" -maxdepth 1 -type f -newer "$build/logs/$name.start" | wc -l)"
  if ((status != 0 && found == 0)); then found=1; fi
  printf '%-32s %12s execs %8s execs/s %3s findings' "$name" "${execs:-?}" "${rate:-?}" "$found"
  ((found > 0)) && printf '  (see %s and %s)' "$build/logs/$name.*.log" "$findings"
  printf '\n'
  return $((found > 0 ? 1 : 0))
}

echo "Fuzzing ${#chosen[@]} targets for ${seconds} s each, ${jobs} at a time, ${workers} processes each"
running=0
for entry in "${chosen[@]}"; do
  IFS=$'\t' read -r name program seeds <<< "$entry"
  mkdir -p "$build/logs"
  # The logs of an earlier run (perhaps with more workers) would be counted with this one's.
  rm -f "$build/logs/$name".*.log "$build/logs/$name.log" "$build/logs/$name.log.start" "$build/logs/$name.log.status"
  touch "$build/logs/$name.start"
  run_target "$name" "$program" "$seeds" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=0
for entry in "${chosen[@]}"; do
  IFS=$'\t' read -r name _ _ <<< "$entry"
  summary "$name" || failed=1
done
exit "$failed"
