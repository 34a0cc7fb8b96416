// Items that make a party member stronger or teach it: item use by kind and target, vitamins, Rare Candy, the battle
// boosts, and teaching machines with their replacement menu and the HM refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "content/experience.h"
#include "game/items/bag_bench.h"
#include "game/links/battle_links.h"

namespace yorl {
namespace {

using test::BenchGame;
using test::kPartyForty;
using test::PartyMenuBench;

// Stands for the battle flow: counts the rounds an item starts and commits nothing.
struct CountedItemRounds final : ItemBattleRounds {
  // The battle boosts test reads this count to see that an item that worked starts one round and a
  // refused one starts none.
  void beginEnemyOnlyRound() override { ++begun; }
  void runEnemyOnlyRound() override {}
  void throwBallFromBag(const std::string&, bool) override {}
  void escapeWithItem() override {}
  int begun = 0;
};

struct EffectGame {
  PartyMenuBench harness;
  BenchGame& game = harness.game;

  // Starts with one member, Ada, at level 20 with 20 of 70 HP, and an empty Bag. Target 0 is
  // therefore the one valid target until a test adds a member.
  explicit EffectGame(const std::string& language = "en") : harness(language) {
    game.state.party = {PartyMenuBench::member(kPartyForty, 20, 20)};
    game.state.party[0].nickname = "Ada";
    game.state.inventory.clear();
  }

  // Refers into the party vector. Adding a member can move the vector's contents, so take this
  // reference after the party is complete.
  Zevuduz& lead() { return game.state.party[0]; }

  // Goes through useItem, the full path with the stock check, unlike the tests that call extraItem
  // directly. Earlier output is dropped so that only this use is returned.
  std::vector<std::string> use(const std::string& item, int target = 0) {
    game.takeOutputs();
    harness.items().useItem(item, target);
    return harness.takeTexts();
  }

