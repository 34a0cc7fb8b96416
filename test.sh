#!/usr/bin/env bash
# Sets up, builds and runs every test: a normal build and an AddressSanitizer/UBSan build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/setup.sh"
install_missing_packages

jobs="$(nproc)"
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite() {
  local dir="$1"
  # Window tests need a display; every suite runs under one virtual X server. Without -noreset the server
  # resets whenever its last client leaves, and a window opened during that moment cannot connect.
  xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

configure_and_build "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite "$here/build"

configure_and_build "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_BENCH=OFF
run_suite "$here/build-asan"
