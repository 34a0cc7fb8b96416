// Building a Link Battle, the command checks of every phase, forfeits, the end check and a played turn.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "core/localization.h"
#include "game/links/battle_links.h"
#include "game/shipped_world.h"
#include "online/battle_state_text.h"
#include "online/link_battle_support.h"
#include "online/online_battle.h"
#include "online/online_team.h"

namespace yorl::online_battle_tests {
namespace {

// Four moves each, so slot 4 is just past the list.
const std::string kLine =
    "25 50 70 \"Zap\\\"ri\" \"\" 305419896 12345 0 31 30 29 28 27 26 0 0 0 0 0 0 0 0 0 0 0 0 4 \"thunderbolt\" 0 "
    "\"quick\" 3 \"tackle\" 0 \"growl\" 0\n";
// Three copies of one line give three members with equal stats, and the tests hand this same text
// to both sides. That is why one member's hit points can stand as the full value for another.
const std::string kThree = "YORL_TEAM 2\n3\n" + kLine + kLine + kLine;

// Builds a fresh battle on each call, so a test may write hit points, PP or turn counters into it
// without touching another test. The fixed default seed makes the draws repeat from run to run;
// `side` picks whose point of view the battle is told from.
std::unique_ptr<OnlineBattle> threeOnThree(std::uint32_t seed = 7, std::uint32_t side = 0) {
  return buildOnlineBattle(test::shippedWorld(), kThree, kThree, seed, side);
}

// Switches and replacements share this refusal, whether the target is the active member, fainted,
// an egg or outside the party.
const std::string kCannotSend = "This Dizirud cannot be sent out.";

// Both refusals are thrown as std::invalid_argument and told apart by their exact text, so the
// messages are compared and not just the type. FAIL() returns from the test when nothing was
// thrown; an exception of another type would escape the catch and fail the test as well.
TEST(OnlineBattleBuild, RefusesAnUnknownSideAndAnUnusableTeam) {
  const Database& database = test::shippedWorld();
  try {
    buildOnlineBattle(database, kThree, kThree, 1, 2);
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Ungültige Kampfansicht.");
  }
  // The side is valid here, so the team alone can be the cause: its count promises one member and
  // the text ends without a member line.
  try {
    buildOnlineBattle(database, kThree, "YORL_TEAM 2\n1\n", 1, 0);
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), kOnlineTeamRefusal);
  }
}

TEST(OnlineBattleBuild, BuildsBothSidesAndSeedZeroIsSeedOne) {
  const auto battle = threeOnThree(0);
  EXPECT_EQ(battle->party(0).size(), 3U);
  EXPECT_EQ(battle->party(1).size(), 3U);
  EXPECT_EQ(battle->activeIndex(0), 0);
  EXPECT_EQ(battle->activeIndex(1), 0);
  EXPECT_EQ(battle->turn, 0U);
  // A result of -1 means the battle is still running. Later tests show the other values: 0 when
  // side 0 wins, 1 when side 1 wins, 2 for a draw.
  EXPECT_EQ(battle->result, -1);
  EXPECT_EQ(battle->battleState().kind, 1);
  EXPECT_TRUE(battle->battleState().linkBattle);
  // Every draw of the battle, ambient ones included, goes through its own random source.
  EXPECT_EQ(battle->game().random, &battle->random);
  EXPECT_EQ(battle->game().ambient().ambientRandomOverride, &battle->random);
  // The turn-order words are drawn while building.
  EXPECT_NE(battle->random.state(), 1U);
  // Seed 0 must give the same state as seed 1. The comparison with seed 2 below is needed too,
  // since a digest that ignored the seed would pass this line alone.
  EXPECT_EQ(battleStateDigest(*battle), battleStateDigest(*threeOnThree(1)));
  EXPECT_NE(battleStateDigest(*battle), battleStateDigest(*threeOnThree(2)));
  // A side other than 0 or 1 throws std::out_of_range once the battle exists, unlike the
  // std::invalid_argument that building throws for the same mistake.
  EXPECT_THROW(battle->party(2), std::out_of_range);
  EXPECT_THROW(battle->mustReplace(2), std::out_of_range);
  EXPECT_THROW(validateOnlineCommand(*battle, 2, OnlineCommand{0, 0}), std::out_of_range);
}

// One row of a command table. The command is a kind and an index: 0 attacks with a move slot, 1
// switches to a party index, 2 replaces a fainted battler, 3 waits and 4 forfeits. An empty
// refusal means the command is accepted.
struct CommandCase {
  const char* what;
  std::uint32_t side;
  OnlineCommand command;
  std::string refusal;
};

