// OneDrive from inside a running game, end to end against a OneDrive of its own: loading a cloud save installs the
// revision into a working copy of its own, byte for byte, and keeps the outgoing game as a recovery backup beside its
// slot file; and a reward the personal room grants while OneDrive cannot take uploads attempts none and leaves no save
// unsynced. The window's own OneDrive front is set aside meanwhile and comes back whatever the checks found.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/online_saves/online_saves_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/session_log.h"
#include "app/smoke/cloud_fixture.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/online_save_drivers.h"
#include "app/smoke/personal_fixture.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "cloud/cloud_front.h"
#include "core/localized_text.h"
#include "doubles/onedrive_stand_in.h"
#include "saves/slot_transaction.h"

namespace yorl::smoke {

namespace {

// Holds the window's own cloud screens while the group's are installed, and puts them back when it ends, also when a
// step raises.
class SetAsideCloudScreens {
 public:
  SetAsideCloudScreens(WindowFace& frame, std::unique_ptr<WindowsCloudUi> installed)
      : frame_(frame), own_(frame.screens().cloud().exchange(std::move(installed))) {}
  ~SetAsideCloudScreens() { frame_.screens().cloud().exchange(std::move(own_)); }
  SetAsideCloudScreens(const SetAsideCloudScreens&) = delete;
  SetAsideCloudScreens& operator=(const SetAsideCloudScreens&) = delete;

 private:
  WindowFace& frame_;
  std::unique_ptr<shell::CloudSaves> own_;
};

bool settleCloudChecked(WindowFace& frame, SmokeReport& report) {
  const bool settled = settleCloud(frame);
  report.check(settled, "native personal cloud worker settles");
  return settled;
}

}  // namespace

void personalCloudChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;

  playLocalSlotZero(frame);
  // A OneDrive of the group's own: empty, reachable, and with nothing uploaded yet.
  test::OneDriveFixture oneDrive;
  const PersonalCloudFolder folder = seedPersonalCloud(run.reportPath.parent_path());
  const std::filesystem::path outgoingFile = frame.screens().slots().active().file;
  const std::string outgoing = runningSaveText(frame);
  seedCloudRevision(oneDrive, outgoing, 0);
  std::unique_ptr<WindowsCloudUi> personalFront =
      frame.makeCloudFront(folder.clientIdFile, folder.settings, smokeGraphEndpoints(oneDrive));
  WindowsCloudUi& cloud = *personalFront;
  {
    const SetAsideCloudScreens aside(frame, std::move(personalFront));

    cloud.chooseSource(
        false, [] { throw std::runtime_error("Unexpected local fixture source"); }, {}, true);
    cloud.select(1);
    settleCloudChecked(frame, report);
    cloud.select(0);
    settleCloudChecked(frame, report);
    const SaveFileVersion installed = readSaveFileIfPresent(frame.screens().slots().active().file);
    report.check(frame.screens().slots().active().cloudCopy && frame.screens().slots().active().file != outgoingFile &&
                     installed.present && installed.bytes == outgoing,
                 "native in-game cloud load installs isolated provider copy");
    report.check(backupHolds(outgoingFile, frame.database(), outgoing),
                 "native in-game cloud load preserves exact outgoing recovery backup");

    oneDrive.outage.store(true);
    const std::size_t uploadsBefore = oneDrive.uploads().size();
    const PersonalSmoke personal = runPersonalFixture(run);
    settleCloudChecked(frame, report);
    frame.screens().onlineSaves().finishTradeCheckpoint([](const std::string&, bool, const LocalizedText&) {});
    report.check(oneDrive.uploads().size() == uploadsBefore && !cloud.hasUnsyncedSaves(),
                 "native reward never attempts an upload even with an unavailable cloud provider");

    checkPersonalCompletion(run, personal);
    frame.screens().slots().selectSlot(0, false);
  }
  if (const std::optional<std::string> request = oneDrive.unexpectedRequest()) {
    SessionLog::write("Unexpected isolated Graph request: " + *request);
    throw std::runtime_error("Unexpected isolated Graph request");
  }
}

}  // namespace yorl::smoke
