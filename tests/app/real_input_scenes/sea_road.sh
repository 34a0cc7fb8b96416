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

# Everything said since the line count was `before`, as one line.
sea_road_since() { tail -n +"$((before + 1))" "$spoken" | tr -s '\n ' '  '; }
sea_road_heard_since() { sea_road_since | grep -qF -- "$1"; }
# Returns once no new line has come for a moment, as `press_and_take` does after a key.
sea_road_quiet() {
  local count=-1
  while [ "$count" != "$(spoken_lines)" ]; do
    count="$(spoken_lines)"
    sleep 0.2
  done
}

scene_sea_road() {
  local slot loaded pier set_off strait open_water surfing last_path twice before
  if [ "$language" = de ]; then
    slot="Speicherplatz 1, Tangwik"
    loaded="Speicherplatz 1 geladen. Tangwik."
    pier="Anleger des Tide Express."
    set_off="aufbrechen"
    strait="Route 8: Tangstraße."
    open_water="Offenes Wasser zwischen Tangwik und Brisalia."
    surfing="Route 8: Tangstraße. Du bist mit Surfer auf dem Wasser."
    last_path="Rechts: Anleger Brisalia. An Land gehen."
    twice="Tangstraße. Tangstraße."
  else
    slot="Save slot 1, Kelpwick"
    loaded="Save slot 1 loaded. Kelpwick."
    pier="Tide Express Pier."
    set_off="Set off with"
    strait="Route 8: Kelp Strait."
    open_water="Open water between Kelpwick and Brisalia."
    surfing="Route 8: Kelp Strait. You are on the water with Surf."
    last_path="Right: Brisalia Landing. Go ashore."
    twice="Kelp Strait. Kelp Strait."
  fi

  sea_road_save
  : >"$spoken"
  start_game
  wait_until "the first words" more_lines_than 0
  # Each key waits for the words it must bring, however slowly the reader's pieces come.
  press_and_hear Return "$load_where"
  press_and_hear Return "$slot"
  press_and_hear Return "$loaded"
  press_and_hear Right "$pier"
  press_and_hear Right "$set_off"
  before="$(spoken_lines)"
  press_and_hear Return "$strait"
  wait_until "the strait's description after the arrival" sea_road_heard_since "$open_water"
  sea_road_heard_since "$twice" && fail "the arrival on the strait said its name twice: $(sea_road_since)"
  before="$(spoken_lines)"
  press_and_take n
  wait_until "the label and the surfing sentence after N" sea_road_heard_since "$surfing"
  wait_until "the last path after N" sea_road_heard_since "$last_path"
  # The text ends with its last path; a piece of blanks alone would follow it at once, as the next line of the file,
  # before the reader falls quiet.
  sea_road_quiet
  sea_road_heard_since "$twice" && fail "N on the strait said its name twice: $(sea_road_since)"
  tail -n +"$((before + 1))" "$spoken" | grep -qx '[[:space:]]*' &&
    fail "N on the strait gave the reader an empty piece: $(tail -n +"$((before + 1))" "$spoken" | cat -A)"
  logged "UNAVAILABLE" && fail "a step onto the strait answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
