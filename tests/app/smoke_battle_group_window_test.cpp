// The smoke run's battle group on its own over the real window with the shipped data in German: from a player on the
// fork of the first route with a two-move companion, every line the group reports passes, and the content edits it
// makes (the raised grass rate, the trainer of the rest clearing) are in force afterwards.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_servers.h"
#include "app/window_face.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "window_test_support.h"

namespace yorl {
namespace {

class SmokeBattleGroupWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
    fixture_.preferredLanguages = {"de"};
  }
  test::WindowFixture fixture_;
};

TEST_F(SmokeBattleGroupWindowTest, EveryCheckOfTheGroupPassesAndTheEditsStay) {
  WindowFace& frame = fixture_.open(true);
  State walking = smoke::oneSchlafbaerState(frame.database());
  walking.map = "lab";
  walking.party.front().moves.push_back(ZevuduzMove{"tackle", 35, 0, {}});
  smoke::installSmokeState(frame, walking);

  smoke::SmokeServers servers;
  std::ostringstream out;
  smoke::SmokeReport report(out, [&frame] { return frame.lastSpokenText(); });
  smoke::DebugRun run{frame, report, servers, fixture_.temp.path() / "report.txt"};
  smoke::battleQueryChecks(run);

  std::istringstream lines(out.str());
  std::string line;
  int rounds = 0;
  while (std::getline(lines, line)) {
    if (line == "PASS native speech starts round with faster player") ++rounds;
    EXPECT_TRUE(line.starts_with("PASS ")) << line << "\n" << out.str();
  }
  EXPECT_EQ(rounds, 3) << out.str();

  const Database& content = frame.database();
  EXPECT_EQ(content.maps.at("grass_a").encounterRate, 100);
  const Actor& trainer = content.maps.at("rest").actors.at(0);
  EXPECT_FALSE(trainer.trainerOptions.automatic);
  ASSERT_FALSE(trainer.team.empty());
  EXPECT_EQ(trainer.team.front().species, 143);
  EXPECT_EQ(trainer.team.front().level, 20);
  EXPECT_TRUE(frame.parts().battleRunning());
}

}  // namespace
}  // namespace yorl
