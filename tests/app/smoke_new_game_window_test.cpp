// The new game group of the developer smoke path on a real window over the shipped content: from the German start
// screen of an isolated developer start, every check passes and the player ends in the laboratory after the duel.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/smoke/debug_group_new_game.h"
#include "app/smoke/smoke_report.h"
#include "game/base/battle_state.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "window_test_support.h"

namespace yorl::smoke {
namespace {

class SmokeNewGameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so a machine without a display
    // reports the test as skipped, while a display on which the toolkit does not start is a
    // failure.
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }
  // GoogleTest builds a new fixture object for each test, and this member outlives the body's
  // locals, so the frame and game references and the report's callback stay valid to the end.
  test::WindowFixture fixture_;
};

TEST_F(SmokeNewGameWindowTest, ANewGameReachesTheEndOfTheFirstRivalDuelByKeys) {
  fixture_.shippedData = true;
  fixture_.preferredLanguages = {"de"};
  WindowFace& frame = fixture_.open(true, fixture_.temp.path("isolated"));
  GameParts& game = frame.parts();
  // The language is set before the start menu opens, and the refresh comes last, so the checks
  // begin with that menu already presented.
  game.language().setLanguage("de");
  game.startScreen().startMenu();
  frame.refresh();

  std::ostringstream out;
  // The callback supplies the text of the DETAIL line below a failed check.
  SmokeReport report(out, [&frame] { return frame.lastSpokenText(); });
  newGameChecks(frame, report);

  // Labels in the order the group reports them: a renamed, added, dropped or moved check has to be
  // changed here too.
  const char* const checks[] = {
      "startup opens spoken title menu",
      "startup shortcuts and Escape cannot enter world",
      "new game offers storage source first",
      "Space begins new game from title",
      "new game asks for player identity before entering world",
      "native name confirmation starts journey",
      "no duplicate debug and backup menu entries",
      "debug X describes Fly HM",
      "debug grants Fly HM",
      "wx down changes room",
      "wx right reaches laboratory",
      "E describes room without opening menu",
      "starter introduction precedes choice",
      "dialogue has no recurring key hints",
      "on-demand help opens table over pending dialogue",
      "help data does not advance dialogue",
      "help Back restores pending dialogue",
      "held Enter does not skip dialogue",
      "held Space does not skip dialogue",
      "Space acknowledges introduction without selecting a starter",
      "Space confirms starter selection",
      "native starter gift is acknowledged before rival dialogue",
      "native first rival duel starts directly after starter",
      "native introductory duel ends safely in laboratory",
  };
  std::string expected;
  // The first label becomes "PASS startup opens spoken title menu" and a newline; one comparison
  // of the whole text then also catches extra lines and a wrong order.
  for (const char* check : checks) expected += std::string("PASS ") + check + "\n";
  EXPECT_EQ(out.str(), expected);
  EXPECT_EQ(game.state.playerName, "Yorl");
  EXPECT_EQ(game.state.map, "lab");
  // The flag tells that the duel is over, not who won it.
  EXPECT_TRUE(game.state.flags.contains("intro_rival:done"));
  EXPECT_EQ(game.state.party.size(), 1u);
  EXPECT_FALSE(game.battle.running);
}

}  // namespace
}  // namespace yorl::smoke
