#!/usr/bin/env bash
# Cheap checks of the build configurations that test.sh does not build itself, so that a fault in one of them shows
# in the next test run instead of in the next fuzzing run:
#   - the sanitizer configuration with the window tests, the fuzz targets, the benchmarks and the programs configures;
#   - the fuzz targets' own sources compile with the fuzz compiler (Debian 12's Clang 14), whose C++20 support
#     differs from g++ 12's (it refuses, for one, a lambda that captures a structured binding). The libraries, test
#     doubles and players that the targets link are compiled by that compiler in test.sh's sanitizer build.
# The second check only parses: it runs the compiler with -fsyntax-only over the targets' compile commands, which
# finds every error the front end reports without the cost of generating code.
#
# Sourced, it defines check_build_configs and install_fuzz_compiler (test.sh and fuzz.sh use them); run, it checks.
# The configuration is kept in build-check beside the sources.

# The Debian 12 compiler, its libFuzzer and sanitizer runtimes, the symbolizer for readable reports, and its linker
# (the fuzz targets and test.sh's sanitizer build link with it).
fuzz_compiler_packages=(clang-14 libclang-rt-14-dev llvm-14 lld-14)
# The shared installer (setup.sh), unless the caller has it already.
declare -F install_packages > /dev/null || source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/setup.sh"

# install_fuzz_compiler [more packages...]
install_fuzz_compiler() {
  install_packages "${fuzz_compiler_packages[@]}" "$@"
}

# check_build_configs [JOBS]: configures build-check and parses every compile command of it; non-zero on a fault.
check_build_configs() {
  local jobs="${1:-$(nproc)}"
  local source_dir
  source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  local dir="$source_dir/build-check"
  # jq reads the compile database.
  install_fuzz_compiler jq
  mkdir -p "$dir"
  cmake -S "$source_dir" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DORVANE_SANITIZE=ON -DORVANE_WINDOW_TESTS=ON \
    -DORVANE_ALL_SUITES=ON -DORVANE_PROGRAMS=ON -DORVANE_BENCH=ON -DORVANE_FUZZ=ON > "$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log"; echo "The sanitizer configuration with every option on does not configure" >&2; return 1; }

  # Files the build generates that the targets' batches include are made first. Only the targets' own batches
  # count: the content tables the libraries include take a generator built with this compiler, which cost the check
  # a third of its time, and no fuzz target includes them.
  local generated=()
  mapfile -t generated < <(jq -r '.[] | select(.command | test(" -o [^ ]*/fuzz/CMakeFiles/")) | .file' \
    "$dir/compile_commands.json" | xargs -r grep -ho '^#include "/[^"]*"' |
    sed 's/^#include "\(.*\)"$/\1/' | sort -u | while read -r file; do [[ -e "$file" ]] || echo "$file"; done)
  if ((${#generated[@]})); then
    ninja -C "$dir" "${generated[@]}" > "$dir/generate.log" 2>&1 || { cat "$dir/generate.log"; return 1; }
  fi

  # The fuzz targets' own compile commands as a syntax-only parse. The libraries, doubles and players they link are
  # left out: test.sh's sanitizer build compiles them with the same compiler (parsing them here too cost the check
  # most of its time).
  parse_compile_commands "$dir" fuzz_targets '[^ ]*/fuzz/CMakeFiles/' "$jobs" "$dir/parse.log"
}

# parse_compile_commands BUILD_DIR TARGET OBJECTS JOBS LOG: runs the compile commands that building TARGET in the
# configured BUILD_DIR would run for the objects whose path matches OBJECTS (an extended regular expression at the
# start of the path), each as a syntax-only parse with the same compiler and options, JOBS at a time, their output in
# LOG. The front end reports every error a compile would, templates instantiated, without the cost of generating
# code, and the compiler cache keeps the outcome, so a later run parses only what changed. Non-zero, with the first
# errors, when a source fails or when no command matches (a renamed folder would otherwise leave its sources
# unchecked). Generated headers the sources include must exist already.
parse_compile_commands() {
  local dir="$1" target="$2" objects="$3" jobs="$4" log="$5"
  local commands
  commands="$(ninja -C "$dir" -t commands "$target" | grep -E ' -c [^ ]+$' | grep -E " -o $objects" |
    sed -e 's/ -Xclang -include-pch -Xclang [^ ]*//' -e 's/ -MD -MT [^ ]* -MF [^ ]*//' -e 's/ -o [^ ]*//' \
      -e 's/ -c / -fsyntax-only /')" || true
  if [[ -z "$commands" ]]; then
    echo "No compile command of $target matches $objects in $dir" >&2
    return 1
  fi
  printf '%s\n' "$commands" | tr '\n' '\0' |
    (cd "$dir" && xargs -0 -r -P "$jobs" -n 1 bash -c 'eval "$1" 2>&1 || { echo "FAILED: ${1##* }"; exit 1; }' parse) \
      > "$log" ||
    { grep -E "error:|FAILED:" "$log" | head -40; echo "See $log" >&2; return 1; }
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  set -euo pipefail
  check_build_configs "$@"
fi