// The battle is const, so the rows of a table are judged against one unchanged position and their
// order does not matter. The row's name is printed because a failure would otherwise point at the
// same line for them all.
void expectCommands(const OnlineBattle& battle, const std::vector<CommandCase>& cases) {
  for (const CommandCase& c : cases) {
    EXPECT_EQ(validateOnlineCommand(battle, c.side, c.command), c.refusal) << c.what;
  }
}

TEST(OnlineBattleCommands, ChecksEveryKindOutsideTheReplacementPhase) {
  auto battle = threeOnThree();
  // Side 0 keeps a healthy active battler, so no replacement is due, but its bench is one fainted
  // member and one egg. Side 1 stays untouched, which lets its switch to index 2 pass while side
  // 0's is refused.
  battle->party(0)[1].hp = 0;
  battle->party(0)[2].eggSteps = 100;
  expectCommands(*battle, {
                              {"an attack", 0, {0, 3}, ""},
                              {"a switch", 1, {1, 2}, ""},
                              {"slot 4 of four moves", 0, {0, 4}, "This move is not available."},
                              {"a negative slot", 0, {0, -1}, "This move is not available."},
                              {"a switch to the active one", 1, {1, 0}, kCannotSend},
                              {"a switch to a fainted member", 0, {1, 1}, kCannotSend},
                              {"a switch to an egg", 0, {1, 2}, kCannotSend},
                              {"a negative index", 1, {1, -1}, kCannotSend},
                              {"an index past the party", 1, {1, 3}, kCannotSend},
                              {"a replacement", 0, {2, 1}, "Choose a move or switch Dizirud."},
                              {"a wait", 1, {3, 0}, "Choose a move or switch Dizirud."},
                              {"an unknown kind", 0, {9, 0}, "Unknown battle command."},
                              {"a forfeit", 0, {4, 0}, ""},
                          });
}

TEST(OnlineBattleCommands, ARechargingBattlerMayOnlyAttackAndATrappedOneNotSwitch) {
  auto battle = threeOnThree();
  // The two conditions sit on different sides so that each refusal shows by itself. Both switches
  // aim at index 1, a healthy member, so the target cannot be the reason.
  battle->active(0).rechargeTurns = 1;
  battle->active(1).bindTurns = 3;
  expectCommands(*battle, {
                              {"any existing slot", 0, {0, 3}, ""},
                              {"a switch while recharging", 0, {1, 1}, "Your Dizirud must recharge."},
                              {"a switch while bound", 1, {1, 1}, "Your Dizirud is trapped."},
                          });
}

TEST(OnlineBattleCommands, ABattlerWithoutPpStrugglesWhateverSlotItNames) {
  auto battle = threeOnThree();
  for (ZevuduzMove& move : battle->active(0).moves) move.pp = 0;
  // With a move left to choose, a slot without PP is refused with the rule library's reason.
  battle->active(1).moves[0].pp = 0;
  // Running out of PP lifts the PP check but not the range check: slot 2 is accepted with 0 PP,
  // while slot 4 is still past the four moves.
  expectCommands(*battle, {
                              {"a slot without PP when none is left", 0, {0, 2}, ""},
                              {"past the move list", 0, {0, 4}, "This move is not available."},
                          });
  // This checks that there is a refusal without fixing its wording. Side 1 still has PP in its
  // other slots, so slot 1 is accepted.
  EXPECT_FALSE(validateOnlineCommand(*battle, 1, OnlineCommand{0, 0}).empty());
  EXPECT_EQ(validateOnlineCommand(*battle, 1, OnlineCommand{0, 1}), "");
  // Takes the lines waiting since the battle was built, so that what is searched below comes from
  // this turn.
  battle->game().takeOutputs();
  playOnlineTurn(*battle, OnlineCommand{0, 2}, OnlineCommand{0, 1});
  std::string heard;
  for (const GameOutput& output : battle->game().takeOutputs()) heard += output.text + "\n";
  EXPECT_NE(heard.find("Struggle"), std::string::npos) << heard;
}

