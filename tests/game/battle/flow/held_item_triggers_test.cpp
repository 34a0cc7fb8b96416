// Berries, White Herb and Berserk Gene acting on their own in battle, and the berry rule they share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/zevuduz_rules.h"
#include "game/battle/battle_bench.h"
#include "game/links/item_rules.h"

namespace yorl::testing {

namespace {

// Puts small made-up items into a battle's database and checks when a held item acts, what it
// changes and whether it is used up. The fixture registers the items and their names before the
// battle starts, then throws away the opening texts, so that later reads hold only item messages.
// A test changes the battler first and then calls hold, which places the item and runs the
// triggers at once. An item that acts leaves an empty battleItem, while one that waits keeps its
// identifier there. The last test leaves items aside and cures a whole party through the battle
// flow.
struct BerryTriggerFixture {
  BattleBench harness;

  BerryTriggerFixture() {
    addBerry("heal_berry", "berryheal", 10);
    addBerry("percent_berry", "berryhealpercent", 25);
    addBerry("pp_berry", "berrypp", 10);
    addBerry("burn_berry", "berrycure", 2);
    addBerry("any_berry", "berrycure", 0);
    addBerry("white_herb", "held", 0);
    addBerry("berserk_gene", "held", 0);
    harness.database.localization = test::catalogLocalization([] {
      test::Messages messages = battleFlowMessages();
      for (const char* item :
           {"heal_berry", "percent_berry", "pp_berry", "burn_berry", "any_berry", "white_herb", "berserk_gene"}) {
        messages[std::string("terms.item.") + item] = item;
      }
      return messages;
    }());
    harness.bench.setLocalization(harness.database.localization);
    BattleBuilder().start(harness);
    harness.texts();
  }
  void addBerry(const std::string& id, const std::string& kind, std::int32_t value) {
    Item item;
    item.identifier = id;
    item.text2 = id;
    item.category = kind;
    item.value = value;
    harness.database.items[id] = item;
  }
  Zevuduz& player() { return harness.flow().activeBattler(true); }
  std::int32_t maxHp() { return zevuduzStat(harness.database.species.at(player().species), player(), 0); }
  // Gives the player's battler the item for the rest of the battle and runs the triggers on it.
  void hold(const std::string& item) {
    player().battleItem = item;
    harness.flow().applyHeldItemTriggers(BattleSide::player, harness.battle().playerActive);
  }
};

}  // namespace

TEST(HeldItemTriggers, HealingBerriesWaitForHalfHpInBattleButNotOutside) {
  // The offset is relative to half HP because the real maximum is known only once the battle has
  // started.
  struct BerryHpCase {
    const char* item;
    // HP as maximum HP / 2 plus this offset.
    std::int32_t offset;
    bool eaten;
  };
  // The threshold includes half itself: one HP above it the berry stays, exactly at half it is
  // eaten.
  for (const BerryHpCase& entry : std::vector<BerryHpCase>{{"heal_berry", 1, false},
                                                           {"heal_berry", 0, true},
                                                           {"percent_berry", 0, true},
                                                           {"percent_berry", -5, true}}) {
    SCOPED_TRACE(std::string(entry.item) + " at " + std::to_string(entry.offset));
    BerryTriggerFixture fixture;
    const std::int32_t maxHp = fixture.maxHp();
    const std::int32_t start = maxHp / 2 + entry.offset;
    fixture.player().hp = start;
    fixture.hold(entry.item);
    const std::vector<std::string> said = fixture.harness.texts();
    if (!entry.eaten) {
      EXPECT_EQ(fixture.player().hp, start);
      EXPECT_EQ(*fixture.player().battleItem, entry.item);
      EXPECT_TRUE(said.empty());
      continue;
    }
    // The flat berry restores its value of 10, the other one 25 percent of the maximum, rounded
    // down but at least 1. With a maximum of 90 the second starts at 45, restores 22 and ends at
    // 67.
    const std::int32_t amount = std::string(entry.item) == "heal_berry" ? 10 : std::max(1, maxHp * 25 / 100);
    EXPECT_EQ(fixture.player().hp, std::min(maxHp, start + amount));
    EXPECT_TRUE(fixture.player().battleItem->empty());
    ASSERT_EQ(said.size(), 1U);
    // A result of 0 from rfind means the text begins with this phrase. The healing sentence after
    // it is left open.
    EXPECT_EQ(said[0].rfind(std::string("Your Lefty eats its held ") + entry.item + ". ", 0), 0U) << said[0];
  }
  // Outside battle the same berry heals anything below full.
  BerryTriggerFixture fixture;
  // Working on a copy leaves the active battler as it is. One HP below full is well above half, so
  // only the rule used outside battle lets the berry work.
  Zevuduz outside = fixture.player();
  outside.hp = fixture.maxHp() - 1;
  EXPECT_TRUE(applyBerryEffect(fixture.harness.database, outside, fixture.harness.database.items.at("heal_berry"), -1));
  EXPECT_FALSE(
      applyBattleBerryEffect(fixture.harness.database, outside, fixture.harness.database.items.at("heal_berry")));
}

TEST(HeldItemTriggers, PpCureWhiteHerbAndBerserkGene) {
  {
    BerryTriggerFixture fixture;
    // With PP left in the moves the berry has to stay. It acts only after the first move is set to
    // 0 below, and brings that move to 10, the item's value.
    fixture.hold("pp_berry");
    EXPECT_EQ(*fixture.player().battleItem, "pp_berry");
    fixture.player().moves[0].pp = 0;
    fixture.hold("pp_berry");
    EXPECT_EQ(fixture.player().moves[0].pp, 10);
    EXPECT_EQ(fixture.harness.texts().back(), "Your Lefty eats its held pp_berry. PP was restored.");
  }
  {
    BerryTriggerFixture fixture;
    // The berry's value is the status it cures, so one with value 2 leaves status 1 alone and is
    // kept.
    fixture.player().status = 1;
    fixture.hold("burn_berry");
    EXPECT_EQ(fixture.player().status, 1);
    EXPECT_EQ(*fixture.player().battleItem, "burn_berry");
    fixture.player().status = 0;
    // Confusion is counted apart from status. The berry for a single status does not touch it,
    // while the one with value 0 ends it.
    fixture.player().confusionTurns = 3;
    fixture.hold("burn_berry");
    EXPECT_EQ(fixture.player().confusionTurns, 3);
    fixture.hold("any_berry");
    EXPECT_EQ(fixture.player().confusionTurns, 0);
    EXPECT_EQ(fixture.harness.texts().back(), "Your Lefty eats its held any_berry. Its status problem was cured.");
  }
  {
    BerryTriggerFixture fixture;
    fixture.hold("white_herb");
    EXPECT_EQ(*fixture.player().battleItem, "white_herb");
    // Two lowered stages and one raised stage show that the herb resets only the negative ones: -2
    // and -1 become 0, and +1 stays.
    fixture.player().stages[0] = -2;
    fixture.player().stages[4] = -1;
    fixture.player().stages[1] = 1;
    fixture.hold("white_herb");
    EXPECT_EQ(fixture.player().stages[0], 0);
    EXPECT_EQ(fixture.player().stages[4], 0);
    EXPECT_EQ(fixture.player().stages[1], 1);
    EXPECT_TRUE(fixture.player().battleItem->empty());
  }
  {
    BerryTriggerFixture fixture;
    // Starting from 5, the stage has to end at 6, the highest a stage can go.
    fixture.player().stages[0] = 5;
    // Embargo is running here, yet the gene still acts and is used up.
    fixture.player().embargoTurns = 2;
    // The single draw from 2 to 5 becomes the number of confusion turns, here 4.
    fixture.harness.withDraws({{2, 5, 4}}, [&] { fixture.hold("berserk_gene"); });
    EXPECT_EQ(fixture.player().stages[0], 6);
    EXPECT_EQ(fixture.player().confusionTurns, 4);
    EXPECT_TRUE(fixture.player().battleItem->empty());
  }
}

}  // namespace yorl::testing

