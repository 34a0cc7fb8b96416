# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# No silence at a wall or at the ends of a menu. In a new game at home, Up three times against the same wall says each
# time that there is no way north; M opens the main menu on its first row, End goes to its last row and says it, and
# Home back to the first; Page Down and Ctrl+End go to the last row as End does, Page Up and Ctrl+Home to the first.
# The numeric keypad's keys (NumLock off) answer as the main keys: its Up against the wall, its End, Home, Page Down
# and Page Up in the menu, and its Up past the first row round to the last.
scene_menu_ends_and_walls() {
  begin_new_journey
  local bump
  for bump in 1 2 3; do
    press_and_take Up
    expect_answer "$wall_north" "Up against the wall, bump $bump"
  done
  press_and_take KP_Up
  expect_answer "$wall_north" "the keypad's Up against the wall"
  press_and_take m
  expect_answer "$main_first_row" "M in the world"
  press_and_take End
  expect_answer "$more_row" "End in the main menu"
  press_and_take Home
  expect_answer "$main_first_row" "Home in the main menu"
  press_and_take Next
  expect_answer "$more_row" "Page Down in the main menu"
  press_and_take Prior
  expect_answer "$main_first_row" "Page Up in the main menu"
  press_and_take ctrl+End
  expect_answer "$more_row" "Ctrl+End in the main menu"
  press_and_take ctrl+Home
  expect_answer "$main_first_row" "Ctrl+Home in the main menu"
  press_and_take KP_End
  expect_answer "$more_row" "the keypad's End in the main menu"
  press_and_take KP_Home
  expect_answer "$main_first_row" "the keypad's Home in the main menu"
  press_and_take KP_Next
  expect_answer "$more_row" "the keypad's Page Down in the main menu"
  press_and_take KP_Prior
  expect_answer "$main_first_row" "the keypad's Page Up in the main menu"
  press_and_take KP_Up
  expect_answer "$more_row" "the keypad's Up on the main menu's first row"
  logged "UNAVAILABLE" && fail "a key answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
