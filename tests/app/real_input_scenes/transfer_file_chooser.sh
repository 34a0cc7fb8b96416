# shellcheck shell=bash
# Sourced by real_input_test.sh, whose helpers and texts of scene (7b) it uses.
# (14) The export and import file chooser by ear. The player's documents folder (named in the user directories file)
# holds a folder "Older". The save in slot 1 stands in Dawnvale; Enter three times loads it. M, Up and Enter open More
# options, Down three times reaches "Export save slot" and Enter on the first slot opens the chooser in the documents
# folder, which says its title, the folder and the file name it proposes. Tab says the folder's list with the row's
# position, Down its folder entry; Down on that last row goes round to the first and Up back to the last, as the
# game's menus do, each twice, and every arrow after going round moves on from where the chooser went. Enter opens
# that folder, where Down on the only row says it again, and Enter on "Up one folder" comes back; Shift+Tab says the
# file name again, "e" typed over it says that it replaced the selection, "xport1" follows and Enter exports, saying
# the file with the game's extension and its folder, and the file is there. Escape, Up and Enter begin an import, Down and Enter
# choose the empty second slot, and the chooser opens on the exported file in the list: Enter imports it. Escape and
# Down reach the export again, Enter twice opens its chooser, and a termination signal with the chooser open ends
# the game with 0 through its normal close, the chooser closed first.

scene_transfer_file_chooser() {
  local documents export_row import_row slot_two folder_word list_word name_field up_row older_row only_up where
  local imported all_selected text_end replaced_by_e
  if [ "$language" = de ]; then
    documents="$work/home/Dokumente"
    export_row="Speicherplatz exportieren. 4 von 9"
    import_row="Speicherplatz importieren. 3 von 9"
    slot_two="Speicherplatz 2, leer. 2 von 5"
    folder_word="Ordner"
    list_word="Liste"
    name_field="Dateiname: Textfeld: Orvane-slot-1.orvane."
    up_row="Eine Ordnerebene höher. 1 von 2"
    older_row="Older, Ordner. 2 von 2"
    only_up="Eine Ordnerebene höher. 1 von 1"
    where="Die Datei heißt export1.orvane und liegt im Ordner $documents."
    imported="In Speicherplatz 2 „Yorl“ importiert."
    all_selected="Alles markiert"
    replaced_by_e="Markierung durch e ersetzt"
    text_end="Textende"
  else
    documents="$work/home/Papers"
    export_row="Export save slot. 4 of 9"
    import_row="Import save slot. 3 of 9"
    slot_two="Save slot 2, empty. 2 of 5"
    folder_word="Folder"
    list_word="List"
    name_field="File name: Text field: Orvane-slot-1.orvane."
    up_row="Up one folder. 1 of 2"
    older_row="Older, folder. 2 of 2"
    only_up="Up one folder. 1 of 1"
    where="The file is export1.orvane in the folder $documents."
    imported="Imported into Save slot 2: Yorl."
    all_selected="All selected"
    replaced_by_e="Selection replaced by e"
    text_end="End of text"
  fi
  mkdir -p "$documents/Older" "$work/config"
  # The file names the folder below $HOME literally, as the desktop writes it.
  # shellcheck disable=SC2016
  printf 'XDG_DOCUMENTS_DIR="$HOME/%s"\n' "$(basename "$documents")" >"$work/config/user-dirs.dirs"

  load_fixture_save dawnvale_first_duel_won.yorl "$dawnvale_slot" "$dawnvale_loaded"
  press_and_take m
  press_and_take Up
  expect_answer "$more_row" "Up in the main menu"
  press_and_take Return
  for _ in 1 2 3; do press_and_take Down; done
  expect_answer "$export_row" "Down three times in More options"
  press_and_take Return
  expect_answer "$dawnvale_slot" "Enter on Export save slot"
  press_and_take Return
  expect_answer "$folder_word $documents. $name_field" "Enter on the first slot"
  wait_until "the file chooser" dialog_found
  wait_until "the focus on the file chooser" dialog_focused
  press_and_take Tab
  expect_answer "$folder_word $documents: $list_word: $up_row" "Tab from the file name"
  # Past both ends twice: after going round, the list's next arrow moves on from the row the chooser went to.
  local round
  for round in first second; do
    press_and_take Down
    expect_answer "$older_row" "Down in the folder's list, the $round time"
    press_and_take Down
    expect_answer "$up_row" "Down on the list's last row, the $round time"
  done
  press_and_take Up
  expect_answer "$older_row" "Up on the list's first row, the first time"
  press_and_take Up
  expect_answer "$up_row" "Up in the folder's list"
  press_and_take Up
  expect_answer "$older_row" "Up on the list's first row, the second time"
  press_and_take Return
  expect_answer "$folder_word $documents/Older: $list_word: $only_up" "Enter on the folder"
  press_and_take Down
  expect_answer "$only_up" "Down on the folder's only row"
  press_and_take Return
  expect_answer "$folder_word $documents: $list_word: $up_row" "Enter on Up one folder"
  press_and_take shift+Tab
  expect_answer "$name_field" "Shift+Tab from the list"
  # The typed name replaces the whole proposed one, which the focus selected, or else Ctrl+A; End then says that the
  # field took every letter.
  answer_has "$all_selected" || press_and_take ctrl+a
  expect_answer "$all_selected" "selecting the proposed file name"
  # The first letter replaces the selected name, and says so.
  press_and_take e
  expect_answer "$replaced_by_e" "e typed over the selected file name"
  xdotool type --delay 40 xport1
  press_and_take End
  expect_answer "$text_end" "End after typing the file name"
  press_and_take Return
  expect_answer "$where" "Enter in the file name"
  [ -s "$documents/export1.orvane" ] || fail "no export with the game's extension in the documents folder"
  wait_until "the file chooser to close" dialog_gone
  wait_until "the keyboard focus back on the game" game_focused

  press_and_take Escape
  press_and_take Up
  expect_answer "$import_row" "Up from Export save slot"
  press_and_take Return
  press_and_take Down
  expect_answer "$slot_two" "Down in the slots"
  press_and_take Return
  expect_answer "$folder_word $documents: $list_word: export1.orvane" "Enter on the second slot"
  wait_until "the file chooser" dialog_found
  wait_until "the focus on the file chooser" dialog_focused
  press_and_take Return
  expect_answer "$imported" "Enter on the exported file"
  logged "UNAVAILABLE" && fail "a step of the export or import answered that it is not available"
  wait_until "the file chooser to close" dialog_gone
  wait_until "the keyboard focus back on the game" game_focused

  press_and_take Escape
  press_and_take Down
  expect_answer "$export_row" "Down from Import save slot"
  press_and_take Return
  expect_answer "$dawnvale_slot" "Enter on Export save slot again"
  press_and_take Return
  expect_answer "$folder_word $documents. $name_field" "Enter on the first slot again"
  wait_until "the file chooser" dialog_found
  kill -TERM "$game_pid"
  wait_for_exit $((wait_limit * 1000))
  [ "$game_status" -eq 0 ] || fail "the game ended with $game_status after SIGTERM with the file chooser open"
  logged "CLOSE ends the open dialog" || fail "the chooser was not closed before the window"
  logged "CLOSE window closes" || fail "no close line in the log"
}