namespace yorl::testing {

// Both calls use the same battle, so the reserve is already cured when the second begins. That is
// why the first returns three messages and the second only two.
TEST(PartyCure, HealBellCuresTheWholePartyButNotASoundproofUser) {
  BattleBench harness;
  BattleBuilder builder;
  Zevuduz reserve = engineBattler(harness.database, 4, {"tackle"});
  reserve.nickname = "Backup";
  reserve.status = 2;
  builder.reserves = {reserve};
  builder.start(harness);
  harness.texts();
  Zevuduz& user = harness.state().party[0];
  user.status = 1;
  // Curing has to clear this counter along with the status, or it would outlive the condition it
  // belongs to.
  user.toxicCounter = 3;

  BattleMessages messages = harness.flow().cureParty(true, PartyCureKind::Aromatherapy);
  ASSERT_EQ(messages.size(), 3U);
  EXPECT_EQ(messages[0].key, "battle.effect.aromatherapy");
  EXPECT_EQ(messages[1].key, "battle.effect.party_cured");
  EXPECT_EQ(user.status, 0);
  EXPECT_EQ(user.toxicCounter, 0);
  EXPECT_EQ(harness.state().party[1].status, 0);

  user.status = 3;
  // Ability 43 is Soundproof. It counts only while abilityOverridden is set as well, and it makes
  // Heal Bell pass over the user and name it in a message.
  user.abilityOverride = 43;
  user.abilityOverridden = true;
  messages = harness.flow().cureParty(true, PartyCureKind::HealBell);
  ASSERT_EQ(messages.size(), 2U);
  EXPECT_EQ(messages[1].key, "battle.effect.soundproof_named");
  EXPECT_EQ(user.status, 3);
  // A kind outside the handled values has to raise an error instead of curing silently.
  EXPECT_THROW(harness.flow().cureParty(true, static_cast<PartyCureKind>(2)), std::invalid_argument);
}

}  // namespace yorl::testing
