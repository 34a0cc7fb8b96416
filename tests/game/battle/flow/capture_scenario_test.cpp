// Throwing balls through the game object. Covers the refusals that consume nothing, the four break-free texts with
// their shake sounds and the opponent's round after them, and balls thrown from the Bag until a catch, which joins
// the party or, with six members, goes fully restored to storage and ends the battle.
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/battle_flow_support.h"
#include "game/battle/flow/capture_throw.h"
#include "game/links/storage_box.h"
#include "game/world/world_feature.h"

namespace yorl {
namespace {

using testing::BattleBuilder;
using testing::BattleFlowHarness;
using testing::joinedDraws;
using testing::orderWordDraws;
using testing::ScriptedDraw;

// The opponent's committed choice (its one move) and the order words of its round, drawn before any shake.
std::vector<ScriptedDraw> captureRoundDraws(std::vector<ScriptedDraw> shakes) {
  return joinedDraws(joinedDraws({{0, 0, 0}}, orderWordDraws(4)), shakes);
}

std::vector<ScriptedDraw> captureShakeDraws(std::initializer_list<std::int32_t> values) {
  std::vector<ScriptedDraw> draws;
  for (const std::int32_t value : values) draws.push_back({0, 65535, value});
  return draws;
}

class CaptureScenario : public ::testing::Test {
 protected:
  BattleFlowHarness harness;
  test::PlayedGame& game = *harness.played;

  void SetUp() override {
    for (const char* ball : {"ball", "greatball", "park_ball", "masterball"}) {
      harness.database.items[ball] = Item{ball, "", "ball", 0, 200, "", ""};
    }
    // A full-HP Righty (catch rate 45) against a plain Ball: value 15, threshold 32767.
    harness.database.species.at(4).weight = 85;
    test::Messages messages = testing::battleFlowMessages();
    messages["terms.item.ball"] = "Ball";
    messages["terms.item.greatball"] = "Great Ball";
    messages["terms.item.masterball"] = "Master Ball";
    messages["terms.item.park_ball"] = "Park Ball";
    messages["terms.species.4"] = "Emberling";
    messages["terms.species.201"] = "Glyphet";
    harness.played->localization = test::catalogLocalization(messages);
  }

  void start(std::vector<Zevuduz> reserves = {}) {
    BattleBuilder builder;
    builder.reserves = std::move(reserves);
    builder.start(harness);
    harness.texts();
    game.state.inventory = {{"ball", 3}};
  }

  // The Bag's row of the turn menu, then the first item: a ball needs no target.
  void throwFirstBall() {
    game.menus().select(2);
    game.action(Action::Confirm);
    ASSERT_EQ(game.menus().current(), "inventory");
    game.takeOutputs();
    game.menus().select(0);
    game.action(Action::Confirm);
  }

  // Every spoken output until the game neither waits nor has queued steps, confirming each wait.
  std::vector<GameOutput> drainOutputs() {
    std::vector<GameOutput> spoken;
    for (int i = 0; i < 20; ++i) {
      for (GameOutput& output : game.takeOutputs()) {
        if (!output.text.empty()) spoken.push_back(std::move(output));
      }
      if (!game.outputQueue().waiting() && game.outputQueue().deferredSteps().empty()) break;
      // Steps queued without a waiting text run as the game runs them after an action.
      if (game.outputQueue().waiting()) {
        game.action(Action::Confirm);
      } else {
        game.outputQueue().releasePending();
      }
    }
    return spoken;
  }

