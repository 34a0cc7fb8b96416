# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# Escape in a Trainer battle by ear. The save in slot 1 stands on the Star League's forecourt. Enter three times
# loads it; Left, Down and Enter begin the challenge, and Enter through Ilsabe's words begins her battle. Escape on its
# first message says that the messages go on with Enter; on the battle menu it says that a Trainer battle cannot be
# left. Escape from the move list, the switch list and the Bag goes back one step to the battle menu and says the row
# that opened each. A Zire Ball from the Bag is refused, and Escape from there goes back to the Item row too; Item
# then opens the whole Bag on the ball, and Escape goes back to Item again. Enter on Run is refused, and the Enter
# that closes the refusal says the Run row.

scene_battle_escape() {
  local slot loaded begin sent_out messages_stay fight_row trainer_stays move_row switch_row switch_list item_row
  local bag_row ball_row wild_only run_row no_running
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Vorplatz der Sternenliga"
    loaded="Speicherplatz 1 geladen. Vorplatz der Sternenliga."
    begin="Die Liga-Herausforderung beginnen. 2 von 2"
    sent_out="schickt Palmkopf in den Kampf"
    messages_stay="Mit Escape kannst du die Kampfmeldungen nicht überspringen. Mit Eingabe geht es weiter."
    fight_row="Attacke. 1 von 4"
    trainer_stays="Einen Trainerkampf kannst du nicht verlassen. Wähle im Kampfmenü, was du tun willst."
    move_row="1 von 4"
    switch_row="Dizirud wechseln. 2 von 4"
    switch_list="kämpft. 1 von 1"
    item_row="Item. 3 von 4"
    bag_row="Trank: 3 Stück. 1 von 2"
    ball_row="Zireball: 5 Stück. 2 von 2"
    wild_only="Du kannst nur wilde Dizirud fangen."
    run_row="Flucht. 4 von 4"
    no_running="Aus einem Trainerkampf kannst du nicht fliehen."
  else
    slot="Save slot 1, Star League Forecourt"
    loaded="Save slot 1 loaded. Star League Forecourt."
    begin="Begin the League challenge. 2 of 2"
    sent_out="sends out Palmhead"
    messages_stay="Escape cannot skip the battle's messages. Press Enter to go on."
    fight_row="Fight. 1 of 4"
    trainer_stays="You can't leave a Trainer battle. Choose what to do from the battle menu."
    move_row="1 of 4"
    switch_row="Switch Dizirud. 2 of 4"
    switch_list="battling. 1 of 1"
    item_row="Item. 3 of 4"
    bag_row="Potion: 3. 1 of 2"
    ball_row="Zire Ball: 5. 2 of 2"
    wild_only="You can only catch wild Dizirud."
    run_row="Run. 4 of 4"
    no_running="You can't run from a Trainer battle."
  fi

  load_fixture_save star_league_forecourt.yorl "$slot" "$loaded"
  press_and_take Left
  press_and_take Down
  expect_answer "$begin" "Down in the League's choice"
  press_and_take Return
  press_until Return "$sent_out" 6 "Ilsabe's battle did not begin"
  press_and_take Escape
  expect_answer "$messages_stay" "Escape on the battle's first message"
  press_until Return "$fight_row" 6 "no battle menu after the first message"
  press_and_take Escape
  expect_answer "$trainer_stays" "Escape on the battle menu"
  press_and_take Return
  expect_answer "$move_row" "Enter on Fight"
  back_to_battle_menu "$fight_row" "the move list"
  press_and_take Down
  expect_answer "$switch_row" "Down on Fight"
  press_and_take Return
  expect_answer "$switch_list" "Enter on Switch"
  back_to_battle_menu "$switch_row" "the switch list"
  press_and_take Down
  expect_answer "$item_row" "Down on Switch"
  press_and_take Return
  expect_answer "$bag_row" "Enter on Item"
  back_to_battle_menu "$item_row" "the Bag"
  # The ball is refused in front of its row; the Bag that stays open leads back to the Item row.
  press_and_take Return
  expect_answer "$bag_row" "Enter on Item again"
  press_and_take Down
  expect_answer "$ball_row" "Down in the Bag"
  press_and_take Return
  expect_answer "$wild_only" "Enter on the Zire Ball"
  back_to_battle_menu "$item_row" "the Bag after the refused ball"
  # The Bag opens whole on the ball chosen last, not on a shorter list of balls in front of the whole Bag.
  press_and_take Return
  expect_answer "$ball_row" "Enter on Item after the refused ball"
  back_to_battle_menu "$item_row" "the Bag opened on the ball"
  press_and_take Down
  expect_answer "$run_row" "Down on Item"
  press_and_take Return
  expect_answer "$no_running" "Enter on Run"
  press_and_take Return
  expect_answer "$run_row" "Enter on the refused Run"
  logged "UNAVAILABLE" && fail "a step in Ilsabe's battle answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}

# Escape from a list of the battle menu: the row that opened it, and no "Back." before it.
back_to_battle_menu() {
  press_and_take Escape
  expect_answer "$1" "Escape from $2"
  if answer_has "Back." || answer_has "Zurück."; then fail "Escape from $2 said more than its row: $answer"; fi
}
