# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts (real_input_lib.sh) it uses.
# Multiplayer while signed out: Enter on "Join multiplayer" says why the account screen comes, and Enter on
# "Sign in" opens the sign-in dialog, which says its title and focused field. A name, Tab, a password and Enter bring
# the dialog back with the reason the sign-in failed: the shipped service address is a placeholder, so the online
# service is not available in this version (the address itself is never said). Escape leaves the dialog; the
# account's web page row says the same. The password is never said.
scene_multiplayer_signed_out() {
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
}
