# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# Down held scrolls the start menu; the letter of "Quit" and Enter quit.
scene_start_menu_hold() {
  : >"$spoken"
  start_game
  hold_key Down
  moves="$(session_log | grep -c 'INPUT 16 ' || true)"
  [ "$moves" -gt 1 ] || fail "Down held moved $moves times; its repeats must move on"
  press_and_hear "$quit_letter" "$quit_row"
  xdotool key --clearmodifiers Return
  wait_for_exit $((wait_limit * 1000))
  [ "$game_status" -eq 0 ] || fail "the game ended with $game_status after Quit"
  logged "CLOSE window closes" || fail "no close line after Quit"
  wait_until "the goodbye" heard_text "$goodbye"
}
