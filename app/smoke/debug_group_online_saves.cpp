// Online saves against the game API: copying a local save online changes neither the local file, the running game
// nor the save target and binds nothing; loading plays the online slot from its own working copy, converts an older
// text save there before the game switches, keeps the server's bytes and both outgoing versions as backups; and a
// working copy changed on disk while its download is in flight is neither overwritten nor played.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/native_services.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/online_save_drivers.h"
#include "app/smoke/personal_fixture.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_servers.h"
#include "app/window_face.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/action.h"
#include "game/game_parts.h"
#include "online/database_saves.h"
#include "online/online_saves_poll.h"
#include "online/online_working_copies.h"
#include "saves/slot_transaction.h"

namespace yorl::smoke {

namespace {

constexpr std::int32_t kServerMoney = 81;
constexpr std::int32_t kConcurrentMoney = 9999;

}  // namespace

void onlineSaveLoadChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  test::GameServerStandIn& server = run.servers.gameServer();

  playLocalSlotZero(frame);
  checkPersonalCompletion(run, runPersonalFixture(run));
  frame.onlineAccount()->restoreSignIn(SmokeServers::smokeSignIn());
  DatabaseSaves& saves = databaseSaves(frame);
  const std::filesystem::path workingCopy = onlineWorkingCopy(frame, 1);
  State concurrent = game.state;
  concurrent.money = kConcurrentMoney;
  const std::string concurrentSave = saveTextOf(frame, concurrent);

  const SaveFileVersion localBefore = readSaveFileIfPresent(frame.screens().slots().slotPath(0));
  const std::string gameBefore = runningSaveText(frame);
  const std::filesystem::path targetBefore = frame.screens().slots().active().file;
  frame.fire(Action::OnlineSavesMenu, WindowFace::InputSource::Keyboard);
  saves.choose(2);
  saves.choose(0);
  settleDatabase(frame, report);
  saves.choose(0);
  settleDatabase(frame, report);
  saves.choose(1);
  settleDatabase(frame, report);
  const SaveFileVersion localAfter = readSaveFileIfPresent(frame.screens().slots().slotPath(0));
  report.check(smokeSlotMember(server.smokeSlots(), 1, "exists") == "true" && saves.boundSlot() == -1 &&
                   runningSaveText(frame) == gameBefore && frame.screens().slots().active().file == targetBefore &&
                   localBefore.present && localAfter == localBefore,
               "native local-to-database copy preserves local save and live game");

  // The server's copy becomes the older text save, and so does the working copy, so that both sides agree.
  server.setSmokeSaveBytes(1, version9Save(), "Database9");
  std::filesystem::create_directories(workingCopy.parent_path());
  writeFileBytes(workingCopy, version9Save());
  saves.open("load");
  settleDatabase(frame, report);
  saves.choose(1);
  settleDatabase(frame, report);
  report.check(saves.boundSlot() == 1 && !databaseDriver(frame).activeSave().playsCloudCopy() &&
                   frame.screens().slots().active().file != frame.screens().slots().slotPath(1),
               "native database load binds separate working copy");
  report.check(backupHolds(targetBefore, frame.database(), gameBefore),
               "native database load preserves exact outgoing journey in recovery backup while transfer is locked");
  report.check(holdsGeneration10(workingCopy) && game.state.money == kServerMoney &&
                   smokeSlotMember(server.smokeSlots(), 1, "bytes") == version9Save(),
               "native database load persists10 before activation and preserves server9 identity");
  report.check(backupHolds(workingCopy, frame.database(), version9Save()),
               "native database upgrade backs up original9 working copy");

  // The next download finds the working copy changed under it, as another writer on this device would leave it.
  const Database& database = frame.database();
  server.armSmokeInstall([workingCopy, concurrentSave, &database] {
    installSave(workingCopy, concurrentSave, database, readSaveFileIfPresent(workingCopy), SaveProvenance{});
  });
  saves.open("load");
  settleDatabase(frame, report);
  saves.choose(1);
  settleDatabase(frame, report);
  const bool stillServerSave = game.state.money == kServerMoney;
  report.check(stillServerSave && readSaveFileIfPresent(workingCopy) == SaveFileVersion{true, concurrentSave},
               "native database download rejects concurrent working-copy change without activating");
}

}  // namespace yorl::smoke
