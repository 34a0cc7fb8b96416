// The route step group of the developer smoke path on a real window over the shipped content in German: whatever the
// first rival duel and the earlier groups left (a lost duel, moved sound levels, music off, a stopped tick timer,
// every chance draw at its lowest so that any chance of a wild battle comes true), every check passes in the group's
// order and the group ends in the sound settings on the last level control with the levels lowered once.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/smoke/debug_group_route_audio.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_servers.h"
#include "core/random.h"
#include "game/base/battle_state.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "window_test_support.h"

namespace yorl::smoke {
namespace {

// Every draw at the lower bound: a wild encounter's chance always comes true.
class LowestDraws final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t lo, std::int32_t hi) override { return lo < hi ? lo : hi; }
};

// The laboratory after the first duel: the starter's place taken by the fixture Zevuduz, the duel's flag set, and the
// rival beaten or not.
State laboratoryAfterDuel(const Database& database, bool rivalBeaten) {
  State state = oneSchlafbaerState(database);
  state.map = "lab";
  state.flags.insert("intro_rival:done");
  if (rivalBeaten) state.defeated.insert("rival_voduz_0");
  return state;
}

struct EntryCase {
  const char* name;
  bool rivalBeaten;
  // What earlier groups changed before the route step.
  std::function<void(State&)> earlier;
};

class SmokeRouteAudioWindowTest : public ::testing::TestWithParam<EntryCase> {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
    fixture_.preferredLanguages = {"de"};
  }

  WindowFace& openInGerman() {
    WindowFace& frame = fixture_.open(true);
    frame.parts().language().setLanguage("de");
    frame.parts().random = &lowest_;
    return frame;
  }

  // Declared before the window, so that it outlives the game that draws from it.
  LowestDraws lowest_;
  test::WindowFixture fixture_;
};

// The rival battles only when talked to: after a lost first duel the player still walks out of the laboratory.
TEST_F(SmokeRouteAudioWindowTest, ALostFirstDuelLetsThePlayerLeaveTheLaboratory) {
  WindowFace& frame = openInGerman();
  installSmokeState(frame, laboratoryAfterDuel(frame.database(), false));
  pressKey(frame, keys::kLeft);
  EXPECT_EQ(frame.parts().state.map, "morgenau");
  EXPECT_FALSE(frame.parts().battle.running);
}

TEST_P(SmokeRouteAudioWindowTest, EveryCheckPassesAndTheSoundSettingsStayOpenOnTheLastLevelControl) {
  WindowFace& frame = openInGerman();
  State entry = laboratoryAfterDuel(frame.database(), GetParam().rivalBeaten);
  if (GetParam().earlier) GetParam().earlier(entry);
  installSmokeState(frame, entry);
  frame.tickTimer().Stop();

  SmokeServers servers;
  std::ostringstream out;
  SmokeReport report(out, [&frame] { return frame.lastSpokenText(); });
  DebugRun run{frame, report, servers, fixture_.temp.path() / "report.txt"};
  const std::size_t before = frame.transcript().size();
  routeAndAudioChecks(run);

  std::string expected =
      "PASS keyboard route transition\n"
      "PASS native journal opens spoken categories\n"
      "PASS native radio opens spoken channels\n"
      "PASS native radio description is read only\n"
      "PASS native journal and radio return through main menu\n"
      "PASS audio settings through spoken menu\n"
      "PASS telephone remains in game menu only\n";
  for (int row = 0; row < 5; ++row)
    expected += "PASS audio control keyboard adjustment\nPASS audio control parent focus\n";
  EXPECT_EQ(out.str(), expected);
  // Refusals and grid positions are never what this walk should make the game say.
  const std::string said = frame.transcript().substr(before);
  EXPECT_EQ(said.find("Aktion nicht möglich"), std::string::npos) << said;
  EXPECT_EQ(said.find("Blickrichtung"), std::string::npos) << said;
  for (char digit = '0'; digit <= '9'; ++digit)
    EXPECT_EQ(said.find(std::string("Feld ") + digit), std::string::npos) << said;

  const GameParts& game = frame.parts();
  EXPECT_TRUE(frame.tickTimer().IsRunning());
  EXPECT_FALSE(frame.tickTimer().IsOneShot());
  EXPECT_EQ(frame.tickTimer().GetInterval(), 20);
  EXPECT_EQ(game.state.map, "route1");
  EXPECT_FALSE(game.battle.running);
  EXPECT_FALSE(game.menus().current().empty());
  EXPECT_EQ(game.menus().selection(), 7);
  EXPECT_FALSE(game.state.music);
  EXPECT_EQ(game.state.volume, 70);
  EXPECT_EQ(game.state.mix.music, 90);
  EXPECT_EQ(game.state.mix.effects, 90);
  EXPECT_EQ(game.state.mix.ambience, 90);
  EXPECT_EQ(game.state.mix.ducking, 62);
}

INSTANTIATE_TEST_SUITE_P(Entries, SmokeRouteAudioWindowTest,
                         ::testing::Values(EntryCase{"lostDuel", false, {}}, EntryCase{"wonDuel", true, {}},
                                           EntryCase{"musicOffAndLevelsMoved", true,
                                                     [](State& state) {
                                                       state.music = false;
                                                       state.volume = 30;
                                                       state.mix.effects = 10;
                                                       state.mix.ducking = 100;
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yorl::smoke
