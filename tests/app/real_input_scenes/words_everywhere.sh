# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# Words where there were none: each letter of the name entry says its case; a wall says which way is blocked;
# Enter opens the trainer card on its first cell and says a cell again; the game switches say their new state; the rename dialog says what it
# asks as it opens, and its result is heard once the window has the focus again; a confirmation asks its question
# before its first row.
scene_words_everywhere() {
  : >"$spoken"
  start_game
  press_and_hear Down "$new_game_row"
  press_and_hear Return "$new_game_where"
  press_and_hear Return "$new_game_slot"
  press_and_hear Return "$journey_row"
  press_and_hear Down ""
  press_and_hear Down "$add_row"
  press_and_hear Return "$upper_a"
  # A letter key picks the letter in the case typed: i the lower-case i, Shift and B the capital B.
  press_and_hear i "$lower_i"
  press_and_hear shift+b "$upper_b"
  press_and_hear Return "$renamed_journey"
  press_and_hear Return "$home"
  press_and_hear Up "$wall_north"
  press_and_hear Left "$wall_west"
  press_and_hear m "$main_first_row"
  for _ in 1 2 3 4 5; do press_and_hear Down ""; done
  : >"$spoken"
  press_and_hear Down "$card_row"
  press_and_hear Return "$card_cell"
  : >"$spoken"
  # A cell is read, not acted on: Enter on it says the cell again instead of nothing.
  press_and_hear Return "$card_cell"
  press_and_hear Escape "$card_row"
  press_and_hear Escape ""
  : >"$spoken"
  open_settings
  press_and_hear Return "$rename_row"
  press_and_hear Down ""
  press_and_hear Return "$remember_on"
  press_and_hear Down ""
  press_and_hear Down ""
  press_and_hear Down ""
  press_and_hear Return "$shift_on"
  for _ in 1 2 3; do press_and_hear Up ""; done
  press_and_hear Up "$rename_row"
  # The dialog takes the focus as it is mapped; Escape cancels it, and the game window gets the focus back.
  press_and_hear Return "$rename_dialog"
  wait_until "the rename dialog" dialog_found
  wait_until "the focus on the rename dialog" dialog_focused
  xdotool key --clearmodifiers Escape
  wait_until "the rename dialog to close" dialog_gone
  wait_until "the keyboard focus back on the game" game_focused
  heard_on_return "$rename_cancelled"
  # Escape leads back out of the settings to the world, where M opens the main menu again.
  : >"$spoken"
  for _ in 1 2 3 4 5 6; do
    press_and_hear Escape ""
    heard_text "$nothing_to_close" && break
  done
  heard_text "$nothing_to_close" || fail "Escape did not lead back to the world"
  press_and_hear m "$main_first_row"
  press_and_hear Up "$more_row"
  press_and_hear Return "$more_first_row"
  press_and_hear Up ""
  press_and_hear Return "$quit_question"
  press_and_hear Escape ""
  logged "UNAVAILABLE" && fail "a row answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
