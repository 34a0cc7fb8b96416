# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# The sea road by ear. The save is the Kelpwick one with its partner able to surf the open sea: Surf in place of
# its last move, the machine earned, Zezu beaten, and a level above every wild one of the strait, so that the Repel
# keeps them away. Enter three times loads it; Right reaches the pier and Right again asks to set off, Enter sets off
# and the arrival names the strait once. N there says the route's label once, then the surfing sentence, the
# description and the paths; the reader's pieces of that text hold none of blanks alone.

# The Kelpwick save with the partner's Surf, written as slot 1 of the work folder.
sea_road_save() {
  mkdir -p "$work/data/Orvane"
  sed -e 's/{"id":"take_down","pp":20,"ppUps":0}/{"id":"surf","pp":15,"ppUps":0}/' \
    -e 's/"level":18/"level":45/' \
    -e 's/"flags":\["badge_echo",/"flags":["badge_echo","fieldtool:earned:surf",/' \
    -e 's/"leader_zaza",/"leader_brisalia","leader_zaza",/' \
    "$(dirname "${BASH_SOURCE[0]}")/../saves/kelpwick_tide_express.yorl" >"$work/data/Orvane/save.yorl"
  grep -qF '"fieldtool:earned:surf"' "$work/data/Orvane/save.yorl" || fail "the sea road save was not written"
}

scene_sea_road() {
  local slot loaded pier set_off strait surfing twice before presses
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Tangwik"
    loaded="Speicherplatz 1 geladen. Tangwik."
    pier="Anleger des Tide Express."
    set_off="aufbrechen"
    strait="Route 8: Tangstraße."
    surfing="Route 8: Tangstraße. Du bist mit Surfer auf dem Wasser."
    twice="Tangstraße. Tangstraße."
  else
    slot="Save slot 1, Kelpwick"
    loaded="Save slot 1 loaded. Kelpwick."
    pier="Tide Express Pier."
    set_off="Set off with"
    strait="Route 8: Kelp Strait."
    surfing="Route 8: Kelp Strait. You are on the water with Surf."
    twice="Kelp Strait. Kelp Strait."
  fi

  sea_road_save
  : >"$spoken"
  start_game
  wait_until "the first words" more_lines_than 0
  press_and_take Return
  expect_answer "$load_where" "Enter on Load game"
  press_and_take Return
  expect_answer "$slot" "Enter on the device as where the game lives"
  press_and_take Return
  expect_answer "$loaded" "Enter on the slot of the sea road save"
  press_and_take Right
  expect_answer "$pier" "Right from Kelpwick"
  press_and_take Right
  expect_answer "$set_off" "Right on the pier"
  # The crossing's words may wait for Enter before the arrival.
  presses=0
  until answer_has "$strait"; do
    [ "$presses" -lt 4 ] || fail "no arrival on the strait, last heard: $answer"
    presses=$((presses + 1))
    press_and_take Return
  done
  answer_has "$twice" && fail "the arrival on the strait said its name twice: $answer"
  before="$(spoken_lines)"
  press_and_take n
  expect_answer "$surfing" "N on the strait"
  answer_has "$twice" && fail "N on the strait said its name twice: $answer"
  # Every piece the reader got for N is a line of the file; one of blanks alone would be an empty utterance.
  tail -n +"$((before + 1))" "$spoken" | grep -qx '[[:space:]]*' &&
    fail "N on the strait gave the reader an empty piece: $(tail -n +"$((before + 1))" "$spoken" | cat -A)"
  logged "UNAVAILABLE" && fail "a step onto the strait answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
