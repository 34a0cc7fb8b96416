// Faints through the end of a battle: experience with level-up and learning, the next opponent of a trainer,
// the prize within the money limit, and a lost battle handed to the party's defeat.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/experience.h"
#include "game/battle/battle_bench.h"
#include "game/battle/flow/battle_ending.h"

namespace yorl {
namespace {

using testing::BattleBench;
using testing::BattleBuilder;
using testing::joinedDraws;
using testing::orderWordDraws;
using testing::plainHit;
using testing::ScriptedDraw;

// The opponent's one move, the round's order words, its never-missing Swift, then the player's Tackle.
std::vector<ScriptedDraw> battleEndRoundDraws(bool playerHits) {
  // The opponent acts first in this script, which is why a player with 1 HP can faint before
  // striking.
  std::vector<ScriptedDraw> draws = joinedDraws({{0, 0, 0}}, orderWordDraws(1));
  draws = joinedDraws(draws, {{0, 15, 1}, {85, 100, 100}});
  // A player who faints first makes no attack, so the draws for Tackle are added only when it gets
  // its hit.
  return playerHits ? joinedDraws(draws, plainHit(90)) : draws;
}

void playBattleEndRound(BattleBench& harness, bool playerHits) {
  // The queued steps run inside the scripted block as well, so whatever they draw also comes from
  // the script.
  harness.withDraws(battleEndRoundDraws(playerHits), [&] {
    harness.flow().combatTurn(0);
    // The steps are taken by hand instead of by confirming each message. The bound of 20 ends the
    // loop even if steps keep queuing new ones.
    for (int guard = 0; guard < 20 && !harness.outputQueue().deferredSteps().empty(); ++guard) {
      // The step leaves the queue before it runs, so it can queue the next one itself.
      auto step = harness.outputQueue().takeStep();
      step();
    }
  });
}

bool anyTextHas(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

TEST(BattleEnd, AWonWildBattleGivesExperienceALevelAMoveAndEnds) {
  BattleBench harness;
  // The move is added to the species at level 51, the level the lead is about to reach.
  harness.database.species.at(1).levelUpMoves.push_back({51, "swift"});
  BattleBuilder().start(harness);
  Zevuduz& lefty = harness.state().party[0];
  // One point short of level 51, so the smallest gain of experience is enough to level up.
  lefty.experience = experienceForLevel(harness.database.species.at(1), 51) - 1;
  // With 1 HP left, the player's single hit decides the battle.
  harness.battle().opponents[0].hp = 1;
  harness.texts();
  playBattleEndRound(harness, true);
  const std::vector<std::string> texts = harness.texts();
  EXPECT_TRUE(anyTextHas(texts, "fainted!"));
  EXPECT_TRUE(anyTextHas(texts, "experience points."));
  EXPECT_TRUE(anyTextHas(texts, "grew to level 51."));
  EXPECT_TRUE(anyTextHas(texts, "learns Swift."));
  // The end is told, then where the player stands.
  ASSERT_GE(texts.size(), 2U);
  EXPECT_EQ(texts[texts.size() - 2], "The battle is over.");
  EXPECT_EQ(texts.back(), "Home.");
  EXPECT_FALSE(harness.battle().running);
  EXPECT_EQ(harness.state().party[0].level, 51);
  // Tackle and the newly learned Swift.
  EXPECT_EQ(harness.state().party[0].moves.size(), 2U);
}

TEST(BattleEnd, ATrainerSendsItsNextZevuduzThenPaysItsPrizeWithinTheLimit) {
  BattleBench harness;
  Actor trainer;
  trainer.id = "trainer_test";
  // The name differs from the identifier, so a text that shows the wrong one can be told apart.
  trainer.name = LocalizedText(std::string("Ranger"));
  trainer.afterDialogue = LocalizedText(std::string("Well fought."));
  trainer.reward = 600;
  // The trainer has to stand on a map, since the battle is given only its id, while the name, last
  // words and reward are kept with the actor.
  harness.database.maps["home"].actors.push_back(trainer);
  harness.state().party = {testing::engineBattler(harness.database, 1, {"tackle"})};
  BattleStart start;
  start.wild = false;
  start.trainerId = "trainer_test";
  start.opponents = {testing::engineBattler(harness.database, 4, {"swift"}),
                     testing::engineBattler(harness.database, 4, {"swift"})};
  // Beginning the battle already draws order words, so it needs a script of its own.
  harness.withDraws(orderWordDraws(), [&] { harness.flow().beginBattle(std::move(start)); });
  harness.battle().opponents[0].hp = 1;
  // Only 100 fits below the limit. The reward of 600 would end 500 above it, so the money stops at
  // the limit although the message names the full 600.
  harness.state().money = kMoneyLimit - 100;
  harness.texts();
  playBattleEndRound(harness, true);
  std::vector<std::string> texts;
  std::vector<std::string> sentOutSounds;
  // The full outputs are read here instead of the texts alone, because the cry is among an
  // output's sounds.
  for (const GameOutput& output : harness.takeOutputs()) {
    texts.push_back(output.text);
    if (output.text.find("Ranger sends out ") != std::string::npos) sentOutSounds = output.sounds;
  }
  // The next Zevuduz comes under the trainer's name, never its identifier, and cries as it enters, as the first did.
  EXPECT_TRUE(anyTextHas(texts, "Ranger sends out ")) << ::testing::PrintToString(texts);
  EXPECT_FALSE(anyTextHas(texts, "trainer_test"));
  EXPECT_EQ(sentOutSounds, std::vector<std::string>{"cry.4"});
  ASSERT_TRUE(harness.battle().running);
  // The fainted opponent keeps slot 0, and the second one fights from slot 1.
  EXPECT_EQ(harness.battle().opponentActive, 1);
  EXPECT_EQ(harness.menus().current(), "battle");

  harness.battle().opponents[1].hp = 1;
  playBattleEndRound(harness, true);
  texts = harness.texts();
  EXPECT_FALSE(harness.battle().running);
  EXPECT_TRUE(anyTextHas(texts, "Ranger: Well fought."));
  EXPECT_TRUE(anyTextHas(texts, "You won! You receive 600 Riredorided."));
  EXPECT_EQ(harness.state().money, kMoneyLimit);
  EXPECT_TRUE(harness.state().defeated.contains("trainer_test"));
}

TEST(BattleEnd, ALostBattleEndsInThePartysDefeat) {
  BattleBench harness;
  BattleBuilder().trainer().start(harness);
  // The opponent's Swift comes first and takes the last HP, so the round is played without a
  // player's hit.
  harness.state().party[0].hp = 1;
  harness.state().money = 1000;
  harness.texts();
  playBattleEndRound(harness, false);
  const std::vector<std::string> texts = harness.texts();
  EXPECT_TRUE(anyTextHas(texts, "fainted!"));
  EXPECT_FALSE(harness.battle().running);
  // Only the loss of money is checked, not its amount.
  EXPECT_LT(harness.state().money, 1000);
}

TEST(BattleEnd, APrizeNeverLiftsMoneyPastTheLimit) {
  struct PrizeCase {
    std::int32_t money;
    // The prize is wider than the money, so a large one reaches the function without being cut to
    // 32 bits.
    std::int64_t prize;
    std::int32_t expected;
  };
  // The cases cover a plain sum, a prize that lands exactly on the limit, one that is 1 too many,
  // money already at the limit, and a negative prize, which leaves 5 at 5 instead of lowering it
  // to 2.
  const std::vector<PrizeCase> cases = {{0, 500, 500},
                                        {kMoneyLimit - 10, 10, kMoneyLimit},
                                        {kMoneyLimit - 10, 11, kMoneyLimit},
                                        {kMoneyLimit, 1200, kMoneyLimit},
                                        {5, -3, 5}};
  for (const PrizeCase& prize : cases) {
    EXPECT_EQ(moneyWithPrize(prize.money, prize.prize), prize.expected) << prize.money << " + " << prize.prize;
  }
}

}  // namespace
}  // namespace yorl
