# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# Into a new game; Escape and a letter answer; a signal closes the game.
# The start menu is spoken before any key is pressed (how soon is measured by tools/first_words.sh).
scene_first_minute() {
  start_game
  wait_until "the first words" more_lines_than 0
  press_and_hear Escape ""
  press_and_hear Down "$new_game_row"
  # A new game asks where it lives first (Enter keeps it on this device), then for its save slot, then for the player's
  # name; confirming the name begins the journey at home.
  press_and_hear Return "$new_game_where"
  press_and_hear Return "$new_game_slot"
  press_and_hear Return "$journey_row"
  press_and_hear Return "$home"
  press_and_hear e ""
  hold_key Return
  confirms="$(session_log | grep -c 'INPUT 4 ' || true)"
  [ "$confirms" -eq 5 ] || fail "expected five confirmations (four presses, one held key), logged $confirms"
  # No silence: Escape leaves the room list the held Enter opened, then answers in the world with nothing open.
  press_and_hear Escape ""
  press_and_hear Escape "$nothing_to_close"
  # Every key of the controls card works: F9 opens Load in the world, which asks where the game lives first (Enter keeps
  # it on this device); Escape leaves it.
  press_and_hear F9 "$load_where"
  press_and_hear Return "$load_title"
  press_and_hear Escape ""
  # No trap: Describe on an object of the room list, then Escape leads back to the list, whose arrows move again.
  press_and_hear Down "$village"
  press_and_hear Right "$lab"
  press_and_hear o "$ziva_row"
  press_and_hear z "$no_entry"
  press_and_hear Up "$bowls_row"
  press_and_hear Return "$describe_row"
  press_and_hear Return "$bowls_text"
  : >"$spoken"
  press_and_hear Escape "$bowls_row"
  press_and_hear Down "$ziva_row"
  # Ziva's introduction waits for the player; Space opens the choice of a first partner with its first row.
  press_and_hear Return "$ziva_intro"
  press_and_hear space "$partner_row"
  kill -"$signal" "$game_pid"
  # Within a second, plus the slack of a sanitizer build.
  wait_for_exit "${ORVANE_SIGNAL_EXIT_MS:-1000}"
  [ "$game_status" -eq 0 ] || fail "the game ended with $game_status after SIG$signal"
  logged "SIGNAL SIG$signal: closing the window" || fail "no signal line in the log"
  logged "CLOSE window closes" || fail "no close line in the log"
  logged "EXIT main loop ended" || fail "no exit line in the log"
  logged "SPEECH PATH: screen reader (speech-dispatcher)" || fail "the speech path is not logged"
}
