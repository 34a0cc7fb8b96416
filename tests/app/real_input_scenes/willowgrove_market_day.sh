# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# A market day in Willowgrove: the market's notice board and Cheese Maker Hilde read her days from the calendar, and
# Tea Seller Wilma rests the team on her bench. The save in slot 1 stands on the market on a Tuesday (its weekday
# test setting) with a Sproutback at 8 of 73 HP. Enter three times loads it; Enter opens the room list and Down
# reaches the notice board, whose Enter names the market days and today as one of them. Enter and Down reach Hilde,
# whose Enter names today as Tuesday and Friday as her next day. Enter and Up twice reach Wilma, whose Enter names the
# Sproutback dozing on her bench; Enter offers the rest and Enter rests the team. Enter and Escape leave the room
# list, and T hears the Sproutback's HP full again.

scene_willowgrove_market_day() {
  local slot loaded board board_words hilde hilde_words wilma greeting rest_row rested team
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Weidenhainer Markt"
    loaded="Speicherplatz 1 geladen. Weidenhainer Markt."
    board="Marktbrett. 2 von 11"
    board_words="Markttage in Weidenhain: Dienstag und Freitag. Heute ist Markttag: Käserin Hilde verkauft ihren Käse von den Bergweiden."
    hilde="Käserin Hilde. 3 von 11"
    hilde_words="Heute ist Dienstag, also findest du mich am Freitag wieder hier."
    wilma="Teeverkäuferin Wilma. 1 von 11"
    greeting="Setz dich auf meine Bank, dann kann Knospenrück im Schatten dösen, während du trinkst."
    rest_row="Auf der Bank ausruhen. 1 von 2"
    rested="Dein Team ist ausgeruht: KP und AP sind wiederhergestellt."
    team="Knospenrück, Level 26, KP 73 von 73."
  else
    slot="Save slot 1, Willowgrove Market"
    loaded="Save slot 1 loaded. Willowgrove Market."
    board="Market Notice Board. 2 of 11"
    board_words="Market days in Willowgrove: Tuesday and Friday. Today is a market day: Cheese Maker Hilde sells her cheese from the hill pastures."
    hilde="Cheese Maker Hilde. 3 of 11"
    hilde_words="Today is Tuesday, so you will find me here again on Friday."
    wilma="Tea Seller Wilma. 1 of 11"
    greeting="Sit down on my bench, and Sproutback can doze in the shade while you drink."
    rest_row="Rest on the bench. 1 of 2"
    rested="Your team is rested: HP and PP are restored."
    team="Sproutback, level 26, HP 73 of 73."
  fi

  load_fixture_save willowgrove_market_day.yorl "$slot" "$loaded"
  press_and_take Return
  press_until Down "$board" 10 "no notice board in the market's room list"
  press_and_take Return
  expect_answer "$board_words" "Enter on the notice board"

  press_and_take Return
  press_until Down "$hilde" 10 "no Hilde in the market's room list"
  press_and_take Return
  expect_answer "$hilde_words" "Enter on Hilde"

  press_and_take Return
  press_until Up "$wilma" 10 "no Wilma in the market's room list"
  press_and_take Return
  expect_answer "$greeting" "Enter on Wilma"
  press_and_take Return
  expect_answer "$rest_row" "Enter after Wilma's greeting"
  press_and_take Return
  expect_answer "$rested" "Enter on resting on the bench"
  press_and_take Return
  press_and_take Escape
  press_and_take t
  expect_answer "$team" "T after the rest"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
