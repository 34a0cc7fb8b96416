# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# The Copper Mine's dig site dug by ear to its find. The save in slot 1 stands in the Copper Mine with Miner Bertram
# already beaten and the site untouched. Enter three times loads it; N names who is here, without the rare Irisball,
# which shows itself only to a trainer with all eight badges; Enter opens the room list and Down reaches the
# dig site, whose Enter says its words with the brush in hand and opens its grid on the first cell. Right twice
# reaches the cell where something shows through three layers; Enter three times brushes them off, each stroke
# heard with the stability left, the last with a part of the find laid bare. E tells how the work stands; Down
# reaches the second part, and Enter twice lays the whole find bare and offers to lift it out; Enter lifts it into
# the Bag. Talking to the site again says that its find was lifted out.

scene_copper_mine_dig() {
  local slot loaded site greeting first_cell far_cell far_cell_two far_cell_one stroke_nine stroke_eight part_bare part_cell
  local standing lower_cell lower_cell_one find_bare take_row lifted dug_out here rare
  if [ "$language" = de ]; then
    here="Hier sind: Grabungsstelle Kupfermine, Bergmann Bertram, Fossilhüter Gustav."
    rare="Eisenauge"
    slot="Speicherplatz 1, Kupfermine"
    loaded="Speicherplatz 1 geladen. Kupfermine."
    site="Grabungsstelle Kupfermine. "
    greeting="Du kniest dich mit dem Pinsel in der Hand an die Grabungsstelle. Stabilität: 10 von 10."
    first_cell="Bedeckt, 2 Schichten. Zeile 1 von 2, Spalte 1 von 3"
    far_cell="Etwas zeichnet sich ab, 3 Schichten. Zeile 1 von 2, Spalte 3 von 3"
    stroke_nine="Du pinselst eine Schicht ab. Stabilität: 9 von 10."
    far_cell_two="Etwas zeichnet sich ab, 2 Schichten. Zeile 1 von 2, Spalte 3 von 3"
    stroke_eight="Du pinselst eine Schicht ab. Stabilität: 8 von 10."
    far_cell_one="Etwas zeichnet sich ab, 1 Schicht. Zeile 1 von 2, Spalte 3 von 3"
    part_bare="Ein Teil des Fundes liegt frei: 1 von 2."
    part_cell="Teil des Fundes, freigelegt. Zeile 1 von 2, Spalte 3 von 3"
    standing="Stabilität: 7 von 10. Freigelegte Teile des Fundes: 1 von 2. In deiner Hand: der Pinsel."
    lower_cell="Etwas zeichnet sich ab, 2 Schichten. Zeile 2 von 2, Spalte 3 von 3"
    lower_cell_one="Etwas zeichnet sich ab, 1 Schicht. Zeile 2 von 2, Spalte 3 von 3"
    find_bare="Ein Magnet aus der Kupferader liegt frei vor dir!"
    take_row="Den Fund herausheben. 1 von 2"
    lifted="Du hebst den Fund heraus: Magnet kommt in deinen Beutel."
    dug_out="Den Fund dieser Stelle hast du schon gehoben; hier liegt nichts mehr verborgen."
  else
    here="Here: Copper Mine Dig Site, Miner Bertram, Fossil Keeper Gustav."
    rare="Irisball"
    slot="Save slot 1, Copper Mine"
    loaded="Save slot 1 loaded. Copper Mine."
    site="Copper Mine Dig Site. "
    greeting="You kneel at the dig site with the brush in hand. Stability: 10 of 10."
    first_cell="Covered, 2 layers. Row 1 of 2, column 1 of 3"
    far_cell="Something shows through, 3 layers. Row 1 of 2, column 3 of 3"
    stroke_nine="You brush away a layer. Stability: 9 of 10."
    far_cell_two="Something shows through, 2 layers. Row 1 of 2, column 3 of 3"
    stroke_eight="You brush away a layer. Stability: 8 of 10."
    far_cell_one="Something shows through, 1 layer. Row 1 of 2, column 3 of 3"
    part_bare="A part of the find lies bare: 1 of 2."
    part_cell="Part of the find, laid bare. Row 1 of 2, column 3 of 3"
    standing="Stability: 7 of 10. Parts of the find laid bare: 1 of 2. In your hand: the brush."
    lower_cell="Something shows through, 2 layers. Row 2 of 2, column 3 of 3"
    lower_cell_one="Something shows through, 1 layer. Row 2 of 2, column 3 of 3"
    find_bare="A magnet from the copper seam lies bare before you!"
    take_row="Lift out the find. 1 of 2"
    lifted="You lift out the find: Magnet goes into your Bag."
    dug_out="You have already lifted out the find of this site; nothing more lies buried here."
  fi

  load_fixture_save copper_mine_dig_site.yorl "$slot" "$loaded"
  press_and_take n
  expect_answer "$here" "N in the Copper Mine"
  answer_has "$rare" && fail "N in the Copper Mine names the rare one to a trainer without all eight badges: $answer"
  press_and_take Return
  press_until Down "$site" 6 "no dig site in the Copper Mine's room list"
  press_and_take Return
  expect_answer "$greeting" "Enter on the dig site"
  expect_answer "$first_cell" "Enter on the dig site"
  press_and_take Right
  press_and_take Right
  expect_answer "$far_cell" "Right twice in the dig site's grid"
  press_and_take Return
  expect_answer "$stroke_nine" "the first stroke of the brush"
  expect_answer "$far_cell_two" "the first stroke of the brush"
  press_and_take Return
  expect_answer "$stroke_eight" "the second stroke of the brush"
  expect_answer "$far_cell_one" "the second stroke of the brush"
  press_and_take Return
  expect_answer "$part_bare" "the third stroke of the brush"
  expect_answer "$part_cell" "the third stroke of the brush"
  press_and_take e
  expect_answer "$standing" "E in the dig site's grid"
  press_and_take Down
  expect_answer "$lower_cell" "Down in the dig site's grid"
  press_and_take Return
  expect_answer "$lower_cell_one" "the stroke on the second part"
  press_and_take Return
  expect_answer "$find_bare" "the stroke that lays the find bare"
  expect_answer "$take_row" "the stroke that lays the find bare"
  press_and_take Return
  expect_answer "$lifted" "Enter on lifting out the find"
  # The find is in the Bag for good: the site says so from now on.
  press_and_take Return
  press_until Down "$site" 6 "the dig site left the Copper Mine's room list"
  press_and_take Return
  expect_answer "$dug_out" "Enter on the dug-out site"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
