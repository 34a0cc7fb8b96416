# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# (15) The menu bar and its dialogs by ear, from the start menu; no key goes unanswered, and every way out says where
# the focus is afterwards. F10 opens the Game menu, which says its name once: Down says only the first item, and the
# chat item says its key F8. Right opens Settings with its first submenu, the menu's name said once; Right enters
# Audio and Left goes back out to its item; Down twice reaches Stereo, and Enter says "Mono." with the start menu's
# row. In the one-item submenu Game hints, Down and Up say its item again, Left goes back out, and Escape closes the
# bar and says so with the row, which Down then moves. The rate dialog says its question and field; Up says the new
# value and Enter stores it, said with the row once the game has the focus again; Escape in the volume dialog says the
# volume is unchanged. F10 and Left open Help, Up says its last item and five Ups the feedback item with Shift+F1;
# five Downs lead back to About, whose dialog says the build summary with its date in words, Tab its buttons, and
# Escape that it closed with the row. Check for updates says that the check runs; the program without its release
# document cannot compare, and its box says the failure once, with its title and OK button; Enter closes it and
# says so with the row. Last, the other language chosen under Language answers in that language with the row.
# The start takes the focus away once and gives it back, as the focus may come, go and come back on a loaded machine:
# F10 comes only once the focus has settled.

# How often the text stands in the answer.
answer_count() { printf '%s' "$answer" | grep -oF -- "$1" | wc -l; }
expect_once() {
  expect_answer "$1" "$2"
  [ "$(answer_count "$1")" -eq 1 ] || fail "\"$1\" more than once after $2: $answer"
}

