#!/usr/bin/env bash
# Plays one scene of the game as a player meets it: the built game under the X server, real key events through XTest,
# and speech heard through a speech-dispatcher of the test's own whose output module writes each text to a file.
#
# Usage: real_input_test.sh <game executable> <en|de> <scene>
# A scene is a file real_input_scenes/<scene>.sh that defines scene_<scene>; its header says what it plays, the keys
# it presses and what must be heard. Each scene is a test of its own (see CMakeLists.txt), so the scenes run side by
# side and one can be run alone. The helpers and the texts the scenes expect are in real_input_lib.sh.
# Needs a display (DISPLAY set), xdotool and speech-dispatcher; exits 77 (skipped) without them.
set -euo pipefail

game="$(realpath "$1")"
language="${2:-en}"
scene="${3:?which scene: a name from real_input_scenes/}"
scene_file="$(dirname "${BASH_SOURCE[0]}")/real_input_scenes/$scene.sh"

for tool in xdotool speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "SKIP: no display"; exit 77; }
[ -x "$game" ] || { echo "FAIL: no game at $game"; exit 1; }
[ -f "$scene_file" ] || { echo "FAIL: no scene $scene_file"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/real_input_lib.sh"
source "$scene_file"
start_scene_services
"scene_$scene"
echo "PASS: real input, $scene ($language)"
