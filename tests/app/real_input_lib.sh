# shellcheck shell=bash
# Sourced by real_input_test.sh: the test's set-up, its helpers and the texts its scenes expect, in English and
# German. A scene starts the game itself (start_game or load_fixture_save) and ends it.

source "$(dirname "${BASH_SOURCE[0]}")/file_speech_service.sh"

# Every wait is a bounded poll; sanitizer builds are slower, so the bound is generous.
wait_limit="${ORVANE_REAL_INPUT_WAIT:-120}"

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

# Polls the command every 50 ms (or every `wait_poll` seconds) until it succeeds or the limit passes.
wait_until() {
  local what="$1" deadline=$((SECONDS + wait_limit))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "waited ${wait_limit}s for $what"
    sleep "${wait_poll:-0.05}"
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
  flap_pid=""
  if [ "$focus_flap" = 1 ]; then
    flap_focus_at_start &
    flap_pid=$!
  fi
  # Polled more often than other waits: the quiet moment it waits for is short.
  local wait_poll=0.025
  focus_lines=-1
  wait_until "the focus to settle at start" focus_settled
  if [ -n "$flap_pid" ]; then wait "$flap_pid" || fail "the focus flap at start did not happen"; fi
}

# Sets the X keyboard focus on each window in turn, 0 for none (reverting to the parent, at the current time).
set_input_focus() {
  python3 - "$@" <<'PY'
import ctypes
import ctypes.util
import sys

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x11.XOpenDisplay(None)
for window in sys.argv[1:]:
    x11.XSetInputFocus(display, int(window), 2, 0)
    x11.XSync(display, 0)
PY
}

# The focus changes the game logged, its start's line included ("START ready, FOCUS in"); the log ends its lines with
# CR LF.
focus_changes() { session_log | tr -d '\r' | grep -E '^[0-9]+ (START ready, )?FOCUS (in|out)( |$)' || true; }
# The toolkit may tell the focus more than once as it settles at start (in, out and in again within a millisecond, as
# the pointer's focus gives way to the window's own), and a key pressed meanwhile can be lost. The first key waits
# until the game has taken over from its start, the last focus change it logged says "in", none came for a quiet
# moment, and the window holds the X focus. The moment is counted from the poll that first saw the last change. Each
# poll reads the log with the shell's own means and asks the X server only at the end: it runs every 25 ms.
focus_quiet_ms=150
focus_lines=-1
focus_seen_ms=0
focus_settled() {
  local now="${EPOCHREALTIME//[!0-9]/}" log=() line lines=0 last="" ready=0
  local file="$work/data/Orvane/diagnostics/session-$game_pid.log"
  now=$((now / 1000))
  if [ -f "$file" ]; then mapfile -t log <"$file"; fi
  for line in "${log[@]}"; do
    if [[ "${line%$'\r'}" =~ ^[0-9]+\ (START\ ready,\ )?FOCUS\ (in|out)(\ |$) ]]; then
      lines=$((lines + 1))
      last="${BASH_REMATCH[2]}"
      if [ -n "${BASH_REMATCH[1]}" ]; then ready=1; fi
    fi
  done
  if [ "$lines" != "$focus_lines" ]; then
    focus_lines="$lines"
    focus_seen_ms="$now"
    return 1
  fi
  if [ -n "$flap_pid" ] && kill -0 "$flap_pid" 2>/dev/null; then return 1; fi
  [ "$ready" = 1 ] || return 1
  if [ "$last" != in ]; then
    if [ "$(xdotool getwindowfocus 2>/dev/null)" != "$window" ]; then
      xdotool windowfocus "$window" 2>/dev/null
    elif [ $((now - focus_seen_ms)) -ge 2000 ]; then
      # The X server gave the window the focus, but the toolkit did not tell it for a while: handed over again, as a
      # window manager would (see heard_on_return).
      echo "the game did not tell the focus it holds: handing it over again"
      set_input_focus 0 "$window"
      focus_seen_ms="$now"
    fi
    return 1
  fi
  [ $((now - focus_seen_ms)) -ge "$focus_quiet_ms" ] || return 1
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && return 0
  xdotool windowfocus "$window" 2>/dev/null
  return 1
}