TEST(OnlineBattleCommands, WhileOneSideMustReplaceTheOtherWaits) {
  auto battle = threeOnThree();
  // Zero hit points on the active battler with index 1 still healthy is enough to start the
  // replacement phase; no turn has to be played first. Emptying index 2 as well leaves index 1 as
  // the sole legal replacement.
  battle->active(1).hp = 0;
  battle->party(1)[2].hp = 0;
  EXPECT_TRUE(battle->mustReplace(1));
  EXPECT_FALSE(battle->mustReplace(0));
  expectCommands(*battle, {
                              {"side a waits", 0, {3, 0}, ""},
                              {"side a attacks", 0, {0, 0}, "Your opponent is choosing a Dizirud."},
                              {"side a switches", 0, {1, 1}, "Your opponent is choosing a Dizirud."},
                              {"side a forfeits", 0, {4, 0}, ""},
                              {"side b replaces", 1, {2, 1}, ""},
                              {"side b replaces with the fainted active", 1, {2, 0}, kCannotSend},
                              {"side b replaces with a fainted member", 1, {2, 2}, kCannotSend},
                              {"side b attacks", 1, {0, 0}, "Choose a Dizirud that can battle."},
                              {"side b waits", 1, {3, 0}, "Choose a Dizirud that can battle."},
                              {"side b forfeits", 1, {4, 0}, ""},
                          });
  // Side 1's replacement is valid, yet it must not be carried out when side 0's command is
  // refused. Equal state text before and after shows that a refused turn changes nothing, not even
  // the turn count.
  const std::string before = writeBattleStateText(*battle);
  EXPECT_THROW(playOnlineTurn(*battle, OnlineCommand{0, 0}, OnlineCommand{2, 1}), std::invalid_argument);
  EXPECT_EQ(writeBattleStateText(*battle), before);

  // With a wait on one side and a replacement on the other, the exchange still counts as a turn,
  // so the counter goes from 0 to 1.
  playOnlineTurn(*battle, OnlineCommand{3, 0}, OnlineCommand{2, 1});
  EXPECT_EQ(battle->activeIndex(1), 1);
  EXPECT_FALSE(battle->mustReplace(1));
  EXPECT_TRUE(battle->replacementSent[1]);
  EXPECT_EQ(battle->turn, 1U);
  EXPECT_EQ(battle->result, -1);
}

TEST(OnlineBattleCommands, ForfeitsEndTheBattleAndEveryLaterCommandIsRefused) {
  struct Case {
    OnlineCommand a, b;
    std::int32_t result;
  };
  // The result names the winner: side 0 forfeiting gives 1, side 1 forfeiting gives 0 and both
  // give 2. In the last row side 1's switch does not alter the outcome.
  const std::vector<Case> cases = {{{4, 0}, {0, 0}, 1}, {{0, 0}, {4, 0}, 0}, {{4, 0}, {4, 0}, 2}, {{4, 0}, {1, 1}, 1}};
  for (const Case& c : cases) {
    auto battle = threeOnThree();
    playOnlineTurn(*battle, c.a, c.b);
    EXPECT_EQ(battle->result, c.result);
    EXPECT_EQ(battle->turn, 1U);
    EXPECT_FALSE(battle->mustReplace(0));
    // After the end even a forfeit and a wait are refused, and the reason is the same for both
    // sides.
    for (const OnlineCommand command : {OnlineCommand{0, 0}, OnlineCommand{4, 0}, OnlineCommand{3, 0}}) {
      EXPECT_EQ(validateOnlineCommand(*battle, 0, command), "The battle is over.");
      EXPECT_EQ(validateOnlineCommand(*battle, 1, command), "The battle is over.");
    }
    const std::string before = writeBattleStateText(*battle);
    try {
      playOnlineTurn(*battle, OnlineCommand{4, 0}, OnlineCommand{4, 0});
      FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "The battle is over.");
    }
    EXPECT_EQ(writeBattleStateText(*battle), before);
  }
  // A forfeit stands even while the other side must replace.
  auto battle = threeOnThree();
  // Side 1 wins although its active battler has fainted, because the forfeit decides before its
  // replacement matters.
  battle->active(1).hp = 0;
  playOnlineTurn(*battle, OnlineCommand{4, 0}, OnlineCommand{2, 1});
  EXPECT_EQ(battle->result, 1);
}

TEST(OnlineBattleCommands, RefusalsSpeakTheBattlesLanguage) {
  // Works on a copy, so choosing German here does not change the shared world's localization,
  // which the battle is given further down.
  Localization german = test::shippedWorld().localization;
  german.setLanguagePreference("de");
  auto battle = buildOnlineBattle(test::shippedWorld(), kThree, kThree, 3, 0, &german);
  EXPECT_EQ(validateOnlineCommand(*battle, 0, OnlineCommand{0, 4}), "Diese Attacke ist nicht verfügbar.");
  // Changing the localization in the middle of a battle takes effect at the next check: the same
  // command is refused again, now in English.
  battle->setLocalization(test::shippedWorld().localization);
  EXPECT_EQ(validateOnlineCommand(*battle, 0, OnlineCommand{0, 4}), "This move is not available.");
}

