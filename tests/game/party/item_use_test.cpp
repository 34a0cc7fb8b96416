// Item use out of battle: the checks every item passes, revives, healing, cures, evolution items and berries.
#include <gtest/gtest.h>

#include "game/links/battle_links.h"
#include "game/links/item_rules.h"
#include "game/party/party_bench.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl {
namespace {

using test::kPartyForty;
using test::kPartyFortyOne;
using test::PartyBench;

class ItemUse : public ::testing::Test {
 protected:
  PartyBench harness;
  PartyBench& bench = harness;
};

TEST_F(ItemUse, EffectsByKindAndHp) {
  // One use and its outcome. The status numbers can be read from the berry texts further down: 1
  // is poisoned, 2 burned, 3 paralyzed, 4 asleep and 5 frozen.
  struct Case {
    std::string item;
    std::int32_t species;
    std::int32_t level;
    std::int32_t hp;
    std::int32_t status;
    std::int32_t confusion;
    std::int32_t hpAfter;
    std::int32_t statusAfter;
    std::int32_t confusionAfter;
    // Whether the use had an effect, and with it whether one unit leaves the Bag.
    bool used;
    std::string text;
  };
  // Healing stops at the maximum: 35 of 40 HP gains 5. A Revive also clears the status and gives
  // 41 / 2 = 20 HP. Full Heal ends confusion while Antidote cures the poison and leaves the 2
  // confusion turns. Paralyze Heal does nothing against status 1. A fainted member keeps its
  // status when Full Heal is refused.
  const std::vector<Case> cases = {
      {"potion", kPartyForty, 10, 35, 0, 0, 40, 0, 0, true, "Seedlet was healed. Gained 5 HP. HP: 40 out of 40."},
      {"potion", kPartyForty, 10, 40, 0, 0, 40, 0, 0, false, "HP is full."},
      {"potion", kPartyForty, 10, 0, 0, 0, 0, 0, 0, false, "A fainted Dizirud needs a Revive."},
      {"revive", kPartyFortyOne, 10, 0, 1, 0, 20, 0, 0, true,
       "Emberkit can battle again. Gained 20 HP. HP: 20 out of 41."},
      {"revive", kPartyForty, 10, 12, 0, 0, 12, 0, 0, false, "This Dizirud has not fainted."},
      {"fullheal", kPartyForty, 10, 20, 0, 3, 20, 0, 0, true, "Seedlet is cured."},
      {"fullheal", kPartyForty, 10, 20, 0, 0, 20, 0, 0, false, "Full Heal has no effect on Seedlet."},
      {"fullheal", kPartyForty, 10, 0, 2, 0, 0, 2, 0, false, "Seedlet has fainted. Use a Revive first."},
      {"antidote", kPartyForty, 10, 20, 1, 2, 20, 0, 2, true, "Seedlet is cured."},
      {"parlyz_heal", kPartyForty, 10, 20, 1, 0, 20, 1, 0, false, "Paralyze Heal has no effect on Seedlet."},
  };
  for (const Case& c : cases) {
    // Reports an item that the data folder does not contain and goes on, so one absent entry does
    // not hide the results of the remaining cases.
    if (!harness.database.items.contains(c.item)) {
      ADD_FAILURE() << "missing item " << c.item;
      continue;
    }
    // member() takes HP before level, the reverse of the field order in Case.
    Zevuduz target = PartyBench::member(c.species, c.hp, c.level);
    target.status = c.status;
    target.confusionTurns = c.confusion;
    // The target stands at index 1 behind another member, so an effect applied to the first slot
    // would show as a wrong result.
    bench.state.party = {PartyBench::member(kPartyForty, 5), target};
    bench.state.inventory = {{c.item, 2}};
    harness.items().useItem(c.item, 1);
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{c.text}) << c.item << " " << c.hp;
    EXPECT_EQ(bench.state.party[1].hp, c.hpAfter) << c.item;
    EXPECT_EQ(bench.state.party[1].status, c.statusAfter) << c.item;
    EXPECT_EQ(bench.state.party[1].confusionTurns, c.confusionAfter) << c.item;
    // The Bag starts with 2, so a used item leaves 1 and a refused one leaves 2.
    EXPECT_EQ(bench.state.inventory[c.item], c.used ? 1 : 2) << c.item;
  }
}

