# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# The Day Care's collect rows by ear when both Dizirud there are of one species. The save in slot 1 stands in the
# Echoford Day Care with a female and a male Sproutback left there. Enter three times loads it; Enter opens the room
# list and Down reaches the keeper, whose Enter greets and opens the Day Care's menu; Down twice reaches the first
# collect row and once more the second, each saying which of the two it collects.

scene_daycare_two_alike() {
  local slot loaded keeper deposit female male
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Pension Klangfurt"
    loaded="Speicherplatz 1 geladen. Pension Klangfurt."
    keeper="Pensionswirtin Frieda"
    deposit="Ein Dizirud in der Pension abgeben. 1 von 4"
    female="Knospenrück (weiblich) abholen, 100 Riredorided. 3 von 4"
    male="Knospenrück (männlich) abholen, 100 Riredorided. 4 von 4"
  else
    slot="Save slot 1, Echoford Day Care"
    loaded="Save slot 1 loaded. Echoford Day Care."
    keeper="Day-Care Keeper Frieda"
    deposit="Leave a Dizirud at the Day Care. 1 of 4"
    female="Collect Sproutback, female, 100 Riredorided. 3 of 4"
    male="Collect Sproutback, male, 100 Riredorided. 4 of 4"
  fi

  load_fixture_save echoford_daycare_two_alike.yorl "$slot" "$loaded"
  press_and_take Return
  press_until Down "$keeper" 6 "no keeper in the Day Care's room list"
  press_and_take Return
  press_until Return "$deposit" 3 "the keeper opened no Day Care menu"
  press_and_take Down
  press_and_take Down
  expect_answer "$female" "Down twice in the Day Care's menu"
  press_and_take Down
  expect_answer "$male" "Down on the second collect row"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
