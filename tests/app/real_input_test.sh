#!/usr/bin/env bash
# Plays the first minute as a player meets it: the built game under the X server, real key events through
# XTest, and speech heard through a speech-dispatcher of the test's own whose output module writes each text
# to a file.
#
# Usage: real_input_test.sh <game executable> <en|de>
# Scenes: (1) Down and Enter on the start menu start a new game, Escape and a letter are answered, and
# SIGTERM (en) or SIGINT (de) closes the game through its close path within a second; in the new game Escape in
# the world and a letter no row begins with are answered, F9 opens Load, and Escape from the lab's food bowls after
# Describe leads back to the room list, whose arrows move again, and Ziva's introduction leads to the first partner
# row; (2) the letter Q and Enter quit from the start menu
# with a goodbye; (2b) with the OneDrive entry shown, O and Enter open the OneDrive menu, whose one row without an app
# registration explains why saves stay local; (3) a file in the way of the user folder stops the start with its error box, spoken, and the text
# on standard error; (4) without speech-dispatcher the eSpeak NG voice stands in and the log says so; (5) a
# program without its data folder shows the error, logs it, writes it to standard error and exits non-zero; (6) in a
# new game I opens the Bag, E explains its first row and its machine row answers, Mama in the kitchen offers her
# pastimes and the first one answers, then M opens the main menu, the
# arrows reach Settings and Enter opens them, the sound settings speak their current values, and a switch is
# confirmed in one sentence; (7) the name entry's letters say their case and a letter key picks its letter in the case
# typed, a wall bump, the trainer card (whose cells say themselves again on Enter), the game switches, the rename
# dialog and a confirmation all answer in words; (7b) Join multiplayer while signed out says why the account screen
# comes, the sign-in dialog says its title and field as it opens and, after a failed sign-in, why; the placeholder
# service address is never said;
# (8) C on a first partner's row is no search, G and O in the first duel's battle menu read the opponent, and from a
# save right after the won duel the partner contest's practice at Dawnvale Halt is played with Enter alone:
# each press says the result, the next task's scene and the row the next press chooses, and the end says the score;
# R and N in the contest's menu repeat and describe; (9) from a save in Echoford after Zaza's badge, the arrows walk
# through the willow gate along the Lakeshore Way to Willowgrove's market, where Enter on Arnulf says his words and
# his noughts-and-crosses board is played by arrows and Enter, each square heard;
# (10) from a save on the Star League's forecourt, the step west into the first hall speaks the briefing, Down and
# Enter begin the challenge, and Enter leads through Ilsabe's words into the first hall's battle menu.
# (11) from a save in Kelpwick the pier's ferry mate says the Tide Express timetable at night, and at noon the route
# and the crossing to Brisalia are heard (real_input_scenes/tide_express.sh); (12) from a save at the Forest Shrine
# after the League, the Relic Ball held up calls the Timesprite, the Enter after the answer lists it in the room,
# and from a save after the call a Master Ball catches it, after which the shrine no longer names it
# (real_input_scenes/forest_shrine.sh); (13) from the Dawnvale save the sign-in dialog speaks each typed letter, a
# star for each password character, every Tab's field, and the reason of each failed try once
# (real_input_scenes/sign_in_dialog.sh); (14) signed out, F8's chat window says each Tab stop, the channel choice
# too, and each Enter in the message field says why nothing can be written (real_input_scenes/chat_window_signed_out.sh).
# Needs a display (DISPLAY set), xdotool and speech-dispatcher; exits 77 (skipped) without them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/file_speech_service.sh"

game="$(realpath "$1")"
language="${2:-en}"
# Every wait is a bounded poll; sanitizer builds are slower, so the bound is generous.
wait_limit="${ORVANE_REAL_INPUT_WAIT:-120}"

