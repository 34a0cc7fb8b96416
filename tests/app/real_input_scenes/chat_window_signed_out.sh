# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers it uses.
# F8's chat window by ear while signed out. The save in slot 1 stands in Dawnvale after the first duel; Enter three
# times loads it, and F8 opens the chat window on its message field. Tab goes round the window: after the Close
# button the channel choice says its name and choice, then the chat history and the message field say themselves.
# Enter in the message field, Ctrl+Enter and the keypad's Enter each say why nothing can be written yet, as the
# world's chat key does. Alt+1 there says why no message can be read, and so do Alt+Left and Alt+1 back in the game
# after Escape, where c says why nothing can be written.

scene_chat_window_signed_out() {
  local opened close_button channel history message offline unread back
  if [ "$language" = de ]; then
    opened="Chatfenster — Orvane. Nachricht: Leeres Textfeld."
    close_button="Schließen. Schaltfläche."
    channel="Kanal: Auswahl: Aktueller Raum."
    history="Chatverlauf: Leerer schreibgeschützter Text."
    message="Nachricht: Leeres Textfeld."
    offline="Verbinde dich mit dem Mehrspielermodus, bevor du im Chat schreibst."
    unread="Verbinde dich mit dem Mehrspielermodus, um den Chatverlauf zu lesen."
    back="Orvane – Brindlewake. Morgenau"
  else
    opened="Chat — Orvane. Message: Empty text field."
    close_button="Close. Button."
    channel="Channel: Choice: Current room."
    history="Chat history: Empty read-only text."
    message="Message: Empty text field."
    offline="Connect to multiplayer before writing to chat."
    unread="Connect to multiplayer to read the chat history."
    back="Orvane – Brindlewake. Dawnvale"
  fi

  load_fixture_save dawnvale_first_duel_won.yorl "$dawnvale_slot" "$dawnvale_loaded"
  press_and_take F8
  expect_answer "$opened" "F8 in the village"
  press_until Tab "$close_button" 8 "Tab did not reach the Close button"
  press_and_take Tab
  expect_answer "$channel" "Tab from the Close button"
  press_and_take Tab
  expect_answer "$history" "Tab from the channel"
  press_and_take Tab
  expect_answer "$message" "Tab from the chat history"
  for enter in Return ctrl+Return KP_Enter; do
    press_and_take "$enter"
    expect_answer "$offline" "$enter in the message field while signed out"
  done
  press_and_take alt+1
  expect_answer "$unread" "Alt+1 in the chat window while signed out"
  press_and_take Escape
  expect_answer "$back" "Escape in the chat window"
  for history_key in alt+Left alt+1; do
    press_and_take "$history_key"
    expect_answer "$unread" "$history_key in the game while signed out"
  done
  press_and_take c
  expect_answer "$offline" "c in the game while signed out"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