  // Acts on whichever menu is open, so a test must follow the menus in order. Output is cleared
  // before the row is selected, so a text from the selection would be returned too.
  std::vector<std::string> choose(int row) {
    game.takeOutputs();
    game.menus().select(row);
    game.choose();
    return harness.takeTexts();
  }
};

// Five known moves, Cut among them, for a member that can learn Toxic from its TM.
std::vector<ZevuduzMove> fiveMovesWithCut() {
  // The order matters to the tests: Tackle is slot 0, Growl slot 1 and Cut slot 2, and the rows of
  // the replacement menu follow the slots. Five moves make a full list.
  return {{"tackle", 35, 0, {}}, {"growl", 40, 0, {}}, {"cut", 30, 0, {}}, {"ember", 25, 0, {}}, {"swift", 20, 0, {}}};
}

TEST(ItemEffects, UseByKindAndTarget) {
  enum Target { Fainted, Full, Egg, LevelHundred, Empty };
  struct Case {
    const char* item;
    Target target;
    std::string said;
    bool usedUp;
  };
  const std::string noEffect = "This item has no effect right now.";
  const std::string egg = "An Egg needs warmth and time; items have no effect.";
  const Case cases[] = {
      {"rare_candy", Egg, egg, false},
      {"rare_candy", LevelHundred, noEffect, false},
      {"rare_candy", Full, "Ada grew to level 21.", true},
      {"hp_up", Egg, egg, false},
      {"hp_up", Fainted, "Used HP Up.", true},
      {"protein", Full, "Used Protein.", true},
      {"x_attack", Full, noEffect, false},
      {"dire_hit", Full, noEffect, false},
      {"guard_spec", Full, noEffect, false},
      {"pt_tm06", Egg, egg, false},
      {"tm06", Full, "You can exchange this older machine at the move service.", false},
      {"potion", Fainted, "A fainted Dizirud needs a Revive.", false},
      {"potion", Full, "HP is full.", false},
      {"potion", Egg, egg, false},
      {"fullrestore", Fainted, "Ada has fainted. Use a Revive first.", false},
      {"fullrestore", Full, "Full Restore has no effect on Ada.", false},
      {"maxrevive", Full, noEffect, false},
      {"ether", Egg, egg, false},
      // A travel tool is used through its own menus (travel_tool_menus_test.cpp).
      {"relic_ball", Full, noEffect, false},
      {"ball", Full, "You can only catch wild Dizirud.", false},
  };
  for (const Case& c : cases) {
    // Each case also runs with a count of 0, where the missing item must be reported before any
    // reason that depends on the target, even for an Egg.
    for (const std::int32_t count : {0, 2}) {
      EffectGame effects;
      Zevuduz& lead = effects.lead();
      // An Egg gets full HP too, so its refusal comes from eggSteps and not from fainting.
      lead.hp = c.target == Fainted ? 0 : effects.harness.maxHp(lead);
      if (c.target == Egg) lead.eggSteps = 1000;
      // A higher level raises maximum HP, so HP is filled up again after the change. The member
      // then differs from a Full one by its level alone.
      if (c.target == LevelHundred) {
        lead.level = 100;
        lead.hp = effects.harness.maxHp(lead);
      }
      effects.game.state.inventory[c.item] = count;
      const std::vector<std::string> said = effects.use(c.item);
      // Guards front() below. Only the first text is compared, since a use may say more after it.
      ASSERT_FALSE(said.empty()) << c.item;
      EXPECT_EQ(said.front(), count == 0 ? "You do not have that item." : c.said) << c.item << " " << c.target;
      // Starting from 2, a used item leaves 1 and a refused one leaves 2. With none in the Bag the
      // entry stays at 0 and must not go negative.
      EXPECT_EQ(effects.game.state.inventory.at(c.item), count == 0 ? 0 : (c.usedUp ? 1 : 2)) << c.item;
    }
  }
}

TEST(ItemEffects, TheHandlerLeavesWhatItDoesNotKnowToTheGameCore) {
  EffectGame effects;
  effects.game.state.inventory = {{"relic_ball", 1}, {"rare_candy", 1}, {"pt_tm06", 1}};
  ItemsFeature& party = effects.harness.items();
  // False means the handler did not take the item, and it must then stay silent, because the
  // caller still has to answer. The arguments are the item, the party index and the move slot,
  // with -1 for no slot.
  EXPECT_FALSE(party.extraItem("relic_ball", 0, -1));
  // The party has one member, so -1 here and 1 in the next call both lie outside it. They are
  // declined without reading the party.
  EXPECT_FALSE(party.extraItem("rare_candy", -1, -1));
  EXPECT_FALSE(party.extraItem("pt_tm06", 1, -1));
  EXPECT_TRUE(effects.harness.takeTexts().empty());
  // An id without an item entry is an error in the content and throws, unlike a known item that
  // the handler merely leaves alone.
  EXPECT_THROW(party.extraItem("no_such_item", 0, -1), std::out_of_range);
}

TEST(ItemEffects, RareCandyGivesOneLevelAndRevivesWithTheGrowthOfMaximumHp) {
  struct Case {
    std::int32_t hp;
    std::int32_t appliedHp;
    std::int32_t hpAfter;
  };
  // Level 20 to 21 adds 3 HP; training values the stats had counted but the Zevuduz never earned make the maximum
  // fall instead.
  const Case cases[] = {{0, 0, 3}, {0, 252, 1}, {50, 0, 53}};
  // Maximum HP goes from 70 to 73 here, so 0 becomes 3 and 50 becomes 53. With 252 counted but not
  // earned, the new maximum is lower than the old; the fainted member still ends with 1 HP, not 0
  // or less.
  for (const Case& c : cases) {
    EffectGame effects;
    Zevuduz& lead = effects.lead();
    const Species& species = effects.harness.database.species.at(kPartyForty);
    // The 3 points above the level's threshold show that the candy sets experience to the
    // threshold of level 21 and does not add a level's worth on top: the surplus is gone
    // afterwards.
    lead.experience = experienceForLevel(species, 20) + 3;
    lead.hp = c.hp;
    lead.appliedEV[0] = c.appliedHp;
    effects.game.state.inventory["rare_candy"] = 3;
    effects.game.menus().markOpen("itemtarget:rare_candy");
    effects.game.takeOutputs();
    // Calls useItem itself instead of the helper use, which returns texts only, because the sound
    // cue is checked as well.
    effects.harness.items().useItem("rare_candy", 0);
    const std::vector<GameOutput> outputs = effects.game.takeOutputs();
    // Text and sound must arrive as one output.
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].text, "Ada grew to level 21.");
    EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::LevelUp});
    EXPECT_EQ(lead.level, 21);
    EXPECT_EQ(lead.experience, experienceForLevel(species, 21));
    EXPECT_EQ(lead.hp, c.hpAfter) << c.hp << " " << c.appliedHp;
    EXPECT_EQ(effects.game.state.inventory.at("rare_candy"), 2);
    EXPECT_TRUE(effects.game.state.caught.contains(kPartyForty));
    EXPECT_EQ(effects.game.menus().current(), "itemtarget:rare_candy") << "no use announcement closes the menu";
  }
}

