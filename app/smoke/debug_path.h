// The developer path of the smoke run (a start with --debug): every scenario group after the chat window, in the run's
// fixed order, against the game API's smoke documents. Each group is one function; a later group is one more line in
// the table of debug_path.cpp and one more declaration here.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <wx/string.h>

namespace yorl {
class GameParts;
class State;
class WindowFace;
}  // namespace yorl

namespace yorl::smoke {

class SmokeReport;
class SmokeServers;
struct ChatFixture;
class PersonalFixture;
struct TranscriptScan;

// The help captures: installed by the speech and help group, put back by the help pages group after it.
struct HelpCaptures {
  wxString address;
  int browserCalls = 0;
  wxString error;
  std::function<bool(const wxString&)> savedBrowser;
  std::function<void(const wxString&)> savedError;
};

struct DebugRun {
  WindowFace& frame;
  SmokeReport& report;
  SmokeServers& servers;
  // The report file: the transfer files lie beside it.
  std::filesystem::path reportPath;
  HelpCaptures help{};
  // The chat fixture, from the group that joins it to the end of the run.
  std::shared_ptr<ChatFixture> chat{};
  // The personal room's server and interaction counter, from the first personal room run to the end of the run.
  std::shared_ptr<PersonalFixture> personal{};
  // Everything the window said since the run began; the window's own transcript alone when none.
  const TranscriptScan* transcriptScan = nullptr;
};

// Whether the window's menu bar holds an item of that identifier.
bool hasMenuBarItem(WindowFace& frame, int id);
// Has the window's event handler process the menu command of that identifier, as a click on it would.
void sendMenuCommand(WindowFace& frame, int id);

// The typed persistence error's four checks: a 193-byte save name given to `validate`, its notice text (`notice`)
// in English and German, its stored snapshot and its English log text. A `validate` that accepts the name writes a
// failed "native typed persistence error English" instead.
using ErrorNotice = std::function<std::string(const std::exception&)>;
void typedPersistenceErrorChecks(GameParts& game, SmokeReport& report, const ErrorNotice& notice,
                                 const std::function<void(std::string_view)>& validate);

// Runs the groups in order. Between two groups, a request the game API's documents had no answer for ends the run
// with "Unexpected isolated API request: <action>".
void runDebugPath(DebugRun& run);

// The groups, in run order.
void errorTextChecks(DebugRun& run);
void feedbackFormChecks(DebugRun& run);
void nativeMenuChecks(DebugRun& run);
void linkBattleChecks(DebugRun& run);
void slotTransferChecks(DebugRun& run);
void speechAndHelpChecks(DebugRun& run);
void chatFixtureJoinChecks(DebugRun& run);
void bumperPairChecks(DebugRun& run);
// The typing group leaves the room chat open with its draft; the sending group after it closes the chat fixture.
void chatTypingChecks(DebugRun& run);
void chatSendingChecks(DebugRun& run);
// The audio levels the audio-control loop of the group before drove the five controls to: master volume 70, music,
// effects and ambience 90, ducking 62, and no mix members beyond those.
bool audioControlsAtTargets(const State& state);
void audioTargetsCheck(DebugRun& run);
void battleQueryChecks(DebugRun& run);
void teamDetailChecks(DebugRun& run);
void townAndHomeChecks(DebugRun& run);
void nameAndSettingsChecks(DebugRun& run);
void worldPlayChecks(DebugRun& run);
void clipboardChecks(DebugRun& run);
void evolutionReportChecks(DebugRun& run);
void localSaveChecks(DebugRun& run);
void slotMenuKeyChecks(DebugRun& run);
void controllerSaveChecks(DebugRun& run);
// Also the live screen-reader check (its skip and diagnosis lines) and the scan of the whole run's speech.
void wildBattleChecks(DebugRun& run);
void packageGameChecks(DebugRun& run);
void cloudCopyChecks(DebugRun& run);
// Ends on local slot index 0 with no cloud target.
void cloudSlotChecks(DebugRun& run);
// Online saves against the game API: copy, load with the older text save's conversion, a download meeting a changed
// working copy; then F5, the quick save, a local load, a stored transfer's retry and an unreadable working copy.
void onlineSaveLoadChecks(DebugRun& run);
void onlineQuickSaveChecks(DebugRun& run);
// A cloud load inside a running game against a OneDrive of the group's own, then the personal room's reward while
// that OneDrive takes no uploads.
void personalCloudChecks(DebugRun& run);
// The run's last group: its last check is "native trade result durably saved in active slot".
void tradeChecks(DebugRun& run);

}  // namespace yorl::smoke
