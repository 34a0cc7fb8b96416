# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# (11) The Tide Express by ear, once at night and once at noon: the game reads the hour from the local clock, so each
# run sets the time zone that puts the local hour there. The save in slot 1 stands in Kelpwick's harbour street.
# Enter three times loads it from the start menu; Right reaches the pier, and Enter on the room list's first row and on
# Ferry Mate Swantje's row says the timetable at night. At noon she greets for the crossing instead; Down and Enter
# ask about the route, then Up and Enter sail across: the ferry casts off with the ship's horn from the game's sound
# output, and the arrival in Brisalia is heard with the landing's name; the next Enter is answered and does not
# repeat the arrival.

# A POSIX time zone in which the local hour is now the given one.
tide_express_zone() {
  local offset=$(($1 - 10#$(date -u +%H)))
  if [ "$offset" -ge 0 ]; then echo "SCN-$offset"; else echo "SCN+$((-offset))"; fi
}

# As load_fixture_save, with the game started in the given time zone.
tide_express_load() {
  local zone="$1" slot_row="$2" loaded="$3"
  mkdir -p "$work/data/Orvane"
  cp "$(dirname "${BASH_SOURCE[0]}")/../saves/kelpwick_tide_express.yorl" "$work/data/Orvane/save.yorl"
  : >"$spoken"
  start_game TZ="$zone"
  wait_until "the first words" more_lines_than 0
  press_and_take Return
  expect_answer "$load_where" "Enter on Load game"
  press_and_take Return
  expect_answer "$slot_row" "Enter on the device as where the game lives"
  press_and_take Return
  expect_answer "$loaded" "Enter on the slot of the Kelpwick save"
}

scene_tide_express() {
  local slot loaded pier swantje_row swantje_words blocked route_row route_info travel_row departure arrival landing
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Tangwik"
    loaded="Speicherplatz 1 geladen. Tangwik."
    pier="Anleger des Tide Express."
    swantje_row="Fährmaatin Swantje. 1 von"
    swantje_words="Fährmaatin Swantje: Alle an Bord des Tide Express nach Brisalia!"
    blocked="Der Tide Express fährt stündlich von sechs Uhr morgens bis zehn Uhr abends."
    route_row="Nach der Strecke fragen. 2 von 2"
    route_info="Die Fähre reitet die Dünung ostwärts über das offene Meer."
    travel_row="Fahrt zum Anleger Brisalia. 1 von 2"
    departure="Der Tide Express legt in Tangwik ab."
    arrival="Der Tide Express legt in Brisalia an."
    landing="Anleger Brisalia."
  else
    slot="Save slot 1, Kelpwick"
    loaded="Save slot 1 loaded. Kelpwick."
    pier="Tide Express Pier."
    swantje_row="Ferry Mate Swantje. 1 of"
    swantje_words="Ferry Mate Swantje: All aboard the Tide Express to Brisalia!"
    blocked="The Tide Express sails every hour from six in the morning until ten at night."
    route_row="Ask about the route. 2 of 2"
    route_info="The ferry rides the swell east across the open sea."
    travel_row="Travel to Brisalia Landing. 1 of 2"
    departure="The Tide Express casts off from Kelpwick."
    arrival="The Tide Express docks at Brisalia."
    landing="Brisalia Landing."
  fi

  # At eleven at night the ferry mate says the timetable and nothing sails.
  tide_express_load "$(tide_express_zone 23)" "$slot" "$loaded"
  press_and_take Right
  expect_answer "$pier" "Right from Kelpwick"
  press_and_take Return
  expect_answer "$swantje_row" "Enter on the pier"
  press_and_take Return
  expect_answer "$blocked" "Enter on Swantje at night"
  answer_has "$arrival" && fail "the Tide Express sailed at night: $answer"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))

  # At noon she greets for the crossing; the route is explained and the ferry sails to Brisalia.
  record_game_sound
  tide_express_load "$(tide_express_zone 12)" "$slot" "$loaded"
  press_and_take Right
  expect_answer "$pier" "Right from Kelpwick"
  press_and_take Return
  expect_answer "$swantje_row" "Enter on the pier"
  press_and_take Return
  expect_answer "$swantje_words" "Enter on Swantje at noon"
  answer_has "$travel_row" || press_and_take Return
  expect_answer "$travel_row" "Swantje's words"
  press_and_take Down
  expect_answer "$route_row" "Down in the ferry menu"
  press_and_take Return
  expect_answer "$route_info" "Enter on the route row"
  press_and_take Up
  expect_answer "$travel_row" "Up in the ferry menu"
  mark_sound
  press_and_take Return
  expect_answer "$departure" "Enter on the travel row"
  expect_sound ship.depart 1 "the Tide Express casting off"
  press_until Return "$arrival" 5 "no arrival in Brisalia"
  # The arrival names the landing, and the next Return is answered without the arrival said again.
  expect_answer "$landing" "the arrival in Brisalia"
  press_and_take Return 10
  [ -n "$answer" ] || fail "Return after the arrival in Brisalia was not answered"
  answer_has "$arrival" && fail "Return after the arrival said it again: $answer"
  logged "UNAVAILABLE" && fail "a step on the Tide Express pier answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
