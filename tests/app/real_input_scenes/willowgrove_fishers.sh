# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# The fishers and the lake warden of the Willowgrove market. The save in slot 1 stands on the market; Fisher Hinrich
# was never beaten, and the Flopfish, Jellet and Finfancy of the lake are caught. Enter three times loads it; Enter
# opens the room list and Down reaches Mia, whose Enter says nobody has beaten her father. Enter and Down reach
# Hinrich, whose Enter asks for the player's number and offers to swap numbers; Enter swaps them, Enter hears him out,
# Down and Enter take leave. Enter and Down reach Lake Warden Jonte, whose Enter finds all three lake Dizirud caught
# and pays Net Balls and money. Enter and Escape leave the room list; M and Down reach the phone, which lists Hinrich,
# and Enter twice read his page with his two lake Dizirud.

scene_willowgrove_fishers() {
  local slot loaded mia mia_words hinrich greeting swap_row swapped battle_row leave_row farewell jonte survey
  local phone phone_row message_row page team
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Weidenhainer Markt"
    loaded="Speicherplatz 1 geladen. Weidenhainer Markt."
    mia="Fischerstochter Mia. 4 von 11"
    mia_words="Auf diesem Markt hat noch nie jemand meinen Papa besiegt!"
    hinrich="Fischer Hinrich. 5 von 11"
    greeting="Gib mir deine Nummer, dann rufe ich dich an, wenn sie ausgeruht sind."
    swap_row="Nummern tauschen. 1 von 3"
    swapped="Hinrich schreibt deine Nummer auf den Deckel seines Bottichs."
    battle_row="Kämpfen. 1 von 2"
    leave_row="Gehen. 2 von 2"
    farewell="Pass auf die Gräten auf!"
    jonte="Seewart Jonte. 10 von 11"
    survey="Seewart Jonte: Drei Seebewohner, alle von einem einzigen Trainer gefangen! Nimm diese Fangnetzbälle für die nächsten. Du erhältst Fangnetzball ×3 und 500 Riredorided."
    phone="Telefon. 5 von"
    phone_row="Fischer Hinrich, heute hier. 1 von 1"
    message_row="Nachricht, Team und Zeitplan anhören. 1 von 3"
    page="Du findest mich auf dem Weidenhainer Markt."
    team="2 Dizirud, Level 14 bis 15."
  else
    slot="Save slot 1, Willowgrove Market"
    loaded="Save slot 1 loaded. Willowgrove Market."
    mia="Fisher’s Daughter Mia. 4 of 11"
    mia_words="Nobody on this market has ever beaten my dad!"
    hinrich="Fisher Hinrich. 5 of 11"
    greeting="Give me your number, and I will call you when they are rested."
    swap_row="Swap numbers. 1 of 3"
    swapped="Hinrich writes your number on the lid of his tub."
    battle_row="Battle. 1 of 2"
    leave_row="Leave. 2 of 2"
    farewell="Mind the fish bones!"
    jonte="Lake Warden Jonte. 10 of 11"
    survey="Lake Warden Jonte: Three lake dwellers, all caught by one trainer! Take these Net Balls for the next ones. You receive Net Ball ×3 and 500 Riredorided."
    phone="Phone. 5 of"
    phone_row="Fisher Hinrich, here today. 1 of 1"
    message_row="Hear their message, team and schedule. 1 of 3"
    page="You can find me in Willowgrove Market."
    team="2 Dizirud, Level 14 to 15."
  fi

  load_fixture_save willowgrove_market_day.yorl "$slot" "$loaded"
  press_and_take Return
  press_until Down "$mia" 10 "no Mia in the market's room list"
  press_and_take Return
  expect_answer "$mia_words" "Enter on Mia"

  press_and_take Return
  press_until Down "$hinrich" 10 "no Hinrich in the market's room list"
  press_and_take Return
  expect_answer "$greeting" "Enter on Hinrich"
  press_and_take Return
  expect_answer "$swap_row" "Enter after Hinrich's greeting"
  press_and_take Return
  expect_answer "$swapped" "Enter on swapping numbers"
  # Once he has the number, he no longer offers to swap it.
  press_and_take Return
  expect_answer "$battle_row" "Enter after the swap"
  press_and_take Down
  expect_answer "$leave_row" "Down at Hinrich's tub"
  press_and_take Return
  expect_answer "$farewell" "Enter on taking leave of Hinrich"

  press_and_take Return
  press_until Down "$jonte" 10 "no lake warden in the market's room list"
  press_and_take Return
  expect_answer "$survey" "Enter on Jonte"
  press_and_take Return
  press_and_take Escape

  press_and_take m
  press_until Down "$phone" 6 "no phone in the main menu"
  press_and_take Return
  expect_answer "$phone_row" "Enter on the phone"
  press_and_take Return
  expect_answer "$message_row" "Enter on Hinrich's number"
  press_and_take Return
  expect_answer "$page" "Enter on Hinrich's message"
  expect_answer "$team" "Enter on Hinrich's message"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
