// The run on the UI thread: gate, German start menu, report, the About and chat window groups, then the ordinary
// release path or (with --debug) the developer path, the verdict and the window's close.
#include "app/smoke/smoke_run.h"
#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/screen_list.h"

#include <fstream>
#include <stdexcept>

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <nlohmann/json.hpp>

#include "app/menu_bar/frame_menu_bar.h"
#include "app/smoke/cloud_fixture.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/live_multiplayer_smoke.h"
#include "app/smoke/smoke_captures.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_modal.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_servers.h"
#include "app/smoke/transcript_scan.h"
#include "app/window_face.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "game/links/naming_links.h"
#include "net/http_transport.h"

namespace yorl::smoke {

namespace {

constexpr int kLetterM = 77;

// Menu-bar items the ordinary release path looks for.
constexpr int kSaveItem = 1002;
constexpr int kBrowserHelpItem = 1017;
constexpr int kDeveloperItem = 1030;
constexpr int kImportItem = 1033;
constexpr int kChatItem = 1076;
constexpr int kTestingMenu = 1107;

bool hasMenuItem(WindowFace& frame, int id) {
  // A window without a menu bar counts as having no item.
  wxMenuBar* bar = frame.window().GetMenuBar();
  return bar != nullptr && bar->FindItem(id) != nullptr;
}

bool multiplayerOpen(WindowFace& frame) {
  // No rooms object means not open, so the check can be asked before multiplayer was ever used.
  shell::MultiplayerRooms* rooms = frame.screens().multiplayer().rooms();
  return rooms != nullptr && rooms->isOpen();
}

bool accountOpen(WindowFace& frame) {
  shell::OnlineAccount* account = frame.onlineAccount();
  return account != nullptr && account->isOpen();
}

bool spokeText(WindowFace& frame, const std::string& text) {
  return frame.lastSpokenText().find(text) != std::string::npos;
}

// Widens byte by byte, which is right for ASCII only; a multi-byte UTF-8 character would become
// several wrong units.
std::u16string wideAscii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class SmokeTest final : public SmokeRun {
 public:
  void prepare(WindowEnvironment& frame) override {
    // A stand-in that cannot start ends the run through its report, not through the start-up error box.
    try {
      // The servers come first since both following lines read from them. When a later line
      // throws, `servers_` stays set, but the stored message still stops `run`.
      servers_ = std::make_unique<SmokeServers>();
      frame.gameServerEndpoint = servers_->testApiAddress();
      prepareCloudFixture(frame, servers_->oneDrive());
    } catch (const std::exception& error) {
      setupFailure_ = std::string("Smoke stand-ins could not start: ") + error.what();
    }
  }

  bool run(WindowFace& frame, const std::filesystem::path& report) override {
    if (!setupFailure_.empty()) throw std::runtime_error(setupFailure_);
    // Without an earlier `prepare` the address is empty, and the gate in `runSmokeFrame` rejects
    // it.
    return smokeTest(frame, report, servers_ ? servers_->testApiAddress() : std::string(), servers_.get());
  }

  // The live run plays against the test game server outside the program: no stand-in starts, and the window takes
  // the local test address the fixture names (its server's own port), else keeps the fixed one.
  void prepareLive(WindowEnvironment& frame, const std::filesystem::path& fixture) override {
    if (const std::optional<std::string> api = liveFixtureAddress(fixture)) frame.gameServerEndpoint = *api;
  }

  void runLive(WindowFace& frame, const std::filesystem::path& report, const std::filesystem::path& fixture,
               std::function<void()> failed) override {
    liveMultiplayerSmoke(frame, report, fixture, std::move(failed));
  }

 private:
  std::unique_ptr<SmokeServers> servers_;
  std::string setupFailure_;
};

}  // namespace

void aboutChecks(WindowFace& frame, SmokeReport& report) {
  Capture copy;
  bool opened = false;
  bool buildText = false;
  {
    // The inner block limits the swap: the window's own clipboard writer is back before the
    // checks, while `copy` lives on with the captured text.
    HookSwap swap(frame.clipboardWriter_, clipboardCapture(copy, true, false, true));
    // Read in the current language, because `driveModal` matches the title exactly.
    const wxString title = frame.wxText("windows.build.title", "About Orvane");
    driveModal(
        title,
        [&](wxDialog& dialog) {
          opened = true;
          for (wxWindow* child : dialog.GetChildren()) {
            auto* field = dynamic_cast<wxTextCtrl*>(child);
            if (field == nullptr) continue;
            buildText = !field->IsEditable() && !field->GetValue().empty();
          }
          // Copy is pressed while the dialog is open and the capture in place; ending the dialog
          // first would leave no button to press.
          pressButton(dialog, wxID_COPY);
          dialog.EndModal(wxID_OK);
        },
        [&frame] { frame.menuBar().showBuildInfo(); }, settleLimit());
  }
  // The expected identity comes from the account's client metadata, not from the dialog, so the
  // two are compared with each other.
  const nlohmann::json metadata =
      nlohmann::json::parse(frame.onlineAccount()->clientMetadata(frame.parts().localization.language()));
  const std::u16string identity = wideAscii(metadata.value("coreId", std::string()));
  report.check(opened, "About dialog opens from Windows adapter");
  report.check(buildText, "About build text is nonempty and read-only");
  report.check(copy.text.find(identity) != std::u16string::npos, "About copy includes complete running build identity");
  report.check(copy.text.find(u" UTC") != std::u16string::npos, "About copy includes unambiguous UTC date");
}

void ordinaryReleaseChecks(WindowFace& frame, SmokeReport& report) {
  GameParts& game = frame.parts();
  report.check(frame.window().IsShown() && game.screen().atStartScreen,
               "ordinary release opens a visible start window");

  report.check(!hasMenuItem(frame, kDeveloperItem) && !hasMenuItem(frame, kTestingMenu),
               "ordinary release hides developer menus");
  report.check(hasMenuItem(frame, kImportItem) && hasMenuItem(frame, kChatItem) &&
                   hasMenuItem(frame, kBrowserHelpItem) && !hasMenuItem(frame, kSaveItem),
               "ordinary release offers transfer chat and help without duplicate saving");

  // The number of presses depends on the order of the start menu's rows; a row added above
  // multiplayer changes it.
  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kSpace);
  report.check(game.screen().atStartScreen && multiplayerOpen(frame),
               "ordinary release opens multiplayer from start menu");

