// The smoke run's later groups (team details, town and home scenes, names and settings, clipboard gestures, the
// evolution report, the local saves and the slot chooser's keys, the controller gestures, the wild battle and the
// trade), each on its own over the real window with the shipped data in German: the group runs from a fresh game and
// every check it reports passes; besides checks, only the screen-reader skip and diagnosis lines appear.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_servers.h"
#include "doubles/game_server_stand_in.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using Group = void (*)(smoke::DebugRun&);

class SmokeLateGroupsWindowTest : public ::testing::TestWithParam<std::pair<const char*, Group>> {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
    fixture_.preferredLanguages = {"de"};
  }
  test::WindowFixture fixture_;
};

TEST_P(SmokeLateGroupsWindowTest, EveryCheckOfTheGroupPasses) {
  WindowFace& frame = fixture_.open(true);
  smoke::SmokeServers servers;
  std::ostringstream out;
  smoke::SmokeReport report(out, [&frame] { return frame.lastSpokenText(); });
  smoke::DebugRun run{frame, report, servers, fixture_.temp.path() / "report.txt"};
  GetParam().second(run);

  std::istringstream lines(out.str());
  std::string line;
  int checks = 0;
  while (std::getline(lines, line)) {
    if (line.starts_with("PASS ")) ++checks;
    const bool readerLine = line == "SKIP live NVDA: API unreachable" || line.starts_with("Gew\xC3\xA4hlte Ausgabe: ");
    EXPECT_TRUE(line.starts_with("PASS ") || readerLine) << line;
  }
  EXPECT_GT(checks, 0) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Groups, SmokeLateGroupsWindowTest,
                         ::testing::Values(std::make_pair("team", smoke::teamDetailChecks),
                                           std::make_pair("town", smoke::townAndHomeChecks),
                                           std::make_pair("names", smoke::nameAndSettingsChecks),
                                           std::make_pair("clipboard", smoke::clipboardChecks),
                                           std::make_pair("evolution", smoke::evolutionReportChecks),
                                           std::make_pair("local_saves", smoke::localSaveChecks),
                                           // The slot keys start where the local saves leave the slots.
                                           std::make_pair(
                                               "slot_keys",
                                               +[](smoke::DebugRun& run) {
                                                 smoke::localSaveChecks(run);
                                                 smoke::slotMenuKeyChecks(run);
                                               }),
                                           std::make_pair("controller", smoke::controllerSaveChecks),
                                           std::make_pair("wild_battle", smoke::wildBattleChecks)),
                         [](const auto& info) { return std::string(info.param.first); });

// The trade group needs the window's game server to be the stand-ins' test API, so the stand-ins start first. From a
// fresh game it trades at the reception and ends on the run's last check.
TEST(SmokeTradeGroupWindowTest, TheTradeEndsSavedInTheActiveSlot) {
  if (!test::haveDisplay()) GTEST_SKIP() << "no display";
  ASSERT_TRUE(test::toolkitReady());
  smoke::SmokeServers servers;
  test::WindowFixture fixture;
  fixture.shippedData = true;
  fixture.preferredLanguages = {"de"};
  fixture.adjustEnvironment = [&servers](WindowEnvironment& environment) {
    environment.gameServerEndpoint = servers.testApiAddress();
  };
  WindowFace& frame = fixture.open(true);
  servers.useSmokeDocuments();
  std::ostringstream out;
  smoke::SmokeReport report(out, [&frame] { return frame.lastSpokenText(); });
  smoke::DebugRun run{frame, report, servers, fixture.temp.path() / "report.txt"};
  smoke::tradeChecks(run);

  std::istringstream lines(out.str());
  std::vector<std::string> checks;
  for (std::string line; std::getline(lines, line);) checks.push_back(line);
  for (const std::string& line : checks) EXPECT_TRUE(line.starts_with("PASS ")) << line;
  ASSERT_FALSE(checks.empty());
  EXPECT_EQ(checks.back(), "PASS native trade result durably saved in active slot");
  EXPECT_FALSE(servers.gameServer().unexpectedSmokeAction());
}

}  // namespace
}  // namespace yorl
