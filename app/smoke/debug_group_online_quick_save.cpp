// Saving online from the game: F5 on a bound game opens the online slot list on the bound slot and another slot takes
// the binding over; the quick save holds the movement keys until its capture is stored durably and then uploads
// exactly that capture; a local load unbinds; a stored transfer of older text bytes is finished by a retry without
// switching the game; and a working copy that cannot be read stops the operation before any request.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/online_saves/online_saves_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/online_save_drivers.h"
#include "app/smoke/personal_fixture.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_servers.h"
#include "app/window_face.h"
#include "core/localized_text.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/action.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "online/database_saves.h"
#include "online/online_saves_poll.h"
#include "online/online_working_copies.h"
#include "saves/transfer_journal.h"

namespace yorl::smoke {

void onlineQuickSaveChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  test::GameServerStandIn& server = run.servers.gameServer();
  frame.onlineAccount()->restoreSignIn(SmokeServers::smokeSignIn());
  DatabaseSaves& saves = databaseSaves(frame);
  const auto slotMember = [&server](int slot, const char* member) {
    return smokeSlotMember(server.smokeSlots(), slot, member);
  };

  saves.open("load");
  settleDatabase(frame, report);
  saves.choose(1);
  settleDatabase(frame, report);
  pressKey(frame, letters::kF5);
  settleDatabase(frame, report);
  report.check(game.menus().selection() == 1, "native database F5 preselects active slot");
  saves.choose(4);
  settleDatabase(frame, report);
  report.check(saves.boundSlot() == 4, "native database F5 can change destination");

  State richer = game.state;
  richer.money += 1;
  setSmokeState(frame, std::move(richer));
  const std::string captured = runningSaveText(frame);
  frame.fire(Action::QuickSave, WindowFace::InputSource::Keyboard);
  for (int code : {keys::kUp, keys::kRight, keys::kDown, keys::kLeft}) pressKey(frame, code);
  report.check(runningSaveText(frame) == captured && !game.battleRunning() && saves.isOpen(),
               "native database quicksave owns movement input throughout foreground transfer");
  frame.screens().onlineSaves().poll();
  report.check(!saves.isOpen(), "native database quicksave releases input after durable capture");
  settleDatabase(frame, report);
  report.check(
      slotMember(4, "revision") == "2" && slotMember(4, "bytes") == captured && !saves.hasUnconfirmedTransfer(),
      "native database quicksave uploads the captured snapshot and clears durable pending upload");

  // A reward the room server grants changes the running game but is no save of it: nothing goes online.
  const std::string revisionBefore = slotMember(4, "revision");
  const PersonalSmoke personal = runPersonalFixture(run);
  settleDatabase(frame, report);
  frame.screens().onlineSaves().finishTradeCheckpoint([](const std::string&, bool, const LocalizedText&) {});
  report.check(slotMember(4, "revision") == revisionBefore && !saves.hasUnconfirmedTransfer(),
               "native personal reward does not upload to the database");

  checkPersonalCompletion(run, personal);
  frame.fire(Action::Load, WindowFace::InputSource::Keyboard);
  chooseSaveSlot(frame, 1);
  report.check(saves.boundSlot() == -1 && frame.screens().slots().active().file == frame.screens().slots().slotPath(0),
               "native local load detaches database target");

  // A transfer of the older text bytes that was stored on this device and never confirmed, as a stop half-way
  // leaves it.
  const std::string gameBefore = runningSaveText(frame);
  const nlohmann::json envelope{{"owner", kOnlineSaveAccount},
                                {"slot", 1},
                                {"revision", nlohmann::json::parse(slotMember(1, "revision"))},
                                {"bytes", version9Save()},
                                {"bind", false}};
  OnlineWorkingCopies& copies = *databaseDriver(frame).workingCopies();
  replaceLocalJournal(copies.journalPath(), copies.journal(), envelope.dump(), false);
  copies.useJournal(envelope.dump());
  saves.restorePendingTransfer(envelope.dump());
  saves.open("manage");
  saves.choose(3);
  saves.choose(0);
  settleDatabase(frame, report);
  const bool uploaded = slotMember(1, "bytes") == version9Save();
  report.check(uploaded && holdsGeneration10(onlineWorkingCopy(frame, 1)) &&
                   readLocalJournal(copies.journalPath()).empty() && !saves.hasUnconfirmedTransfer() &&
                   saves.boundSlot() == -1 && runningSaveText(frame) == gameBefore,
               "native frozen9 upload completes original digest before cache10 and journal clear without activating");

  const std::filesystem::path unreadable = onlineWorkingCopy(frame, 3);
  std::filesystem::create_directories(unreadable);
  const std::uint64_t requestsBefore = server.smokeRequests();
  saves.open("load");
  settleDatabase(frame, report);
  report.check(!databaseDriver(frame).requestInFlight() && !saves.isBusy() && server.smokeRequests() == requestsBefore,
               "native database cache-read failure unlocks operation without starting HTTP");
  std::filesystem::remove_all(unreadable);
  saves.back();
}

}  // namespace yorl::smoke
