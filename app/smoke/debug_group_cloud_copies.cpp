// Saving into a OneDrive working copy without any network: the copy found on the device is loaded through the
// OneDrive menu and becomes the save target; quick save writes it and no local slot; F5 asks before overwriting it,
// and the prompt's cancel row and Escape write nothing; a confirmed save keeps the target; with quick save set F5 saves
// at once; and a copy another writer changed is refused by quick save, by F5 before its prompt and by a confirmation
// given after the change. Then the cloud slot chooser: a local load while its prompt waits writes nothing, an empty
// slot asks first and Escape leaves no file, an occupied other slot needs a confirmation and leaves the source slot
// as it was, and a local load detaches the cloud target while the unconfirmed cloud writes stay known.
#include <filesystem>
#include <memory>
#include <string>

#include "app/native_services.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/online_saves/online_saves_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/whole_game.h"
#include "app/window_face.h"
#include "cloud/cloud_front.h"
#include "game/base/action.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "online/database_saves.h"
#include "saves/slot_files.h"
#include "saves/slot_transaction.h"

namespace yorl::smoke {

namespace {

// A fixed account folder of the working copies, named like the digest the front gives an account.
constexpr const char* kAccountFolder = "5e1f0c2a7b3d4e8f9a6b0c1d2e3f4a5b5e1f0c2a7b3d4e8f9a6b0c1d2e3f4a5b";
// Sits in the state's flags: while it is present F5 saves at once, and without it F5 opens the
// cloud chooser. The checks therefore insert and erase it between steps.
constexpr const char* kQuickSaveFlag = "setting:quick-save";

// A second game over the window's content that only reads save files back and writes changed ones.
class CloudScratchGame {
 public:
  // Shares the window's database but holds its own game parts, so reading a file here leaves the
  // running game's state and active slot alone.
  explicit CloudScratchGame(WindowFace& frame) : scratch_(frame.database(), nativeGameServices()) {}

  // Loads the file into the scratch game, drops the outputs this queued and returns the state by
  // value, so a later read does not change an earlier result.
  State read(const std::filesystem::path& file) {
    scratch_.parts().readSaveFile(file);
    scratch_.parts().takeOutputs();
    return scratch_.parts().state;
  }
  // Plays the other writer: the file becomes a real save with different content, written past the
  // window's slot screen, which still knows the earlier version.
  void write(const std::filesystem::path& file, const State& state) {
    scratch_.parts().restoreState(state);
    scratch_.parts().takeOutputs();
    saveToFile(file, scratch_.parts());
  }

 private:
  ScratchGame scratch_;
};

// Passes on only the bytes and drops the present flag; a comparison that must also prove the file
// exists needs the whole SaveFileVersion, as sameFile in cloudSlotChecks does.
std::string bytesOf(const std::filesystem::path& file) { return readSaveFileIfPresent(file).bytes; }

bool noMenuOpen(WindowFace& frame) { return frame.parts().menus().current().empty(); }

// The path has to equal the one the window builds for its working copies, because the checks
// compare it with the active slot's file.
SaveSlots workingCopies(WindowFace& frame) {
  return SaveSlots{frame.userFolder() / "onedrive" / "working-copies" / kAccountFolder};
}

}  // namespace

// The steps build on each other: money, flags, open menus and the file left by one step are the
// start of the next. The copy at index 1 stays on disk and cloudSlotChecks reads it again.
void cloudCopyChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  const SaveSlots copies = workingCopies(frame);
  // Slot indexes count from zero, so index 1 is the slot spoken as "Speicherplatz 2".
  const std::filesystem::path cloudOne = saveSlotPath(copies, 0);
  const std::filesystem::path cloudTwo = saveSlotPath(copies, 1);
  const std::filesystem::path localOne = frame.screens().slots().slotPath(0);

  // Taken before any cloud save, as the reference that shows later that local slot 1 was not
  // written.
  const std::string localBytes = bytesOf(localOne);
  // The account folder may not exist yet, and the save needs it. Only slot two gets a file, so the
  // load below has a single copy to find.
  std::filesystem::create_directories(cloudTwo.parent_path());
  saveToFile(cloudTwo, game);
  game.startScreen().startMenu();
  frame.refresh();

