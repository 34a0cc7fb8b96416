# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# A party member's nature and origin by ear, every part of it a sentence and the date met as a player says it. The
# save in slot 1 stands in Kelpwick with Sproutback in the party, met on 13 May 2024. Enter three times loads it; T
# opens the party on Sproutback, Enter opens its menu on the summary and Enter its profile; Down reaches the nature
# and origin, and E reads them out.

scene_summary_words() {
  local slot loaded member summary nature origin met
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Tangwik"
    loaded="Speicherplatz 1 geladen."
    member="Knospenrück, Level 18"
    summary="Übersicht. 1 von 6"
    nature="Wesen und Herkunft. 2 von 9"
    origin="Ball: Zireball. Getroffen am: 13. Mai 2024."
    met="Getroffen am"
  else
    slot="Save slot 1, Kelpwick"
    loaded="Save slot 1 loaded."
    member="Sproutback, level 18"
    summary="Summary. 1 of 6"
    nature="Nature and origin. 2 of 9"
    origin="Ball: Zire Ball. Date met: 13 May 2024."
    met="Date met"
  fi

  load_fixture_save kelpwick_tide_express.yorl "$slot" "$loaded"
  press_and_take t
  expect_answer "$member" "T after loading"
  press_and_take Return
  expect_answer "$summary" "Enter on Sproutback"
  press_and_take Return
  press_and_take Down
  expect_answer "$nature" "Down in the profile"
  press_and_take e
  expect_answer "$origin" "E on the nature and origin"
  # The date is said in words, never in digits.
  answer_has "$met: 2024" && fail "the date met is said in digits: $answer"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
