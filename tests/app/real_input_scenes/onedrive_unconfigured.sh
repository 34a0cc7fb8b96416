# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# With the OneDrive entry shown, the letter O twice reaches it; Enter opens the OneDrive menu, which without an
# app registration has the one row that says so; Enter on it explains why saves stay local; Escape leaves it.
scene_onedrive_unconfigured() {
  settings_file="$work/data/Orvane/native-speech.cfg"
  settings_kept=""
  if [ -f "$settings_file" ]; then settings_kept="$(cat "$settings_file")"; fi
  mkdir -p "$(dirname "$settings_file")"
  printf 'onedrive 1\n' >>"$settings_file"
  : >"$spoken"
  start_game
  press_and_hear o ""
  press_and_hear o "$onedrive_row"
  press_and_hear Return "$cloud_unconfigured"
  press_and_hear Return "$cloud_explanation"
  press_and_hear Escape ""
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
  if [ -n "$settings_kept" ]; then printf '%s\n' "$settings_kept" >"$settings_file"; else rm -f "$settings_file"; fi
}