TEST(ItemEffects, RareCandyTellsTheMovesOfTheNewLevelInBothLanguages) {
  for (const auto& [language, texts] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"en", {"Ada grew to level 21.", "Ada learns Swift."}},
           {"de", {"Ada erreicht Level 21.", "Ada erlernt Sternschauer."}}}) {
    EffectGame effects(language);
    // The new move is tied to level 21, the level one candy reaches from 20. It is added to this
    // harness's species before the use, so the level-up finds it.
    effects.harness.database.species.at(kPartyForty).levelUpMoves.push_back({21, "swift"});
    effects.game.state.inventory["rare_candy"] = 1;
    EXPECT_EQ(effects.use("rare_candy"), texts) << language;
    // A learned move is added at the end of the list.
    EXPECT_EQ(effects.lead().moves.back().id, "swift");
  }
}

TEST(ItemEffects, BattleBoostsActOnlyOnTheActiveBattlerInABattle) {
  EffectGame effects;
  CountedItemRounds rounds;
  // The feature starts rounds through this pointer, so it is set before the first use in battle.
  effects.harness.items().battleRounds = &rounds;
  BenchGame& game = effects.game;
  // The second member is the target that is not in battle. It is added before lead is taken, as
  // push_back may move the party.
  game.state.party.push_back(PartyMenuBench::member(kPartyForty, 30, 20));
  game.state.inventory = {{"x_attack", 5}, {"dire_hit", 5}, {"guard_spec", 5}};
  Zevuduz& lead = effects.lead();
  // The starting point for counting: each boost that works adds 1, so the three that work below
  // end at 73.
  lead.friendship = 70;
  EXPECT_EQ(effects.use("x_attack"), std::vector<std::string>{"This item has no effect right now."});

  game.battle.running = true;
  // The active battler is given by party index, so target 0 is accepted and target 1 refused.
  game.battle.playerActive = 0;
  EXPECT_EQ(effects.use("x_attack"), std::vector<std::string>{"Used X Attack."});
  EXPECT_EQ(lead.stages[0], 1);
  EXPECT_EQ(lead.friendship, 71);
  EXPECT_EQ(rounds.begun, 1);
  EXPECT_EQ(effects.use("x_attack", 1), std::vector<std::string>{"This item has no effect right now."})
      << "not the active battler";
  // 6 is the highest stage. An X Attack at the limit is refused and neither used up nor counted as
  // a round.
  lead.stages[0] = 6;
  EXPECT_EQ(effects.use("x_attack"), std::vector<std::string>{"This item has no effect right now."});
  // Of five, one was used; the refusals outside battle, on the other member and at stage 6 cost
  // nothing.
  EXPECT_EQ(game.state.inventory.at("x_attack"), 4);

  EXPECT_EQ(effects.use("dire_hit"), std::vector<std::string>{"Used Dire Hit."});
  // One Dire Hit adds the whole bonus of 2, and while it stands a second one is refused.
  EXPECT_EQ(lead.critStageBonus, 2);
  EXPECT_EQ(effects.use("dire_hit"), std::vector<std::string>{"This item has no effect right now."});

  // The effect is told before the use. The two full stops are right: one belongs to the item's
  // name, the other ends the sentence.
  EXPECT_EQ(effects.use("guard_spec"),
            (std::vector<std::string>{"Mist protects your side from stat reductions.", "Used Guard Spec.."}));
  // Index 0 is the player's side. The next Guard Spec. is refused because these turns are still
  // running.
  EXPECT_EQ(game.battle.mistTurns[0], 5);
  EXPECT_EQ(effects.use("guard_spec"), std::vector<std::string>{"This item has no effect right now."});
  // One round each for X Attack, Dire Hit and Guard Spec.; the refused uses in between started
  // none.
  EXPECT_EQ(rounds.begun, 3);
  EXPECT_EQ(lead.friendship, 73);

  lead.hp = 0;
  EXPECT_EQ(effects.use("x_attack"), std::vector<std::string>{"This item has no effect right now."});
  // HP is restored so that fainting cannot be what stops the next call.
  lead.hp = 20;
  // A copy of X Attack with a value the boost has no entry for. It must throw before the item is
  // taken, so the count stays at 1.
  Item broken = game.database->items.at("x_attack");
  broken.identifier = "x_broken";
  broken.value = 7;
  effects.harness.database.items["x_broken"] = broken;
  game.state.inventory["x_broken"] = 1;
  EXPECT_THROW(effects.harness.items().extraItem("x_broken", 0, -1), std::out_of_range);
  EXPECT_EQ(game.state.inventory.at("x_broken"), 1);
}

