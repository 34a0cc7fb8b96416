# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# A parcel from the Willowgrove market's parcel machine to Weaver's Apprentice Kaspar, by the Bag and the journal.
# The save in slot 1 stands on the market. Enter three times loads it; Enter opens the room list and Down reaches the
# parcel machine, whose Enter names the parcel waiting for Kaspar; Enter offers to take it and Enter takes it into the
# Bag. M and Down reach the journal, where Enter three times open the new task of Kaspar and read what it needs;
# Escape four times leave the menus and Down walks to the village green. I and Down reach the parcel in the Bag, Enter
# offers to use it and Enter hands it to Kaspar, who thanks with two Great Balls. M, Down to the journal, Enter, Down
# and Enter list his task among the completed ones.

scene_willowgrove_parcel() {
  local slot loaded machine waiting take_row taken journal open_row entry read_row needs green parcel_row use_row
  local thanks completed_row completed
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Weidenhainer Markt"
    loaded="Speicherplatz 1 geladen. Weidenhainer Markt."
    machine="Paketautomat. 6 von 11"
    waiting="An Fach 3 blinkt ein Licht: ein Paket für Flechterlehrling Kaspar"
    take_row="Das Paket mitnehmen. 1 von 2"
    taken="Du nimmst das Paket aus Fach 3: Paket nach Weidenhain kommt in deinen Beutel."
    journal="Tagebuch. 8 von"
    open_row="Offene Aufträge. 1 von 5"
    entry="Flechterlehrling Kaspar – Weidenhain. 1 von 1"
    read_row="Gespräch und Fortschritt lesen. 1 von 2"
    needs="Seine neuen Schnitzmesser stecken in dem Paket, das du aus dem Automaten auf dem Markt genommen hast."
    green="Flechterlehrling Kaspar, Korbflechterin Hanne."
    parcel_row="Paket nach Weidenhain: 1 Stück."
    use_row="Jetzt benutzen. 1 von 1"
    thanks="Kaspar reißt das Papier auf: ein Satz neuer Schnitzmesser!"
    completed_row="Erledigte Aufträge. 2 von 5"
    completed="Flechterlehrling Kaspar – Weidenhain, erledigt. 1 von 1"
  else
    slot="Save slot 1, Willowgrove Market"
    loaded="Save slot 1 loaded. Willowgrove Market."
    machine="Parcel Machine. 6 of 11"
    waiting="A light blinks at compartment 3: a parcel for Weaver’s Apprentice Kaspar"
    take_row="Take the parcel along. 1 of 2"
    taken="You take the parcel out of compartment 3: Parcel for Willowgrove goes into your Bag."
    journal="Journal. 8 of"
    open_row="Open tasks. 1 of 5"
    entry="Weaver’s Apprentice Kaspar – Willowgrove. 1 of 1"
    read_row="Read the conversation and progress. 1 of 2"
    needs="His new carving knives wait in the parcel you took from the machine on the market."
    green="Weaver’s Apprentice Kaspar, Basket Weaver Hanne."
    parcel_row="Parcel for Willowgrove: 1."
    use_row="Use now. 1 of 1"
    thanks="Kaspar tears the paper open: a set of new carving knives!"
    completed_row="Completed tasks. 2 of 5"
    completed="Weaver’s Apprentice Kaspar – Willowgrove, completed. 1 of 1"
  fi

  load_fixture_save willowgrove_market_day.yorl "$slot" "$loaded"
  press_and_take Return
  press_until Down "$machine" 10 "no parcel machine in the market's room list"
  press_and_take Return
  expect_answer "$waiting" "Enter on the parcel machine"
  press_and_take Return
  expect_answer "$take_row" "Enter after the machine's words"
  press_and_take Return
  expect_answer "$taken" "Enter on taking the parcel along"

  # The journal has noted the errand.
  press_and_take m
  press_until Down "$journal" 12 "no journal in the main menu"
  press_and_take Return
  expect_answer "$open_row" "Enter on the journal"
  press_and_take Return
  expect_answer "$entry" "Enter on the open tasks"
  press_and_take Return
  expect_answer "$read_row" "Enter on Kaspar's task"
  press_and_take Return
  expect_answer "$needs" "Enter on reading Kaspar's task"
  press_and_take Escape
  press_and_take Escape
  press_and_take Escape
  press_and_take Escape
  press_and_take Down
  expect_answer "$green" "Down from the market"

  press_and_take i
  press_until Down "$parcel_row" 6 "no parcel in the Bag"
  press_and_take Return
  expect_answer "$use_row" "Enter on the parcel"
  press_and_take Return
  expect_answer "$thanks" "Enter on using the parcel"

  press_and_take m
  press_until Down "$journal" 12 "no journal in the main menu on the green"
  press_and_take Return
  expect_answer "$open_row" "Enter on the journal on the green"
  press_and_take Down
  expect_answer "$completed_row" "Down in the journal"
  press_and_take Return
  expect_answer "$completed" "Enter on the completed tasks"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
