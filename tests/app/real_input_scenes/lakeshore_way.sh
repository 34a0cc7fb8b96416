# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# Along the Lakeshore Way by ear. The save in slot 1 stands in Echoford's Caretaker's Garden with Zaza's badge,
# the trainers of the Lakeshore Way already beaten (they would stop each step with a challenge) and a Repel with
# steps to spare for a partner above every wild level on the way, so that no battle waits in the grass. Enter three
# times loads it from the start menu; Left four times passes the willow gate and the lake to Willowgrove, Up reaches
# its market, Enter opens its room list and Down reaches Arnulf's row, whose Enter says his words; Enter on them
# offers his game, and Enter opens his board
# on its first square, Right moves to the second, Enter puts the cross there and hears Arnulf's circle, and Down
# reaches that circle: every square is heard with its mark and place.
scene_lakeshore_way() {
  load_fixture_save echoford_echo_badge.yorl "$echoford_slot" "$echoford_loaded"
  for room in "${lakeshore_rooms[@]}"; do
    press_and_take Left
    expect_answer "$room" "Left towards $room"
  done
  press_and_take Up
  expect_answer "$market" "Up from the village green"
  press_and_take Return
  press_until Down "$arnulf_row" 10 "no Arnulf in the market's room list"
  press_and_take Return
  expect_answer "$arnulf_words" "Enter on Arnulf"
  press_and_take Return
  expect_answer "$board_row" "Enter on Arnulf's words"
  press_and_take Return
  expect_answer "${board_cells[0]}" "Enter on the offer to play"
  press_and_take Right
  expect_answer "${board_cells[1]}" "Right on the board"
  press_and_take Return
  expect_answer "$board_turn" "Enter on an empty square"
  expect_answer "${board_cells[2]}" "Enter on an empty square"
  press_and_take Down
  expect_answer "${board_cells[3]}" "Down on the board"
  logged "UNAVAILABLE" && fail "a step to the market answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
