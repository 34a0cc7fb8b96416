// Giving an item to hold: every refusal by situation leaves the party and the Bag as they were, a replacement
// returns the old item, the last unit stays in the Bag at 0 and the give list from the Bag. (The give lists' order
// and the ways back by the Back key are walked in the party scenario tests.)
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/links/battle_links.h"
#include "game/party/party_menu_bench.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl {
namespace {

using test::BenchGame;
using test::PartyMenuBench;

// Sets up four level-10 members on the party menu bench, Bo holding an Everstone and Cy being an
// Egg, together with a Bag of five entries, and runs gives against them. Each test or case builds
// its own instance, so a change made by one cannot reach the next. give() goes straight to the
// party feature, while the list tests read the open menu's id and rows. Outputs queue up in the
// game until they are taken, so the tests take them before a step whose texts they compare.
struct HeldGame {
  PartyMenuBench harness;
  // Binds to the bench above. Members are initialized in declaration order, so harness has to stay
  // declared first.
  BenchGame& game = harness.game;

  HeldGame() {
    const char* names[] = {"Ada", "Bo", "Cy", "Dot"};
    for (const char* name : names) {
      Zevuduz zevuduz = PartyMenuBench::member(test::kPartyForty, 40);
      zevuduz.nickname = name;
      game.state.party.push_back(zevuduz);
    }
    game.state.party[1].heldItem = "everstone";
    // The remaining eggSteps make Cy an Egg, which is why index 2 is refused and the give list
    // says "Dizirud Egg" instead of the nickname.
    game.state.party[2].eggSteps = 300;
    // The counts select the situations: 0 is an entry without a unit to give, the single Leftovers
    // is a last unit, and pt_hm01 has a unit but cannot be held.
    game.state.inventory = {{"oran_berry", 0}, {"leftovers", 1}, {"antidote", 2}, {"everstone", 1}, {"pt_hm01", 1}};
  }

