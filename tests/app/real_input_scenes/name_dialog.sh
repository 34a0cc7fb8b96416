# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# The name dialog of a new game by ear. Down and Enter start a new game, Enter keeps it on this device and Enter takes
# the first slot; Down reaches "Enter with the keyboard" and Enter opens the name dialog. Enter on the empty field
# says why the name is refused and then the row the focus is back on; so does a name of two spaces. The dialog again:
# a name of 24 letters fills the field, and the next letter says that the field is full. Enter begins the journey
# with that name.

scene_name_dialog() {
  local keyboard_row opened refused full name
  name="Abcdefghijklmnopqrstuvwx"
  if [ "$language" = de ]; then
    keyboard_row="Mit Tastatur eingeben. 2 von 6"
    opened="Dein Name. Dein Name (1 bis 24 Zeichen): Leeres Textfeld."
    refused="Bitte gib einen Namen mit 1 bis 24 sichtbaren Zeichen ein."
    full="Das Feld ist voll."
  else
    keyboard_row="Enter with the keyboard. 2 of 6"
    opened="Your name. Your name (1 to 24 characters): Empty text field."
    refused="Please enter a name with 1 to 24 visible characters."
    full="The field is full."
  fi

  : >"$spoken"
  start_game
  wait_until "the first words" more_lines_than 0
  press_and_take Down
  expect_answer "$new_game_row" "Down on the start menu"
  press_and_take Return
  expect_answer "$new_game_where" "Enter on New game"
  press_and_take Return
  expect_answer "$new_game_slot" "Enter on this device"
  press_and_take Return
  expect_answer "$journey_row" "Enter on the first slot"
  press_and_take Down
  expect_answer "$keyboard_row" "Down in the name entry"
  for typed in "" "space space"; do
    press_and_take Return
    expect_answer "$opened" "Enter on $keyboard_row"
    wait_until "the name dialog" dialog_found
    wait_until "the focus on the name dialog" dialog_focused
    for key in $typed; do
      press_and_take "$key"
    done
    # The reason, then where the player is: the row of the entry the closed dialog leaves the focus on.
    press_and_take Return
    expect_answer "$refused $keyboard_row" "Enter on a name of \"$typed\""
    wait_until "the name dialog to close" dialog_gone
  done
  press_and_take Return
  expect_answer "$opened" "Enter on $keyboard_row"
  wait_until "the name dialog" dialog_found
  wait_until "the focus on the name dialog" dialog_focused
  xdotool type --delay 30 "$name"
  press_and_take y
  expect_answer "$full" "a 25th letter"
  press_and_take Return
  expect_answer "$home" "Enter on a name of 24 letters"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
