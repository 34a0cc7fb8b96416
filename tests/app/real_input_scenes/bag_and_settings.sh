# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# The Bag, a pastime and the system menus in a new game: I, E, the machine row; Right into the kitchen, O, Enter on
# Mama and on her first pastime; M, the arrows up past the last entry to Settings, Enter; the sound settings speak
# each row with its current value, and switching the music off says so in one sentence.
scene_bag_and_settings() {
  : >"$spoken"
  begin_new_journey
  # The Bag of a new journey: I opens it on its first row, E explains the row, and the machine row answers that
  # there is nobody to choose machines for yet; Escape leaves the Bag.
  : >"$spoken"
  press_and_hear i "$bag_row"
  press_and_hear e "$bag_help"
  press_and_hear Down ""
  press_and_hear Down ""
  press_and_hear Down "$machines_row"
  press_and_hear Return "$no_machine_partner"
  press_and_hear Escape ""
  # Mama in the kitchen: her words wait for Enter, then her pastimes open and the first one answers.
  : >"$spoken"
  press_and_hear Right ""
  press_and_hear o "$mama_row"
  press_and_hear Return "$mama_words"
  press_and_hear Return "$pastime_row"
  press_and_hear Return "$pastime_text"
  press_and_hear Escape ""
  : >"$spoken"
  open_settings
  press_and_hear Down "$sound_row"
  press_and_hear Return "$volume_row"
  press_and_hear Down "$music_row"
  press_and_hear Return "$music_off"
  logged "UNAVAILABLE" && fail "a system menu row answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