  std::vector<std::string> give(const std::string& item, int partyIndex) {
    // Drops what was said earlier, so that the returned texts belong to this give.
    game.takeOutputs();
    harness.party().giveHeldItem(item, partyIndex);
    return harness.takeTexts();
  }
};

TEST(HeldItems, EveryRefusalLeavesThePartyAndTheBagUnchanged) {
  struct Case {
    std::string label;
    // Puts the game into the refusing situation before the give. It stays empty where the item or
    // the index alone causes the refusal.
    std::function<void(BenchGame&)> situation;
    std::string item;
    // Signed because -1 is tried too. With four members 0 to 3 are valid, and 4 is the first index
    // past the end.
    int partyIndex;
    std::string refusal;
  };
  const std::string outside = "Held items are changed outside battles and Vodara Zozuv challenges.";
  const std::string egg = "An Egg cannot hold an item.";
  const std::string unavailable = "This item is not available to give.";
  // An index outside the party gets the Egg's refusal, and four different reasons share the "not
  // available" text. In the last case the Bag does contain an Everstone, so the refusal comes from
  // what Bo already holds and not from a lacking unit.
  const Case cases[] = {
      {"battle", [](BenchGame& game) { game.battle.running = true; }, "leftovers", 0, outside},
      {"tower run", [](BenchGame& game) { game.findFeature<TowerFeature>()->run().active = true; }, "leftovers", 0,
       outside},
      {"an Egg", {}, "leftovers", 2, egg},
      {"index -1", {}, "leftovers", -1, egg},
      {"index of the party size", {}, "leftovers", 4, egg},
      {"no item record", {}, "no_such_item", 0, unavailable},
      {"not holdable", {}, "pt_hm01", 0, unavailable},
      {"count 0", {}, "oran_berry", 0, unavailable},
      {"not in the Bag", {}, "potion", 0, unavailable},
      {"the same item", {}, "everstone", 1, "Bo is already holding this item."},
  };
  for (const Case& c : cases) {
    HeldGame held;
    // Calling an empty std::function throws std::bad_function_call, so cases without a situation
    // skip the call.
    if (c.situation) c.situation(held.game);
    // Copied after the situation is set and before the give, so the comparisons below see changes
    // by the give alone.
    const std::vector<Zevuduz> party = held.game.state.party;
    const std::map<std::string, std::int32_t> bag = held.game.state.inventory;
    EXPECT_EQ(held.give(c.item, c.partyIndex), std::vector<std::string>{c.refusal}) << c.label;
    EXPECT_EQ(held.game.state.party, party) << c.label;
    EXPECT_EQ(held.game.state.inventory, bag) << c.label;
  }
}

TEST(HeldItems, AReplacementReturnsTheOldItemAndTheLastUnitStaysAtZero) {
  HeldGame held;
  held.game.menus().markOpen("hold:1");
  held.game.takeOutputs();
  held.harness.party().giveHeldItem("leftovers", 1);
  const std::vector<GameOutput> outputs = held.game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_TRUE(outputs[0].text.starts_with("Bo is now holding Leftovers. Everstone is back in your Bag. "))
      << outputs[0].text;
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
  EXPECT_EQ(held.game.state.party[1].heldItem, "leftovers");
  // One in the Bag plus the one Bo held gives 2. The Leftovers drop from 1 to 0, and at() would
  // throw if their entry had been erased.
  EXPECT_EQ(held.game.state.inventory.at("everstone"), 2);
  EXPECT_EQ(held.game.state.inventory.at("leftovers"), 0) << "the entry stays at 0";
  EXPECT_TRUE(held.game.menus().current().empty()) << "a give closes the menu";

  // The give list of the member's menu no longer offers it; the rest keep Bag order.
  held.harness.chooseRow("teamchoice:0", std::vector<std::string>(6, "row"), 3);
  ASSERT_EQ(held.game.menus().current(), "hold:0");
  EXPECT_EQ(held.game.menus().rows(), (std::vector<std::string>{"Antidote, 2", "Everstone, 2"}));
}

TEST(HeldItems, TheGiveListFromTheBagNamesWhatEachPartnerHolds) {
  HeldGame held;
  held.harness.items().openGiveHeldMenu("antidote");
  ASSERT_EQ(held.game.menus().current(), "giveheld:antidote");
  EXPECT_EQ(held.game.menus().rows(),
            (std::vector<std::string>{"Ada, holding nothing", "Bo, holding Everstone",
                                      "Dizirud Egg, cannot hold an item", "Dot, holding nothing"}));
  // Closed first, so that an empty current menu after the refusal shows that the opener opened
  // nothing.
  held.game.menus().close();
  held.game.battle.running = true;
  held.game.takeOutputs();
  held.harness.items().openGiveHeldMenu("antidote");
  EXPECT_EQ(held.harness.takeTexts(),
            std::vector<std::string>{"Held items are changed outside battles and Vodara Zozuv challenges."});
  EXPECT_TRUE(held.game.menus().current().empty());
  // The battle has to end before the party is emptied, or two reasons to refuse would apply at
  // once.
  held.game.battle.running = false;
  held.game.state.party.clear();
  held.game.takeOutputs();
  held.harness.items().openGiveHeldMenu("antidote");
  EXPECT_EQ(held.harness.takeTexts(), std::vector<std::string>{"You do not have a Dizirud yet."});
}

TEST(HeldItems, TheHeldMenuOpenerTakesItsOwnMenusWithRowsOnly) {
  HeldGame held;
  PartyFeature& party = held.harness.party();
  // Returns the text of the std::invalid_argument, or an empty string when the menu opened. An
  // exception of another type passes through and fails the test.
  const auto message = [&](const std::string& id, std::vector<LocalizedText> rows) {
    try {
      party.openHeldMenu(id, std::move(rows));
    } catch (const std::invalid_argument& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  const std::vector<LocalizedText> one = {LocalizedText("row")};
  // "heldover" is the beginning of the accepted "heldoverview", so this pins that a partial id is
  // not enough.
  EXPECT_EQ(message("heldover", one), "Unsupported held-item menu");
  EXPECT_EQ(message("itemaction:potion", one), "Unsupported held-item menu");
  EXPECT_EQ(message("heldall", {}), "Empty held-item menu");
  for (const std::string id : {"heldoverview", "heldall", "heldone:1", "heldselect:1", "giveheld:potion", "hold:2"}) {
    EXPECT_EQ(message(id, one), "") << id;
    EXPECT_EQ(held.game.menus().current(), id);
  }
}

}  // namespace
}  // namespace yorl
