// Saving into the local slots from the window with real files: F5 left by Escape writes nothing, a save is the current
// JSON document with the captured daily zone, an occupied slot asks first and its default answer keeps the file, an
// overwrite keeps a backup that restores through a confirmation without touching the slot's own file, and the active
// slot moves only with a save that was written, each slot keeping its own backups.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/action.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "saves/backup_files.h"

namespace yorl::smoke {

namespace {

// The slot rename is a command of the game's slot chooser; the menu bar must never offer it.
constexpr int kSlotRenameItem = 1032;

std::size_t backupCount(const std::filesystem::path& saveFile) { return listBackups(saveFile).size(); }

// A save text that is not JSON ends the run: the slot file is not what any save of the game writes.
bool writtenAsGenerationTen(const std::string& bytes, const std::string& dailyZone) {
  const nlohmann::json document = nlohmann::json::parse(bytes);
  const nlohmann::json::json_pointer zone("/sections/journey/data/dailyZone");
  return document.is_object() && document.value("generation", nlohmann::json()) == 10 && document.contains(zone) &&
         document.at(zone) == dailyZone;
}

// A copy of the running state with other money, so that the money read back tells which save was loaded.
void installWithMoney(WindowFace& frame, std::int32_t money) {
  State marked = frame.parts().state;
  marked.money = money;
  installSmokeState(frame, std::move(marked));
}

void openStartMenu(WindowFace& frame) {
  frame.parts().startScreen().startMenu();
  frame.refresh();
}

// The slot's backup list from the start of the chooser: its first (newest) backup, confirmed past "Abbrechen.".
void restoreNewestBackup(WindowFace& frame, int slotNumber) {
  frame.fire(Action::Backups, WindowFace::InputSource::Keyboard);
  chooseSaveSlot(frame, slotNumber);
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kSpace);
}

}  // namespace

void localSaveChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();

  installSmokeState(frame, oneSchlafbaerState(frame.database()));
  const std::string untouched = slotFileBytes(frame, 0);
  pressKey(frame, letters::kF5);
  pressKey(frame, keys::kEscape);
  report.check(game.menus().current().empty() && slotFileBytes(frame, 0) == untouched,
               "native local F5 slot chooser cancellation preserves save");

  frame.fire(Action::Save, WindowFace::InputSource::Keyboard);
  chooseSaveSlot(frame, 1);
  const std::int32_t firstMoney = game.state.money;
  report.check(writtenAsGenerationTen(slotFileBytes(frame, 0), game.state.dailyZone),
               "native ordinary Save writes10 with captured daily zone");

  const std::string saved = slotFileBytes(frame, 0);
  pressKey(frame, letters::kF5);
  pressKey(frame, keys::kSpace);
  report.check(game.menus().current() == "slotconfirm", "native occupied local save asks before overwrite");
  pressKey(frame, keys::kSpace);
  report.check(slotFileBytes(frame, 0) == saved, "native default local overwrite cancellation preserves save");

  pressKey(frame, keys::kEscape);
  const std::int32_t laterMoney = firstMoney + 123;
  installWithMoney(frame, laterMoney);
  frame.fire(Action::Save, WindowFace::InputSource::Keyboard);
  chooseSaveSlot(frame, 1);
  report.check(backupCount(frame.screens().slots().active().file) >= 1, "native save keeps previous version");

  restoreNewestBackup(frame, 1);
  report.check(game.state.money == firstMoney, "native backup restoration through confirmation menu");

  openStartMenu(frame);
  pressKey(frame, keys::kSpace);
  chooseSaveSlot(frame, 1);
  report.check(!game.screen().atStartScreen && game.state.money == laterMoney,
               "title Load restores manual save rather than restored backup");

  const std::size_t firstSlotBackups = backupCount(frame.screens().slots().active().file);
  installWithMoney(frame, 777);
  frame.fire(Action::Save, WindowFace::InputSource::Keyboard);
  chooseSaveSlot(frame, 2);
  report.check(frame.screens().slots().active().slot == 1 &&
                   frame.screens().slots().active().file == frame.screens().slots().slotPath(1),
               "native save switches active slot only after successful write");
  report.check(backupCount(frame.screens().slots().slotPath(0)) == firstSlotBackups,
               "saving another slot does not alter first slot backups");

  game.backUpBeside(frame.screens().slots().active().file);
  openStartMenu(frame);
  restoreNewestBackup(frame, 2);
  report.check(frame.screens().slots().active().slot == 1 && game.state.money == 777,
               "native restore selects backup owning slot");

  openStartMenu(frame);
  frame.fire(Action::Load, WindowFace::InputSource::Keyboard);
  chooseSaveSlot(frame, 1);
  report.check(game.state.money == laterMoney && frame.screens().slots().active().slot == 0,
               "native slot one remains independently loadable");

  report.check(!hasMenuBarItem(frame, kSlotRenameItem), "slot rename remains in game menu only");
}

}  // namespace yorl::smoke
