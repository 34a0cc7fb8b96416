// Saving into a OneDrive working copy without any network: the copy found on the device is loaded through the
// OneDrive menu and becomes the save target; quick save writes it and no local slot; F5 asks before overwriting it,
// and the prompt's cancel row and Escape write nothing; a confirmed save keeps the target; with quick save set F5 saves
// at once; and a copy another writer changed is refused by quick save, by F5 before its prompt and by a confirmation
// given after the change.
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_frame.h"
#include "app/native_services.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "game/base/action.h"
#include "game/base/mersenne_random.h"
#include "game/game.h"
#include "saves/save_validation.h"
#include "saves/slot_files.h"
#include "saves/slot_transaction.h"

namespace yorl::smoke {

namespace {

// A fixed account folder of the working copies, named like the digest the front gives an account.
constexpr const char* kAccountFolder = "5e1f0c2a7b3d4e8f9a6b0c1d2e3f4a5b5e1f0c2a7b3d4e8f9a6b0c1d2e3f4a5b";
constexpr const char* kQuickSaveFlag = "setting:quick-save";

// A second game over the window's content that only reads save files back and writes changed ones.
class ScratchGame {
 public:
  explicit ScratchGame(GameFrame& frame)
      : random_(0),
        game_(frame.database(), random_, Game::HourClock{}, Game::DayClock{}, Game::SecondsClock{}, nullptr,
              nativeGameServices()) {}

  State read(const std::filesystem::path& file) {
    game_.readSaveFromFile(file);
    game_.takeOutputs();
    return game_.state;
  }
  void write(const std::filesystem::path& file, const State& state) {
    game_.restoreState(state);
    game_.takeOutputs();
    saveGameToFile(file, game_);
  }

 private:
  MersenneRandom random_;
  Game game_;
};

std::string bytesOf(const std::filesystem::path& file) { return readSaveFileIfPresent(file).bytes; }

bool noMenuOpen(GameFrame& frame) { return frame.game().menus().current().empty(); }

bool spoke(GameFrame& frame, const char* part) { return frame.lastSpokenText().find(part) != std::string::npos; }

}  // namespace

void cloudCopyChecks(DebugRun& run) {
  GameFrame& frame = run.frame;
  SmokeReport& report = run.report;
  Game& game = frame.game();
  const SaveSlots copies{frame.userFolder() / "onedrive" / "working-copies" / kAccountFolder};
  const std::filesystem::path cloudOne = saveSlotPath(copies, 0);
  const std::filesystem::path cloudTwo = saveSlotPath(copies, 1);
  const std::filesystem::path localOne = frame.saveSlotFile(0);

  const std::string localBytes = bytesOf(localOne);
  std::filesystem::create_directories(cloudTwo.parent_path());
  saveGameToFile(cloudTwo, game);
  game.startScreen().startMenu();
  frame.refresh();

  frame.fire(Action::OneDriveMenu, GameFrame::InputSource::Keyboard);
  for (const int key : {keys::kDown, keys::kSpace, keys::kSpace, keys::kDown, keys::kSpace}) pressKey(frame, key);
  report.check(frame.playsCloudCopy() && frame.activeSlot() == 1 && frame.activeSavePath() == cloudTwo &&
                   !std::filesystem::exists(cloudOne),
               "native sole cloud slot two loads separate working copy");

  ScratchGame scratch(frame);
  State quick = game.state;
  quick.money += 17;
  setSmokeState(frame, quick);
  frame.fire(Action::QuickSave, GameFrame::InputSource::Keyboard);
  report.check(scratch.read(cloudTwo).money == quick.money && bytesOf(localOne) == localBytes,
               "native quicksave writes cloud working copy without touching local slot");

  quick.money += 19;
  setSmokeState(frame, quick);
  const std::string asked = bytesOf(cloudTwo);
  pressKey(frame, letters::kF5);
  report.check(
      game.menus().current() == "cloud" && spoke(frame, "OneDrive: Speicherplatz 2") && bytesOf(cloudTwo) == asked,
      "native F5 asks before overwriting active cloud slot two");

  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kSpace);
  report.check(game.menus().current() == "cloud" && game.menus().selection() == 1 && bytesOf(cloudTwo) == asked,
               "native cloud cancellation returns to active slot selection");

  pressKey(frame, keys::kEscape);
  pressKey(frame, letters::kF5);
  pressKey(frame, keys::kEscape);
  report.check(noMenuOpen(frame) && bytesOf(cloudTwo) == asked, "native Escape cancels cloud save");

  for (const int key : {letters::kF5, keys::kSpace, keys::kDown, keys::kSpace}) pressKey(frame, key);
  report.check(scratch.read(cloudTwo).money == quick.money && frame.playsCloudCopy() &&
                   frame.activeSavePath() == cloudTwo && bytesOf(localOne) == localBytes,
               "native confirmed cloud save preserves cloud target and local slots");

  quick.money += 1;
  quick.flags.insert(kQuickSaveFlag);
  setSmokeState(frame, quick);
  pressKey(frame, letters::kF5);
  report.check(noMenuOpen(frame) && scratch.read(cloudTwo).money == quick.money,
               "native configured F5 immediately saves cloud slot");

  quick.flags.erase(kQuickSaveFlag);
  setSmokeState(frame, quick);
  pressKey(frame, letters::kF5);
  State other = quick;
  other.money += 23;
  scratch.write(cloudTwo, other);
  frame.fire(Action::QuickSave, GameFrame::InputSource::Keyboard);
  report.check(scratch.read(cloudTwo).money == other.money && spoke(frame, "geändert"),
               "native cloud quicksave rejects changed working copy");

  pressKey(frame, keys::kEscape);
  pressKey(frame, letters::kF5);
  report.check(noMenuOpen(frame) && spoke(frame, "geändert"), "native F5 rejects cloud copy changed before prompt");

  setSmokeState(frame, scratch.read(cloudTwo));
  frame.reloadKnownSlotContent();
  pressKey(frame, letters::kF5);
  pressKey(frame, keys::kSpace);
  other.money += 1;
  scratch.write(cloudTwo, other);
  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kSpace);
  report.check(scratch.read(cloudTwo).money == other.money,
               "native cloud save confirmation rejects changed file version");

  pressKey(frame, keys::kEscape);
  pressKey(frame, keys::kEscape);
}

}  // namespace yorl::smoke