TEST(ItemEffects, AMachineIsLearnedAtOnceWithFewerThanFiveMoves) {
  struct Case {
    const char* item;
    const char* move;
    std::string said;
    std::int32_t left;
  };
  const Case cases[] = {{"pt_tm06", "toxic", "Ada learns Toxic.", 1}, {"pt_hm01", "cut", "Ada learns Cut.", 2}};
  // A TM goes from 2 to 1, while the HM stays at 2. Friendship rises by 1 for both, so it does not
  // depend on the machine being used up.
  for (const Case& c : cases) {
    EffectGame effects;
    effects.lead().friendship = 70;
    effects.game.state.inventory[c.item] = 2;
    // Empties the waiting output so that the count of 1 below covers the teaching alone.
    const std::vector<GameOutput> before = effects.game.takeOutputs();
    effects.harness.items().useItem(c.item, 0);
    const std::vector<GameOutput> outputs = effects.game.takeOutputs();
    ASSERT_EQ(outputs.size(), 1u) << c.item;
    EXPECT_EQ(outputs[0].text, c.said);
    EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::LevelUp});
    EXPECT_EQ(effects.lead().moves.back().id, c.move);
    EXPECT_EQ(effects.lead().friendship, 71);
    EXPECT_EQ(effects.game.state.inventory.at(c.item), c.left) << "a TM is used up, an HM stays";
    // Known now: nothing more to learn.
    EXPECT_EQ(effects.use(c.item), std::vector<std::string>{"This item has no effect right now."});
  }
}

TEST(ItemEffects, AMachineForAFullMoveListOpensTheReplacementMenu) {
  EffectGame effects;
  BenchGame& game = effects.game;
  effects.lead().moves = fiveMovesWithCut();
  game.state.inventory["pt_tm06"] = 2;
  const std::vector<std::string> opening = effects.use("pt_tm06");
  // The menu id carries the state of the teaching: the machine, then the party index. The
  // confirmation adds the move slot as a third part.
  ASSERT_EQ(game.menus().current(), "itemmove:pt_tm06:0");
  // Five rows to replace a move, one that describes the new move, and one to decline.
  EXPECT_EQ(game.menus().rows().size(), 7u);
  EXPECT_EQ(game.menus().rows()[0], "Replace Tackle with Toxic");
  EXPECT_EQ(game.menus().rows()[5], "New: Toxic – description");
  EXPECT_EQ(game.menus().rows()[6], "Do not learn the new move");
  // The cursor starts on the new move's row, index 5, which is spoken as "6 of 7". Confirming at
  // once therefore replaces nothing.
  EXPECT_EQ(game.menus().selection(), 5);
  ASSERT_EQ(opening.size(), 1u);
  EXPECT_TRUE(opening[0].starts_with("Ada wants to learn Toxic, but already knows 5 moves. ")) << opening[0];
  EXPECT_TRUE(opening[0].ends_with(" New: Toxic – description. 6 of 7")) << opening[0];

  // Row 2 is Cut. An HM move is refused here already, without opening a confirmation, and the list
  // stays open.
  EXPECT_EQ(effects.choose(2),
            std::vector<std::string>{"Only the Move Deleter can help your Dizirud forget this HM move."});
  EXPECT_EQ(game.menus().current(), "itemmove:pt_tm06:0");
  // Row 0 asks about Tackle. In the confirmation, row 0 keeps the move and row 1 replaces it.
  effects.choose(0);
  ASSERT_EQ(game.menus().current(), "itemmove:pt_tm06:0:0");
  effects.choose(0);
  EXPECT_EQ(game.menus().current(), "itemmove:pt_tm06:0") << "keeping the move returns to the list";
  // Picks Growl, slot 1; the next choice confirms it.
  effects.choose(1);
  // The teaching is heard first, then the machine's target list again, since one is left.
  EXPECT_EQ(effects.choose(1),
            std::vector<std::string>{"Ada learns Toxic. Ada, HP 20 of 70, no status problem. 1 of 1"});
  EXPECT_EQ(game.menus().current(), "itemtarget:pt_tm06");
  // The new move takes the slot of the forgotten one instead of going to the end, so the list
  // still has five.
  EXPECT_EQ(effects.lead().moves[1].id, "toxic");
  EXPECT_EQ(effects.lead().moves.size(), 5u);
  EXPECT_EQ(game.state.inventory.at("pt_tm06"), 1);
}

