# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# (12) The Relic Ball at the Forest Shrine by ear. The save in slot 1 stands at the shrine after the League, with the
# Relic Ball in the Bag. Enter three times loads it; Enter opens the room list, which holds the shrine alone, and Enter
# on it holds up the Ball: the answer names the Timesprite that appears. The Enter that takes the answer is answered
# too: the room list comes back on the shrine's row, now below the Timesprite; Up reaches it and Enter on it says its
# greeting. A second save stands at the shrine once the Ball has called the Timesprite, with a Master Ball in the Bag:
# Enter on the Timesprite, its step closer and the Master Ball from the battle's Item row catch it; the catch ends the
# battle, and Escape on its words says that they go on with Enter. From then on the shrine is empty: the place said
# after the catch, the room list and N name the Timesprite no more.

scene_forest_shrine() {
  local slot loaded shrine_alone answered shrine_below timesprite_row greeting step_closer fight_row item_row
  local master_ball_row thrown caught caught_shiny place paths timesprite messages_stay
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Waldschrein"
    loaded="Speicherplatz 1 geladen. Waldschrein."
    shrine_alone="Waldschrein. 1 von 1"
    answered="Dann erscheint eine Zeitfee vor dem Schrein."
    shrine_below="Waldschrein. 2 von 2"
    timesprite_row="Zeitfee. 1 von 2"
    greeting="Eine Zeitfee schwebt vor den leuchtenden Zeichen des Schreins, mal da, mal fort."
    step_closer="Näher treten. 1 von 2"
    fight_row="Attacke. 1 von 4"
    item_row="Item. 3 von 4"
    master_ball_row="Meisterzireball: 1 Stück."
    thrown="Du setzt Meisterzireball ein."
    caught="Zeitfee gefangen und ins Team aufgenommen!"
    caught_shiny="Zeitfee (schillernd) gefangen und ins Team aufgenommen!"
    place="Waldschrein. Im Herzen des Flüsterwalds steht zwischen Farnen ein alter Steinschrein."
    paths="Wege: Links: Farnhang."
    timesprite="Zeitfee"
    messages_stay="Mit Escape kannst du die Kampfmeldungen nicht überspringen. Mit Eingabe geht es weiter."
  else
    slot="Save slot 1, Forest Shrine"
    loaded="Save slot 1 loaded. Forest Shrine."
    shrine_alone="Forest Shrine. 1 of 1"
    answered="Then a Timesprite appears before the shrine."
    shrine_below="Forest Shrine. 2 of 2"
    timesprite_row="Timesprite. 1 of 2"
    greeting="A Timesprite hovers before the shrine’s glowing markings, here and gone again."
    step_closer="Step closer. 1 of 2"
    fight_row="Fight. 1 of 4"
    item_row="Item. 3 of 4"
    master_ball_row="Master Ball: 1."
    thrown="You use Master Ball."
    caught="Caught Timesprite! It joins your party."
    caught_shiny="Caught Timesprite (shiny)! It joins your party."
    place="Forest Shrine. An old stone shrine stands among ferns at the heart of Whispering Forest."
    paths="Paths: Left: Fern Rise."
    timesprite="Timesprite"
    messages_stay="Escape cannot skip the battle's messages. Press Enter to go on."
  fi

  load_fixture_save forest_shrine_relic_ball.yorl "$slot" "$loaded"
  press_and_take Return
  expect_answer "$shrine_alone" "Enter in the shrine before the Ball was held up"
  press_until Return "$answered" 4 "the shrine did not answer the Relic Ball"
  # The Enter that takes the answer says what comes next: the room list on the shrine, below the Timesprite.
  press_and_take Return
  expect_answer "$shrine_below" "Enter on the shrine's answer"
  press_and_take Up
  expect_answer "$timesprite_row" "Up in the shrine's room list"
  press_and_take Return
  expect_answer "$greeting" "Enter on the Timesprite"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))

  load_fixture_save forest_shrine_timesprite_waits.yorl "$slot" "$loaded"
  press_and_take Return
  expect_answer "$timesprite_row" "Enter in the shrine the Ball has called the Timesprite to"
  press_and_take Return
  expect_answer "$greeting" "Enter on the waiting Timesprite"
  press_and_take Return
  expect_answer "$step_closer" "Enter on the Timesprite's greeting"
  # The battle's opening words wait for Enter until its menu comes.
  press_until Return "$fight_row" 6 "no battle menu after the step closer"
  press_until Down "$item_row" 4 "no Item row in the battle menu"
  press_and_take Return
  press_until Down "$master_ball_row" 6 "no Master Ball in the battle's Bag"
  press_and_take Return
  expect_answer "$thrown" "Enter on the Master Ball"
  # The catch's words wait for Enter, also once the catch has ended the battle: Escape says so.
  press_and_take Escape
  expect_answer "$messages_stay" "Escape on the catch's first words"
  # The place follows them, without the Timesprite.
  : >"$spoken"
  press_until Return "$place" 8 "the shrine was not said after the catch"
  # The Timesprite's personality is drawn when it appears, so one catch in a few thousand is a shiny one.
  heard_text "$caught" || heard_text "$caught_shiny" || fail "the catch was not said: $(heard)"
  heard_text "$timesprite." && fail "the caught Timesprite is still named at the shrine: $(heard)"
  press_and_take Return
  expect_answer "$shrine_alone" "Enter at the shrine after the catch"
  press_and_take n
  expect_answer "$paths" "N at the shrine after the catch"
  answer_has "$timesprite" && fail "N at the shrine after the catch names the Timesprite: $answer"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
