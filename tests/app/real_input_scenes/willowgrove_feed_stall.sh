# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# Feed Seller Britta's stall on the Willowgrove market, and food that counts three portions a day. The save in slot 1
# stands on the market with two Badges and a Sproutback at 8 of 73 HP and friendship 70. Enter three times loads it;
# Enter opens the room list and Down reaches Britta, whose Enter says how portions count and opens her stall on "Buy
# feed"; Enter lists her goods, where Down reaches Meadow Crunch and the Mealworm Rice she sells only from the second
# Badge on; Up and Enter on Meadow Crunch, Up three times to four of them and Enter twice buy them. Escape leaves the
# goods, Enter hears her question out and Down twice with Enter takes leave. Four times I, Enter and Enter feed one
# Meadow Crunch to the Sproutback, each with its own food sentence and the HP it gained (Enter and Escape then leave
# the room list the Bag was opened over); the fourth is the fourth portion of the day. T, Enter twice, Up three times and Enter read its evolution page: friendship 76, three portions
# of two each, the fourth adding nothing.

scene_willowgrove_feed_stall() {
  local slot loaded britta greeting buy_row meadow_row rice_row quantity confirm bought question leave_row farewell
  local bag_row target first second third fourth team summary evolution friendship
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Weidenhainer Markt"
    loaded="Speicherplatz 1 geladen. Weidenhainer Markt."
    britta="Futterhändlerin Britta. 7 von 11"
    greeting="Ein Dizirud, das dir aus der Hand frisst, gewinnt dich lieb: bis zu drei Portionen am Tag."
    buy_row="Futter kaufen. 1 von 3"
    meadow_row="Wiesenknusper, 200 Riredorided pro Stück. 4 von 6"
    rice_row="Mehlwurmreis, 300 Riredorided pro Stück. 5 von 6"
    quantity="Wiesenknusper: 4 von höchstens 15 kaufen, Gesamtpreis 800 Riredorided."
    confirm="4 × Wiesenknusper für 800 Riredorided kaufen. 1 von 2"
    bought="4 × Wiesenknusper gekauft. Gesamtpreis: 800 Riredorided. Guthaben: 2200 Riredorided."
    question="Darf es noch etwas für deine Begleiter sein?"
    leave_row="Gehen. 3 von 3"
    farewell="Komm wieder, wenn deine Begleiter Hunger haben!"
    bag_row="Wiesenknusper: "
    target="Knospenrück, KP 8 von 73, kein Statusproblem. 1 von 1"
    first="Knospenrück isst Wiesenknusper und gibt einen zufriedenen kleinen Laut von sich. 20 KP gewonnen. KP: 28 von 73."
    second="Knospenrück lässt sich Zeit und genießt Wiesenknusper. 20 KP gewonnen. KP: 48 von 73."
    third="Knospenrück isst Wiesenknusper und sucht danach nach dem allerletzten Krümel. 20 KP gewonnen. KP: 68 von 73."
    fourth="Knospenrück isst Wiesenknusper und gibt einen zufriedenen kleinen Laut von sich. 5 KP gewonnen. KP: 73 von 73."
    team="Knospenrück, Level 26, KP 73 von 73. Dizirud 1 von 1"
    summary="Übersicht. 1 von 6"
    evolution="Entwicklung und nächste Attacken. 7 von 9"
    friendship="Freundschaft 76 von 255."
  else
    slot="Save slot 1, Willowgrove Market"
    loaded="Save slot 1 loaded. Willowgrove Market."
    britta="Feed Seller Britta. 7 of 11"
    greeting="A Dizirud that eats from your hand grows fond of you: up to three portions a day."
    buy_row="Buy feed. 1 of 3"
    meadow_row="Meadow Crunch, 200 Riredorided. 4 of 6"
    rice_row="Mealworm Rice, 300 Riredorided. 5 of 6"
    quantity="Meadow Crunch: buy 4 out of at most 15, total price 800 Riredorided."
    confirm="Buy 4 × Meadow Crunch for 800 Riredorided. 1 of 2"
    bought="Bought 4 × Meadow Crunch. Total price: 800 Riredorided. Balance: 2200 Riredorided."
    question="Anything else for your companions?"
    leave_row="Leave. 3 of 3"
    farewell="Come back when your companions are hungry!"
    bag_row="Meadow Crunch: "
    target="Sproutback, HP 8 of 73, no status problem. 1 of 1"
    first="Sproutback eats Meadow Crunch and makes a contented little sound. Gained 20 HP. HP: 28 out of 73."
    second="Sproutback takes its time enjoying Meadow Crunch. Gained 20 HP. HP: 48 out of 73."
    third="Sproutback eats Meadow Crunch, then searches for the very last crumb. Gained 20 HP. HP: 68 out of 73."
    fourth="Sproutback eats Meadow Crunch and makes a contented little sound. Gained 5 HP. HP: 73 out of 73."
    team="Sproutback, level 26, HP 73 of 73. Dizirud 1 of 1"
    summary="Summary. 1 of 6"
    evolution="Evolution and upcoming moves. 7 of 9"
    friendship="Friendship 76 out of 255."
  fi

  load_fixture_save willowgrove_market_day.yorl "$slot" "$loaded"
  press_and_take Return
  press_until Down "$britta" 10 "Feed Seller Britta is not in the market's room list"
  press_and_take Return
  expect_answer "$greeting" "Enter on Britta"
  press_and_take Return
  expect_answer "$buy_row" "Enter after Britta's greeting"
  press_and_take Return
  press_until Down "$meadow_row" 6 "no Meadow Crunch among Britta's goods"
  # The dish for trainers with two Badges: the save holds the Blossom Badge too.
  press_and_take Down
  expect_answer "$rice_row" "Down past the Meadow Crunch"
  press_and_take Up
  expect_answer "$meadow_row" "Up back to the Meadow Crunch"
  press_and_take Return
  press_and_take Up
  press_and_take Up
  press_and_take Up
  expect_answer "$quantity" "Up three times on the quantity"
  press_and_take Return
  expect_answer "$confirm" "Enter on four Meadow Crunch"
  press_and_take Return
  expect_answer "$bought" "Enter on buying them"
  press_and_take Escape
  expect_answer "$question" "Escape from Britta's goods"
  press_and_take Return
  expect_answer "$buy_row" "Enter after Britta's question"
  press_and_take Down
  press_and_take Down
  expect_answer "$leave_row" "Down twice at Britta's stall"
  press_and_take Return
  expect_answer "$farewell" "Enter on taking leave"

  # Four portions on one day: the sentence changes with every one, the fourth only heals.
  local portion
  for portion in "$first" "$second" "$third" "$fourth"; do
    press_and_take i
    expect_answer "$bag_row" "I for the Bag"
    press_and_take Return
    expect_answer "${target%%,*}" "Enter on Meadow Crunch"
    press_and_take Return
    expect_answer "$portion" "Enter on feeding the Sproutback"
    # Enter hears the sentence out and brings back the room list, which Escape leaves.
    press_and_take Return
    press_and_take Escape
  done

  press_and_take t
  expect_answer "$team" "T after the meal"
  press_and_take Return
  expect_answer "$summary" "Enter on the Sproutback"
  press_and_take Return
  press_until Up "$evolution" 4 "no evolution page in the Sproutback's summary"
  press_and_take Return
  expect_answer "$friendship" "Enter on the evolution page"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
