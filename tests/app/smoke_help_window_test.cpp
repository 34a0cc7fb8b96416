// The help pages and website group of the developer smoke path on a real window: from the state the speech and help
// group leaves (its captures in the window's hooks, four pages opened), every check passes and the window's own hooks
// come back.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/menu_bar/frame_menu_bar.h"
#include "app/smoke/debug_group_help.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_servers.h"
#include "core/localization.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "window_test_support.h"

namespace yorl::smoke {
namespace {

class SmokeHelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }
  test::WindowFixture fixture_;
};

TEST_F(SmokeHelpWindowTest, TheBrowserRoadPassesAndTheWindowsOwnHooksComeBack) {
  fixture_.shippedData = true;
  WindowFace& frame = fixture_.open(true);
  frame.parts().language().setLanguage("de");
  frame.parts().startScreen().startMenu();
  frame.refresh();

  // The window's own hooks, marked so that the test sees them come back.
  int ownLaunches = 0;
  int ownReports = 0;
  frame.helpBrowserLauncher_ = [&ownLaunches](const wxString&) {
    ++ownLaunches;
    return true;
  };
  frame.helpErrorReporter_ = [&ownReports](const wxString&) { ++ownReports; };

  std::ostringstream out;
  SmokeReport report(out, [&frame] { return frame.lastSpokenText(); });
  SmokeServers servers;
  DebugRun run{frame, report, servers, fixture_.temp.path("run/report.txt")};
  // The entry state: the speech and help group's captures installed after its four help pages.
  run.help.savedBrowser = std::move(frame.helpBrowserLauncher_);
  run.help.savedError = std::move(frame.helpErrorReporter_);
  run.help.browserCalls = 4;
  run.help.address = "file:///somewhere/data/typen.en.html";
  frame.helpBrowserLauncher_ = [&run](const wxString& address) {
    run.help.address = address;
    ++run.help.browserCalls;
    return true;
  };
  frame.helpErrorReporter_ = [&run](const wxString& message) { run.help.error = message; };
  const State before = frame.parts().state;

  helpPageChecks(run);

  const std::string lines = out.str();
  EXPECT_EQ(lines,
            "PASS file URL preserves spaces Unicode and hash\n"
            "PASS browser launch failure is reported\n"
            "PASS missing HTML help is reported without browser launch\n"
            "PASS account menu opens the website account page\n"
            "PASS update and download Help entries available\n"
            "PASS Help download opens canonical current Windows ZIP\n"
            "PASS Help download opens canonical Windows installer\n"
            "PASS Help changelog opens public page\n"
            "PASS native vibration test and strength available\n");
  EXPECT_TRUE(frame.parts().screen().atStartScreen);
  EXPECT_EQ(frame.parts().state.map, before.map);
  EXPECT_EQ(frame.parts().localization.language(), "de");

  frame.menuBar().openHelpInBrowser("typen.html");
  frame.menuBar().openHelpInBrowser("absent-smoke-help.html");
  EXPECT_EQ(ownLaunches, 1);
  EXPECT_EQ(ownReports, 1);
}

}  // namespace
}  // namespace yorl::smoke