TEST_F(ItemUse, ReviveGivesHalfTheMaximumAndAtLeastOne) {
  // The half is rounded down and then raised to at least 1: for 1 the division gives 0 and the
  // result is 1, for 2 it is 1, and for 41 it is 20.
  for (const auto& [max, expected] : std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}, {2, 1}, {41, 20}}) {
    EXPECT_EQ(revivedHp(max), expected) << max;
  }
  Zevuduz fainted = PartyBench::member(kPartyFortyOne, 0);
  // Ties the 41 above to the fixture's species. Its base HP of 98 gives (2 * 98 + 15) * 10 / 100 =
  // 21, plus 20.
  ASSERT_EQ(harness.maxHp(fainted), 41);
}

// Pins the order of the checks by giving some uses two reasons to fail. During a tower run an
// unknown item gets the closed Bag and not "You do not have that item.", so the run is checked
// before ownership. In battle the Everstone with index -1 gets the battle's refusal, though the
// same call was answered with "No Dizirud selected." before.
TEST_F(ItemUse, TheCommonChecksComeFirst) {
  bench.state.party = {PartyBench::member(kPartyForty, 20)};
  bench.state.inventory = {{"potion", 0}, {"everstone", 1}, {"ultraball", 1}};
  harness.items().useItem("potion", 0);
  harness.items().useItem("nothing_here", 0);
  harness.items().useItem("everstone", -1);
  bench.state.inventory["potion"] = 1;
  // Now that a Potion is there, the index is what fails: the party has one member, at index 0.
  harness.items().useItem("potion", 3);
  bench.findFeature<TowerFeature>()->run().active = true;
  harness.items().useItem("nothing_here", 0);
  harness.items().useItem("potion", 0);
  // Ended before the battle starts, so the last refusal can come from the battle alone.
  bench.findFeature<TowerFeature>()->run().active = false;
  bench.battle.running = true;
  harness.items().useItem("everstone", -1);
  EXPECT_EQ(harness.takeTexts(), (std::vector<std::string>{
                                     "You do not have that item.",
                                     "You do not have that item.",
                                     "No Dizirud selected.",
                                     "No target.",
                                     "The Bag stays closed in the Vodara Zozuv.",
                                     "The Bag stays closed in the Vodara Zozuv.",
                                     "You need some peace outside battle for that.",
                                 }));
  // The refused uses on a missing target and during the run did not consume the Potion.
  EXPECT_EQ(bench.state.inventory["potion"], 1);
}

TEST_F(ItemUse, EvolutionItemsEvolveOnlyTheirSpecies) {
  bench.state.party = {PartyBench::member(test::kPartyEvolving, 20), PartyBench::member(kPartyForty, 20)};
  bench.state.inventory = {{"firestone", 2}};
  // The fixture lists a Fire Stone evolution for kPartyEvolving alone, so this member is
  // unaffected and both stones remain.
  harness.items().useItem("firestone", 1);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"It has no effect."});
  EXPECT_EQ(bench.state.inventory["firestone"], 2);
  harness.items().useItem("firestone", 0);
  EXPECT_EQ(bench.state.party[0].species, test::kPartyEvolved);
  // Evolving also registers the new species as caught.
  EXPECT_TRUE(bench.state.caught.contains(test::kPartyEvolved));
  EXPECT_EQ(bench.state.inventory["firestone"], 1);
  const std::vector<std::string> texts = harness.takeTexts();
  // The member has no nickname, so the texts use the species name and switch from Cinderclaw to
  // Pyrowing once it has evolved.
  EXPECT_EQ(texts, (std::vector<std::string>{"What? Cinderclaw is evolving!",
                                             "Congratulations! Cinderclaw evolved into Pyrowing!",
                                             "Pyrowing lets out its new cry."}));
}

