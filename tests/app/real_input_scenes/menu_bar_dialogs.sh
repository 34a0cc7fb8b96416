# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# (15) The menu bar and its dialogs by ear, from the start menu. F10 opens the Game menu, which says its name; Down
# says each item with its place, the chat item with its key F8. Right opens Settings on its first submenu, Down and
# Right open Speech on its checked radio item, and Down twice reaches the speech rate with its current value. Enter
# opens the rate dialog, which says its title, its question and the number field with its value and range; Up says
# the new value and Enter stores it, said once the game has the focus again. F10 and Left open the Help menu, Up
# says its last item and five more Ups the feedback item with its key Shift+F1; five Downs lead back to "About
# Orvane", whose dialog says the build summary as it opens, and Tab says its copy button and its OK button. Escape
# closes it; F10, Left and Down reach "Check for updates", and Enter on it says that the check runs: a program
# without its release document beside it cannot compare, and the box that says so opens with its title, its text and
# its OK button, which Enter presses.

scene_menu_bar_dialogs() {
  local game_menu import_item chat_item settings_audio speech_submenu speech_reader rate_item rate_dialog rate_said
  local help_menu about_item feedback_item about_dialog copy_button ok_button update_item checking update_box
  if [ "$language" = de ]; then
    game_menu="Menü Spiel."
    import_item="Speicherplatz importieren. 1 von 5"
    chat_item="Chat, F8. 3 von 5"
    settings_audio="Menü Einstellungen. Audio, Untermenü. 1 von 5"
    speech_submenu="Sprachausgabe, Untermenü. 2 von 5"
    speech_reader="Menü Sprachausgabe. Bildschirmleser (Standard), aktiviert. 1 von 4"
    rate_item="Aktuell: 350 Wörter pro Minute. 3 von 4"
    rate_dialog="eSpeak NG. Wörter pro Minute: 80 bis 450. Sprechgeschwindigkeit: Zahlenfeld: 350, von 80 bis 450."
    rate_said="Sprechgeschwindigkeit: 351 Wörter pro Minute."
    help_menu="Menü Hilfe."
    about_item="Über Orvane. 10 von 10"
    feedback_item="Rückmeldung an die Entwickler, Umschalt+F1. 5 von 10"
    about_dialog="Über Orvane. Build: "
    copy_button="Build-Informationen kopieren. Schaltfläche."
    ok_button="OK. Schaltfläche."
    update_item="Nach Updates suchen. 1 von 10"
    # The speech service writes an ellipsis as three dots.
    checking="Suche nach Updates..."
    update_box="Suche nach Updates. Die Suche nach Updates konnte nicht abgeschlossen werden. Prüfe deine Verbindung \
und versuche es erneut. Du kannst die aktuelle Version auch über das Hilfe-Menü herunterladen. OK. Schaltfläche."
  else
    game_menu="Game menu."
    import_item="Import save slot. 1 of 5"
    chat_item="Chat, F8. 3 of 5"
    settings_audio="Settings menu. Audio, submenu. 1 of 5"
    speech_submenu="Speech, submenu. 2 of 5"
    speech_reader="Speech menu. Screen reader (default), checked. 1 of 4"
    rate_item="Set eSpeak NG speech rate. Current: 350 words per minute. 3 of 4"
    rate_dialog="eSpeak NG. Words per minute: 80 to 450. Speech rate: Number field: 350, from 80 to 450."
    rate_said="Speech rate: 351 words per minute."
    help_menu="Help menu."
    about_item="About Orvane. 10 of 10"
    feedback_item="Feedback to developers, Shift+F1. 5 of 10"
    about_dialog="About Orvane. Build: "
    copy_button="Copy build information. Button."
    ok_button="OK. Button."
    update_item="Check for updates. 1 of 10"
    # The speech service writes an ellipsis as three dots.
    checking="Checking for updates..."
    update_box="Update check. The update check could not be completed. Check your connection and try again. You can \
also download the current version from the Help menu. OK. Button."
  fi

  : >"$spoken"
  start_game
  wait_until "the first words" more_lines_than 0
  press_and_take F10
  expect_answer "$game_menu" "F10"
  press_and_take Down
  expect_answer "$import_item" "Down in the Game menu"
  press_and_take Down
  press_and_take Down
  expect_answer "$chat_item" "Down to the chat item"
  press_and_take Right
  expect_answer "$settings_audio" "Right from the Game menu"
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
  wait_until "\"$rate_said\" once the game has the focus again" heard_text "$rate_said"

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
  wait_until "the About dialog" dialog_found
  wait_until "the focus on the About dialog" dialog_focused
  press_and_take Tab
  expect_answer "$copy_button" "Tab in the About dialog"
  press_and_take Tab
  expect_answer "$ok_button" "Tab from the copy button"
  xdotool key --clearmodifiers Escape
  wait_until "the About dialog to close" dialog_gone

  wait_until "the keyboard focus back on the game after About" game_focused
  press_and_take F10
  expect_answer "$game_menu" "F10 after the About dialog"
  press_and_take Left
  expect_answer "$help_menu" "Left to the Help menu again"
  press_and_take Down
  expect_answer "$update_item" "Down in the Help menu"
  press_and_take Return
  expect_answer "$checking" "Enter on the update check"
  expect_answer "$update_box" "Enter on the update check"
  wait_until "the update box" dialog_found
  wait_until "the focus on the update box" dialog_focused
  xdotool key --clearmodifiers Return
  wait_until "the update box to close" dialog_gone
  logged "UNAVAILABLE" && fail "a command of the menu bar answered that it is not available"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
