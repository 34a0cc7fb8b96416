# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# (12) The Relic Ball at the Forest Shrine by ear. The save in slot 1 stands at the shrine after the League, with the
# Relic Ball in the Bag. Enter three times loads it; Enter opens the room list, which holds the shrine alone, and Enter
# on it holds up the Ball: the answer names the Timesprite that appears. Enter takes the answer, Enter opens the list
# again, which now holds the Timesprite, Down reaches it and Enter on it says its greeting.

scene_forest_shrine() {
  local slot loaded shrine_alone answered timesprite_row greeting presses
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Waldschrein"
    loaded="Speicherplatz 1 geladen. Waldschrein."
    shrine_alone="Waldschrein. 1 von 1"
    answered="Dann erscheint eine Zeitfee vor dem Schrein."
    timesprite_row="Zeitfee. 1 von 2"
    greeting="Eine Zeitfee schwebt vor den leuchtenden Zeichen des Schreins, mal da, mal fort."
  else
    slot="Save slot 1, Forest Shrine"
    loaded="Save slot 1 loaded. Forest Shrine."
    shrine_alone="Forest Shrine. 1 of 1"
    answered="Then a Timesprite appears before the shrine."
    timesprite_row="Timesprite. 1 of 2"
    greeting="A Timesprite hovers before the shrine’s glowing markings, here and gone again."
  fi

  load_fixture_save forest_shrine_relic_ball.yorl "$slot" "$loaded"
  press_and_take Return
  expect_answer "$shrine_alone" "Enter in the shrine before the Ball was held up"
  presses=0
  until answer_has "$answered"; do
    [ "$presses" -lt 4 ] || fail "the shrine did not answer the Relic Ball, last heard: $answer"
    presses=$((presses + 1))
    press_and_take Return
  done
  # The answer waits for Enter, which takes it without a word; the next Enter opens the room list again.
  press_and_take Return 3
  answer_has "$timesprite_row" || press_and_take Return
  presses=0
  until answer_has "$timesprite_row"; do
    [ "$presses" -lt 4 ] || fail "no Timesprite in the shrine's room list, last heard: $answer"
    presses=$((presses + 1))
    press_and_take Down
  done
  press_and_take Return
  expect_answer "$greeting" "Enter on the Timesprite"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
