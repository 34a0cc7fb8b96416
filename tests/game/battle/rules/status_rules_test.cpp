// The primary-status rule answers in its order of tests, and the status shields.
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/attack_engine_support.h"
#include "game/battle/rules/status_rules.h"

namespace yorl {
namespace {

using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Pins which answer checkPrimaryStatus gives when several reasons to refuse a status hold at once,
// and which statuses and sources isStatusShielded covers. The first test builds a battler for each
// row, lets the row change it and its abilities, and compares the numbered answer. The second
// keeps one battler, so its substitute counts from the point where it is set.
TEST(StatusRules, PrimaryStatusAnswersInTheirOrder) {
  struct Case {
    const char* name;
    StatusKind kind;
    std::function<void(Zevuduz&, AbilityPair&)> setUp;
    BattleWeather weather;
    std::int32_t safeguard;
    UproarFlags uproar;
    std::int32_t answer;
  };
  const auto none = [](Zevuduz&, AbilityPair&) {};
  // Answer 0 means that nothing stands in the way; the other numbers name the reason for refusal.
  // Several rows set up two reasons, and the expected number shows which is tested first.
  const std::vector<Case> cases = {
      {"fainted before ability",
       StatusKind::Burn,
       [](Zevuduz& target, AbilityPair& pair) {
         target.hp = 0;
         pair.target = 41;
       },
       {},
       0,
       {},
       1},
      {"ability before sunshine",
       StatusKind::Freeze,
       [](Zevuduz&, AbilityPair& pair) { pair.target = 40; },
       {1, false},
       0,
       {},
       2},
      {"freezing in harsh sunlight", StatusKind::Freeze, none, {1, false}, 0, {}, 9},
      {"sunshine negated", StatusKind::Freeze, none, {1, true}, 0, {}, 0},
      {"substitute before the same status",
       StatusKind::Poison,
       [](Zevuduz& target, AbilityPair&) {
         // The target is also poisoned, which alone would give 4 as in the next row, so answer 3
         // proves that the substitute is looked at earlier.
         target.substituteHp = 3;
         target.status = 1;
       },
       {},
       0,
       {},
       3},
      {"bad poison on poison",
       StatusKind::BadPoison,
       [](Zevuduz& target, AbilityPair&) { target.status = 1; },
       {},
       0,
       {},
       4},
      {"uproar keeps awake", StatusKind::Sleep, none, {}, 0, {false, true}, 8},
      {"another status", StatusKind::Paralysis, [](Zevuduz& target, AbilityPair&) { target.status = 2; }, {}, 0, {}, 6},
      {"Safeguard last", StatusKind::Burn, none, {}, 2, {}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Database database = testing::engineDatabase();
    // Built anew for each row because setUp changes it; a status or substitute left from an
    // earlier row would alter the answer.
    Zevuduz target = testing::engineBattler(database, 4, {"tackle"});
    AbilityPair abilities;
    c.setUp(target, abilities);
    // The script is empty, so these answers have to come without a draw.
    ScriptedRandom random({});
    EXPECT_EQ(checkPrimaryStatus(database, target, c.kind, random, abilities, c.weather, StatusSource::Move,
                                 c.safeguard, c.uproar),
              c.answer);
  }
}

TEST(StatusRules, ShieldsSpareInfatuationTheBattlersOwnDoingAndSpreadStatuses) {
  const Database database = testing::engineDatabase();
  Zevuduz battler = testing::engineBattler(database, 4, {"tackle"});
  // The second argument is Safeguard, running here at 2. It stops Burn from a move but not Flinch,
  // Infatuation or a status the battler brings on itself.
  EXPECT_TRUE(isStatusShielded(battler, 2, StatusKind::Burn, StatusSource::Move));
  EXPECT_FALSE(isStatusShielded(battler, 2, StatusKind::Flinch, StatusSource::Secondary));
  EXPECT_FALSE(isStatusShielded(battler, 2, StatusKind::Infatuation, StatusSource::Move));
  EXPECT_FALSE(isStatusShielded(battler, 2, StatusKind::Sleep, StatusSource::Self));
  // The source alone does not decide: Poison from an ability passes Safeguard, while Confusion
  // from an ability is stopped.
  EXPECT_FALSE(isStatusShielded(battler, 2, StatusKind::Poison, StatusSource::Ability));
  EXPECT_TRUE(isStatusShielded(battler, 2, StatusKind::Confusion, StatusSource::Ability));
  battler.substituteHp = 1;
  // With Safeguard at 0 the substitute does the shielding, and it covers the Flinch that Safeguard
  // let through.
  EXPECT_TRUE(isStatusShielded(battler, 0, StatusKind::Flinch, StatusSource::Secondary));
  ScriptedRandom random({});
  // Confusion is not a primary status, so asking about it throws instead of returning one of the
  // numbered answers.
  EXPECT_THROW(checkPrimaryStatus(database, battler, StatusKind::Confusion, random, {}, {}, StatusSource::Move, 0, {}),
               std::invalid_argument);
}

}  // namespace
}  // namespace yorl