  std::vector<std::string> drainTexts() {
    std::vector<std::string> texts;
    for (const GameOutput& output : drainOutputs()) texts.push_back(output.text);
    return texts;
  }
};

TEST_F(CaptureScenario, RefusalsConsumeNothingAndPlayNoRound) {
  struct RefusalCase {
    const char* name;
    std::function<void(test::PlayedGame&)> arrange;
    const char* ball;
    const char* said;
  };
  const RefusalCase cases[] = {
      {"trainer battle", [](test::PlayedGame& g) { g.battle.wild = false; }, "ball",
       "You can only catch wild Dizirud."},
      {"no battle", [](test::PlayedGame& g) { g.battle.running = false; }, "ball", "You can only catch wild Dizirud."},
      {"none in the Bag", [](test::PlayedGame&) {}, "greatball", "You do not have any."},
      {"no room anywhere",
       [](test::PlayedGame& g) {
         g.state.party.resize(6, g.state.party[0]);
         g.state.storage.resize(kStorageLimit, g.state.party[0]);
       },
       "ball", "Your party and storage are full. The Ball stays in your Bag."},
      {"Park Ball outside the contest", [](test::PlayedGame& g) { g.state.inventory["park_ball"] = 2; }, "park_ball",
       "Park Balls are for the catching contest."},
      {"fainted opponent", [](test::PlayedGame& g) { g.battle.opponents[0].hp = 0; }, "ball",
       "This Dizirud has already fainted. The Ball stays in your Bag."},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFlowHarness local;
    local.database.items["ball"] = Item{"ball", "", "ball", 0, 200, "", ""};
    local.database.items["park_ball"] = Item{"park_ball", "", "ball", 0, 0, "", ""};
    local.database.species.at(4).weight = 85;
    BattleBuilder().start(local);
    local.texts();
    test::PlayedGame& g = *local.played;
    g.state.inventory = {{"ball", 3}};
    c.arrange(g);
    const auto inventory = g.state.inventory;
    local.withDraws({}, [&] { throwBall(g.featureContext(), local.flow(), c.ball, false); });
    EXPECT_EQ(local.texts(), std::vector<std::string>{c.said});
    EXPECT_EQ(g.state.inventory, inventory);
    EXPECT_TRUE(g.outputQueue().deferredSteps().empty());
    EXPECT_FALSE(g.battle.committedEnemy.has_value());
  }
}

// A ball refused in a trainer battle leaves the player in the Bag's list, where the arrows move and Escape goes
// back to the battle menu, saying where the player is; nothing waits on the refusal.
TEST_F(CaptureScenario, EscapeAfterARefusedBallLeadsBackToTheBattleMenu) {
  start();
  game.battle.wild = false;
  throwFirstBall();
  // The refusal comes before the row of the ball, which stays focused in the Bag's list.
  EXPECT_EQ(harness.texts(), std::vector<std::string>{"You can only catch wild Dizirud. Ball: 3. 1 of 1"});
  EXPECT_FALSE(game.outputQueue().waiting());
  ASSERT_EQ(game.menus().current(), "inventory");
  game.action(Action::Down);
  const std::vector<std::string> moved = harness.texts();
  ASSERT_EQ(moved.size(), 1U);
  EXPECT_EQ(moved[0].find("You can only catch"), std::string::npos) << moved[0];
  game.action(Action::Back);
  const std::vector<std::string> back = harness.texts();
  ASSERT_FALSE(back.empty()) << "Escape is answered";
  EXPECT_EQ(game.menus().current(), "battle");
  EXPECT_EQ(game.state.inventory["ball"], 3);
}

struct BreakFreeCase {
  std::vector<std::int32_t> draws;
  std::size_t shakeSounds;
  const char* said;
};

class CaptureBreakFree : public CaptureScenario, public ::testing::WithParamInterface<BreakFreeCase> {};

TEST_P(CaptureBreakFree, SpeaksItsShakesAndTheOpponentStillActs) {
  const BreakFreeCase& c = GetParam();
  start();
  std::vector<ScriptedDraw> shakes;
  for (const std::int32_t value : c.draws) shakes.push_back({0, 65535, value});
  std::vector<GameOutput> outputs;
  harness.withDraws(joinedDraws(captureRoundDraws(shakes), testing::swiftHit()), [&] {
    throwFirstBall();
    EXPECT_TRUE(harness.narrated.empty()) << "the opponent waits until the texts were heard";
    outputs = drainOutputs();
  });
  ASSERT_GE(outputs.size(), 2U);
  EXPECT_EQ(outputs[0].text, "You use Ball.");
  EXPECT_EQ(outputs[0].sounds, std::vector<std::string>{"ball.throw"});
  std::size_t next = 1;
  if (c.shakeSounds > 0) {
    EXPECT_EQ(outputs[1].text, "The Ball shakes.");
    EXPECT_EQ(outputs[1].sounds, std::vector<std::string>(c.shakeSounds, "ball.shake"));
    next = 2;
  }
  ASSERT_GT(outputs.size(), next);
  EXPECT_EQ(outputs[next].text, c.said);
  // The ball bursting open has a sound of its own, not the bump of a wall.
  EXPECT_EQ(outputs[next].sounds, std::vector<std::string>{"ball.breakfree"});
  EXPECT_EQ(game.state.inventory["ball"], 2);
  ASSERT_EQ(harness.narrated.size(), 1U);
  EXPECT_FALSE(harness.narrated[0].first) << "only the opponent attacks";
  EXPECT_TRUE(game.battle.running);
  EXPECT_EQ(game.state.party.size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(FourTexts, CaptureBreakFree,
                         ::testing::Values(BreakFreeCase{{32767}, 0, "Oh no! Righty broke free!"},
                                           BreakFreeCase{{0, 40000}, 1, "It looked as though Righty was caught!"},
                                           BreakFreeCase{{0, 5, 65535}, 2, "Aargh! Almost had Righty!"},
                                           BreakFreeCase{{0, 5, 32766, 32767}, 3, "Gah! Righty was so close, too!"}));

TEST_F(CaptureScenario, BallsAreThrownUntilACatchThatJoinsTheParty) {
  start();
  harness.withDraws(joinedDraws(captureRoundDraws(captureShakeDraws({100, 40000})), testing::swiftHit()), [&] {
    throwFirstBall();
    drainOutputs();
  });
  ASSERT_TRUE(game.battle.running);
  const Zevuduz wild = game.battle.opponents[0];
  harness.texts();
  std::vector<std::string> said;
  harness.withDraws(captureRoundDraws(captureShakeDraws({0, 0, 0, 32766})), [&] {
    throwFirstBall();
    said = drainTexts();
  });
  const std::vector<std::string> expected = {"You use Ball.", "The Ball shakes.", "Caught Righty! It joins your party.",
                                             "Emberling's data was added to the Zariviv.", "Home."};
  EXPECT_EQ(said, expected) << "the catch is told, then where the player stands";
  EXPECT_FALSE(game.battle.running);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(game.feature<WorldFeature>().encounterGrace, 2);
  EXPECT_EQ(game.state.inventory["ball"], 1);
  ASSERT_EQ(game.state.party.size(), 2U);
  const Zevuduz& caught = game.state.party[1];
  EXPECT_EQ(caught.species, 4);
  EXPECT_EQ(caught.hp, wild.hp) << "a catch into the party keeps its HP";
  EXPECT_EQ(caught.caughtBall, "ball");
  EXPECT_EQ(caught.trainerId, game.state.trainerId);
  EXPECT_TRUE(game.state.caught.contains(4));
}

TEST_F(CaptureScenario, ACaughtGlyphetRecordsItsLetterExceptInAPracticeBattle) {
  // The alphabet species, as catchable as the usual opponent.
  Species glyphet = harness.database.species.at(4);
  glyphet.number = 201;
  harness.database.species[201] = glyphet;
  for (const bool practice : {false, true}) {
    start();
    game.state.flags.clear();
    game.battle.opponents[0].species = 201;
    game.battle.opponents[0].form = 7;
    if (practice) game.battle.kind = 2;
    harness.withDraws(captureRoundDraws(captureShakeDraws({0, 0, 0, 32766})), [&] {
      throwFirstBall();
      drainOutputs();
    });
    ASSERT_EQ(game.state.party.size(), 2U) << practice;
    EXPECT_EQ(game.state.party[1].species, 201) << practice;
    EXPECT_EQ(game.state.flags.contains("glyphet:caught:H"), !practice) << practice;
  }
}

TEST_F(CaptureScenario, WithSixMembersTheCatchGoesFullyRestoredToStorage) {
  Zevuduz reserve = testing::engineBattler(harness.database, 1, {"tackle"});
  start(std::vector<Zevuduz>(5, reserve));
  game.state.caught.insert(4);
  game.state.inventory["greatball"] = 1;
  Zevuduz& wild = game.battle.opponents[0];
  wild.hp = 10;
  wild.status = 3;
  wild.moves[0].pp = 1;
  // Great Ball at 10 HP, paralysed: a high value that still draws its shakes.
  std::vector<std::string> said;
  harness.withDraws(captureRoundDraws(captureShakeDraws({0, 0, 0, 0})), [&] {
    throwBall(game.featureContext(), harness.flow(), "greatball", false);
    said = drainTexts();
  });
  const std::vector<std::string> expected = {"You use Great Ball.", "The Ball shakes.",
                                             "Caught Righty! It goes to storage.", "Home."};
  EXPECT_EQ(said, expected) << "a species caught before adds no new data";
  EXPECT_EQ(game.state.party.size(), 6U);
  ASSERT_EQ(game.state.storage.size(), 1U);
  const Zevuduz& stored = game.state.storage[0];
  EXPECT_EQ(stored.hp, zevuduzStat(harness.database.species.at(4), stored, 0));
  EXPECT_EQ(stored.status, 0);
  EXPECT_EQ(stored.moves[0].pp, harness.database.maxPp(stored.moves[0]));
  EXPECT_EQ(stored.caughtBall, "greatball");
  EXPECT_EQ(game.state.inventory.count("greatball"), 0U);
  EXPECT_FALSE(game.battle.running);
}

TEST_F(CaptureScenario, AMasterBallCatchesWithoutShakeDrawsAndTheContestPrizeIsClamped) {
  start();
  game.state.inventory = {{"masterball", 1}, {"park_ball", 4}};
  game.state.money = 2147483000;
  // Level, the species' base HP and the HP left.
  const std::int32_t score = 50 + harness.database.species.at(4).baseStats[0] + game.battle.opponents[0].hp;
  std::vector<GameOutput> outputs;
  harness.withDraws({{0, 0, 0}, {0, 65535, 4}, {0, 65535, 4}, {0, 65535, 4}, {0, 65535, 4}}, [&] {
    throwBall(game.featureContext(), harness.flow(), "masterball", true);
    outputs = drainOutputs();
  });
  ASSERT_GE(outputs.size(), 5U);
  EXPECT_EQ(outputs[0].text, "You use Master Ball.");
  EXPECT_EQ(outputs[1].sounds, std::vector<std::string>(3, "ball.shake"));
  // The catch is told first, then what the judges make of it.
  EXPECT_EQ(outputs[2].text, "Caught Righty! It joins your party.");
  EXPECT_EQ(outputs[3].text, "Emberling's data was added to the Zariviv.");
  EXPECT_EQ(outputs[4].text, "Catching contest: " + std::to_string(score) +
                                 " points. Prize: " + std::to_string(10 * score) + " Riredorided.");
  EXPECT_EQ(game.state.money, 2147483647);
  EXPECT_EQ(game.state.inventory.count("park_ball"), 0U) << "the contest takes the remaining Park Balls";
  EXPECT_EQ(game.state.party.size(), 2U);
}

}  // namespace
}  // namespace yorl
