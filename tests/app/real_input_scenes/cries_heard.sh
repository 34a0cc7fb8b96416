# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# The game's sounds by ear, heard in what the game plays (SDL's disk audio driver writes the output to a file), not in
# its speech. The save in slot 1 stands in Dawnvale with Seedlet and Emberkit, a Master Ball, music and ambience off.
# Enter three times loads it; T opens the party on Seedlet's row and Right on it plays Seedlet's cry. Escape, Left into
# Benedikt's workshop, O and his row open his quiz; Enter starts it, Enter on "Repeat cry" plays the cry again, and
# "Read the answer" names whose cry it was: the cry heard after Repeat is that one's. Escape leaves the quiz; Down
# onto the Dawn Path and Up back walk until a wild Dizirud appears (at most 200 steps into its grass), the Master Ball from the Bag catches it, and its
# three shakes are heard one by one. Each sound is looked for in the output after the key that asked for it.
scene_cries_heard() {
  local slot loaded seedlet workshop benedikt_row benedikt_words start_row prompt replay_row answer_row wild item_row
  local ball_row shakes species
  if [ "$language" = de ]; then
    slot="Speicherplatz 1 „Yorl“, Morgenau – 0 Orden"
    loaded="Speicherplatz 1 „Yorl“ geladen. Morgenau."
    seedlet="Keimling"
    workshop="Hörwerkstatt."
    benedikt_row="Akustiker Benedikt."
    benedikt_words="Jedes Dizirud hat eine eigene Stimme."
    start_row="Drei Rufe zuordnen. 1 von 3"
    prompt="Welches Dizirud in deinem Team ruft so?"
    replay_row="Ruf wiederholen. 1 von"
    answer_row="Textliche Zuordnung lesen. 2 von"
    wild="erscheint, Level"
    item_row="Item. 3 von 4"
    ball_row="Meisterzireball"
    shakes="Der Ball wackelt."
  else
    slot="Save slot 1: Yorl, Dawnvale, 0 Badges"
    loaded="Save slot 1: Yorl loaded. Dawnvale."
    seedlet="Seedlet"
    workshop="Listening Workshop."
    benedikt_row="Acoustician Benedikt."
    benedikt_words="Every Dizirud has a voice of its own."
    start_row="Identify three cries. 1 of 3"
    prompt="Which Dizirud in your party makes this cry?"
    replay_row="Repeat cry. 1 of"
    answer_row="Read the answer. 2 of"
    wild="A wild"
    item_row="Item. 3 of 4"
    ball_row="Master Ball"
    shakes="The Ball shakes."
  fi
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/played.raw"
  pack="$(dirname "$game")/data/audio"
  [ -f "$pack/pack.txt" ] || fail "no sound pack beside the game at $pack"

  load_fixture_save dawnvale_two_partners_master_ball.yorl "$slot" "$loaded"
  press_and_take t
  expect_answer "$seedlet" "T in the village"
  mark_sound
  press_and_take Right 3
  expect_sound cry.1 1 "Right on Seedlet's row"

  press_and_take Escape
  press_and_take Left
  expect_answer "$workshop" "Left from the village square"
  press_and_take o
  press_until Down "$benedikt_row" 6 "no Benedikt in the workshop's room list"
  press_and_take Return
  expect_answer "$benedikt_words" "Enter on Benedikt"
  press_until Return "$start_row" 2 "no quiz after Benedikt's words"
  press_and_take Return
  expect_answer "$prompt" "Enter on the quiz"
  press_until Return "$replay_row" 2 "no question menu after the quiz's first cry"
  mark_sound
  press_and_take Return
  expect_answer "$prompt" "Enter on Repeat cry"
  local heard_from="$sound_mark"
  press_and_take Down
  expect_answer "$answer_row" "Down on Repeat cry"
  press_and_take Return
  if answer_has "$seedlet"; then species=1; else species=4; fi
  sound_mark="$heard_from"
  expect_sound "cry.$species" 1 "Enter on Repeat cry"


  press_until Escape "$workshop" 4 "no way back to the workshop from the quiz"
  press_and_take Right
  expect_answer "$village" "Right from the workshop"
  # A step into the gate's grass meets a wild Dizirud by the game's chance of one in ten: forty steps missed it about
  # once in seventy runs, two hundred about once in a billion.
  for _ in $(seq 1 200); do
    press_and_take Down
    answer_has "$wild" && break
    press_and_take Up
    answer_has "$wild" && break
  done
  answer_has "$wild" || fail "no wild Dizirud in 200 steps through the grass"
  press_until Return "$fight_row" 8 "no battle menu after the wild Dizirud appeared"
  press_until Down "$item_row" 3 "no Item row in the battle menu"
  press_and_take Return
  press_until Down "$ball_row" 4 "no Master Ball in the Bag"
  mark_sound
  press_and_take Return
  press_until Return "$shakes" 4 "the ball did not shake"
  expect_sound ball.shake 3 "the Master Ball's catch"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}

# Where the game's sound output stands now: the sounds of the next key are looked for from here on.
sound_mark=0
mark_sound() { sound_mark="$(stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0)"; }
# Looks for the pack's sound of the key in the output from the mark on, again each time another half second has been
# played, until it is heard the wanted number of times. The sounds of a key may queue behind earlier ones and a loaded
# machine plays late, so the search ends only when twelve seconds past the mark and eight past now were played.
expect_sound() {
  local key="$1" times="$2" what="$3" limit now size next found
  now="$(stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0)"
  limit=$((sound_mark + 12 * 88200))
  [ "$limit" -ge $((now + 8 * 88200)) ] || limit=$((now + 8 * 88200))
  next=$((now + 44100))
  played_to() { [ "$(stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0)" -ge "$1" ]; }
  while :; do
    size="$(stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0)"
    if found="$(python3 "$(dirname "${BASH_SOURCE[0]}")/../heard_sound.py" "$SDL_DISKAUDIOFILE" "$sound_mark" "$pack" \
      "$key" "$times")"; then
      echo "$found"
      return 0
    fi
    [ "$size" -lt "$limit" ] || { echo "$found"; fail "$key was not heard $times time(s) after $what"; }
    [ "$next" -gt "$size" ] || next=$((size + 44100))
    [ "$next" -le "$limit" ] || next="$limit"
    wait_until "more sound after $what" played_to "$next"
    next=$((next + 44100))
  done
}
