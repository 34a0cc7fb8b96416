# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# Willowgrove's village green and Osier Lane as their people live there. The save in slot 1 stands on the market.
# Enter three times loads it; Down walks to the village green, where Crier Jobst greets the arriving player on his
# own. Enter opens the room list and Down reaches Carter Lotte, whose Enter passes on the travel advice for the
# player's road; Enter and Up reach the basket tower, whose Enter describes it. Enter and Escape leave the room list,
# and Down walks into Osier Lane, where Weaver Resi and Weaver Toni start to argue about soaking willow as somebody
# comes in; Escape hears the lane's description out, and their two lines follow one after the other. Enter opens the
# room list on Toni, whose Enter knows that the crier is up on the green.

scene_willowgrove_green() {
  local slot loaded welcome lotte advice baskets baskets_words resi toni toni_row toni_words
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Weidenhainer Markt"
    loaded="Speicherplatz 1 geladen. Weidenhainer Markt."
    welcome="Ausrufer Jobst: Willkommen in Weidenhain, Reisender!"
    lotte="Fuhrfrau Lotte. 3 von 8"
    advice="Über deinen Weg: Geh von der Korbweidengasse nach Süden durch das Hirtentor und die Nebelwiesen"
    baskets="Korbturm. 2 von 8"
    baskets_words="Korbturm: Körbe in allen Größen, höher gestapelt als ein Mensch."
    resi="Flechterin Resi: Drei Tage ins Wasser, Toni, sonst brechen die Ruten!"
    toni="Flechter Toni: Zwei Tage, Resi! Junge Ruten biegen sich nach zwei Tagen."
    toni_row="Flechter Toni. 1 von 4"
    toni_words="Zum Glück ist Jobst oben auf dem Dorfanger"
  else
    slot="Save slot 1, Willowgrove Market"
    loaded="Save slot 1 loaded. Willowgrove Market."
    welcome="Crier Jobst: Welcome to Willowgrove, traveller!"
    lotte="Carter Lotte. 3 of 8"
    advice="About your road: Go south from Osier Lane through the herders’ gate and the misty meadows"
    baskets="Basket Tower. 2 of 8"
    baskets_words="Basket Tower: Baskets of every size, stacked higher than a person."
    resi="Weaver Resi: Three days in the tub, Toni, or the rods snap!"
    toni="Weaver Toni: Two days, Resi! Young rods bend after two days."
    toni_row="Weaver Toni. 1 of 4"
    toni_words="Lucky for us, Jobst is up on the green"
  fi

  load_fixture_save willowgrove_market_day.yorl "$slot" "$loaded"
  press_and_take Down
  # Escape hears the green's description out; standing there, the player meets the crier's greeting.
  press_and_take Escape
  expect_answer "$welcome" "Escape on the village green"

  press_and_take Return
  press_until Down "$lotte" 8 "no Carter Lotte on the village green"
  press_and_take Return
  expect_answer "$advice" "Enter on Lotte"
  press_and_take Return
  press_until Up "$baskets" 4 "no basket tower on the village green"
  press_and_take Return
  expect_answer "$baskets_words" "Enter on the basket tower"
  press_and_take Return
  press_and_take Escape

  press_and_take Down
  # The weavers start as the player comes in; their lines wait until the lane's description is heard out.
  press_and_take Escape
  expect_answer "$resi" "Escape in Osier Lane"
  expect_answer "$toni" "Escape in Osier Lane"
  press_and_take Return
  expect_answer "$toni_row" "Enter in Osier Lane"
  press_and_take Return
  expect_answer "$toni_words" "Enter on Toni"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
