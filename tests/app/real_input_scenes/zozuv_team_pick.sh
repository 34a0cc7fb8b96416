# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# The Vodara Zozuv's team choice by ear. The save in slot 1 stands in the Zozuv's hall with four Dizirud of different
# species. Enter three times loads it; Enter opens the room list and Down reaches the host, whose Enter greets and
# offers the entry; Enter on entering with three of one's own opens the team choice on the first Dizirud. Down
# reaches the second one, and Enter confirms the pick on that very row; Down then reaches the third, as the focus
# stayed on the pick; Up and Enter put the second one back, said on its row again.

scene_zozuv_team_pick() {
  local slot loaded host entry first second picked third put_back
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Vodara Zozuv"
    loaded="Speicherplatz 1 geladen. Vodara Zozuv."
    host="Turmgastgeber Rivu"
    entry="Mit drei deiner Dizirud antreten. 1 von 3"
    first="Knospenrück. 1 von 5"
    second="Aschklaue. 2 von 5"
    picked="Aschklaue, gewählt. 2 von 5"
    third="Wellenschild. 3 von 5"
  else
    slot="Save slot 1, Vodara Zozuv"
    loaded="Save slot 1 loaded. Vodara Zozuv."
    host="Tower Host Rivu"
    entry="Enter with three of your Dizirud. 1 of 3"
    first="Sproutback. 1 of 5"
    second="Cinderclaw. 2 of 5"
    picked="Cinderclaw, selected. 2 of 5"
    third="Tideshell. 3 of 5"
  fi
  put_back="$second"

  load_fixture_save tower_lobby_four_partners.yorl "$slot" "$loaded"
  press_and_take Return
  press_until Down "$host" 6 "no host in the Zozuv's room list"
  press_and_take Return
  press_until Return "$entry" 3 "the host offered no entry"
  press_and_take Return
  expect_answer "$first" "Enter on entering with three of one's own"
  press_and_take Down
  expect_answer "$second" "Down in the team choice"
  press_and_take Return
  expect_answer "$picked" "Enter on the second Dizirud"
  press_and_take Down
  expect_answer "$third" "Down after the pick"
  press_and_take Up
  expect_answer "$picked" "Up back to the pick"
  press_and_take Return
  expect_answer "$put_back" "Enter on the picked Dizirud"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
