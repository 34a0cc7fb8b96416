# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts of scene (7b) it uses.
# The account forms' own checks by ear. The save in slot 1 stands in Dawnvale after the first duel; Enter three times
# loads it, and More options leads to the online account. Sign in with a name of two letters: Enter says the form's
# title, the reason and the field once, as the form comes back; Escape says the account menu once, on the row that
# opened the form. Create account with an email address without its parts, and Reset password with one: each Enter
# says the title and the reason once, and each Escape the account menu once, back on the form's row.

# How often the form's field took the keyboard focus, and whether more often than the count given (the log's lines end
# in CR LF).
form_field_focus_count() { session_log | grep -cE "FORM FOCUS $1[[:space:]]*\$" || true; }
form_field_focused_since() { [ "$(form_field_focus_count "$1")" -gt "$2" ]; }

# Enter on the filled form: the form comes back saying its title, the reason and the field once each, with the
# keyboard focus on that field.
expect_form_back() {
  local title="$1" reason="$2" field_line="$3" field="$4" focus_count
  focus_count="$(form_field_focus_count "$field")"
  : >"$spoken"
  press_and_take Return
  expect_answer "$title. $reason $field_line" "Enter in $title"
  wait_until "the keyboard focus on $field again" form_field_focused_since "$field" "$focus_count"
  [ "$(heard | grep -oF -- "$reason" | wc -l)" -eq 1 ] || fail "Enter in $title said its reason more than once: $(heard)"
  [ "$(heard | grep -oF -- "$title." | wc -l)" -eq 1 ] || fail "Enter in $title said its title more than once: $(heard)"
}

# Escape closes the form: the account menu is said once, on the form's row.
expect_menu_once() {
  : >"$spoken"
  press_and_take Escape
  expect_answer "$1" "Escape in $2"
  [ "$(heard | grep -oF -- "$1" | wc -l)" -eq 1 ] || fail "Escape in $2 said the account menu more than once: $(heard)"
}

scene_account_form_checks() {
  local online_row menu_row register_menu_row reset_menu_row register_row reset_row sign_in register reset
  local name_reason email_reason
  local name_field email_field register_opened reset_opened
  if [ "$language" = de ]; then
    online_row="Online-Konto. 6 von 9"
    menu_row="Online-Konto. Anmelden. 1 von 4"
    register_menu_row="Online-Konto. Konto erstellen. 2 von 4"
    reset_menu_row="Online-Konto. Passwort zurücksetzen. 3 von 4"
    register_row="Konto erstellen. 2 von 4"
    reset_row="Passwort zurücksetzen. 3 von 4"
    sign_in="Anmelden"
    register="Konto erstellen"
    reset="Passwort zurücksetzen"
    name_reason="Verwende für deinen Benutzernamen 3 bis 24 Buchstaben, Ziffern, Unterstriche oder Bindestriche."
    email_reason="Gib eine gültige E-Mail-Adresse ein."
    name_field="Benutzername: Textfeld: Ro."
    email_field="E-Mail-Adresse: Textfeld:"
    register_opened="Konto erstellen. Benutzername: Leeres Textfeld."
    reset_opened="Passwort zurücksetzen. E-Mail-Adresse: Leeres Textfeld."
  else
    online_row="Online account. 6 of 9"
    menu_row="Online account. Sign in. 1 of 4"
    register_menu_row="Online account. Create account. 2 of 4"
    reset_menu_row="Online account. Reset password. 3 of 4"
    register_row="Create account. 2 of 4"
    reset_row="Reset password. 3 of 4"
    sign_in="Sign in"
    register="Create account"
    reset="Reset password"
    name_reason="Use 3 to 24 letters, numbers, underscores or hyphens for your username."
    email_reason="Enter a valid email address."
    name_field="Username: Text field: Ro."
    email_field="Email address: Text field:"
    register_opened="Create account. Username: Empty text field."
    reset_opened="Reset password. Email address: Empty text field."
  fi

  open_sign_in_dialog
  xdotool type --delay 30 "Ro"
  press_and_take Tab
  xdotool type --delay 30 "secret5"
  expect_form_back "$sign_in" "$name_reason" "$name_field" username
  expect_menu_once "$menu_row" "the sign-in form"

  press_and_take Down
  expect_answer "$register_row" "Down on Sign in"
  local focus_count
  focus_count="$(form_field_focus_count username)"
  press_and_take Return
  expect_answer "$register_opened" "Enter on Create account"
  wait_until "the keyboard focus in the name field" form_field_focused_since username "$focus_count"
  xdotool type --delay 30 "Rowan"
  press_and_take Tab
  xdotool type --delay 30 "secret55"
  press_and_take Tab
  xdotool type --delay 30 "rowan"
  expect_form_back "$register" "$email_reason" "$email_field rowan." email
  expect_menu_once "$register_menu_row" "the account creation form"

  press_and_take Down
  expect_answer "$reset_row" "Down on Create account"
  focus_count="$(form_field_focus_count email)"
  press_and_take Return
  expect_answer "$reset_opened" "Enter on Reset password"
  wait_until "the keyboard focus in the email field" form_field_focused_since email "$focus_count"
  xdotool type --delay 30 "r@"
  expect_form_back "$reset" "$email_reason" "$email_field r@." email
  expect_menu_once "$reset_menu_row" "the password reset form"
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
