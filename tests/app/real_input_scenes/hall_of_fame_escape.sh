# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# Escape in the Hall of Fame by ear. The save in slot 1 stands in the Hall of Fame after a League victory, with
# one winning team on record. Enter three times loads it; Enter opens the room list on Historian Alma, and Enter on
# her says her words, where Escape returns to her row. Enter twice more reaches her records, where Escape returns to
# her row again. Down reaches a visiting professor, Enter says the first words and Enter the last, where Escape returns
# to the professor's row; a second Escape leaves the list.

scene_hall_of_fame_escape() {
  local slot loaded alma_row alma_words record_row professor_row professor_words professor_last back
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Ruhmeshalle"
    loaded="Speicherplatz 1 geladen. Ruhmeshalle."
    alma_row="Chronistin Alma. 1 von 11"
    alma_words="Chronistin Alma:"
    record_row="Siegerteam 1, 13. Mai 2024. 1 von 1"
    professor_row="Gastprofessorin Jorunn. 2 von 11"
    professor_words="Gastprofessorin Jorunn:"
    professor_last="Sternenliga"
    back="Zurück."
  else
    slot="Save slot 1, Hall of Fame"
    loaded="Save slot 1 loaded. Hall of Fame."
    alma_row="Historian Alma. 1 of 11"
    alma_words="Historian Alma:"
    record_row="Winning team 1, 13 May 2024. 1 of 1"
    professor_row="Visiting Professor Jorunn. 2 of 11"
    professor_words="Visiting Professor Jorunn:"
    professor_last="Star League"
    back="Back."
  fi

  load_fixture_save hall_of_fame_champion.yorl "$slot" "$loaded"
  press_and_take Return
  expect_answer "$alma_row" "Enter in the Hall of Fame"
  press_and_take Return
  expect_answer "$alma_words" "Enter on Alma"
  press_and_take Escape
  expect_answer "$alma_row" "Escape on Alma's words"
  answer_has "$back" && fail "Escape on Alma's words left the room list: $answer"
  press_and_take Return
  expect_answer "$alma_words" "Enter on Alma again"
  press_and_take Return
  expect_answer "$record_row" "Enter on Alma's words"
  press_and_take Escape
  expect_answer "$alma_row" "Escape in Alma's records"
  answer_has "$back" && fail "Escape in Alma's records left the room list: $answer"
  press_and_take Down
  expect_answer "$professor_row" "Down from Alma"
  press_and_take Return
  expect_answer "$professor_words" "Enter on the professor"
  press_and_take Return
  expect_answer "$professor_last" "Enter on the professor's first words"
  press_and_take Escape
  expect_answer "$professor_row" "Escape on the professor's words"
  answer_has "$back" && fail "Escape on the professor's words left the room list: $answer"
  press_and_take Escape
  expect_answer "$back" "Escape in the room list"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
