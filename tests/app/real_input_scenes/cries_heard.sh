# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# The game's sounds by ear, heard in what the game plays (SDL's disk audio driver writes the output to a file), not in
# its speech. The save in slot 1 stands in Dawnvale with Seedlet and Emberkit, a Master Ball, music and ambience off.
# Enter three times loads it; T opens the party on Seedlet's row and Right on it plays Seedlet's cry. Escape, Left into
# Benedikt's workshop, O and his row open his quiz; Enter starts it, Enter on "Repeat cry" plays the cry again, and
# "Read the answer" names whose cry it was: the cry heard after Repeat is that one's. Escape leaves the quiz; Down
# onto the Dawn Path and Up back walk until a wild Dizirud appears (at most 200 steps into its grass), the Master Ball from the Bag catches it, and its
# three shakes are heard one by one. A Trainer's Dizirud cry as they enter, the second as the first: a second save
# stands at the Path Fork with Seedlet at level 40, and Left onto the Resting Place meets Camper Ole, who challenges on
# sight and sends out Nibbrat; Fight and the first move, with Enter through the messages, until "sends out Sparrit
# next!" comes with Sparrit's cry. Each sound is looked for in the output after the key that asked for it.
scene_cries_heard() {
  local slot loaded seedlet workshop benedikt_row benedikt_words start_row prompt replay_row answer_row wild item_row
  local ball_row shakes species fork_slot fork_loaded ole_first ole_next round
  if [ "$language" = de ]; then
    slot="Speicherplatz 1 „Yorl“, Morgenau – 0 Orden"
    loaded="Speicherplatz 1 „Yorl“ geladen. Morgenau."
    seedlet="Keimling"
    workshop="Hörwerkstatt."
    benedikt_row="Akustiker Benedikt."
    benedikt_words="Jedes Dizirud hat eine eigene Stimme."
    start_row="Drei Rufe zuordnen. 1 von 3"
    prompt="Welches Dizirud in deinem Team ruft so?"
    replay_row="Ruf wiederholen. 1 von"
    answer_row="Textliche Zuordnung lesen. 2 von"
    wild="erscheint, Level"
    item_row="Item. 3 von 4"
    ball_row="Meisterzireball"
    shakes="Der Ball wackelt."
    fork_slot="Speicherplatz 1 „Yorl“, Weggabelung – 0 Orden"
    fork_loaded="Speicherplatz 1 „Yorl“ geladen. Weggabelung."
    ole_first="Camper Ole schickt Nagerlein in den Kampf"
    ole_next="Camper Ole schickt als Nächstes Spatzling in den Kampf!"
  else
    slot="Save slot 1: Yorl, Dawnvale, 0 Badges"
    loaded="Save slot 1: Yorl loaded. Dawnvale."
    seedlet="Seedlet"
    workshop="Listening Workshop."
    benedikt_row="Acoustician Benedikt."
    benedikt_words="Every Dizirud has a voice of its own."
    start_row="Identify three cries. 1 of 3"
    prompt="Which Dizirud in your party makes this cry?"
    replay_row="Repeat cry. 1 of"
    answer_row="Read the answer. 2 of"
    wild="A wild"
    item_row="Item. 3 of 4"
    ball_row="Master Ball"
    shakes="The Ball shakes."
    fork_slot="Save slot 1: Yorl, Path Fork, 0 Badges"
    fork_loaded="Save slot 1: Yorl loaded. Path Fork."
    ole_first="Camper Ole sends out Nibbrat"
    ole_next="Camper Ole sends out Sparrit next!"
  fi
  record_game_sound

  load_fixture_save dawnvale_two_partners_master_ball.yorl "$slot" "$loaded"
  press_and_take t
  expect_answer "$seedlet" "T in the village"
  mark_sound
  press_and_take Right 3
  expect_sound cry.1 1 "Right on Seedlet's row"

  press_and_take Escape
  press_and_take Left
  expect_answer "$workshop" "Left from the village square"
  press_and_take o
  press_until Down "$benedikt_row" 6 "no Benedikt in the workshop's room list"
  press_and_take Return
  expect_answer "$benedikt_words" "Enter on Benedikt"
  press_until Return "$start_row" 2 "no quiz after Benedikt's words"
  press_and_take Return
  expect_answer "$prompt" "Enter on the quiz"
  press_until Return "$replay_row" 2 "no question menu after the quiz's first cry"
  mark_sound
  press_and_take Return
  expect_answer "$prompt" "Enter on Repeat cry"
  local heard_from="$sound_mark"
  press_and_take Down
  expect_answer "$answer_row" "Down on Repeat cry"
  press_and_take Return
  if answer_has "$seedlet"; then species=1; else species=4; fi
  sound_mark="$heard_from"
  expect_sound "cry.$species" 1 "Enter on Repeat cry"


  press_until Escape "$workshop" 4 "no way back to the workshop from the quiz"
  press_and_take Right
  expect_answer "$village" "Right from the workshop"
  # A step into the gate's grass meets a wild Dizirud by the game's chance of one in ten: forty steps missed it about
  # once in seventy runs, two hundred about once in a billion.
  for _ in $(seq 1 200); do
    press_and_take Down
    answer_has "$wild" && break
    press_and_take Up
    answer_has "$wild" && break
  done
  answer_has "$wild" || fail "no wild Dizirud in 200 steps through the grass"
  press_until Return "$fight_row" 8 "no battle menu after the wild Dizirud appeared"
  press_until Down "$item_row" 3 "no Item row in the battle menu"
  press_and_take Return
  press_until Down "$ball_row" 4 "no Master Ball in the Bag"
  mark_sound
  press_and_take Return
  press_until Return "$shakes" 4 "the ball did not shake"
  expect_sound ball.shake 3 "the Master Ball's catch"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))

  load_fixture_save fork_camper_ole_waits.yorl "$fork_slot" "$fork_loaded"
  mark_sound
  press_and_take Left
  press_until Return "$ole_first" 6 "Camper Ole did not challenge on the Resting Place"
  expect_sound cry.19 1 "Camper Ole's first Dizirud"
  for round in 1 2 3 4 5 6; do
    press_until Return "$fight_row" 8 "no battle menu in Camper Ole's battle"
    press_and_take Return
    mark_sound
    press_and_take Return
    # The round's messages, until his next Dizirud comes in or the battle menu is back.
    press_until Return "$fight_row" 12 "no end of the round in Camper Ole's battle" "$ole_next"
    answer_has "$ole_next" && break
  done
  answer_has "$ole_next" || fail "Camper Ole sent no second Dizirud in six rounds, last heard: $answer"
  expect_sound cry.16 1 "Camper Ole's second Dizirud"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