for tool in xdotool speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "SKIP: no display"; exit 77; }
[ -x "$game" ] || { echo "FAIL: no game at $game"; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/orvane-input-XXXXXX")"
socket="$work/speechd.sock"
spoken="$work/spoken.txt"
speechd_pid=""
game_pid=""
focus_pid=""

cleanup() {
  if [ -n "$focus_pid" ]; then kill -TERM "$focus_pid" 2>/dev/null || true; fi
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid" 2>/dev/null || true; fi
  if [ -n "$speechd_pid" ] && kill -0 "$speechd_pid" 2>/dev/null; then
    kill -TERM "$speechd_pid" 2>/dev/null || true
    wait "$speechd_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- spoken ---"; cat "$spoken" 2>/dev/null || true
  echo "--- game output ---"; cat "$work/game.out" 2>/dev/null || true
  echo "--- session log ---"; cat "$work"/data/Orvane/diagnostics/session-*.log 2>/dev/null || true
  exit 1
}

# Polls the command every 50 ms until it succeeds or the limit passes.
wait_until() {
  local what="$1" deadline=$((SECONDS + wait_limit))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "waited ${wait_limit}s for $what"
    sleep 0.05
  done
}

# Everything spoken so far as one line: the output module may cut a text into sentences.
heard() { cat "$spoken" 2>/dev/null | tr -s '\n ' '  ' || true; }
heard_text() { heard | grep -qF -- "$1"; }
spoken_lines() { if [ -f "$spoken" ]; then wc -l <"$spoken"; else echo 0; fi; }
more_lines_than() { [ "$(spoken_lines)" -gt "$1" ]; }
session_log() { cat "$work"/data/Orvane/diagnostics/session-"$game_pid".log 2>/dev/null || true; }
logged() { session_log | grep -qF -- "$1"; }

start_speech_dispatcher() {
  start_file_speech_dispatcher "$work" "$socket" "printf '%s\\\\n' \\'\$DATA\\' >> $spoken"
  wait_until "the speech-dispatcher socket" test -S "$socket"
}

# Starts the game with the player's folders inside the work folder; NAME=value arguments override.
# In a sanitizer build the leak check stays off for the whole program: the toolkit keeps allocations
# for the life of the process on purpose; the unit tests check our own code for leaks.
launch_game() {
  : >"$work/game.out"
  env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    SPEECHD_ADDRESS="unix_socket:$socket" LANGUAGE="$language" LANG=C.UTF-8 LC_ALL= "$@" \
    "$game" --no-start-metrics >>"$work/game.out" 2>&1 &
  game_pid=$!
}

start_game() {
  local window="" attempt
  window_found() { window="$(xdotool search --onlyvisible --pid "$game_pid" --name 'Brindlewake' 2>/dev/null | head -n1)"; [ -n "$window" ]; }
  # A game that could not reach the X server ends at once; that is the test machine, not the game, so it
  # starts again a few times before the test gives up.
  window_or_no_display() {
    window_found && return 0
    game_ended && grep -qF "Unable to initialize GTK" "$work/game.out"
  }
  for attempt in 1 2 3 4; do
    launch_game "$@"
    wait_until "the game window" window_or_no_display
    [ -n "$window" ] && break
    [ "$attempt" -lt 4 ] || fail "the game could not open the display"
    sleep 0.5
  done
  # No window manager runs: give the window the keyboard focus directly.
  has_focus() { xdotool windowfocus "$window" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
  wait_until "the keyboard focus" has_focus
}

# Presses a key (an X key name) and waits for the text, or for any new line when the text is empty.
press_and_hear() {
  local key="$1" text="$2" before
  before="$(spoken_lines)"
  xdotool key --clearmodifiers "$key"
  if [ -n "$text" ]; then
    wait_until "\"$text\" after $key" heard_text "$text"
  else
    wait_until "an answer to $key" more_lines_than "$before"
  fi
}

game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# Waits for the game to end; its exit code goes to `game_status`.
wait_for_exit() {
  local limit_ms="$1" waited=0
  while ! game_ended; do
    [ "$waited" -lt "$limit_ms" ] || fail "the game did not end within ${limit_ms} ms"
    sleep 0.05
    waited=$((waited + 50))
  done
  game_status=0
  wait "$game_pid" || game_status=$?
}

if [ "$language" = de ]; then
  new_game_row="Neues Spiel. 2 von 11"
  new_game_slot="Neues Spiel. Speicherplatz 1"
  new_game_where="Neues Spiel: Speicherort wählen. Lokal auf diesem Gerät. 1 von 2"
  load_where="Spiel laden: Speicherort wählen. Lokal auf diesem Gerät. 1 von 2"
  journey_row="Reise beginnen als Yorl."
  home="Sonnenlicht fällt durch ein rundes Fenster"
  quit_letter=b
  quit_row="Beenden. 11 von 11"
  nothing_to_close="Hier gibt es nichts zu schließen."
  no_entry="Kein Eintrag beginnt mit Z."
  load_title="Laden"
  village="Morgenau."
  lab="Zivas Labor."
  bowls_row="Futterschalen. 4 von 4"
  describe_row="Beschreiben. 1 von 1"
  bowls_text="Drei kleine Futterschalen"
  ziva_row="Professorin Ziva. 1 von 4"
  ziva_intro="Professorin Ziva: Willkommen in meinem Labor"
  partner_row="Keimling, Pflanze und Gift."
  goodbye="Auf Wiedersehen."
  start_error="Startfehler"
  onedrive_row="OneDrive-Spielstände. 8 von 12"
  cloud_unconfigured="Verbindung noch nicht eingerichtet. 1 von 1"
  cloud_explanation="OneDrive ist in dieser Version des Spiels nicht verfügbar. Deine Spielstände bleiben auf diesem Gerät."
  multiplayer_row="Mehrspieler. 3 von 11"
  join_row="Mehrspielermodus beitreten. 1 von 2"
  sign_in_first="Um dem Mehrspielermodus beizutreten, melde dich zuerst bei deinem Online-Konto an."
  sign_in_row="Anmelden. 1 von 4"
  sign_in_dialog="Anmelden. Benutzername: Leeres Textfeld. Tab wechselt zwischen den Feldern"
  sign_in_failed="Anmelden. Der Online-Dienst ist in dieser Version nicht verfügbar. Benutzername: Textfeld: Rowan."
  website_row="Konto auf der Website verwalten. 4 von 4"
  not_available="Der Online-Dienst ist in dieser Version nicht verfügbar."
  main_first_row="Zariviv. 1 von"
  more_row="Weitere Funktionen."
  settings_row="Einstellungen."
  settings_first_row="Spieler und Spielverhalten. 1 von 6"
  sound_row="Klang und Musik. 2 von 6"
  volume_row="Lautstärke des Spiels. Aktuell: 80 Prozent. 1 von 10"
  music_row="Musik umschalten. Aktuell: an. 2 von 10"
  music_off="Musik aus."
  bag_row="Trank: 3 Stück. 1 von 4"
  bag_help="Trank. Stellt 20 KP eines Dizirud wieder her."
  machines_row="TMs und VMs für ein Dizirud. 4 von 4"
  no_machine_partner="Du hast noch kein Dizirud, für das du Maschinen auswählen kannst."
  mama_row="Mama Irmgard. 1 von"
  mama_words="Mama Irmgard. Da bist du ja!"
  pastime_row="Über Dizirud sprechen. 1 von 2"
  pastime_text="Mama hört mit leuchtenden Augen zu."
  add_row="Zeichen hinzufügen."
  upper_a="A. Großbuchstabe. 1 von 72"
  upper_b="B. Großbuchstabe. 2 von 72"
  lower_i="i. Kleinbuchstabe. 35 von 72"
  renamed_journey="Reise beginnen als YorlB."
  wall_north="Wand. Kein Weg nach Norden."
  wall_west="Wand. Kein Weg nach Westen."
  card_row="YorlB. 7 von"
  card_cell="Zeile 2 von"
  rename_row="Spielername ändern: YorlB. 1 von"
  remember_on="Letzte Attacke merken: an."
  shift_on="Menü-Kurzbefehle mit Umschalt: an."
  rename_dialog="Dein Name. Dein neuer Name (1 bis 24 Zeichen): Textfeld: YorlB."
  rename_cancelled="Umbenennen abgebrochen."
  more_first_row="Laden. 1 von"
  quit_question="Das Spiel beenden? Abbrechen. 1 von 2"
  fight_row="Attacke. 1 von 4"
  foe_name="Glutechse"
  dawnvale_slot="Speicherplatz 1 „Yorl“, Morgenau – 0 Orden"
  dawnvale_loaded="Speicherplatz 1 „Yorl“ geladen. Morgenau."
  halt="Haltestelle Morgenau."
  judge_row="Partnerrichterin Mila."
  judge_words="Willkommen zum Partnerwettbewerb!"
  practice_row="Üben ohne Teilnahme. 2 von 4"
  partner_pick="Keimling. 1 von 1"
  practice_start="Übungsrunde."
  task_scene=("Aufgabe 1 von 3." "Aufgabe 2 von 3." "Aufgabe 3 von 3.")
  task_points="Die Jury vergibt"
  move_row="Tackle. 1 von 3"
  practice_done="Übung beendet:"
  echoford_slot="Speicherplatz 1, Pflegegarten – 1 Orden"
  echoford_loaded="Speicherplatz 1 geladen. Pflegegarten."
  lakeshore_rooms=("Weidentor am Seeufer." "Seeufer-Schilf." "Weidenbogen." "Weidenhain.")
  market="Weidenhainer Markt."
  arnulf_row="Markthändler Arnulf. 1 von"
  league_slot="Speicherplatz 1, Vorplatz der Sternenliga – 8 Orden"
  league_loaded="Speicherplatz 1 geladen. Vorplatz der Sternenliga."
  league_briefing="Eine Liga-Herausforderung besteht aus fünf Kämpfen."
  league_begin="Die Liga-Herausforderung beginnen. 2 von 2"
  ilsabe_words="Ich bin Ilsabe von den Top Vier."
  arnulf_words="Drei in einer Reihe gewinnt! Das Spielfeld steht auf meinem Fass."
  board_row="Drei gewinnt spielen. 1 von 2"
  board_cells=("leer. Zeile 1 von 3, Spalte 1 von 3" "leer. Zeile 1 von 3, Spalte 2 von 3"
    "Kreuz. Zeile 1 von 3, Spalte 2 von 3" "Kreis. Zeile 2 von 3, Spalte 2 von 3")
  board_turn="Du setzt ein Kreuz in Reihe 1, Spalte 2. Arnulf setzt einen Kreis in Reihe 2, Spalte 2."
  signal=INT
else
  new_game_row="New game. 2 of 11"
  new_game_slot="New game. Save slot 1"
  new_game_where="New game: choose save location. Local on this device. 1 of 2"
  load_where="Load game: choose save location. Local on this device. 1 of 2"
  journey_row="Begin journey as Yorl."
  home="Sunlight falls through a round window"
  quit_letter=q
  quit_row="Quit. 11 of 11"
  nothing_to_close="Nothing to close."
  no_entry="No entry starts with Z."
  load_title="Load"
  village="Dawnvale."
  lab="Ziva’s Laboratory."
  bowls_row="Food bowls. 4 of 4"
  describe_row="Describe. 1 of 1"
  bowls_text="Three little food bowls"
  ziva_row="Professor Ziva. 1 of 4"
  ziva_intro="Professor Ziva: Welcome to my laboratory"
  partner_row="Seedlet, Grass and Poison."
  goodbye="Goodbye."
  start_error="Startup error"
  onedrive_row="OneDrive saves. 8 of 12"
  cloud_unconfigured="Connection not configured yet. 1 of 1"
  cloud_explanation="OneDrive is not available in this version of the game. Your saves stay on this device."
  multiplayer_row="Multiplayer. 3 of 11"
  join_row="Join multiplayer. 1 of 2"
  sign_in_first="To join multiplayer, sign in to your online account first."
  sign_in_row="Sign in. 1 of 4"
  sign_in_dialog="Sign in. Username: Empty text field. Tab moves between the fields"
  sign_in_failed="Sign in. The online service is not available in this version. Username: Text field: Rowan."
  website_row="Manage account on the website. 4 of 4"
  not_available="The online service is not available in this version."
  main_first_row="Zariviv. 1 of"
  more_row="More options."
  settings_row="Settings."
  settings_first_row="Player and gameplay. 1 of 6"
  sound_row="Sound and music. 2 of 6"
  volume_row="Game audio volume. Current: 80 percent. 1 of 10"
  music_row="Toggle music. Current: on. 2 of 10"
  music_off="Music off."
  bag_row="Potion: 3. 1 of 4"
  bag_help="Potion. Restores 20 HP of one Dizirud."
  machines_row="TMs and HMs for a Dizirud. 4 of 4"
  no_machine_partner="You do not have a Dizirud to choose machines for yet."
  mama_row="Mama Irmgard. 1 of"
  mama_words="Mama Irmgard. There you are!"
  pastime_row="Talk about Dizirud. 1 of 2"
  pastime_text="Mama listens with shining eyes."
  add_row="Add a character."
  upper_a="A. Upper case. 1 of 72"
  upper_b="B. Upper case. 2 of 72"
  lower_i="i. Lower case. 35 of 72"
  renamed_journey="Begin journey as YorlB."
  wall_north="Wall. No way north."
  wall_west="Wall. No way west."
  card_row="YorlB. 7 of"
  card_cell="Row 2 of"
  rename_row="Change player name: YorlB. 1 of"
  remember_on="Remember the last move: on."
  shift_on="Menu shortcuts with Shift: on."
  rename_dialog="Your name. Your new name (1 to 24 characters): Text field: YorlB."
  rename_cancelled="Renaming cancelled."
  more_first_row="Load. 1 of"
  quit_question="Quit the game? Cancel. 1 of 2"
  fight_row="Fight. 1 of 4"
  foe_name="Emberkit"
  dawnvale_slot="Save slot 1: Yorl, Dawnvale, 0 Badges"
  dawnvale_loaded="Save slot 1: Yorl loaded. Dawnvale."
  halt="Dawnvale Halt."
  judge_row="Partner Judge Mila."
  judge_words="Welcome to the partner contest!"
  practice_row="Practice without entering. 2 of 4"
  partner_pick="Seedlet. 1 of 1"
  practice_start="Practice round."
  task_scene=("task 1 of 3." "task 2 of 3." "task 3 of 3.")
  task_points="The judges award"
  move_row="Tackle. 1 of 3"
  practice_done="Practice complete:"
  echoford_slot="Save slot 1, Caretaker’s Garden, 1 Badge"
  echoford_loaded="Save slot 1 loaded. Caretaker’s Garden."
  lakeshore_rooms=("Lakeshore Willow Gate." "Lakeshore Reeds." "Willow Bend." "Willowgrove.")
  market="Willowgrove Market."
  arnulf_row="Market Trader Arnulf. 1 of"
  league_slot="Save slot 1, Star League Forecourt, 8 Badges"
  league_loaded="Save slot 1 loaded. Star League Forecourt."
  league_briefing="A League challenge consists of five battles."
  league_begin="Begin the League challenge. 2 of 2"
  ilsabe_words="I am Ilsabe of the Elite Four."
  arnulf_words="Three in a row wins! The board is chalked on my barrel."
  board_row="Play noughts and crosses. 1 of 2"
  board_cells=("empty. Row 1 of 3, column 1 of 3" "empty. Row 1 of 3, column 2 of 3"
    "cross. Row 1 of 3, column 2 of 3" "circle. Row 2 of 3, column 2 of 3")
  board_turn="You put a cross in row 1, column 2. Arnulf puts a circle in row 2, column 2."
  signal=TERM
fi

start_speech_dispatcher
# The game speaks its first screen only when its window already holds the focus: on a loaded machine the xdotool
# focus below can come too late, so each window also gets the focus the moment it is mapped.
if command -v python3 >/dev/null; then
  python3 "$(dirname "${BASH_SOURCE[0]}")/focus_on_map.py" &
  focus_pid=$!
fi

# (1) Into a new game; Escape and a letter answer; a signal closes the game.
# The start menu is spoken before any key is pressed (how soon is measured by tools/first_words.sh).
start_game
wait_until "the first words" more_lines_than 0
press_and_hear Escape ""
press_and_hear Down "$new_game_row"
# A new game asks where it lives first (Enter keeps it on this device), then for its save slot, then for the player's
# name; confirming the name begins the journey at home.
press_and_hear Return "$new_game_where"
press_and_hear Return "$new_game_slot"
press_and_hear Return "$journey_row"
press_and_hear Return "$home"
press_and_hear e ""
# Enter held down past the X server's repeat delay confirms once; F1 afterwards marks the point where
# every event of the hold has been handled. F1 opens the controls card, which takes every key until
# Escape brings back the menu that was open.
hold_key() {
  xdotool keydown "$1"
  sleep 1.5
  xdotool keyup "$1"
  xdotool key --clearmodifiers F1
  wait_until "help after holding $1" logged "INPUT 14 "
  press_and_hear Escape ""
}
hold_key Return
confirms="$(session_log | grep -c 'INPUT 4 ' || true)"
[ "$confirms" -eq 5 ] || fail "expected five confirmations (four presses, one held key), logged $confirms"
# No silence: Escape leaves the room list the held Enter opened, then answers in the world with nothing open.
press_and_hear Escape ""
press_and_hear Escape "$nothing_to_close"
# Every key of the controls card works: F9 opens Load in the world, which asks where the game lives first (Enter keeps
# it on this device); Escape leaves it.
press_and_hear F9 "$load_where"
press_and_hear Return "$load_title"
press_and_hear Escape ""
# No trap: Describe on an object of the room list, then Escape leads back to the list, whose arrows move again.
press_and_hear Down "$village"
press_and_hear Right "$lab"
press_and_hear o "$ziva_row"
press_and_hear z "$no_entry"
press_and_hear Up "$bowls_row"
press_and_hear Return "$describe_row"
press_and_hear Return "$bowls_text"
: >"$spoken"
press_and_hear Escape "$bowls_row"
press_and_hear Down "$ziva_row"
# Ziva's introduction waits for the player; Space opens the choice of a first partner with its first row.
press_and_hear Return "$ziva_intro"
press_and_hear space "$partner_row"
kill -"$signal" "$game_pid"
# Within a second, plus the slack of a sanitizer build.
wait_for_exit "${ORVANE_SIGNAL_EXIT_MS:-1000}"
[ "$game_status" -eq 0 ] || fail "the game ended with $game_status after SIG$signal"
logged "SIGNAL SIG$signal: closing the window" || fail "no signal line in the log"
logged "CLOSE window closes" || fail "no close line in the log"
logged "EXIT main loop ended" || fail "no exit line in the log"
logged "SPEECH PATH: screen reader (speech-dispatcher)" || fail "the speech path is not logged"

# (2) Down held scrolls the start menu; the letter of "Quit" and Enter quit.
: >"$spoken"
start_game
hold_key Down
moves="$(session_log | grep -c 'INPUT 16 ' || true)"
[ "$moves" -gt 1 ] || fail "Down held moved $moves times; its repeats must move on"
press_and_hear "$quit_letter" "$quit_row"
xdotool key --clearmodifiers Return
wait_for_exit $((wait_limit * 1000))
[ "$game_status" -eq 0 ] || fail "the game ended with $game_status after Quit"
logged "CLOSE window closes" || fail "no close line after Quit"
wait_until "the goodbye" heard_text "$goodbye"

# (2b) With the OneDrive entry shown, the letter O twice reaches it; Enter opens the OneDrive menu, which without an
# app registration has the one row that says so; Enter on it explains why saves stay local; Escape leaves it.
settings_file="$work/data/Orvane/native-speech.cfg"
settings_kept=""
if [ -f "$settings_file" ]; then settings_kept="$(cat "$settings_file")"; fi
mkdir -p "$(dirname "$settings_file")"
printf 'onedrive 1\n' >>"$settings_file"
: >"$spoken"
start_game
press_and_hear o ""
press_and_hear o "$onedrive_row"
press_and_hear Return "$cloud_unconfigured"
press_and_hear Return "$cloud_explanation"
press_and_hear Escape ""
kill -TERM "$game_pid"
wait_for_exit $((wait_limit * 1000))
if [ -n "$settings_kept" ]; then printf '%s\n' "$settings_kept" >"$settings_file"; else rm -f "$settings_file"; fi

# (6) The Bag, a pastime and the system menus in a new game: I, E, the machine row; Right into the kitchen, O, Enter on
# Mama and on her first pastime; M, the arrows up past the last entry to Settings, Enter; the sound settings speak
# each row with its current value, and switching the music off says so in one sentence.
: >"$spoken"
start_game
press_and_hear Down "$new_game_row"
press_and_hear Return "$new_game_where"
press_and_hear Return "$new_game_slot"
press_and_hear Return "$journey_row"
press_and_hear Return "$home"
# The Bag of a new journey: I opens it on its first row, E explains the row, and the machine row answers that
# there is nobody to choose machines for yet; Escape leaves the Bag.
: >"$spoken"
press_and_hear i "$bag_row"
press_and_hear e "$bag_help"
press_and_hear Down ""
press_and_hear Down ""
press_and_hear Down "$machines_row"
press_and_hear Return "$no_machine_partner"
press_and_hear Escape ""
# M opens the main menu; Up twice reaches Settings and Enter opens them.
open_settings() {
  press_and_hear m "$main_first_row"
  press_and_hear Up "$more_row"
  press_and_hear Up "$settings_row"
  press_and_hear Return "$settings_first_row"
}
# Mama in the kitchen: her words wait for Enter, then her pastimes open and the first one answers.
: >"$spoken"
press_and_hear Right ""
press_and_hear o "$mama_row"
press_and_hear Return "$mama_words"
press_and_hear Return "$pastime_row"
press_and_hear Return "$pastime_text"
press_and_hear Escape ""
: >"$spoken"
open_settings
press_and_hear Down "$sound_row"
press_and_hear Return "$volume_row"
press_and_hear Down "$music_row"
press_and_hear Return "$music_off"
logged "UNAVAILABLE" && fail "a system menu row answered that it is not available"
kill -TERM "$game_pid"
wait_for_exit $((wait_limit * 1000))

# (7) Words where there were none: each letter of the name entry says its case; a wall says which way is blocked;
# Enter opens the trainer card on its first cell and says a cell again; the game switches say their new state; the rename dialog says what it
# asks as it opens, and its result is heard once the window has the focus again; a confirmation asks its question
# before its first row.
: >"$spoken"
start_game
press_and_hear Down "$new_game_row"
press_and_hear Return "$new_game_where"
press_and_hear Return "$new_game_slot"
press_and_hear Return "$journey_row"
press_and_hear Down ""
press_and_hear Down "$add_row"
press_and_hear Return "$upper_a"
# A letter key picks the letter in the case typed: i the lower-case i, Shift and B the capital B.
press_and_hear i "$lower_i"
press_and_hear shift+b "$upper_b"
press_and_hear Return "$renamed_journey"
press_and_hear Return "$home"
press_and_hear Up "$wall_north"
press_and_hear Left "$wall_west"
press_and_hear m "$main_first_row"
for _ in 1 2 3 4 5; do press_and_hear Down ""; done
: >"$spoken"
press_and_hear Down "$card_row"
press_and_hear Return "$card_cell"
: >"$spoken"
# A cell is read, not acted on: Enter on it says the cell again instead of nothing.
press_and_hear Return "$card_cell"
press_and_hear Escape "$card_row"
press_and_hear Escape ""
: >"$spoken"
open_settings
press_and_hear Return "$rename_row"
press_and_hear Down ""
press_and_hear Return "$remember_on"
press_and_hear Down ""
press_and_hear Down ""
press_and_hear Down ""
press_and_hear Return "$shift_on"
for _ in 1 2 3; do press_and_hear Up ""; done
press_and_hear Up "$rename_row"
# The dialog takes the focus as it is mapped; Escape cancels it, and the game window gets the focus back.
press_and_hear Return "$rename_dialog"
dialog=""
dialog_found() {
  dialog="$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -vxF "$(game_window)" | head -n1)"
  [ -n "$dialog" ]
}
game_window() { xdotool search --onlyvisible --pid "$game_pid" --name 'Brindlewake' 2>/dev/null | head -n1; }
wait_until "the rename dialog" dialog_found
dialog_focused() { xdotool windowfocus "$dialog" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; }
wait_until "the focus on the rename dialog" dialog_focused
xdotool key --clearmodifiers Escape
dialog_gone() { ! xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -qxF "$dialog"; }
wait_until "the rename dialog to close" dialog_gone
game_focused() {
  local window
  window="$(game_window)"
  xdotool windowfocus "$window" 2>/dev/null
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
}
wait_until "the keyboard focus back on the game" game_focused
wait_until "\"$rename_cancelled\" once the game has the focus again" heard_text "$rename_cancelled"
# Escape leads back out of the settings to the world, where M opens the main menu again.
: >"$spoken"
for _ in 1 2 3 4 5 6; do
  press_and_hear Escape ""
  heard_text "$nothing_to_close" && break
done
heard_text "$nothing_to_close" || fail "Escape did not lead back to the world"
press_and_hear m "$main_first_row"
press_and_hear Up "$more_row"
press_and_hear Return "$more_first_row"
press_and_hear Up ""
press_and_hear Return "$quit_question"
press_and_hear Escape ""
logged "UNAVAILABLE" && fail "a row answered that it is not available"
kill -TERM "$game_pid"
wait_for_exit $((wait_limit * 1000))

# (7b) Multiplayer while signed out: Enter on "Join multiplayer" says why the account screen comes, and Enter on
# "Sign in" opens the sign-in dialog, which says its title and focused field. A name, Tab, a password and Enter bring
# the dialog back with the reason the sign-in failed: the shipped service address is a placeholder, so the online
# service is not available in this version (the address itself is never said). Escape leaves the dialog; the
# account's web page row says the same. The password is never said.
: >"$spoken"
start_game
wait_until "the first words" more_lines_than 0
press_and_hear Down "$new_game_row"
press_and_hear Down "$multiplayer_row"
press_and_hear Return "$join_row"
press_and_hear Return "$sign_in_first"
wait_until "\"$sign_in_row\"" heard_text "$sign_in_row"
press_and_hear Return "$sign_in_dialog"
wait_until "the sign-in dialog" dialog_found
wait_until "the focus on the sign-in dialog" dialog_focused
# The toolkit hands the field the keyboard focus only once the dialog is active, which on a loaded machine comes
# after the window manager's focus: typed before it, the name would be lost.
wait_until "the keyboard focus in the name field" logged "FORM FOCUS username"
xdotool type --delay 30 "Rowan"
xdotool key --clearmodifiers Tab
xdotool type --delay 30 "secret5"
xdotool key --clearmodifiers Return
wait_until "\"$sign_in_failed\" as the dialog comes back" heard_text "$sign_in_failed"
wait_until "the sign-in dialog again" dialog_found
wait_until "the focus on the sign-in dialog again" dialog_focused
xdotool key --clearmodifiers Escape
wait_until "the sign-in dialog to close" dialog_gone
wait_until "the keyboard focus back on the game" game_focused
press_and_hear Down ""
press_and_hear Down ""
press_and_hear Down "$website_row"
heard_text "orvane.invalid" && fail "a placeholder address was said"
heard_text "secret5" && fail "the password was said"
: >"$spoken"
press_and_hear Return "$not_available"
heard_text "orvane.invalid" && fail "a placeholder address was said"
logged "UNAVAILABLE" && fail "a row answered that it is not available"
kill -TERM "$game_pid"
wait_for_exit $((wait_limit * 1000))

# Presses a key and keeps in `answer` everything said for it, once the speech has been quiet for a moment. With a
# second argument the key may also stay silent for that many seconds; `answer` is empty then.
answer=""
press_and_take() {
  local before count=-1 deadline
  before="$(spoken_lines)"
  xdotool key --clearmodifiers "$1"
  if [ -n "${2:-}" ]; then
    deadline=$((SECONDS + $2))
    until more_lines_than "$before" || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
  else
    wait_until "an answer to $1" more_lines_than "$before"
  fi
  while [ "$count" != "$(spoken_lines)" ]; do
    count="$(spoken_lines)"
    sleep 0.2
  done
  answer_from="$before"
  answer="$(tail -n +"$((before + 1))" "$spoken" | tr -s '\n ' '  ')"
}
answer_from=0
answer_has() { printf '%s' "$answer" | grep -qF -- "$1"; }
# Presses a key until the answer holds a text, at most the given number of times; past that the scene fails with
# what was awaited and the last answer heard.
press_until() {
  local key="$1" text="$2" limit="$3" what="$4" presses=0
  until answer_has "$text"; do
    [ "$presses" -lt "$limit" ] || fail "$what, last heard: $answer"
    presses=$((presses + 1))
    press_and_take "$key"
  done
}
# The answer read again with what was said since, for an expected text said after the quiet moment (the speech
# service of a loaded machine may pause between the texts of one key).
answer_arrived() {
  answer="$(tail -n +"$((answer_from + 1))" "$spoken" | tr -s '\n ' '  ')"
  answer_has "$1"
}
expect_answer() { answer_has "$1" || wait_until "\"$1\" after $2" answer_arrived "$1"; }

# (8) The first duel's menu, then the partner contest's practice at Dawnvale Halt with Enter alone.
# Whether the duel is won is up to the game's random source, so the duel itself is not played here: its checks
# need only the first battle menu, and the practice begins from a save made right after a won duel.
: >"$spoken"
start_game
press_and_hear Down "$new_game_row"
press_and_hear Return "$new_game_where"
press_and_hear Return "$new_game_slot"
press_and_hear Return "$journey_row"
press_and_hear Return "$home"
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

# Starts the game with the fixture save in slot 1 and loads it from the start menu with Enter three times, hearing
# where the game lives, the slot's row and the load.
load_fixture_save() {
  local save="$1" slot_row="$2" loaded="$3"
  mkdir -p "$work/data/Orvane"
  cp "$(dirname "${BASH_SOURCE[0]}")/saves/$save" "$work/data/Orvane/save.yorl"
  : >"$spoken"
  start_game
  wait_until "the first words" more_lines_than 0
  press_and_take Return
  expect_answer "$load_where" "Enter on Load game"
  press_and_take Return
  expect_answer "$slot_row" "Enter on the device as where the game lives"
  press_and_take Return
  expect_answer "$loaded" "Enter on the slot of $save"
}

# The save in slot 1 stands in Dawnvale's village square right after the won first duel, with Seedlet as the
# partner and a Repel with steps to spare for a partner above every wild level of the Dawn Path, so that no battle
# waits in its grass (a loaded game has none of the calm steps a battle leaves behind). Enter three times loads it from
# the start menu; Down and Left lead over the Dawn Path to Dawnvale Halt.
load_fixture_save dawnvale_first_duel_won.yorl "$dawnvale_slot" "$dawnvale_loaded"
press_and_take Down
press_and_take Left
expect_answer "$halt" "Left from the Dawn Path"
press_and_take o
press_and_take p
expect_answer "$judge_row" "p among the people"
press_and_take Return
expect_answer "$judge_words" "Enter on the judge"
press_and_take Return
press_and_take Down
expect_answer "$practice_row" "Down in the contest menu"
# R repeats and N describes the place, also in a menu (a row begins with R, none with N).
press_and_take r
expect_answer "$practice_row" "R in the contest menu"
press_and_take n
expect_answer "$halt" "N in the contest menu"
press_and_take Return
expect_answer "$partner_pick" "choosing practice"
press_and_take Return
expect_answer "$practice_start" "choosing the partner"
expect_answer "${task_scene[0]}" "choosing the partner"
expect_answer "$move_row" "choosing the partner"
for task in 1 2 3; do
  press_and_take Return
  expect_answer "$task_points" "Enter in task $task"
  if [ "$task" -lt 3 ]; then
    expect_answer "${task_scene[$task]}" "Enter in task $task"
    expect_answer "$move_row" "Enter in task $task"
  else
    expect_answer "$practice_done" "Enter in the last task"
  fi
done
press_and_hear Escape "$nothing_to_close"
logged "UNAVAILABLE" && fail "a contest step answered that it is not available"
kill -TERM "$game_pid"
wait_for_exit $((wait_limit * 1000))

# (9) Along the Lakeshore Way by ear. The save in slot 1 stands in Echoford's Caretaker's Garden with Zaza's badge,
# the trainers of the Lakeshore Way already beaten (they would stop each step with a challenge) and a Repel with
# steps to spare for a partner above every wild level on the way, so that no battle waits in the grass. Enter three
# times loads it from the start menu; Left four times passes the willow gate and the lake to Willowgrove, Up reaches
# its market, and Enter on the first row of the room list and on Arnulf's row says his words; Enter on them offers his
# game, and Enter opens his board
# on its first square, Right moves to the second, Enter puts the cross there and hears Arnulf's circle, and Down
# reaches that circle: every square is heard with its mark and place.
load_fixture_save echoford_echo_badge.yorl "$echoford_slot" "$echoford_loaded"
for room in "${lakeshore_rooms[@]}"; do
  press_and_take Left
  expect_answer "$room" "Left towards $room"
done
press_and_take Up
expect_answer "$market" "Up from the village green"
press_and_take Return
expect_answer "$arnulf_row" "Enter in the market"
press_and_take Return
expect_answer "$arnulf_words" "Enter on Arnulf"
press_and_take Return
expect_answer "$board_row" "Enter on Arnulf's words"
press_and_take Return
expect_answer "${board_cells[0]}" "Enter on the offer to play"
press_and_take Right
expect_answer "${board_cells[1]}" "Right on the board"
press_and_take Return
expect_answer "$board_turn" "Enter on an empty square"
expect_answer "${board_cells[2]}" "Enter on an empty square"
press_and_take Down
expect_answer "${board_cells[3]}" "Down on the board"
logged "UNAVAILABLE" && fail "a step to the market answered that it is not available"
kill -TERM "$game_pid"
wait_for_exit $((wait_limit * 1000))

# (10) The Star League by ear. The save in slot 1 stands on the League's forecourt with eight badges. Enter three times
# loads it; Left towards the first hall's door speaks the briefing and opens the choice, Down reaches its second row
# and Enter begins the challenge: the first hall's Elite Four member speaks, and Enter leads on to the battle menu.
load_fixture_save star_league_forecourt.yorl "$league_slot" "$league_loaded"
press_and_take Left
expect_answer "$league_briefing" "Left towards the first hall"
press_and_take Down
expect_answer "$league_begin" "Down in the League's choice"
press_and_take Return
press_until Return "$fight_row" 20 "no battle menu in the first hall"
heard_text "$ilsabe_words" || fail "Ilsabe's words were not heard before her battle"
logged "UNAVAILABLE" && fail "the way into the first hall answered that it is not available"
kill -TERM "$game_pid"
wait_for_exit $((wait_limit * 1000))
source "$(dirname "${BASH_SOURCE[0]}")/real_input_scenes/tide_express.sh"
scene_tide_express
source "$(dirname "${BASH_SOURCE[0]}")/real_input_scenes/forest_shrine.sh"
scene_forest_shrine
source "$(dirname "${BASH_SOURCE[0]}")/real_input_scenes/sign_in_dialog.sh"
scene_sign_in_dialog
source "$(dirname "${BASH_SOURCE[0]}")/real_input_scenes/battle_escape.sh"
scene_battle_escape
source "$(dirname "${BASH_SOURCE[0]}")/real_input_scenes/hall_of_fame_escape.sh"
scene_hall_of_fame_escape
source "$(dirname "${BASH_SOURCE[0]}")/real_input_scenes/sea_road.sh"
scene_sea_road
source "$(dirname "${BASH_SOURCE[0]}")/real_input_scenes/chat_window_signed_out.sh"
scene_chat_window_signed_out

# Waits for the start-up error box of the running game, confirms it with Enter and waits for the exit.
box=""
box_found() { box="$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1)"; [ -n "$box" ]; }
box_focused() { xdotool windowfocus "$box" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ]; }
confirm_error_box() {
  wait_until "the start-up error box" box_found
  wait_until "the focus on the box" box_focused
  xdotool key --clearmodifiers Return
  wait_for_exit $((wait_limit * 1000))
}

# (3) A file in the way of the user folder: the start stops with its error box, the text names the folder
# and goes to standard error, and the program exits non-zero once the box is confirmed.
mkdir -p "$work/blocked"
: >"$work/blocked/Orvane"
: >"$work/game.out"
env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" HOME="$work/home" XDG_DATA_HOME="$work/blocked" \
  SPEECHD_ADDRESS="unix_socket:$socket" LANGUAGE="$language" "$game" --no-start-metrics >>"$work/game.out" 2>&1 &
game_pid=$!
wait_until "the start-up error spoken" heard_text "$start_error"
confirm_error_box
[ "$game_status" -eq 1 ] || fail "a start with a file in the way of the user folder ended with exit code $game_status"
grep -qF "The Orvane data folder is not a regular directory." "$work/game.out" ||
  fail "no user-folder error on standard error"

# (4) No speech-dispatcher: the eSpeak NG voice stands in, and the log names the path.
kill -TERM "$speechd_pid"
wait "$speechd_pid" 2>/dev/null || true
speechd_pid=""
rm -f "$socket"
# An address in a folder that does not exist: the client's autospawn cannot start a daemon there either.
start_game SPEECHD_ADDRESS="unix_socket:$work/absent/speechd.sock"
xdotool key --clearmodifiers Down
wait_until "the fallback line in the log" logged "SPEECH PATH: eSpeak NG voice, because no screen reader took the text"
kill -TERM "$game_pid"
wait_for_exit $((wait_limit * 1000))

# (5) A program without its data folder: the error box, the same text on standard error and in the log,
# and a non-zero exit once the box is confirmed with Enter.
mkdir -p "$work/bare"
ln "$game" "$work/bare/orvane" 2>/dev/null || cp "$game" "$work/bare/orvane"
game="$work/bare/orvane"
: >"$work/game.out"
env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" HOME="$work/home" XDG_DATA_HOME="$work/data-bare" \
  LANGUAGE="$language" "$game" --no-start-metrics >>"$work/game.out" 2>&1 &
game_pid=$!
confirm_error_box
[ "$game_status" -eq 1 ] || fail "a failed start ended with exit code $game_status"
grep -qF "The game data folder is missing: $work/bare/data" "$work/game.out" || fail "no start-up error on standard error"
grep -qF "START ERROR: " "$work"/data-bare/Orvane/diagnostics/session-*.log || fail "no start-up error in the log"

echo "PASS: real input ($language)"