  // The text is tested before each press, so a row already in focus costs none. After eight
  // presses without a match Space still activates the focused row, and the next check tells
  // whether the account opened. The label is German, so the game must be in German here.
  for (int press = 0; press < 8 && !spokeText(frame, "Online-Konto"); ++press) pressKey(frame, keys::kDown);
  pressKey(frame, keys::kSpace);
  report.check(accountOpen(frame) && !multiplayerOpen(frame), "multiplayer opens shared account menu");

  pressKey(frame, keys::kEscape);
  report.check(multiplayerOpen(frame) && !accountOpen(frame) && spokeText(frame, "Online-Konto"),
               "account back restores multiplayer focus");

  pressKey(frame, keys::kEscape);
  report.check(game.screen().atStartScreen && !multiplayerOpen(frame),
               "ordinary multiplayer back preserves start screen");

  frame.reapplyPreferences();
  frame.refresh();
  report.check(game.feature<NameEntries>().entersPlayerName() && !game.isSafePoint(),
               "release introduction asks for player name");

  pressKey(frame, keys::kSpace);
  report.check(game.state.playerName == "Yorl", "release accepts chosen player name");

  // Texts still waiting would take the next key, so they are confirmed before Down is meant for
  // walking.
  confirmPending(frame);
  pressKey(frame, keys::kDown);
  report.check(game.state.map == "morgenau", "ordinary release accepts walking input");

  pressKey(frame, kLetterM);
  report.check(!game.menus().current().empty(), "ordinary release opens game menu");

  // German comes last, which leaves the game in the language the run began with.
  for (const char* language : {"en", "de"}) {
    game.language().setLanguage(language);
    frame.refresh();
    report.check(!hasMenuItem(frame, kTestingMenu), "language refresh preserves hidden developer menus");
  }
}

bool runSmokeFrame(WindowFace& frame, const std::filesystem::path& reportPath, const std::string& testApiAddress,
                   const std::function<void(SmokeReport&)>& scenarios) {
  const bool isolated = frame.apiUrl() == net::isolatedEndpoints().localTestApi;
  // The empty address is refused separately: if the window's address were empty as well, the two
  // would compare equal. The gate stands before any change, so a refused run leaves the game and
  // an existing report file untouched.
  if (!isolated || testApiAddress.empty() || frame.gameServerAddress() != testApiAddress) {
    throw std::runtime_error("GUI smoke requires the test API");
  }
  GameParts& game = frame.parts();
  game.language().setLanguage("de");
  game.startScreen().startMenu();
  frame.refresh();

  // Line ends are LF: the report is written as bytes on every system.
  std::ofstream out(reportPath, std::ios::binary | std::ios::trunc);
  // The text is fetched at the moment of a failure, so the detail line shows what was spoken at
  // that check.
  SmokeReport report(out, [&frame] { return frame.lastSpokenText(); });
  // An exception from a scenario passes through to the caller: the report then ends without a
  // verdict line, and the window is not closed here.
  scenarios(report);
  report.verdict();
  out.close();
  // The run's own close: no question about unconfirmed transfers may hold it.
  frame.window().Close(true);
  return report.passed();
}

bool smokeTest(WindowFace& frame, const std::filesystem::path& reportPath, const std::string& testApiAddress,
               SmokeServers* servers) {
  return runSmokeFrame(frame, reportPath, testApiAddress, [&frame, servers, &reportPath](SmokeReport& report) {
    GameParts& game = frame.parts();
    // The transcript keeps only the tail of the run; the scan hears every text from the first group on.
    TranscriptScan scan;
    // Declared after `scan` and so destroyed before it: the previous watcher is back before the
    // object behind this one goes.
    const HookSwap<std::function<void(std::string_view)>> watching(frame.transcriptWatcher_, scan.watcher());
    // German comes last because the release path searches for German row texts.
    for (const char* language : {"en", "de"}) {
      game.language().setLanguage(language);
      frame.menuBar().updateMenuTitles();
      aboutChecks(frame, report);
    }
    chatWindowChecks(frame, report);
    if (game.debugMode) {
      // Reached when a window in debug mode runs with the default null `servers`; the About and
      // chat results are already in the report by then.
      if (servers == nullptr) throw std::runtime_error("The developer path of the smoke run needs its stand-ins.");
      DebugRun run{frame, report, *servers, reportPath};
      run.transcriptScan = &scan;
      runDebugPath(run);
      return;
    }
    ordinaryReleaseChecks(frame, report);
  });
}

std::unique_ptr<SmokeRun> makeSmokeRun() { return std::make_unique<SmokeTest>(); }

}  // namespace yorl::smoke
