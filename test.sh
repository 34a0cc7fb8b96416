#!/usr/bin/env bash
# Sets up, builds and runs every test: a normal build and an AddressSanitizer/UBSan build.
#
# Every test runs once, in the build that checks the most. The sanitizer build runs every test but the window
# tests: it covers every library that reads outside input or manages memory by hand (core, script, content, saves,
# online, cloud, platform, io, the application's document readers) and the game's rules. The window tests (a real
# window under the virtual X server, driven by key events) only drive the toolkit, whose code the sanitizer does not
# instrument, and cost the most time there; they run in the normal build (ORVANE_WINDOW_TESTS=OFF below), all but
# one, which the sanitizer build runs as well: ending the game with each of its dialogs open, where what is freed on
# the way out is memory of ours (see tests/app/CMakeLists.txt). The normal build builds besides them only the tests
# that behave differently under the sanitizer (ORVANE_ALL_SUITES=OFF): seeded sweeps play all their seeds there and
# a fixed share in the sanitizer build, so a failure there replays with the same seed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/setup.sh"
install_missing_packages

jobs="$(nproc)"
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# What each step cost, printed at the end (also when a step fails), so every change sees its price.
timings=()
report() {
  local status=$?
  # What runs beside the normal tests, in a process group of its own, ends with the run (an interrupt or a failure).
  [ -n "${beside_pid:-}" ] && { kill -TERM -- "-$beside_pid" 2> /dev/null || true; }
  rm -f "${cpu_file:-}" "${beside_timings:-}"
  if ((${#timings[@]})); then
    echo
    echo "Time of each step:"
    printf '  %s\n' "${timings[@]}"
  fi
  [ -n "${slow_report:-}" ] && printf '%s\n' "$slow_report"
  return $status
}
trap report EXIT

# The processor seconds (user and system) of every finished child process of this shell so far, in cpu_now. The
# builtin "times" reports them; in a command substitution it would report the subshell's own, so it writes a file.
cpu_file="$(mktemp)"
read_children_cpu() {
  times > "$cpu_file"
  cpu_now="$(awk 'NR == 2 {
      total = 0
      for (i = 1; i <= 2; i++) { split($i, part, "m"); sub(/s$/, "", part[2]); total += part[1] * 60 + part[2] }
      printf "%d", total
    }' "$cpu_file")"
}

timed() {
  local name="$1"; shift
  local start=$SECONDS
  read_children_cpu
  local cpu_start=$cpu_now
  local status=0
  "$@" || status=$?
  read_children_cpu
  local cpu=$((cpu_now - cpu_start))
  timings+=("$(printf '%-16s %5d s  (processor %5d s)%s' "$name" $((SECONDS - start)) "$cpu" \
    "$([ $status -eq 0 ] || echo ' (failed)')")")
  return $status
}

run_suite() {
  local dir="$1" parallel="${2:-$jobs}"
  # Window tests need a display; every suite runs under one virtual X server. Without -noreset the server
  # resets whenever its last client leaves, and a window opened during that moment cannot connect.
  xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    ctest --test-dir "$dir" --output-on-failure -j "$parallel" --timeout 300 2>&1 | tee "$dir/ctest.log"
  return "${PIPESTATUS[0]}"
}

# The tests above ten seconds in the normal build, with their times; those without the "slow" label (given
# through tests/slow_tests.txt) are marked, so the list is kept current as groups land.
list_slow_tests() {
  local dir="$1"
  local labelled
  labelled="$(ctest --test-dir "$dir" -N -L slow 2>/dev/null | sed -n 's/^ *Test *#[0-9]*: //p')"
  slow_report="$(awk -v labelled="$labelled" '
      BEGIN { n = split(labelled, names, "\n"); for (i = 1; i <= n; i++) known[names[i]] = 1 }
      /Test +#[0-9]+: / && / sec$/ {
        name = $0; sub(/^.*Test +#[0-9]+: /, "", name); sub(/ .*$/, "", name)
        time = $(NF - 1) + 0
        if (time > 10) printf "  %7.1f s  %s%s\n", time, name, (name in known ? "" : "  (not labelled slow)")
      }' "$dir/ctest.log" | sort -rn)"
  if [ -n "$slow_report" ]; then
    slow_report="$(printf 'Tests above 10 s in the normal build:\n%s' "$slow_report")"
  fi
}

# Every C++ source and header keeps the project's .clang-format style; a drifted file fails the run before the
# builds start and clang-format names it (clang-format -i FILE mends it). The files are checked in groups on every
# processor.
check_format() {
  local files=()
  if git -C "$here" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    mapfile -t files < <(git -C "$here" ls-files '*.cpp' '*.h')
  else
    mapfile -t files < <(cd "$here" && find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
  fi
  ((${#files[@]})) || return 0
  (cd "$here" && printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 64 clang-format --dry-run --Werror)
}
timed "format check" check_format

# The configurations test.sh does not build still configure, and what ./fuzz.sh builds compiles with its compiler
# (see tools/check_build_configs.sh): a parse only, through the compiler cache.
source "$here/tools/check_build_configs.sh"
timed "build configs" check_build_configs "$jobs"

# The normal build compiles the libraries and the game at the optimisation level ./run.sh ships (the build type's
# -O2, the test sources unoptimised): a fault that shows only at that level fails here, in the smoke runs and the
# real-input scenes of the program players run. It keeps no debug information, which does not change the code and
# cost an eighth of its compile time. Nor does the sanitizer build (a sixth of its compile time): its reports name
# the functions; a sanitizer build configured by hand keeps the line tables.
timed "normal build" configure_and_build "$here/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_OPTIMIZE= \
  -DORVANE_ALL_SUITES=OFF -DORVANE_BENCH_IN_ALL=OFF -DORVANE_HAND_TOOLS_IN_ALL=OFF -DORVANE_DEBUG_INFO=OFF

# The sanitizer build compiles with the fuzz compiler (Clang 14, installed by the build check above): unoptimised
# and instrumented, it compiled the test sources in well under half of g++'s time, and every library and test
# double that ./fuzz.sh links is compiled here with the compiler it uses. The normal build keeps g++.
# A sanitizer build left by g++ starts afresh instead of reconfiguring in place with another compiler.
if [[ -f "$here/build-asan/CMakeCache.txt" ]] &&
  ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++-14$' "$here/build-asan/CMakeCache.txt"; then
  rm -rf "$here/build-asan"
fi

# The normal build's tests are mostly window tests and walks that wait on a window, a voice or a peer far more than
# they compute, and left one processor of two idle for most of their run. Beside them, at the lowest priority (the
# tests keep the processors whenever they want them), the parses of the benchmarks and the hand-run tools and the
# sanitizer build take what they leave; the sanitizer tests run once both are done. Their output goes to
# build-asan.log, printed when they fail.
beside_log="$here/build-asan.log"
beside_timings="$(mktemp)"
beside_steps() {
  renice -n 19 "$BASHPID" > /dev/null
  local first=${#timings[@]} status=0
  # The processor times of this side's own steps, read through a file of its own.
  cpu_file="$(mktemp)"
  # No test runs the benchmarks: instead of compiling and linking them at -O2 (about a fifth of the normal build),
  # the normal build's compiler parses their sources with their own options, so a benchmark that no longer
  # compiles still fails the run.
  timed "benchmark parse" parse_compile_commands "$here/build-test" benchmarks 'bench/CMakeFiles/' "$jobs" \
    "$here/build-test/benchmark-parse.log" || status=$?
  # So are the generator tools that are run by hand.
  if ((status == 0)); then
    timed "hand tools parse" parse_compile_commands "$here/build-test" hand_tools 'tools/CMakeFiles/' "$jobs" \
      "$here/build-test/hand-tools-parse.log" || status=$?
  fi
  # The sanitizer build leaves out the generator tools and the benchmarks, which none of its tests starts.
  if ((status == 0)); then
    timed "sanitizer build" configure_and_build "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DORVANE_BENCH=OFF -DORVANE_WINDOW_TESTS=OFF -DORVANE_PROGRAMS=OFF -DORVANE_DEBUG_INFO=OFF || status=$?
  fi
  printf '%s (beside the normal tests)\n' "${timings[@]:$first}" > "$beside_timings"
  rm -f "$cpu_file"
  return $status
}
# In a process group of its own, so that a failure of the normal tests stops it at once.
set -m
beside_steps > "$beside_log" 2>&1 &
beside_pid=$!
set +m
stop_beside() {
  kill -TERM -- "-$beside_pid" 2> /dev/null || true
  wait "$beside_pid" 2> /dev/null || true
}

# Two more of the normal build's suites run beside the processors' count, so their waits overlap.
normal_status=0
timed "normal tests" run_suite "$here/build-test" "$((jobs + 2))" || normal_status=$?
list_slow_tests "$here/build-test"
if ((normal_status != 0)); then
  stop_beside
  exit "$normal_status"
fi
beside_status=0
wait "$beside_pid" || beside_status=$?
beside_pid=""
mapfile -t -O "${#timings[@]}" timings < "$beside_timings"
rm -f "$beside_timings"
if ((beside_status != 0)); then
  tail -n 60 "$beside_log"
  echo "A parse or the sanitizer build failed; all of its output is in $beside_log" >&2
  exit "$beside_status"
fi
timed "sanitizer tests" run_suite "$here/build-asan"
