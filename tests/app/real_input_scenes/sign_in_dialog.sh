# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts of scene (7b) it uses.
# (13) The sign-in dialog by ear, all the way. The save in slot 1 stands in Dawnvale after the first duel; Enter three
# times loads it. M, Up and Enter open More options, Down five times reaches the online account and Enter opens it,
# and Enter on "Sign in" opens the sign-in dialog, which says its title and focused field. A letter of the name is
# said as it is typed, in the case typed; Tab says the password field, where a typed character is said as a star and
# never itself; Tab says the cancel button and Shift+Tab the password field again, now filled in. Enter signs in: the
# shipped service address is a placeholder, and each of three tries brings the dialog back with the reason said once,
# in its opening. Escape closes the dialog.

# Whether the name field took the keyboard focus more often than the count given.
name_field_focused_since() { [ "$(session_log | grep -c "FORM FOCUS username" || true)" -gt "$1" ]; }

scene_sign_in_dialog() {
  local online_row password_empty password_filled star cancel_button reason_count tries focus_count
  if [ "$language" = de ]; then
    online_row="Online-Konto. 6 von 9"
    password_empty="Passwort: Leeres Passwortfeld."
    password_filled="Passwort: Passwortfeld, ausgefüllt."
    star="Stern"
    cancel_button="Abbrechen. Schaltfläche."
  else
    online_row="Online account. 6 of 9"
    password_empty="Password: Empty password field."
    password_filled="Password: Password field, filled in."
    star="Star"
    cancel_button="Cancel. Button."
  fi

  open_sign_in_dialog
  for letter in R o; do
    if [ "$letter" = R ]; then press_and_take shift+r; else press_and_take "$letter"; fi
    [ "$answer" = "$letter " ] || [ "$answer" = "$letter" ] || fail "typing $letter in the name field said: $answer"
  done
  # The rest of the name goes in at a typist's pace; the dialog's answers below show it arrived whole.
  xdotool type --delay 30 "wan"
  press_and_take Tab
  expect_answer "$password_empty" "Tab from the name field"
  for character in x 5; do
    press_and_take "$character"
    expect_answer "$star" "typing in the password field"
    answer_has "$character" && fail "the password field said the typed $character: $answer"
  done
  press_and_take Tab
  expect_answer "$cancel_button" "Tab from the password field"
  press_and_take shift+Tab
  expect_answer "$password_filled" "Shift+Tab from the cancel button"
  # Each try brings the dialog back on the name field; its opening says the reason, and nothing else says it.
  : >"$spoken"
  for tries in 1 2 3; do
    focus_count="$(session_log | grep -c "FORM FOCUS username" || true)"
    press_and_take Return
    expect_answer "$sign_in_failed" "Enter in the sign-in dialog, try $tries"
    wait_until "the keyboard focus in the name field again" name_field_focused_since "$focus_count"
  done
  press_and_take Escape
  reason_count="$(heard | grep -oF -- "$not_available" | wc -l)"
  [ "$reason_count" -eq 3 ] || fail "three failed sign-ins said their reason $reason_count times"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