TEST_F(ItemUse, BerriesSayWhatTheyCuredAndKeepTheBerryWithoutEffect) {
  struct Case {
    std::string item;
    std::int32_t hp;
    std::int32_t status;
    std::int32_t confusion;
    std::string text;
    bool used;
  };
  // The Miracle Berry is tried on confusion without a status, and the Gold Berry fills 30 of 40 HP
  // with its 10. The last three keep the berry: full HP, a Poison Berry against paralysis, and a
  // fainted member, whose refusal comes before the confusion is considered.
  const std::vector<Case> cases = {
      {"psnberry", 30, 1, 0, "Seedlet eats Poison Berry. Seedlet is no longer poisoned.", true},
      {"burnberry", 30, 2, 0, "Seedlet eats Burn Berry. Seedlet's burn is healed.", true},
      {"przberry", 30, 3, 0, "Seedlet eats Paralysis Berry. Seedlet is no longer paralyzed.", true},
      {"mintberry", 30, 4, 0, "Seedlet eats Mint Berry. Seedlet wakes up.", true},
      {"iceberry", 30, 5, 0, "Seedlet eats Ice Berry. Seedlet thaws out.", true},
      {"miracleberry", 30, 0, 2, "Seedlet eats Miracle Berry. All its status problems are cured.", true},
      {"bitterberry", 30, 0, 2, "Seedlet eats Bitter Berry. Seedlet is no longer confused.", true},
      {"goldberry", 30, 0, 0, "Seedlet eats Gold Berry. Gained 10 HP. HP: 40 out of 40.", true},
      {"goldberry", 40, 0, 0, "Gold Berry has no effect on Seedlet.", false},
      {"psnberry", 30, 3, 0, "Poison Berry has no effect on Seedlet.", false},
      {"bitterberry", 0, 0, 2, "Seedlet has fainted. Use a Revive first.", false},
  };
  for (const Case& c : cases) {
    Zevuduz target = PartyBench::member(kPartyForty, c.hp);
    target.status = c.status;
    target.confusionTurns = c.confusion;
    bench.state.party = {target};
    bench.state.inventory = {{c.item, 1}};
    harness.items().useItem(c.item, 0);
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{c.text}) << c.item;
    EXPECT_EQ(bench.state.inventory[c.item], c.used ? 0 : 1) << c.item;
  }
}

TEST_F(ItemUse, InBattleTheOpponentsRoundFollowsOnlyWithACommittedAction) {
  // Stands for the battle flow: it commits the opponent's action only when told to.
  struct Rounds final : ItemBattleRounds {
    explicit Rounds(PartyBench& bench) : bench(bench) {}
    void beginEnemyOnlyRound() override {
      ++begun;
      // Setting committedEnemy is what the item use looks for afterwards. Without it no round is
      // queued.
      if (commits) bench.battle.committedEnemy = CommittedEnemySelection{};
    }
    void runEnemyOnlyRound() override { ++played; }
    // The two calls below belong to the interface but play no part in this test, so they do
    // nothing.
    void throwBallFromBag(const std::string&, bool) override {}
    void escapeWithItem() override {}
    PartyBench& bench;
    int begun = 0;
    int played = 0;
    bool commits = false;
  };
  Rounds rounds(bench);
  // The items feature keeps a plain pointer, so rounds has to live as long as items are used in
  // this test.
  harness.items().battleRounds = &rounds;
  int& begun = rounds.begun;
  int& played = rounds.played;
  bool& commits = rounds.commits;
  bench.battle.running = true;
  bench.state.party = {PartyBench::member(kPartyForty, 20)};
  bench.state.inventory = {{"potion", 3}};
  harness.items().useItem("potion", 0);
  EXPECT_EQ(begun, 1);
  // The round was begun but no action was committed, so nothing waits to be played.
  EXPECT_TRUE(bench.outputQueue().deferredSteps().empty());
  commits = true;
  // Lowers the HP again so that the second Potion has something to heal. A use without effect
  // would not start a round.
  bench.state.party[0].hp = 10;
  harness.items().useItem("potion", 0);
  EXPECT_EQ(begun, 2);
  ASSERT_EQ(bench.outputQueue().deferredSteps().size(), 1u);
  // The opponent's round is queued and not played at once; running the step by hand shows that it
  // leads to runEnemyOnlyRound().
  bench.outputQueue().deferredSteps().front()();
  EXPECT_EQ(played, 1);
  // Calling the step does not remove it from the queue. Left there, it would spoil the check for
  // an empty queue below.
  bench.outputQueue().clearSteps();
  // At full HP the Potion is refused. commits is still true, so the empty queue shows that a
  // refused use costs no round.
  bench.state.party[0].hp = harness.maxHp(bench.state.party[0]);
  harness.items().useItem("potion", 0);
  EXPECT_TRUE(bench.outputQueue().deferredSteps().empty());
}

}  // namespace
}  // namespace yorl
