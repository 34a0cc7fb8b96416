// The table of the developer path's groups and the check between two groups.
#include "app/smoke/debug_path.h"

#include <optional>
#include <stdexcept>

#include <wx/event.h>
#include <wx/menu.h>

#include "app/session_log.h"
#include "app/smoke/debug_group_help.h"
#include "app/smoke/debug_group_new_game.h"
#include "app/smoke/debug_group_route_audio.h"
#include "app/smoke/smoke_servers.h"
#include "app/window_face.h"
#include "doubles/game_server_stand_in.h"
#include "doubles/onedrive_stand_in.h"

namespace yorl::smoke {

namespace {

using DebugGroup = void (*)(DebugRun&);

// Run order, one group per line (numbered as in the run's table); each group starts from the state the one before
// left.
constexpr DebugGroup kDebugGroups[] = {
    errorTextChecks,        // 4
    feedbackFormChecks,     // 5
    nativeMenuChecks,       // 6
    linkBattleChecks,       // 7
    slotTransferChecks,     // 8
    speechAndHelpChecks,    // 9
    helpPageChecks,         // 10
    newGameChecks,          // 11
    chatFixtureJoinChecks,  // 12
    bumperPairChecks,       // 13
    chatTypingChecks,       // 14
    chatSendingChecks,      // 15
    routeAndAudioChecks,    // 16
    audioTargetsCheck,      // 17
    battleQueryChecks,      // 17
    teamDetailChecks,       // 18
    townAndHomeChecks,      // 19
    nameAndSettingsChecks,  // 20
    worldPlayChecks,        // 21
    clipboardChecks,        // 22
    evolutionReportChecks,  // 23
    localSaveChecks,        // 24
    slotMenuKeyChecks,      // 25
    controllerSaveChecks,   // 26
    wildBattleChecks,       // 27
    packageGameChecks,      // 28
    cloudCopyChecks,        // 29
    cloudSlotChecks,        // 30
    onlineSaveLoadChecks,   // 31
    onlineQuickSaveChecks,  // 32
    personalCloudChecks,    // 33
    tradeChecks,            // 34
};

void endOnUnexpectedRequest(DebugRun& run) {
  const std::optional<std::string> action = run.servers.gameServer().unexpectedSmokeAction();
  if (action) throw std::runtime_error("Unexpected isolated API request: " + *action);
  if (const std::optional<std::string> graph = run.servers.oneDrive().unexpectedRequest()) {
    SessionLog::write("Unexpected isolated Graph request: " + *graph);
    throw std::runtime_error("Unexpected isolated Graph request");
  }
}

}  // namespace

bool hasMenuBarItem(WindowFace& frame, int id) {
  wxMenuBar* bar = frame.window().GetMenuBar();
  return bar != nullptr && bar->FindItem(id) != nullptr;
}

void sendMenuCommand(WindowFace& frame, int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(&frame.window());
  frame.window().GetEventHandler()->ProcessEvent(event);
}

void runDebugPath(DebugRun& run) {
  run.servers.useSmokeDocuments();
  for (DebugGroup group : kDebugGroups) {
    group(run);
    endOnUnexpectedRequest(run);
  }
  // Until the help pages group takes them over, the window's own help hooks come back at the end of the path.
  if (run.help.savedBrowser) run.frame.helpBrowserLauncher_ = std::move(run.help.savedBrowser);
  if (run.help.savedError) run.frame.helpErrorReporter_ = std::move(run.help.savedError);
}

}  // namespace yorl::smoke
