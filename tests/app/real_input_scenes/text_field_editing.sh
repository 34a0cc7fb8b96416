# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts of scene (7b) it uses.
# A text field's editing keys by ear, in the sign-in dialog. The save in slot 1 stands in Dawnvale after the first
# duel; Enter three times loads it, and More options leads to the online account and its sign-in dialog. In the name
# field Left, Home and Right say the character at the caret, Left at the start says the start of the text and End the
# end; BackSpace says the character it deleted. In the password field BackSpace says that one character was deleted,
# never a star or the character. Tab and Shift+Tab into a filled field say that its text is selected; a letter typed
# over the selection says that it replaced the selection, and nothing else (no deletion), and BackSpace on a selected
# name says the whole name deleted. Escape closes the dialog.

scene_text_field_editing() {
  local online_row password_empty star start end one_deleted all_selected deleted_o deleted_name name_selected
  local password_selected replaced_by_t
  if [ "$language" = de ]; then
    online_row="Online-Konto. 6 von 9"
    password_empty="Passwort: Leeres Passwortfeld."
    star="Stern"
    start="Textanfang"
    end="Textende"
    one_deleted="1 Zeichen gelöscht"
    all_selected="Alles markiert"
    deleted_o="o gelöscht"
    deleted_name="Tamsin gelöscht"
    replaced_by_t="Markierung durch T ersetzt"
    name_selected="Benutzername: Textfeld: Rowan. Alles markiert"
    password_selected="Passwort: Passwortfeld, ausgefüllt. Alles markiert"
  else
    online_row="Online account. 6 of 9"
    password_empty="Password: Empty password field."
    star="Star"
    start="Start of text"
    end="End of text"
    one_deleted="Deleted 1 character"
    all_selected="All selected"
    deleted_o="Deleted o"
    deleted_name="Deleted Tamsin"
    replaced_by_t="Selection replaced by T"
    name_selected="Username: Text field: Rowan. All selected"
    password_selected="Password: Password field, filled in. All selected"
  fi

  open_sign_in_dialog

  # The caret in "Ro": each key's answer is the character now at the caret, or where the caret stands.
  press_and_take shift+r
  press_and_take o
  local step key said
  for step in "Left:o" "Home:R" "Left:$start" "Right:o" "End:$end"; do
    key="${step%%:*}"
    said="${step#*:}"
    press_and_take "$key"
    [ "$answer" = "$said " ] || [ "$answer" = "$said" ] || fail "$key in \"Ro\" said \"$answer\", not \"$said\""
  done
  press_and_take BackSpace
  expect_answer "$deleted_o" "BackSpace after \"Ro\""
  xdotool type --delay 30 "owan"

  press_and_take Tab
  expect_answer "$password_empty" "Tab from the name field"
  press_and_take x
  expect_answer "$star" "x in the password field"
  press_and_take BackSpace
  expect_answer "$one_deleted" "BackSpace in the password field"
  answer_has "$star" && fail "BackSpace in the password field said a star: $answer"
  answer_has "x" && fail "BackSpace in the password field said the character: $answer"
  xdotool type --delay 30 "secret5"

  # Back into the filled fields: each says its text is selected.
  press_and_take shift+Tab
  expect_answer "$name_selected" "Shift+Tab from the password field"
  press_and_take T
  [ "$answer" = "$replaced_by_t " ] || [ "$answer" = "$replaced_by_t" ] ||
    fail "typing T over the selected name said \"$answer\""
  xdotool type --delay 30 "amsin"
  press_and_take Tab
  expect_answer "$password_selected" "Tab from the name field"
  press_and_take shift+Tab
  expect_answer "$all_selected" "Shift+Tab back to the name field"
  press_and_take BackSpace
  expect_answer "$deleted_name" "BackSpace on the selected name"
  press_and_take Escape
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
}