scene_menu_bar_dialogs() {
  local game_menu import_item chat_item settings_menu settings_audio audio_menu audio_item stereo_item mono_row
  local hints_item hints_menu caught_item bar_closed next_row speech_submenu speech_reader rate_item rate_dialog
  local rate_said volume_item volume_dialog volume_kept help_menu about_item feedback_item about_dialog about_date
  local copy_button ok_button about_closed update_item checking update_failed update_box update_closed
  local language_item language_menu other_language other_chosen
  if [ "$language" = de ]; then
    game_menu="Menü Spiel."
    import_item="Speicherplatz importieren. 1 von 5"
    chat_item="Chat, F8. 3 von 5"
    settings_menu="Menü Einstellungen."
    settings_audio="Menü Einstellungen. Audio, Untermenü. 1 von 5"
    audio_menu="Menü Audio. Hintergrundmusik, aktiviert. 1 von 3"
    audio_item="Audio, Untermenü. 1 von 5"
    stereo_item="Stereo, aktiviert. 3 von 3"
    mono_row="Mono. Spiel laden. 1 von 11"
    hints_item="Spielhinweise, Untermenü. 4 von 5"
    hints_menu="Menü Spielhinweise. Hinweis: bereits gefangen, aktiviert. 1 von 1"
    caught_item="Hinweis: bereits gefangen, aktiviert. 1 von 1"
    bar_closed="Menüleiste geschlossen. Spiel laden. 1 von 11"
    next_row="$new_game_row"
    speech_submenu="Sprachausgabe, Untermenü. 2 von 5"
    speech_reader="Menü Sprachausgabe. Bildschirmleser (Standard), aktiviert. 1 von 4"
    rate_item="Aktuell: 350 Wörter pro Minute. 3 von 4"
    rate_dialog="eSpeak NG. Wörter pro Minute: 80 bis 450. Sprechgeschwindigkeit: Zahlenfeld: 350, von 80 bis 450."
    rate_said="Sprechgeschwindigkeit: 351 Wörter pro Minute. $new_game_row"
    volume_item="eSpeak-NG-Lautstärke festlegen. Aktuell: 80 Prozent. 4 von 4"
    volume_dialog="eSpeak NG. Lautstärke: 1 bis 100 Prozent. Lautstärke: Zahlenfeld: 80, von 1 bis 100."
    volume_kept="Sprachlautstärke unverändert: 80 Prozent. $new_game_row"
    help_menu="Menü Hilfe."
    about_item="Über Orvane. 10 von 10"
    feedback_item="Rückmeldung an die Entwickler, Umschalt+F1. 5 von 10"
    about_dialog="Über Orvane. Build: "
    about_date="Datum: [0-9]{1,2}\. (Januar|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember) \
[0-9]{4}, [0-9]{2}:[0-9]{2} Uhr\. "
    copy_button="Build-Informationen kopieren. Schaltfläche."
    ok_button="OK. Schaltfläche."
    about_closed="Über Orvane geschlossen. $new_game_row"
    update_item="Nach Updates suchen. 1 von 10"
    # The speech service writes the words before an ellipsis as a sentence of their own; the check's answer waits
    # until the reader is done with them (the update box's title is the same words: the answer must open with them).
    checking="Suche nach Updates."
    update_failed="Die Suche nach Updates konnte nicht abgeschlossen werden."
    update_box="Suche nach Updates. Die Suche nach Updates konnte nicht abgeschlossen werden. Prüfe deine Verbindung \
und versuche es erneut. Du kannst die aktuelle Version auch über das Hilfe-Menü herunterladen. OK. Schaltfläche."
    update_closed="Suche nach Updates geschlossen. $new_game_row"
    language_item="Sprache, Untermenü. 5 von 5"
    language_menu="Menü Sprache. Automatisch (Systemsprache), aktiviert. 1 von 3"
    other_language="English, nicht aktiviert. 2 von 3"
    other_chosen="Language: English. New game. 2 of 11"
  else
    game_menu="Game menu."
    import_item="Import save slot. 1 of 5"
    chat_item="Chat, F8. 3 of 5"
    settings_menu="Settings menu."
    settings_audio="Settings menu. Audio, submenu. 1 of 5"
    audio_menu="Audio menu. Background music, checked. 1 of 3"
    audio_item="Audio, submenu. 1 of 5"
    stereo_item="Stereo, checked. 3 of 3"
    mono_row="Mono. Load game. 1 of 11"
    hints_item="Game hints, submenu. 4 of 5"
    hints_menu="Game hints menu. Hint: already caught, checked. 1 of 1"
    caught_item="Hint: already caught, checked. 1 of 1"
    bar_closed="Menu bar closed. Load game. 1 of 11"
    next_row="$new_game_row"
    speech_submenu="Speech, submenu. 2 of 5"
    speech_reader="Speech menu. Screen reader (default), checked. 1 of 4"
    rate_item="Set eSpeak NG speech rate. Current: 350 words per minute. 3 of 4"
    rate_dialog="eSpeak NG. Words per minute: 80 to 450. Speech rate: Number field: 350, from 80 to 450."
    rate_said="Speech rate: 351 words per minute. $new_game_row"
    volume_item="Set eSpeak NG volume. Current: 80 percent. 4 of 4"
    volume_dialog="eSpeak NG. Volume: 1 to 100 percent. Volume: Number field: 80, from 1 to 100."
    volume_kept="Speech volume unchanged: 80 percent. $new_game_row"
    help_menu="Help menu."
    about_item="About Orvane. 10 of 10"
    feedback_item="Feedback to developers, Shift+F1. 5 of 10"
    about_dialog="About Orvane. Build: "
    about_date="Date: [0-9]{1,2} (January|February|March|April|May|June|July|August|September|October|November|December) \
[0-9]{4}, [0-9]{2}:[0-9]{2}\. "
    copy_button="Copy build information. Button."
    ok_button="OK. Button."
    about_closed="About Orvane closed. $new_game_row"
    update_item="Check for updates. 1 of 10"
    # The speech service writes the words before an ellipsis as a sentence of their own; the check's answer waits
    # until the reader is done with them.
    checking="Checking for updates."
    update_failed="The update check could not be completed."
    update_box="Update check. The update check could not be completed. Check your connection and try again. You can \
also download the current version from the Help menu. OK. Button."
    update_closed="Update check closed. $new_game_row"
    language_item="Language, submenu. 5 of 5"
    language_menu="Language menu. Automatic (system language), checked. 1 of 3"
    other_language="Deutsch, not checked. 3 of 3"
    other_chosen="Sprache: Deutsch. Neues Spiel. 2 von 11"
  fi

  : >"$spoken"
  focus_flap=1
  start_game
  wait_until "the first words" more_lines_than 0
  press_and_take F10
  expect_answer "$game_menu" "F10"
  press_and_take Down
  expect_answer "$import_item" "Down in the Game menu"
  answer_has "$game_menu" && fail "the Game menu named again after Down: $answer"
  press_and_take Down
  press_and_take Down
  expect_answer "$chat_item" "Down to the chat item"
  press_and_take Right
  expect_answer "$settings_audio" "Right from the Game menu"
  expect_once "$settings_menu" "Right from the Game menu"
  press_and_take Right
  expect_answer "$audio_menu" "Right on the Audio submenu"
  press_and_take Left
  expect_answer "$audio_item" "Left out of the Audio submenu"
  press_and_take Right
  expect_answer "$audio_menu" "Right into the Audio submenu again"
  press_and_take Down
  press_and_take Down
  expect_answer "$stereo_item" "Down to Stereo"
  press_and_take Return
  expect_answer "$mono_row" "Enter on Stereo"

  press_and_take F10
  press_and_take Right
  for _ in 1 2 3 4; do press_and_take Down; done
  expect_answer "$hints_item" "Down four times in the Settings menu"
  press_and_take Right
  expect_answer "$hints_menu" "Right on Game hints"
  press_and_take Down
  expect_answer "$caught_item" "Down in the one-item submenu"
  press_and_take Up
  expect_answer "$caught_item" "Up in the one-item submenu"
  press_and_take Left
  expect_answer "$hints_item" "Left out of the one-item submenu"
  press_and_take Right
  expect_answer "$hints_menu" "Right into Game hints again"
  press_and_take Escape
  expect_answer "$bar_closed" "Escape in the one-item submenu"
  press_and_take Down
  expect_answer "$next_row" "Down after the bar closed"

  press_and_take F10
  press_and_take Right
  press_and_take Down
  press_and_take Down
  expect_answer "$speech_submenu" "Down in the Settings menu"
  press_and_take Right
  expect_answer "$speech_reader" "Right on the Speech submenu"
  press_and_take Down
  press_and_take Down
  expect_answer "$rate_item" "Down to the speech rate"
  press_and_take Return
  expect_answer "$rate_dialog" "Enter on the speech rate"
  wait_until "the rate dialog" dialog_found
  wait_until "the focus on the rate dialog" dialog_focused
  press_and_take Up
  expect_answer "351" "Up in the rate dialog"
  xdotool key --clearmodifiers Return
  wait_until "the rate dialog to close" dialog_gone
  wait_until "the keyboard focus back on the game" game_focused
  heard_on_return "$rate_said"

  press_and_take F10
  press_and_take Right
  press_and_take Down
  press_and_take Down
  press_and_take Right
  for _ in 1 2 3; do press_and_take Down; done
  expect_answer "$volume_item" "Down to the speech volume"
  press_and_take Return
  expect_answer "$volume_dialog" "Enter on the speech volume"
  wait_until "the volume dialog" dialog_found
  wait_until "the focus on the volume dialog" dialog_focused
  xdotool key --clearmodifiers Escape
  wait_until "the volume dialog to close" dialog_gone
  wait_until "the keyboard focus back on the game after the volume dialog" game_focused
  heard_on_return "$volume_kept"

  press_and_take F10
  expect_answer "$game_menu" "F10 again"
  press_and_take Left
  expect_answer "$help_menu" "Left from the Game menu"
  press_and_take Up
  expect_answer "$about_item" "Up in the Help menu"
  for _ in 1 2 3 4 5; do press_and_take Up; done
  expect_answer "$feedback_item" "Up five times in the Help menu"
  for _ in 1 2 3 4 5; do press_and_take Down; done
  expect_answer "$about_item" "Down five times in the Help menu"
  press_and_take Return
  expect_answer "$about_dialog" "Enter on About"
  printf '%s' "$answer" | grep -qE -- "$about_date" || fail "About's date is not said in words: $answer"
  wait_until "the About dialog" dialog_found
  wait_until "the focus on the About dialog" dialog_focused
  press_and_take Tab
  expect_answer "$copy_button" "Tab in the About dialog"
  press_and_take Tab
  expect_answer "$ok_button" "Tab from the copy button"
  xdotool key --clearmodifiers Escape
  wait_until "the About dialog to close" dialog_gone
  wait_until "the keyboard focus back on the game after About" game_focused
  heard_on_return "$about_closed"

  press_and_take F10
  expect_answer "$game_menu" "F10 after the About dialog"
  press_and_take Left
  expect_answer "$help_menu" "Left to the Help menu again"
  press_and_take Down
  expect_answer "$update_item" "Down in the Help menu"
  press_and_take Return
  expect_answer "$checking" "Enter on the update check"
  expect_answer "$update_box" "Enter on the update check"
  case "$answer" in "$checking"*) ;; *) fail "Enter on the update check did not first say \"$checking\": $answer" ;; esac
  wait_until "the update box" dialog_found
  wait_until "the focus on the update box" dialog_focused
  [ "$(answer_count "$update_failed")" -eq 1 ] || fail "the update check's failure said more than once: $answer"
  xdotool key --clearmodifiers Return
  wait_until "the update box to close" dialog_gone
  wait_until "the keyboard focus back on the game after the update box" game_focused
  heard_on_return "$update_closed"

  press_and_take F10
  press_and_take Right
  for _ in 1 2 3 4 5; do press_and_take Down; done
  expect_answer "$language_item" "Down five times in the Settings menu"
  press_and_take Right
  expect_answer "$language_menu" "Right on Language"
  press_and_take Down
  [ "$language" = de ] || press_and_take Down
  expect_answer "$other_language" "Down to the other language"
  press_and_take Return
  expect_answer "$other_chosen" "Enter on the other language"
  logged "UNAVAILABLE" && fail "a command of the menu bar answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
