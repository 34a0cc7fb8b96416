# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# The Star League by ear. The save in slot 1 stands on the League's forecourt with eight badges. Enter three times
# loads it; Left towards the first hall's door speaks the briefing and opens the choice, Down reaches its second row
# and Enter begins the challenge: the first hall's Elite Four member speaks, and Enter leads on to the battle menu.
scene_star_league() {
  load_fixture_save star_league_forecourt.yorl "$league_slot" "$league_loaded"
  press_and_take Left
  expect_answer "$league_briefing" "Left towards the first hall"
  press_and_take Down
  expect_answer "$league_begin" "Down in the League's choice"
  press_and_take Return
  press_until Return "$fight_row" 20 "no battle menu in the first hall"
  heard_text "$ilsabe_words" || fail "Ilsabe's words were not heard before her battle"
  logged "UNAVAILABLE" && fail "the way into the first hall answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
