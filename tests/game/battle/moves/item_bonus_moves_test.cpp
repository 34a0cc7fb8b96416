// Fling and Bug Bite carry the item's bonus: a plucked berry heals its eater, a flung item acts on the target it hits
// and is spoken only when it did something.
#include <gtest/gtest.h>

#include "content/battle_rules.h"
#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::messageKeys;
using testing::sureHit;

// Runs Bug Bite and Fling through a fresh EffectBench per case and reads the outcome from HP,
// status, items and message keys. Embargo is placed on the battler that would gain from the item:
// the user for the plucked berry, the target for the flung one.
TEST(ItemBonusMoves, BugBiteHealsItsUserWithThePluckedBerry) {
  for (const bool embargoed : {false, true}) {
    SCOPED_TRACE(embargoed ? "under Embargo" : "free");
    EffectBench bench;
    const std::int32_t full = bench.maxHp(bench.user);
    // Missing 30 HP leaves room for the full 10, so the cap at maximum HP cannot hide a wrong
    // amount.
    bench.user.hp = full - 30;
    bench.user.embargoTurns = embargoed ? 2 : 0;
    bench.target.heldItem = "oran_berry";
    const AttackResult result = bench.use(benchMove("bug_bite", 11, 60, 0, ""), sureHit());
    EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.eat_berry"});
    EXPECT_EQ(bench.user.hp, embargoed ? full - 30 : full - 20) << "an Oran Berry restores 10 HP";
    // The berry is gone from the target in both runs, even when Embargo kept it from healing.
    EXPECT_EQ(activeItemView(bench.target), "");
  }
}

TEST(ItemBonusMoves, AFlungItemActsOnTheTargetAndIsSpokenOnlyWhenItDid) {
  struct FlingCase {
    const char* name;
    const char* item;
    std::int32_t targetStatus;
    std::int32_t embargo;
    bool spoken;
    std::int32_t statusAfter;
  };
  const FlingCase cases[] = {
      {"Light Ball paralyses", "light_ball", 0, 0, true, 3},
      {"Light Ball on a burned target", "light_ball", 2, 0, false, 2},
      {"Light Ball at a target under Embargo", "light_ball", 0, 2, false, 0},
      {"Oran Berry heals some of what the throw took", "oran_berry", 0, 0, true, 0},
  };
  for (const FlingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    bench.user.heldItem = c.item;
    bench.target.status = c.targetStatus;
    bench.target.embargoTurns = c.embargo;
    const AttackResult result = bench.use(benchMove("fling", 15, 0, 0, ""), sureHit());
    const std::vector<std::string> keys = messageKeys(result);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front(), "battle.effect.fling");
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "battle.effect.flung_item_effect") != keys.end(), c.spoken);
    EXPECT_EQ(bench.target.status, c.statusAfter);
    // inflictedStatus reports a newly given status: 3 for the paralysed target, but 0 for the
    // burned one, whose status 2 was there before.
    EXPECT_EQ(result.inflictedStatus, c.targetStatus == 0 ? c.statusAfter : 0);
  }
}

}  // namespace
}  // namespace yorl