  frame.fire(Action::OneDriveMenu, WindowFace::InputSource::Keyboard);
  for (const int key : {keys::kDown, keys::kSpace, keys::kSpace, keys::kDown, keys::kSpace}) pressKey(frame, key);
  // The missing file of slot one also shows that loading slot two did not create a neighbour.
  report.check(frame.screens().slots().active().cloudCopy && frame.screens().slots().active().slot == 1 &&
                   frame.screens().slots().active().file == cloudTwo && !std::filesystem::exists(cloudOne),
               "native sole cloud slot two loads separate working copy");

  CloudScratchGame scratch(frame);
  State quick = game.state;
  // Money serves as the marker of each save: from 1000 it becomes 1017, so a file still reading
  // 1000 was not written.
  quick.money += 17;
  setSmokeState(frame, quick);
  frame.fire(Action::QuickSave, WindowFace::InputSource::Keyboard);
  report.check(scratch.read(cloudTwo).money == quick.money && bytesOf(localOne) == localBytes,
               "native quicksave writes cloud working copy without touching local slot");

  // The running state now differs from the file, so a write before the confirmation would change
  // the bytes kept in asked.
  quick.money += 19;
  setSmokeState(frame, quick);
  const std::string asked = bytesOf(cloudTwo);
  pressKey(frame, letters::kF5);
  report.check(game.menus().current() == "cloud" && lastSpokenHolds(frame, "OneDrive: Speicherplatz 2") &&
                   bytesOf(cloudTwo) == asked,
               "native F5 asks before overwriting active cloud slot two");

  // The first Space picks the preselected active slot and opens the prompt; the second takes its
  // default row, which cancels. The chooser stays open with index 1 selected.
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kSpace);
  report.check(game.menus().current() == "cloud" && game.menus().selection() == 1 && bytesOf(cloudTwo) == asked,
               "native cloud cancellation returns to active slot selection");

  // This Escape closes the chooser left open by the cancel row; the next F5 then starts afresh and
  // the last Escape leaves it directly.
  pressKey(frame, keys::kEscape);
  pressKey(frame, letters::kF5);
  pressKey(frame, keys::kEscape);
  report.check(noMenuOpen(frame) && bytesOf(cloudTwo) == asked, "native Escape cancels cloud save");

  // Same path as the cancellation, but Down moves from the cancel row to the confirming one before
  // the second Space.
  for (const int key : {letters::kF5, keys::kSpace, keys::kDown, keys::kSpace}) pressKey(frame, key);
  report.check(scratch.read(cloudTwo).money == quick.money && frame.screens().slots().active().cloudCopy &&
                   frame.screens().slots().active().file == cloudTwo && bytesOf(localOne) == localBytes,
               "native confirmed cloud save preserves cloud target and local slots");

  // One more coin makes this state differ from the save just confirmed, so reading it back proves
  // that F5 wrote again.
  quick.money += 1;
  quick.flags.insert(kQuickSaveFlag);
  setSmokeState(frame, quick);
  pressKey(frame, letters::kF5);
  report.check(noMenuOpen(frame) && scratch.read(cloudTwo).money == quick.money,
               "native configured F5 immediately saves cloud slot");

  // With the flag gone F5 opens the chooser while the copy is still the known one. The other
  // writer changes the file only afterwards, and quick save must notice that by itself.
  quick.flags.erase(kQuickSaveFlag);
  setSmokeState(frame, quick);
  pressKey(frame, letters::kF5);
  State other = quick;
  other.money += 23;
  scratch.write(cloudTwo, other);
  frame.fire(Action::QuickSave, WindowFace::InputSource::Keyboard);
  report.check(scratch.read(cloudTwo).money == other.money && lastSpokenHolds(frame, "geändert"),
               "native cloud quicksave rejects changed working copy");

  pressKey(frame, keys::kEscape);
  pressKey(frame, letters::kF5);
  report.check(noMenuOpen(frame) && lastSpokenHolds(frame, "geändert"),
               "native F5 rejects cloud copy changed before prompt");

  // Takes over the other writer's state and makes the file's present content the known one.
  // Without the reload F5 would be refused again, as just checked, and the prompt would not be
  // reached.
  setSmokeState(frame, scratch.read(cloudTwo));
  frame.screens().slots().reloadKnownContent();
  pressKey(frame, letters::kF5);
  pressKey(frame, keys::kSpace);
  // The change falls between opening the prompt and confirming it: the file now holds 24 more than
  // quick, 23 from the first foreign write and 1 from this one, and the confirmation must leave
  // that in place.
  other.money += 1;
  scratch.write(cloudTwo, other);
  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kSpace);
  report.check(scratch.read(cloudTwo).money == other.money,
               "native cloud save confirmation rejects changed file version");

  pressKey(frame, keys::kEscape);
  pressKey(frame, keys::kEscape);
}

void cloudSlotChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  const SaveSlots copies = workingCopies(frame);
  // The names follow the zero-based index: slotOne is the file that cloudCopyChecks calls
  // cloudTwo, and it must already exist. The file at index 4 must not exist yet.
  const std::filesystem::path slotOne = saveSlotPath(copies, 1);
  const std::filesystem::path slotFour = saveSlotPath(copies, 4);
  // The cast gives null both for no online saves and for another kind of them; either counts as
  // unbound, as does a bound slot of -1.
  const auto unbound = [&frame] {
    auto* saves = dynamic_cast<DatabaseSaves*>(frame.screens().onlineSaves().saves());
    return saves == nullptr || saves->boundSlot() == -1;
  };
  // Requires the kept version to be present, so that two readings of an absent file cannot pass
  // for an unchanged save.
  const auto sameFile = [](const SaveFileVersion& kept, const std::filesystem::path& file) {
    return kept.present && readSaveFileIfPresent(file) == kept;
  };

  CloudScratchGame scratch(frame);
  setSmokeState(frame, scratch.read(slotOne));
  frame.screens().slots().bindCloudCopy(1, slotOne);
  frame.screens().slots().reloadKnownContent();
  // Stays the reference until the confirmed overwrite near the end; both checks against it come
  // before that save.
  const SaveFileVersion kept = readSaveFileIfPresent(slotOne);
  // The chooser is left open on purpose, so the local load below meets a pending cloud save.
  pressKey(frame, letters::kF5);

  frame.fire(Action::Load, WindowFace::InputSource::Keyboard);
  // This helper counts slots from 1, unlike bindCloudCopy, which takes the index.
  chooseSaveSlot(frame, 1);
  report.check(!frame.screens().slots().active().cloudCopy && unbound() && sameFile(kept, slotOne),
               "native local load cancels pending cloud save");

  frame.screens().slots().bindCloudCopy(4, slotFour);
  pressKey(frame, letters::kF5);
  report.check(game.menus().current() == "cloud" && !std::filesystem::exists(slotFour),
               "native F5 asks before first cloud save");
  pressKey(frame, keys::kEscape);
  report.check(!std::filesystem::exists(slotFour), "native empty cloud save cancellation creates no file");
  pressKey(frame, letters::kF5);
  // One Space is enough for an empty slot; the second prompt appears only for an occupied one.
  pressKey(frame, keys::kSpace);
  report.check(std::filesystem::exists(slotFour) && frame.screens().slots().active().cloudCopy &&
                   frame.screens().slots().active().file == slotFour,
               "native explicit first cloud save keeps empty target");

  // The source slot's version before the switch, compared once the save has gone to the other
  // slot.
  const SaveFileVersion first = readSaveFileIfPresent(slotFour);
  State marked = game.state;
  marked.money += 37;
  setSmokeState(frame, marked);
  pressKey(frame, letters::kF5);
  report.check(game.menus().current() == "cloud" && game.menus().selection() == 4,
               "native cloud list preselects newly active slot");
  // Three steps up lead from index 4 over 3 and 2 to 1, the occupied slot.
  for (const int key : {keys::kUp, keys::kUp, keys::kUp, keys::kSpace}) pressKey(frame, key);
  report.check(game.menus().current() == "cloud" && sameFile(kept, slotOne),
               "native other occupied cloud slot requires confirmation");
  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kSpace);
  report.check(frame.screens().slots().active().slot == 1 && frame.screens().slots().active().file == slotOne &&
                   scratch.read(slotOne).money == marked.money && sameFile(first, slotFour),
               "native save switches cloud slot and preserves source");

  frame.fire(Action::Load, WindowFace::InputSource::Keyboard);
  chooseSaveSlot(frame, 1);
  report.check(!frame.screens().slots().active().cloudCopy, "native local load detaches cloud save target");
  // The front may be null, so it is tested before it is asked.
  report.check(frame.screens().cloud().front() != nullptr && frame.screens().cloud().front()->hasUnsyncedSaves(),
               "unconfirmed cloud writes remain visible after switching to local play");
}

}  // namespace yorl::smoke