# With ORVANE_REAL_INPUT_FOCUS_FLAP=1 (or focus_flap=1 in a scene) the start makes the focus come, go and come back
# itself, once the game has taken over: the focus goes to no window and comes back once the game has logged the loss.
focus_flap="${ORVANE_REAL_INPUT_FOCUS_FLAP:-0}"
flap_pid=""
flap_focus_at_start() {
  local losses
  lost_since() { [ "$(focus_changes | grep -c 'FOCUS out' || true)" -gt "$1" ]; }
  wait_until "the game's start" logged "START ready"
  losses="$(focus_changes | grep -c 'FOCUS out' || true)"
  set_input_focus 0
  wait_until "the game to log the focus's loss" lost_since "$losses"
  set_input_focus "$window"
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
  user_folder_blocked="Der Datenordner von Orvane ist kein gewöhnlicher Ordner."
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
  arnulf_row="Markthändler Arnulf. 8 von"
  league_slot="Speicherplatz 1, Vorplatz der Sternenliga – 8 Orden"
  league_loaded="Speicherplatz 1 geladen. Vorplatz der Sternenliga."
  league_briefing="Eine Liga-Herausforderung besteht aus fünf Kämpfen."
  league_begin="Die Liga-Herausforderung beginnen. 2 von 2"
  ilsabe_words="Ich bin Ilsabe von den Top Vier."
  arnulf_words="Drei in einer Linie gewinnt! Das Spielfeld steht auf meinem Fass."
  board_row="Drei gewinnt spielen. 1 von 2"
  board_cells=("Leer. Zeile 1 von 3, Spalte 1 von 3" "Leer. Zeile 1 von 3, Spalte 2 von 3"
    "Kreuz. Zeile 1 von 3, Spalte 2 von 3" "Kreis. Zeile 2 von 3, Spalte 2 von 3")
  board_turn="Du setzt ein Kreuz in Zeile 1, Spalte 2. Arnulf setzt einen Kreis in Zeile 2, Spalte 2."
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
  user_folder_blocked="The Orvane data folder is not a regular directory."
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
  arnulf_row="Market Trader Arnulf. 8 of"
  league_slot="Save slot 1, Star League Forecourt, 8 Badges"
  league_loaded="Save slot 1 loaded. Star League Forecourt."
  league_briefing="A League challenge consists of five battles."
  league_begin="Begin the League challenge. 2 of 2"
  ilsabe_words="I am Ilsabe of the Elite Four."
  arnulf_words="Three in a row wins! The board is chalked on my barrel."
  board_row="Play noughts and crosses. 1 of 2"
  board_cells=("Empty. Row 1 of 3, column 1 of 3" "Empty. Row 1 of 3, column 2 of 3"
    "Cross. Row 1 of 3, column 2 of 3" "Circle. Row 2 of 3, column 2 of 3")
  board_turn="You put a cross in row 1, column 2. Arnulf puts a circle in row 2, column 2."
  signal=TERM
fi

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

# M opens the main menu; Up twice reaches Settings and Enter opens them.
open_settings() {
  press_and_hear m "$main_first_row"
  press_and_hear Up "$more_row"
  press_and_hear Up "$settings_row"
  press_and_hear Return "$settings_first_row"
}

# The first window of the game that is not its main window: a dialog or a message box.
dialog=""
dialog_found() {
  dialog="$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -vxF "$(game_window)" | head -n1)"
  [ -n "$dialog" ]
}
game_window() { xdotool search --onlyvisible --pid "$game_pid" --name 'Brindlewake' 2>/dev/null | head -n1; }
dialog_focused() { xdotool windowfocus "$dialog" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; }
dialog_gone() { ! xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -qxF "$dialog"; }
game_focused() {
  local window
  window="$(game_window)"
  xdotool windowfocus "$window" 2>/dev/null
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
}
# Waits for a text the game says once its window has the focus back from a dialog. No window manager runs here: when
# the dialog goes, the X server hands the focus back without the focus events a window manager's hand-over brings,
# and on a loaded machine the toolkit may miss it (the session log's last focus line still says "out"). Then the
# focus is taken away and given back, as a window manager would, and the text is awaited again; the session log
# keeps both focus changes, so a failure shows them.
heard_on_return() {
  local text="$1" deadline=$((SECONDS + 15))
  until heard_text "$text"; do
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.05
  done
  heard_text "$text" && return 0
  if [ "$(session_log | grep -o 'FOCUS [a-z]*' | tail -n1)" = "FOCUS out" ]; then
    echo "the toolkit missed the focus's return: handing it over again"
    set_input_focus 0 "$(game_window)"
  fi
  wait_until "\"$text\" once the game has the focus again" heard_text "$text"
}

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
# Presses a key until the answer holds a text (or the other text, when one is given), at most the given number of
# times; past that the scene fails with what was awaited and the last answer heard.
press_until() {
  local key="$1" text="$2" limit="$3" what="$4" other="${5:-}" presses=0
  until answer_has "$text" || { [ -n "$other" ] && answer_has "$other"; }; do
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

# Starts the game and begins a new journey with Enter alone: New game, this device, the first slot and the proposed
# name, hearing each step and at last the player's home.
begin_new_journey() {
  start_game
  press_and_hear Down "$new_game_row"
  press_and_hear Return "$new_game_where"
  press_and_hear Return "$new_game_slot"
  press_and_hear Return "$journey_row"
  press_and_hear Return "$home"
}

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

# Loads the Dawnvale save and opens the online account's sign-in dialog through the main menu's More options, with
# the keyboard focus in its name field. The texts heard on the way are the scene's: dawnvale_slot, dawnvale_loaded,
# main_first_row, more_row, online_row, sign_in_row and sign_in_dialog.
open_sign_in_dialog() {
  load_fixture_save dawnvale_first_duel_won.yorl "$dawnvale_slot" "$dawnvale_loaded"
  press_and_take m
  expect_answer "$main_first_row" "M in the village"
  press_and_take Up
  expect_answer "$more_row" "Up in the main menu"
  press_and_take Return
  for _ in 1 2 3 4 5; do press_and_take Down; done
  expect_answer "$online_row" "Down five times in More options"
  press_and_take Return
  expect_answer "$sign_in_row" "Enter on the online account"
  press_and_take Return
  expect_answer "$sign_in_dialog" "Enter on Sign in"
  # Typed before the toolkit gave the name field the focus, a letter would be lost.
  wait_until "the keyboard focus in the name field" logged "FORM FOCUS username"
}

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

# Starts the test's speech service and the helper that gives each mapped window the focus.
start_scene_services() {
  start_speech_dispatcher
  # The game speaks its first screen only when its window already holds the focus: on a loaded machine the xdotool
  # focus below can come too late, so each window also gets the focus the moment it is mapped.
  if command -v python3 >/dev/null; then
    python3 "$(dirname "${BASH_SOURCE[0]}")/focus_on_map.py" &
    focus_pid=$!
  fi
}

# The games started from here on write what they play to a file (SDL's disk audio driver), where expect_sound looks
# for the sounds of the game's own pack beside the game.
record_game_sound() {
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/played.raw"
  pack="$(dirname "$game")/data/audio"
  [ -f "$pack/pack.txt" ] || fail "no sound pack beside the game at $pack"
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
    if found="$(python3 "$(dirname "${BASH_SOURCE[0]}")/heard_sound.py" "$SDL_DISKAUDIOFILE" "$sound_mark" "$pack" \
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
