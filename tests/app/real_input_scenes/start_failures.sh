# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# Starts that fail or fall back, each said: (a) a file in the way of the user folder: the start stops with its error box, the text names the folder
# and goes to standard error, and the program exits non-zero once the box is confirmed;
# (b) a FIFO in place of the speech settings: the start menu is said with the refusal, keys are answered, the log names
# the file once, and SIGTERM ends the game;
# (c) without speech-dispatcher the eSpeak NG voice stands in and the log says so; (d) a program without its data
# folder shows the error, logs it, writes it to standard error and exits non-zero.
scene_start_failures() {
  mkdir -p "$work/blocked"
  : >"$work/blocked/Orvane"
  : >"$work/game.out"
  env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" HOME="$work/home" XDG_DATA_HOME="$work/blocked" \
    SPEECHD_ADDRESS="unix_socket:$socket" LANGUAGE="$language" "$game" --no-start-metrics >>"$work/game.out" 2>&1 &
  game_pid=$!
  wait_until "the start-up error spoken" heard_text "$start_error"
  confirm_error_box
  [ "$game_status" -eq 1 ] || fail "a start with a file in the way of the user folder ended with exit code $game_status"
  grep -qF "$user_folder_blocked" "$work/game.out" || fail "no user-folder error on standard error"

  # (b) The speech settings are a FIFO no one writes to: opened blocking, the game never said a word. It starts at the
  # defaults, says why with the start menu and still answers keys; a quit signal ends it.
  mkdir -p "$work/data/Orvane"
  rm -f "$work/data/Orvane/native-speech.cfg"
  mkfifo "$work/data/Orvane/native-speech.cfg"
  : >"$spoken"
  start_game
  press_and_hear Down "$new_game_row"
  if [ "$language" = de ]; then
    settings_refused="$work/data/Orvane/native-speech.cfg ist keine gewöhnliche Datei. Die Spracheinstellungen bleiben auf ihren Standardwerten."
  else
    settings_refused="$work/data/Orvane/native-speech.cfg is not a regular file. The speech settings stay at their defaults."
  fi
  wait_until "the speech settings' refusal said" heard_text "$settings_refused"
  refusal_line="FILE REFUSED: $work/data/Orvane/native-speech.cfg (speech settings): not a regular file"
  wait_until "the speech settings' refusal logged" logged "$refusal_line"
  [ "$(session_log | grep -cF -- "$refusal_line")" -eq 1 ] || fail "the speech settings' refusal was not logged once"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
  rm -f "$work/data/Orvane/native-speech.cfg"

  # (c) No speech-dispatcher: the eSpeak NG voice stands in, and the log names the path.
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

  # (d) A program without its data folder: the error box, the same text on standard error and in the log,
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
  # Without its data folder the program has no catalogs either: the words are English.
  grep -qF "The game's folder $work/bare/data is missing. Reinstall the game." "$work/game.out" ||
    fail "no start-up error on standard error"
  grep -qF "START ERROR: " "$work"/data-bare/Orvane/diagnostics/session-*.log || fail "no start-up error in the log"
}