TEST(ItemEffects, TheHmSlotOfAConfirmationIsRefusedAndTheMachineStays) {
  EffectGame effects;
  BenchGame& game = effects.game;
  effects.lead().moves = fiveMovesWithCut();
  game.state.inventory["pt_tm06"] = 1;
  ItemsFeature& party = effects.harness.items();
  // Slot 2 holds Cut. The result is true although nothing was learned: the handler has answered,
  // so the caller must not add another text.
  EXPECT_TRUE(party.extraItem("pt_tm06", 0, 2));
  EXPECT_EQ(effects.harness.takeTexts(),
            std::vector<std::string>{"Only the Move Deleter can help your Dizirud forget this HM move."});
  // Slot 7 lies beyond the five moves, slots 0 to 4. It is answered as having no effect, and no
  // move is touched.
  EXPECT_TRUE(party.extraItem("pt_tm06", 0, 7));
  EXPECT_EQ(effects.harness.takeTexts(), std::vector<std::string>{"This item has no effect right now."});
  // The replacement list refuses Cut before it opens a confirmation, so this menu is set up by
  // hand. The HM rule must hold at this last step as well.
  effects.harness.chooseRow("itemmove:pt_tm06:0:2", {"Keep Cut", "Forget Cut and learn Toxic"}, 1);
  EXPECT_EQ(effects.harness.takeTexts(),
            std::vector<std::string>{"Only the Move Deleter can help your Dizirud forget this HM move."});
  EXPECT_EQ(effects.lead().moves[2].id, "cut");
  EXPECT_EQ(game.state.inventory.at("pt_tm06"), 1);
  // Declined from the Bag's list, where the machine is not the first item: the list comes back on the machine.
  game.state.inventory["potion"] = 1;
  game.state.inventory["rare_candy"] = 1;
  effects.harness.items().openBag();
  // The row is looked up by its text, so the test does not depend on how the Bag sorts its items.
  const auto machine = std::find(game.menus().rows().begin(), game.menus().rows().end(), "TM06 Toxic: 1");
  ASSERT_NE(machine, game.menus().rows().end());
  // If the machine were on the first row, a cursor that was simply reset would pass the check at
  // the end.
  ASSERT_NE(machine, game.menus().rows().begin());
  (void)effects.choose(static_cast<int>(machine - game.menus().rows().begin()));
  // The path is Bag, action, target, then move. Coming this way matters, because declining has to
  // lead back to the list the player started from.
  ASSERT_EQ(game.menus().current(), "itemaction:pt_tm06");
  (void)effects.choose(0);
  ASSERT_EQ(game.menus().current(), "itemtarget:pt_tm06");
  (void)effects.choose(0);
  ASSERT_EQ(game.menus().current(), "itemmove:pt_tm06:0");
  // Row 6 declines. The first text is the answer; the reopened Bag may speak after it.
  const std::vector<std::string> declined = effects.choose(6);
  ASSERT_FALSE(declined.empty());
  EXPECT_EQ(declined.front(), "Ada keeps its moves.");
  EXPECT_EQ(game.menus().current(), "inventory") << "declining returns to the Bag";
  EXPECT_EQ(game.menus().rows().at(static_cast<std::size_t>(game.menus().selection())), "TM06 Toxic: 1");
  EXPECT_EQ(game.state.inventory.at("pt_tm06"), 1);
  EXPECT_EQ(effects.lead().moves, fiveMovesWithCut());
}

TEST(ItemEffects, TheTextsOfMachinesInGerman) {
  EffectGame effects("de");
  BenchGame& game = effects.game;
  effects.lead().moves = fiveMovesWithCut();
  game.state.inventory = {{"pt_tm06", 1}, {"x_attack", 1}};
  // Opens the replacement menu whose rows are read next; the full move list is what brings it up.
  effects.use("pt_tm06");
  EXPECT_EQ(game.menus().rows()[0], "Tackle durch Toxin ersetzen");
  EXPECT_EQ(game.menus().rows()[6], "Die neue Attacke nicht erlernen");
  EXPECT_EQ(
      effects.choose(2),
      std::vector<std::string>{"Nur der Attackenvergesser kann deinem Dizirud helfen, diese VM-Attacke zu vergessen."});
  EXPECT_EQ(effects.use("x_attack"), std::vector<std::string>{"Dieses Item hat gerade keine Wirkung."});
  // The entry stays in the Bag with a count of 0, which must count as not having the item. This
  // answer replaces the one about the missing effect given just before.
  game.state.inventory["x_attack"] = 0;
  EXPECT_EQ(effects.use("x_attack"), std::vector<std::string>{"Du hast dieses Item nicht."}) << "none left";
}

}  // namespace
}  // namespace yorl