TEST(OnlineBattleEnd, BothSidesWipedIsADrawAndOneSideWipedLoses) {
  struct Case {
    bool aWiped, bWiped;
    std::int32_t result;
  };
  for (const Case c : {Case{true, true, 2}, Case{true, false, 1}, Case{false, true, 0}, Case{false, false, -1}}) {
    auto battle = threeOnThree();
    for (const std::uint32_t side : {0U, 1U}) {
      // Skips a side that is to stay healthy. For {true, false} side 0 loses all its hit points
      // and side 1 is passed over, so the result is 1.
      if (side == 0 ? !c.aWiped : !c.bWiped) continue;
      for (Zevuduz& member : battle->party(side)) member.hp = 0;
    }
    // Calls the end check directly, without a turn, so that no attack can disturb the hit points
    // just set.
    battle->checkEnd();
    EXPECT_EQ(battle->result, c.result) << c.aWiped << c.bWiped;
    // The faint mark is set per side and follows that side's own wipe, also in a draw.
    EXPECT_EQ(battle->faintHandled[0], c.aWiped);
    EXPECT_EQ(battle->faintHandled[1], c.bWiped);
  }
}

TEST(OnlineBattleTurn, ATurnOfTwoAttacksIsPlayedAndNarrated) {
  auto battle = threeOnThree();
  battle->game().takeOutputs();
  const std::uint32_t randomBefore = battle->random.state();
  const std::int32_t hpA = battle->active(0).hp;
  const std::int32_t hpB = battle->active(1).hp;
  // Slot 1 is "quick" in the team text. That both attacks land and cost hit points rests on the
  // fixed seed as well as on the move.
  playOnlineTurn(*battle, OnlineCommand{0, 1}, OnlineCommand{0, 1});
  EXPECT_EQ(battle->turn, 1U);
  EXPECT_NE(battle->random.state(), randomBefore);
  EXPECT_LT(battle->active(0).hp, hpA);
  EXPECT_LT(battle->active(1).hp, hpB);
  EXPECT_EQ(battle->battleState().roundNumber, 1);
  std::string heard;
  for (const GameOutput& output : battle->game().takeOutputs()) heard += output.text + "\n";
  EXPECT_NE(heard.find("Quick Attack"), std::string::npos) << heard;
}

TEST(OnlineBattleTurn, AVoluntarySwitchGoesBeforeTheFoesMove) {
  auto battle = threeOnThree();
  battle->game().takeOutputs();
  // Read from index 1 before the turn, and used for index 0 too, since the members are built from
  // identical lines.
  const std::int32_t fullHp = battle->party(0)[1].hp;
  // The foe answers with Quick Attack, a move that goes ahead of ordinary ones, so this also shows
  // that a switch comes before a priority move.
  playOnlineTurn(*battle, OnlineCommand{1, 1}, OnlineCommand{0, 1});
  EXPECT_EQ(battle->activeIndex(0), 1);
  // The foe's Quick Attack strikes the member that came in.
  EXPECT_LT(battle->party(0)[1].hp, fullHp);
  EXPECT_EQ(battle->party(0)[0].hp, fullHp);
}

// Two battles share seed 5 and the same commands and differ in the viewing side alone. The digests
// must match, because the side may change the wording but not the state.
TEST(OnlineBattleTurn, EachSideHearsItsOwnBattlerAsItsOwn) {
  auto sideA = threeOnThree(5, 0);
  auto sideB = threeOnThree(5, 1);
  for (auto* battle : {sideA.get(), sideB.get()}) {
    battle->game().takeOutputs();
    playOnlineTurn(*battle, OnlineCommand{0, 2}, OnlineCommand{0, 3});
  }
  EXPECT_EQ(battleStateDigest(*sideA), battleStateDigest(*sideB));
  const std::vector<GameOutput> heardA = sideA->game().takeOutputs();
  const std::vector<GameOutput> heardB = sideB->game().takeOutputs();
  // The loop indexes both lists by the same counter, so differing lengths must stop the test here.
  // The check for an empty list keeps the loop from passing without comparing anything.
  ASSERT_EQ(heardA.size(), heardB.size());
  ASSERT_FALSE(heardA.empty());
  // The same lines, each side's battler named as the listener's own.
  for (std::size_t i = 0; i < heardA.size(); ++i) {
    const std::string& a = heardA[i].text;
    const std::string& b = heardB[i].text;
    // Lines with neither opening are not compared. For the others the opening must be swapped:
    // "Your " for one listener is "The opposing " for the other.
    if (a.starts_with("Your ")) {
      EXPECT_TRUE(b.starts_with("The opposing ")) << a << " / " << b;
    } else if (a.starts_with("The opposing ")) {
      EXPECT_TRUE(b.starts_with("Your ")) << a << " / " << b;
    }
  }
}

}  // namespace
}  // namespace yorl::online_battle_tests
