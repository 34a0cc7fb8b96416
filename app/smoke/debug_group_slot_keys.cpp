// The keys of the save slot chooser: a typed letter moves to the next slot beginning with it, F2 and F3 rename the
// save and the stored player of the focused slot (never the active one, nothing else changed, a cancelled prompt
// changing nothing), a real Space confirms although it types a blank, and Ctrl+F5 saves the active slot at once with
// a backup.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_modal.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/action.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "saves/backup_files.h"
#include "saves/save_names.h"

namespace yorl::smoke {

namespace {

bool saysText(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The chooser as the scenario opens it, without a key: the five local slots focused on `row`, the active one marked.
void openChooser(WindowFace& frame, int row, const std::string& title) {
  frame.screens().slots().openSlotMenu(row, title);
  frame.refresh();
}

}  // namespace

void slotMenuKeyChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();

  openChooser(frame, 0, "Menübuchstaben-Test");
  pressKey(frame, letters::kS, KeyOptions{.character = U's'});
  report.check(saysText(frame.lastSpokenText(), "Speicherplatz 2") && !game.menus().current().empty(),
               "native Unicode menu initial cycles to next matching slot");

  const std::string firstSlot = slotFileBytes(frame, 0);
  queueTextEntryAnswer("Zweite Reise");
  pressKey(frame, letters::kF2);
  report.check(
      saysText(frame.lastSpokenText(), "Name gespeichert: Zweite Reise") && frame.screens().slots().active().slot == 0,
      "native F2 renames selected slot without changing active slot");
  report.check(slotFileBytes(frame, 0) == firstSlot && saysText(slotFileBytes(frame, 1), "Zweite Reise"),
               "native F2 changes only the selected saved file");

  pressKey(frame, keys::kEscape);
  const std::string player = game.playerName();
  frame.screens().slots().setPendingCommand(Action::Load);
  openChooser(frame, 1, "Spielernamen");
  queueTextEntryAnswer("River");
  pressKey(frame, letters::kF3);
  report.check(
      readSaveNameField(slotFileBytes(frame, 1), SaveNameField::playerName) == std::optional<std::string>("River") &&
          game.playerName() == player && frame.screens().slots().active().slot == 0,
      "native F3 edits the selected stored player without loading it");
  report.check(readSaveName(slotFileBytes(frame, 1)) == std::optional<std::string>("Zweite Reise") &&
                   frame.screens().slots().pendingCommand() == Action::Load,
               "native F3 preserves save label and parent slot operation");

  const std::string secondSlot = slotFileBytes(frame, 1);
  queueTextEntryAnswer(std::nullopt);
  pressKey(frame, letters::kF3);
  report.check(slotFileBytes(frame, 1) == secondSlot && !game.menus().current().empty() && game.playerName() == player,
               "native stored-player rename cancellation preserves data and menu");

  pressKey(frame, keys::kEscape);
  frame.screens().slots().setPendingCommand(Action::Load);
  openChooser(frame, frame.screens().slots().active().slot, "Unicode-Leertaste");
  pressKey(frame, keys::kSpace, KeyOptions{.character = U' '});
  report.check(game.menus().current().empty() && saysText(frame.lastSpokenText(), "geladen"),
               "native real Unicode Space confirms instead of entering letter navigation");

  const std::size_t backups = listBackups(frame.screens().slots().active().file).size();
  pressKey(frame, letters::kF5, KeyOptions{.control = true});
  report.check(game.menus().current().empty() &&
                   listBackups(frame.screens().slots().active().file).size() == backups + 1 &&
                   std::filesystem::exists(frame.screens().slots().active().file),
               "native Ctrl F5 saves active slot with backup");
}

}  // namespace yorl::smoke
