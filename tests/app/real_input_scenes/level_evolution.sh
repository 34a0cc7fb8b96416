# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# A level evolution stopped by ear. The save in slot 1 stands in Dawnvale's village square with Seedlet one level short
# of its evolution and a Rare Candy in the Bag. Enter three times loads it; I opens the Bag, Down reaches the Rare
# Candy and Enter on it and on Seedlet's row gives the level. The Enters through the level's words lead to the
# evolution, whose question says which key lets it happen and which stops it; Escape stops it.

scene_level_evolution() {
  local candy_row grew question stopped
  if [ "$language" = de ]; then
    candy_row="Seltenbonbon: 1 Stück."
    grew="Keimling erreicht Level 16."
    question="Nanu? Keimling entwickelt sich! Mit Eingabe lässt du die Entwicklung zu, mit Escape brichst du sie ab."
    stopped="Hm? Keimling hat die Entwicklung abgebrochen!"
  else
    candy_row="Rare Candy: 1."
    grew="Seedlet grew to level 16."
    question="What? Seedlet is evolving! Press Enter to let it evolve or Escape to stop it."
    stopped="Huh? Seedlet stopped evolving!"
  fi

  load_fixture_save dawnvale_seedlet_rare_candy.yorl "$dawnvale_slot" "$dawnvale_loaded"
  press_and_take i
  press_until Down "$candy_row" 6 "no Rare Candy in the Bag"
  # Enter on the candy lists the party (after its actions, when it offers more than one); Enter on Seedlet uses it.
  press_until Return "$grew" 4 "the Rare Candy gave Seedlet no level"
  press_until Return "$question" 6 "the evolution did not ask its question"
  press_and_take Escape
  expect_answer "$stopped" "Escape on the evolution's question"
  logged "UNAVAILABLE" && fail "a step of the level evolution answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
