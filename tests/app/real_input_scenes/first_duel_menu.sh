# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# The first duel's menu, then the partner contest's practice at Dawnvale Halt with Enter alone.
# Whether the duel is won is up to the game's random source, so the duel itself is not played here: its checks
# need only the first battle menu, and the practice begins from a save made right after a won duel.
scene_first_duel_menu() {
  : >"$spoken"
  begin_new_journey
  press_and_hear Down "$village"
  press_and_hear Right "$lab"
  press_and_hear o "$ziva_row"
  press_and_hear Return "$ziva_intro"
  press_and_take space
  # C on a partner row plays its cry (a sound, no words) instead of searching the rows.
  press_and_take c 2
  answer_has "No entry" || answer_has "Kein Eintrag" && fail "C on a partner row searched the rows: $answer"
  answer="$partner_row"
  # Enter chooses the partner and leads through Ziva's and Voduz's words into the duel's first battle menu.
  press_until Return "$fight_row" 20 "no battle menu after choosing the partner"
  # In the first battle menu G and O read the opponent's status, as the controls card says, instead of searching
  # the menu's rows.
  for letter in g o; do
    press_and_take "$letter"
    answer_has "No entry" || answer_has "Kein Eintrag" && fail "$letter in the battle menu searched the rows"
    expect_answer "$foe_name" "$letter in the battle menu"
  done
  logged "UNAVAILABLE" && fail "a step into the first duel answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
