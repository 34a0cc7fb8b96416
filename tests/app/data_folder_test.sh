#!/usr/bin/env bash
# The program's data folder stays current at every build: the refresh script run on a folder of its own links new
# files and folders, removes the links (and then the folders) whose source is gone, leaves the generated pack alone
# and touches nothing that is current; and the build runs it in a step of its own at every build, so a file added to
# data/ shows without a new link of the program.
#   data_folder_test.sh <cmake> <DataFolder.cmake> <build folder> <ninja or "">
set -u
cmake="$1"
script="$2"
build="$3"
ninja="${4:-}"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
failures=0
check() {
  local what="$1"
  shift
  if "$@"; then return 0; fi
  echo "FAIL: $what"
  failures=$((failures + 1))
}
refresh() { "$cmake" -DSOURCE="$folder/source" -DTARGET="$folder/target" -P "$script"; }
links_to() { [ -L "$folder/target/$1" ] && [ "$(readlink "$folder/target/$1")" = "$folder/source/$1" ]; }

mkdir -p "$folder/source/locales/en" "$folder/target/audio" "$folder/target/gone"
echo rooms >"$folder/source/rooms.txt"
echo texts >"$folder/source/locales/en/texts.json"
echo pack >"$folder/target/audio/pack.txt"
ln -s "$folder/source/gone/old.txt" "$folder/target/gone/old.txt"
refresh
check "a file is linked" links_to rooms.txt
check "a file in a folder is linked" links_to locales/en/texts.json
check "the generated pack stays" test -f "$folder/target/audio/pack.txt"
check "a link whose source is gone is removed" test ! -e "$folder/target/gone/old.txt" -a ! -L "$folder/target/gone/old.txt"
check "a folder left empty is removed" test ! -e "$folder/target/gone"

# A refresh with nothing new changes nothing; a file added since is linked, one removed is unlinked.
before="$(stat -c '%i %Y' "$folder/target/rooms.txt")"
echo items >"$folder/source/items.txt"
rm "$folder/source/locales/en/texts.json"
refresh
check "a current link is left as it is" test "$(stat -c '%i %Y' "$folder/target/rooms.txt")" = "$before"
check "a file added since is linked" links_to items.txt
check "a file removed since is unlinked" test ! -L "$folder/target/locales/en/texts.json"

# The build: besides the program's link and the sound pack's making, which run only when those change, a step of
# its own refreshes the links, a target that is never current and so runs at every build of the program. Ninja's
# list of the program's commands shows it without building anything.
if [ -n "$ninja" ]; then
  planned="$("$ninja" -C "$build" -t commands orvane 2>&1)"
  refreshes() { printf '%s\n' "$planned" | grep -F "DataFolder.cmake" | grep -vF -- "-o app/orvane" | grep -vqF "orvane_sound_pack"; }
  check "the build refreshes the data folder's links in a step of its own" refreshes
fi
if [ "$failures" -ne 0 ]; then
  echo "--- the build's commands that refresh the data folder ---"
  printf '%s\n' "${planned:-}" | grep -F "DataFolder.cmake"
  exit 1
fi
echo "the data folder's links are refreshed at every build"
