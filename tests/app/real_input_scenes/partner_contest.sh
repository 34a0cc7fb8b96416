# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# The partner contest's practice at Dawnvale Halt, played with Enter alone: each press says the result, the next
# task's scene and the row the next press chooses, and the end says the score; R and N in the contest's menu repeat and
# describe. The save in slot 1 stands in Dawnvale's village square right after the won first duel, with Seedlet as the
# partner and a Repel with steps to spare for a partner above every wild level of the Dawn Path, so that no battle
# waits in its grass (a loaded game has none of the calm steps a battle leaves behind). Enter three times loads it from
# the start menu; Down and Left lead over the Dawn Path to Dawnvale Halt.
scene_partner_contest() {
  load_fixture_save dawnvale_first_duel_won.yorl "$dawnvale_slot" "$dawnvale_loaded"
  press_and_take Down
  press_and_take Left
  expect_answer "$halt" "Left from the Dawn Path"
  press_and_take o
  press_and_take p
  expect_answer "$judge_row" "p among the people"
  press_and_take Return
  expect_answer "$judge_words" "Enter on the judge"
  press_and_take Return
  press_and_take Down
  expect_answer "$practice_row" "Down in the contest menu"
  # R repeats and N describes the place, also in a menu (a row begins with R, none with N).
  press_and_take r
  expect_answer "$practice_row" "R in the contest menu"
  press_and_take n
  expect_answer "$halt" "N in the contest menu"
  press_and_take Return
  expect_answer "$partner_pick" "choosing practice"
  press_and_take Return
  expect_answer "$practice_start" "choosing the partner"
  expect_answer "${task_scene[0]}" "choosing the partner"
  expect_answer "$move_row" "choosing the partner"
  for task in 1 2 3; do
    press_and_take Return
    expect_answer "$task_points" "Enter in task $task"
    if [ "$task" -lt 3 ]; then
      expect_answer "${task_scene[$task]}" "Enter in task $task"
      expect_answer "$move_row" "Enter in task $task"
    else
      expect_answer "$practice_done" "Enter in the last task"
    fi
  done
  press_and_hear Escape "$nothing_to_close"
  logged "UNAVAILABLE" && fail "a contest step answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
