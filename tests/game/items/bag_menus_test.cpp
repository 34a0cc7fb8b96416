// The Bag's menus: one list of up to twelve items or a menu of groups, the Shortcut and machine rows, the Bag in a
// battle (no extra rows, the item chosen last, items that need peace), what choosing an item offers, its target
// list, and the way back from every list to the row it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "content/gen4/tables.h"
#include "game/base/terms.h"
#include "game/battle/battle_flow_support.h"
#include "game/game.h"
#include "game/items/bag_fixture.h"
#include "game/items/item_groups.h"
#include "game/links/battle_links.h"
#include "game/script/script_feature.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl {
namespace {

using test::PartyHarness;

// Twelve shipped items over six groups; the thirteenth (a Nugget) makes the Bag split into groups.
const std::map<std::string, std::int32_t> kTwelve = {
    {"potion", 3},  {"antidote", 1}, {"ether", 2},     {"ball", 5},       {"dusk_ball", 1},     {"pt_tm01", 1},
    {"pt_tm06", 1}, {"pt_hm01", 1},  {"leftovers", 1}, {"quick_claw", 1}, {"rare_candy", 9999}, {"repel", 4}};

struct BagGame {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  ItemsFeature& party = harness.items();

  explicit BagGame(const std::string& language = "en") : harness(language) {
    Zevuduz ada = PartyHarness::member(test::kPartyForty, 40);
    ada.nickname = "Ada";
    Zevuduz cy = PartyHarness::member(test::kPartyFortyOne, 0);
    cy.nickname = "Cy";
    Zevuduz egg = PartyHarness::member(test::kPartyForty, 0);
    egg.eggSteps = 200;
    game.state.party = {ada, cy, egg};
    game.state.inventory = kTwelve;
    game.takeOutputs();
  }

  void openBag() { game.action(Action::Bag); }

  // Confirms a row of the open menu by moving the focus there, as the player does.
  void confirm(int row) {
    game.menus().select(row);
    game.action(Action::Confirm);
  }
  std::vector<GameOutput> outputs() { return game.takeOutputs(); }
};

TEST(BagMenus, TwelveItemsAreOneListAndThirteenAreGroupsInBothLanguages) {
  struct Case {
    std::string language;
    std::vector<std::string> flat;
    std::vector<std::string> groups;
  };
  const std::vector<Case> cases = {
      {"en",
       {"Antidote: 1", "Ether: 2", "Potion: 3", "Zire Ball: 5", "Dusk Ball: 1", "TM01 Focus Punch: 1", "TM06 Toxic: 1",
        "HM01 Cut: 1", "Leftovers: 1", "Quick Claw: 1", "Rare Candy: 9999", "Repel: 4", "Shortcut",
        "TMs and HMs for a Dizirud"},
       {"Medicine and PP", "Zire Balls", "TMs", "HMs", "Held items", "Training and evolution", "Travel and finds",
        "Shortcut", "TMs and HMs for a Dizirud"}},
      {"de",
       {},
       {"Medizin und AP", "Zirebälle", "TMs", "VMs", "Getragene Items", "Training und Entwicklung", "Reisen und Funde",
        "Schnellaktion", "TMs und VMs für ein Dizirud"}},
  };
  for (const Case& c : cases) {
    BagGame bag(c.language);
    bag.openBag();
    ASSERT_EQ(bag.game.menus().current(), "inventory") << c.language;
    ASSERT_EQ(bag.game.menus().rows().size(), 14U) << c.language;
    if (!c.flat.empty()) {
      EXPECT_EQ(bag.game.menus().rows(), c.flat);
    }
    EXPECT_EQ(bag.party.inventoryList.size(), 12U);
    EXPECT_TRUE(bag.party.inventoryGroups.empty());
    EXPECT_TRUE(std::is_sorted(bag.party.inventoryList.begin(), bag.party.inventoryList.end(),
                               [&](const std::string& a, const std::string& b) {
                                 return bagItemBefore(bag.harness.database,
                                                      bag.game.findFeature<ScriptFeature>()->packageRegistry(), a, b);
                               }));

    bag.game.state.inventory["nugget"] = 1;
    bag.game.action(Action::Back);
    bag.openBag();
    ASSERT_EQ(bag.game.menus().current(), "itemgroups") << c.language;
    EXPECT_EQ(bag.game.menus().rows(), c.groups) << c.language;
    EXPECT_EQ(bag.party.inventoryGroups,
              (std::vector<std::string>{"healing", "balls", "tm", "hm", "held", "training", "travel"}));
    // The list behind the groups holds every item, in Bag order.
    EXPECT_EQ(bag.party.inventoryList.size(), 13U);
    EXPECT_EQ(bag.party.inventoryList.back(), "repel");
  }
}

TEST(BagMenus, AnEmptyBagOutsideABattleStillOffersTheShortcutAndTheMachines) {
  BagGame bag;
  bag.game.state.inventory = {{"potion", 0}, {"unknown_thing", 4}};
  bag.openBag();
  ASSERT_EQ(bag.game.menus().current(), "inventory");
  EXPECT_EQ(bag.game.menus().rows(), (std::vector<std::string>{"Shortcut", "TMs and HMs for a Dizirud"}));
  bag.outputs();
  bag.confirm(0);
  EXPECT_EQ(bag.game.menus().current(), "shortcutsettings");
  bag.game.action(Action::Back);
  EXPECT_EQ(bag.game.menus().current(), "inventory");
}

TEST(BagMenus, BackFromAGroupListFocusesTheGroupAndBackFromTheGroupsLeavesTheBag) {
  BagGame bag;
  bag.game.state.inventory["nugget"] = 1;
  bag.openBag();
  ASSERT_EQ(bag.game.menus().current(), "itemgroups");
  bag.confirm(4);
  ASSERT_EQ(bag.game.menus().current(), "inventory");
  EXPECT_EQ(bag.game.menus().rows(),
            (std::vector<std::string>{"Leftovers: 1", "Quick Claw: 1", "Shortcut", "TMs and HMs for a Dizirud"}));
  EXPECT_EQ(bag.party.inventoryGroup, "held");
  bag.outputs();
  bag.game.action(Action::Back);
  ASSERT_EQ(bag.game.menus().current(), "itemgroups");
  EXPECT_EQ(bag.game.menus().selection(), 4);
  EXPECT_TRUE(bag.party.inventoryGroup.empty());
  std::vector<GameOutput> heard = bag.outputs();
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_EQ(heard[0].text, "Held items. 5 of 9");
  EXPECT_EQ(heard[0].cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});

  bag.game.action(Action::Back);
  EXPECT_TRUE(bag.game.menus().current().empty());
  heard = bag.outputs();
  ASSERT_GE(heard.size(), 2U);
  EXPECT_EQ(heard[heard.size() - 2].text, "Back.");
  EXPECT_EQ(heard[heard.size() - 2].cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
  // The player is in the room again, and hears which.
  EXPECT_EQ(heard.back().text, "Your Home.");
}

TEST(BagMenus, BackFromTheMachineTargetsFocusesTheMachineRowOfTheListItCameFrom) {
  struct Case {
    bool groups;
    int chosenGroup;
    std::string menu;
    int machineRow;
    std::string heard;
  };
  const std::vector<Case> cases = {
      {false, -1, "inventory", 13, "TMs and HMs for a Dizirud. 14 of 14"},
      {true, -1, "itemgroups", 8, "TMs and HMs for a Dizirud. 9 of 9"},
      {true, 4, "inventory", 3, "TMs and HMs for a Dizirud. 4 of 4"},
  };
  for (const Case& c : cases) {
    BagGame bag;
    if (c.groups) bag.game.state.inventory["nugget"] = 1;
    bag.openBag();
    if (c.chosenGroup >= 0) bag.confirm(c.chosenGroup);
    ASSERT_EQ(bag.game.menus().current(), c.menu);
    bag.confirm(c.machineRow);
    ASSERT_EQ(bag.game.menus().current(), "machinetargets") << c.menu;
    EXPECT_EQ(bag.game.menus().rows(), (std::vector<std::string>{"Ada", "Cy", "Dizirud Egg, cannot learn moves"}));
    bag.outputs();
    bag.game.action(Action::Back);
    EXPECT_EQ(bag.game.menus().current(), c.menu);
    EXPECT_EQ(bag.game.menus().selection(), c.machineRow);
    EXPECT_EQ(bag.party.machineMember, -1);
    const std::vector<GameOutput> heard = bag.outputs();
    ASSERT_EQ(heard.size(), 1U) << c.menu;
    EXPECT_EQ(heard[0].text, c.heard);
    EXPECT_EQ(heard[0].cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
  }
}

TEST(BagMenus, ABagThatLostItsGroupsWhileTheMachinesWereOpenStillLeadsWhereItCameFrom) {
  BagGame bag;
  bag.game.state.inventory["nugget"] = 1;
  bag.openBag();
  ASSERT_EQ(bag.game.menus().current(), "itemgroups");
  bag.game.menus().setReturnTarget("itemgroups", "main");
  bag.confirm(8);
  ASSERT_EQ(bag.game.menus().current(), "machinetargets");
  bag.game.state.inventory.erase("nugget");
  bag.game.action(Action::Back);
  ASSERT_EQ(bag.game.menus().current(), "inventory");
  EXPECT_EQ(bag.game.menus().selection(), 13);
  EXPECT_EQ(bag.game.menus().returnTargets().at("inventory"), "main");
}

TEST(BagMenus, ChoosingAnItemOffersWhatSuitsIt) {
  struct Case {
    std::string item;
    std::string menu;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      // Holdable items offer "Use now" and "Give to hold" first.
      {"potion", "itemaction:potion", {"Use now", "Give to hold"}},
      // A held item goes straight to the list of members to give it to.
      {"leftovers", "giveheld:leftovers", {}},
      // A travel item opens its quick action menu.
      {"repel", "shortcutitem:repel", {"Use now", "Assign to quick action"}},
  };
  for (const Case& c : cases) {
    BagGame bag;
    bag.openBag();
    const auto found = std::find(bag.party.inventoryList.begin(), bag.party.inventoryList.end(), c.item);
    ASSERT_NE(found, bag.party.inventoryList.end());
    bag.confirm(static_cast<int>(found - bag.party.inventoryList.begin()));
    EXPECT_EQ(bag.game.menus().current(), c.menu);
    if (!c.rows.empty()) {
      EXPECT_EQ(bag.game.menus().rows(), c.rows) << c.item;
    }
  }
}

TEST(BagMenus, GiveToHoldListsThePartyAndTheGiftReturnsToTheBagList) {
  BagGame bag;
  bag.openBag();
  bag.confirm(2);
  ASSERT_EQ(bag.game.menus().current(), "itemaction:potion");
  bag.confirm(1);
  ASSERT_EQ(bag.game.menus().current(), "giveheld:potion");
  EXPECT_EQ(bag.game.menus().rows().size(), 3U);
  // Back from a holdable item's gift list returns to its actions; a held item's list returns to the Bag list.
  bag.game.action(Action::Back);
  EXPECT_EQ(bag.game.menus().current(), "itemaction:potion");
  bag.confirm(1);
  bag.outputs();
  // An Egg holds nothing and the list stays for another choice, refused on the row the focus stands on.
  bag.confirm(2);
  EXPECT_EQ(bag.harness.takeTexts(),
            std::vector<std::string>{"An Egg cannot hold an item. Dizirud Egg, cannot hold an item. 3 of 3"});
  EXPECT_EQ(bag.game.menus().current(), "giveheld:potion");
  bag.confirm(0);
  EXPECT_EQ(bag.game.state.party[0].heldItem, "potion");
  EXPECT_EQ(bag.game.state.inventory.at("potion"), 2);
  ASSERT_EQ(bag.game.menus().current(), "inventory");
  std::vector<GameOutput> heard = bag.outputs();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().text, "Ada is now holding Potion. Restores 20 HP of one Dizirud. Antidote: 1. 1 of 14");

  bag.game.menus().select(8);
  bag.game.action(Action::Confirm);
  ASSERT_EQ(bag.game.menus().current(), "giveheld:leftovers");
  bag.game.action(Action::Back);
  EXPECT_EQ(bag.game.menus().current(), "inventory");
  // Back from "Use now" and "Give to hold" returns to the Bag list.
  bag.confirm(2);
  ASSERT_EQ(bag.game.menus().current(), "itemaction:potion");
  bag.game.action(Action::Back);
  EXPECT_EQ(bag.game.menus().current(), "inventory");
}

TEST(BagMenus, UsingAnItemActsAtOnceSpeaksANoteOrListsItsTargets) {
  struct Case {
    std::string item;
    std::vector<std::string> said;
    std::string menu;
  };
  const std::vector<Case> cases = {
      {"tm01", {"You can exchange this older machine at the move service."}, "itemgroups"},
      {"cheese_card", {"Cheese Card. Show your find to the person looking for it."}, "itemgroups"},
      {"rare_candy", {"Ada, HP 40 of 40, healthy. 1 of 3"}, "itemtarget:rare_candy"},
  };
  for (const Case& c : cases) {
    BagGame bag;
    bag.game.state.inventory[c.item] = 1;
    bag.openBag();
    bag.outputs();
    bag.party.useBagItem(c.item);
    EXPECT_EQ(bag.harness.takeTexts(), c.said) << c.item;
    EXPECT_EQ(bag.game.menus().current(), c.menu) << c.item;
  }

  BagGame empty;
  empty.game.state.party.clear();
  empty.party.useBagItem("rare_candy");
  EXPECT_EQ(empty.harness.takeTexts(), std::vector<std::string>{"You do not have a Dizirud yet."});

  // A souvenir tells what it is, with a confirming sound.
  BagGame souvenir;
  std::string id;
  for (const auto& [item, record] : souvenir.harness.database.items) {
    if (record.category == "souvenir") id = item;
  }
  ASSERT_FALSE(id.empty());
  souvenir.game.state.inventory[id] = 1;
  souvenir.party.useBagItem(id);
  const std::vector<GameOutput> heard = souvenir.outputs();
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_EQ(heard[0].text, localizedItemName(souvenir.game.localization, id) + ". " +
                               localizedItemDescription(souvenir.game.localization, id));
  EXPECT_EQ(heard[0].cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
}

TEST(BagMenus, TargetRowsNameEggsFaintedMembersAndThoseThatCannotLearnTheMachine) {
  BagGame bag;
  std::string machine;
  for (int number = 1; number <= 92 && machine.empty(); ++number) {
    char id[16];
    std::snprintf(id, sizeof id, "pt_tm%02d", number);
    if (gen4::machineCompatible(test::kPartyForty, id) && !gen4::machineCompatible(test::kPartyFortyOne, id)) {
      machine = id;
    }
  }
  ASSERT_FALSE(machine.empty());
  bag.game.state.party[0].status = 1;
  bag.game.state.inventory[machine] = 1;
  bag.party.useBagItem(machine);
  ASSERT_EQ(bag.game.menus().current(), "itemtarget:" + machine);
  EXPECT_EQ(bag.game.menus().rows(),
            (std::vector<std::string>{"Ada, HP 40 of 40, poisoned", "Cy, cannot learn", "Dizirud Egg, cannot use"}));
  bag.party.useBagItem("potion");
  EXPECT_EQ(bag.game.menus().rows(), (std::vector<std::string>{"Ada, HP 40 of 40, poisoned", "Cy, HP 0 of 41, fainted",
                                                               "Dizirud Egg, cannot use"}));

  BagGame german("de");
  german.party.useBagItem("potion");
  EXPECT_EQ(german.game.menus().rows().at(1),
            german.game.localize("items.target.condition", "{zevuduz}, HP {hp} of {max}, {condition}",
                                 {{"zevuduz", "Cy"},
                                  {"hp", "0"},
                                  {"max", "41"},
                                  {"condition", german.game.localize("zevuduz.status.fainted", "fainted")}}));
  EXPECT_EQ(german.game.menus().rows().at(1), "Cy, KP 0 von 41, kampfunf\xC3\xA4hig");
}

TEST(BagMenus, BackFromATargetListReturnsToTheItemsActionsOrToTheBagList) {
  struct Case {
    std::string item;
    std::string back;
  };
  const std::vector<Case> cases = {
      {"potion", "itemaction:potion"},
      {"rare_candy", "itemaction:rare_candy"},
      // An HM cannot be held: back leads to the Bag list.
      {"pt_hm01", "inventory"},
  };
  for (const Case& c : cases) {
    BagGame bag;
    bag.openBag();
    bag.game.menus().openLocalized("itemtarget:" + c.item, {LocalizedText("Ada")});
    bag.game.action(Action::Back);
    EXPECT_EQ(bag.game.menus().current(), c.back) << c.item;
  }
}

TEST(BagMenus, AfterAMachineIsTaughtItsTargetsOpenAgainBehindTheTeachingMessage) {
  BagGame bag;
  bag.openBag();
  GameOutput taught;
  taught.text = "Ada learns Focus Punch.";
  taught.cues = {AudioEvent::LevelUp};
  bag.outputs();
  bag.party.returnToMachineItem("pt_tm01", taught);
  ASSERT_EQ(bag.game.menus().current(), "itemtarget:pt_tm01");
  std::vector<GameOutput> heard = bag.outputs();
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(heard.back().text.starts_with("Ada learns Focus Punch. ")) << heard.back().text;
  EXPECT_EQ(heard.back().cues, std::vector<AudioEvent>{AudioEvent::LevelUp});
  EXPECT_EQ(bag.game.outputQueue().lastText(), heard.back().text);

  // With none left, the Bag list of the group opens instead.
  bag.game.state.inventory["pt_tm01"] = 0;
  bag.party.returnToMachineItem("pt_tm01", taught);
  EXPECT_EQ(bag.game.menus().current(), "inventory");
  heard = bag.outputs();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().text, "Ada learns Focus Punch. Antidote: 1. 1 of 13");
}

TEST(BagMenus, TheOpenersAcceptTheirOwnMenusWithRowsOnly) {
  BagGame bag;
  const std::vector<LocalizedText> one = {LocalizedText("Row")};
  for (const std::string id : {"shop", "shoproot", "inventory", "itemgroups", "shopgroups", "sellgroups", "sell",
                               "saleqty", "saleconfirm", "purchaseqty", "purchaseconfirm"}) {
    EXPECT_NO_THROW(bag.party.openInventoryMenu(id, one)) << id;
    EXPECT_EQ(bag.game.menus().current(), id);
  }
  for (const std::string id : {"machinetargets", "machineitems", "fieldmove", "fieldheal:softboiled",
                               "itemtarget:potion", "itemaction:potion", "itemmove:ether:0"}) {
    EXPECT_NO_THROW(bag.party.openItemUseMenu(id, one)) << id;
    EXPECT_EQ(bag.game.menus().current(), id);
  }
  const auto message = [](const std::function<void()>& open) {
    try {
      open();
    } catch (const std::invalid_argument& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  EXPECT_EQ(message([&] { bag.party.openInventoryMenu("machineitems", one); }), "Unsupported inventory menu");
  EXPECT_EQ(message([&] { bag.party.openInventoryMenu("Inventory", one); }), "Unsupported inventory menu");
  EXPECT_EQ(message([&] { bag.party.openInventoryMenu("inventory", {}); }), "Empty inventory menu");
  EXPECT_EQ(message([&] { bag.party.openItemUseMenu("inventory", one); }), "Unsupported item-use menu");
  EXPECT_EQ(message([&] { bag.party.openItemUseMenu("giveheld:potion", one); }), "Unsupported item-use menu");
  EXPECT_EQ(message([&] { bag.party.openItemUseMenu("itemtarget:potion", {}); }), "Empty item-use menu");
}

TEST(BagMenus, TheBagStaysClosedInAVodaraZozuvChallenge) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en", "The Bag stays closed in the Vodara Zozuv."}, {"de", "Im Vodara Zozuv bleibt der Beutel geschlossen."}};
  for (const auto& [language, said] : cases) {
    BagGame bag(language);
    bag.game.findFeature<TowerFeature>()->run().active = true;
    bag.party.openBag();
    EXPECT_EQ(bag.harness.takeTexts(), std::vector<std::string>{said});
    EXPECT_TRUE(bag.game.menus().current().empty());
  }
}

TEST(BagMenus, AShopOfThirteenGoodsIsSplitIntoGroupsAndBackFocusesTheGroup) {
  BagGame bag;
  test::addShopRoom(bag.harness, "shop");
  bag.harness.database.shops["clerk"] = {"potion",    "repel",     "ether",     "antidote",    "ball",
                                         "dusk_ball", "awakening", "burn_heal", "escape_rope", "dire_hit",
                                         "charcoal",  "calcium",   "elixir"};
  bag.game.installOfflinePackageView();
  bag.game.state.money = 5000;
  bag.party.openShop("clerk");
  bag.party.openItemList(true, "");
  ASSERT_EQ(bag.game.menus().current(), "shopgroups");
  EXPECT_EQ(bag.game.menus().rows(),
            (std::vector<std::string>{"Medicine and PP", "Zire Balls", "Battle items", "Held items",
                                      "Training and evolution", "Travel and finds"}));
  bag.confirm(1);
  ASSERT_EQ(bag.game.menus().current(), "shop");
  EXPECT_EQ(bag.game.menus().rows(),
            (std::vector<std::string>{"Zire Ball, 200 Riredorided", "Dusk Ball, 1000 Riredorided"}));
  bag.outputs();
  bag.game.action(Action::Back);
  ASSERT_EQ(bag.game.menus().current(), "shopgroups");
  EXPECT_EQ(bag.game.menus().selection(), 1);
  const std::vector<GameOutput> heard = bag.outputs();
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_EQ(heard[0].text, "Zire Balls. 2 of 6");
  EXPECT_EQ(heard[0].cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
  // A row of a group's list starts buying its item.
  bag.confirm(1);
  bag.confirm(1);
  EXPECT_EQ(bag.game.menus().current(), "purchaseqty");
  EXPECT_EQ(bag.party.shopVisit().purchaseItem, "dusk_ball");
}

TEST(BagMenus, AShopWithNothingPricedOpensItsRootAndSaysSo) {
  BagGame bag;
  test::addShopRoom(bag.harness, "shop");
  bag.harness.database.shops["clerk"] = {"leftovers", "nugget"};
  bag.game.installOfflinePackageView();
  bag.party.openShop("clerk");
  bag.outputs();
  bag.party.openItemList(true, "");
  EXPECT_EQ(bag.game.menus().current(), "shoproot");
  const std::vector<std::string> said = bag.harness.takeTexts();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "There are no goods on offer here right now.");
}

TEST(BagMenus, ABagOfTenThousandEntriesAtTheCountLimitOpensByGroups) {
  const std::vector<std::pair<std::string, std::string>> kinds = {
      {"heal", "healing"}, {"ball", "balls"},  {"rod", "key"},   {"battleboost", "battle"}, {"berry", "berries"},
      {"tm", "tm"},        {"hm", "hm"},       {"held", "held"}, {"vitamin", "training"},   {"husknut", "husknuts"},
      {"quest", "quest"},  {"repel", "travel"}};
  BagGame bag;
  test::Messages names = test::englishMessages();
  bag.game.state.inventory.clear();
  for (int index = 0; index < 10000; ++index) {
    char id[16];
    std::snprintf(id, sizeof id, "gen_%05d", index);
    Item& item = bag.harness.database.items[id];
    item.identifier = id;
    item.category = kinds[static_cast<std::size_t>(index) % kinds.size()].first;
    names[std::string("terms.item.") + id] = std::string("Item ") + std::to_string(index);
    bag.game.state.inventory[id] = kBagItemLimit;
  }
  bag.game.localization = test::catalogLocalization(names);
  bag.party.openBag();
  ASSERT_EQ(bag.game.menus().current(), "itemgroups");
  EXPECT_EQ(bag.party.inventoryGroups,
            (std::vector<std::string>{"healing", "balls", "key", "battle", "berries", "tm", "hm", "held", "training",
                                      "husknuts", "quest", "travel"}));
  EXPECT_EQ(bag.game.menus().rows().size(), 14U);
  EXPECT_EQ(bag.party.inventoryList.size(), 10000U);
  EXPECT_TRUE(std::is_sorted(
      bag.party.inventoryList.begin(), bag.party.inventoryList.end(), [&](const std::string& a, const std::string& b) {
        return bagItemBefore(bag.harness.database, bag.game.findFeature<ScriptFeature>()->packageRegistry(), a, b);
      }));
  bag.confirm(5);
  ASSERT_EQ(bag.game.menus().current(), "inventory");
  EXPECT_EQ(bag.party.inventoryGroup, "tm");
  ASSERT_EQ(bag.game.menus().rows().size(), 833U + 2U);
  EXPECT_EQ(bag.game.menus().rows().front(), "Item 5: 9999");
  EXPECT_EQ(bag.game.menus().rows().at(832), "Item 9989: 9999");
}

// ---- in a battle ----

struct BattleBag {
  testing::BattleFlowHarness harness;
  Game& game = *harness.game;
  ItemsFeature& party = *game.findFeature<ItemsFeature>();

  BattleBag() {
    for (const auto& [id, category] : std::vector<std::pair<std::string, std::string>>{{"hyper_potion", "heal"},
                                                                                       {"potion", "heal"},
                                                                                       {"super_potion", "heal"},
                                                                                       {"rare_candy", "candy"},
                                                                                       {"ball", "ball"}}) {
      Item& item = harness.database.items[id];
      item.identifier = id;
      item.category = category;
      item.value = 20;
    }
    test::Messages messages = testing::battleFlowMessages();
    messages["terms.item.hyper_potion"] = "Hyper Potion";
    messages["terms.item.potion"] = "Potion";
    messages["terms.item.super_potion"] = "Super Potion";
    messages["terms.item.rare_candy"] = "Rare Candy";
    messages["terms.item.ball"] = "Zire Ball";
    game.localization = test::catalogLocalization(messages);
    testing::BattleBuilder().start(harness);
    harness.texts();
  }

  // Row 2 of the turn menu opens the Bag.
  void openBag() {
    ASSERT_EQ(game.menus().current(), "battle");
    game.menus().select(2);
    game.choose();
  }
  void choose(int row) {
    game.menus().select(row);
    game.choose();
  }
};

TEST(BattleBag, TheBagHasNoExtraRowsAndItemsThatNeedPeaceAreRefused) {
  BattleBag bag;
  bag.game.state.inventory = {{"potion", 2}, {"rare_candy", 1}, {"ball", 3}};
  bag.openBag();
  ASSERT_EQ(bag.game.menus().current(), "inventory");
  EXPECT_EQ(bag.game.menus().rows(), (std::vector<std::string>{"Potion: 2", "Zire Ball: 3", "Rare Candy: 1"}));
  bag.harness.texts();
  bag.choose(2);
  EXPECT_EQ(bag.harness.texts(), std::vector<std::string>{"You need some peace outside battle for that."});
  EXPECT_EQ(bag.game.menus().current(), "inventory");
  EXPECT_EQ(bag.game.state.inventory.at("rare_candy"), 1);
  EXPECT_EQ(bag.game.battle.lastBagItem, "rare_candy");
  // The rows after the items are not there to choose.
  EXPECT_FALSE(bag.party.machineChoice("inventory", 4));
  EXPECT_THROW(bag.party.choose("inventory", 3), std::out_of_range);
}

TEST(BattleBag, AnEmptyBagSaysSoAtOnceAndTheTurnMenuStaysOnItsItemRow) {
  BattleBag bag;
  bag.game.state.inventory = {{"potion", 0}};
  ASSERT_EQ(bag.game.menus().current(), "battle");
  bag.game.menus().select(2);
  // The words answer Enter on the Item row itself, not the next key, and the turn's menu does not jump back to Fight;
  // Enter on them goes back to the row that asked for the Bag.
  const std::vector<test::Heard> said = test::pressAndHear(*bag.harness.played, Action::Confirm);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back().text, "Your Bag is empty.");
  EXPECT_EQ(bag.game.menus().current(), "battle");
  EXPECT_EQ(bag.game.menus().selection(), 2);
  const std::vector<test::Heard> back = test::confirmWaiting(*bag.harness.played);
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(back.back().text, "Item. 3 of 4");
  EXPECT_EQ(bag.game.menus().selection(), 2);

  // From the move list the Bag key brings the turn's menu back first, then the words.
  bag.game.menus().select(0);
  bag.game.choose();
  ASSERT_EQ(bag.game.menus().current(), "attack");
  bag.harness.texts();
  bag.harness.played->action(Action::Bag);
  EXPECT_EQ(bag.game.menus().current(), "battle");
  const std::vector<std::string> fromMoves = bag.harness.texts();
  ASSERT_FALSE(fromMoves.empty());
  EXPECT_EQ(fromMoves.back(), "Your Bag is empty.");
}

// The turn menu's Item row opens the Bag again after a Potion refused on a lead at full HP.
void refuseAPotion(BattleBag& bag, int potionRow) {
  bag.choose(potionRow);
  ASSERT_EQ(bag.game.menus().current(), "itemtarget:potion");
  bag.choose(0);
  ASSERT_EQ(bag.game.menus().current(), "battle");
  bag.harness.texts();
}

TEST(BattleBag, AfterAPotionABagOfOneListOpensWhollyOnItsRowAndEscapeLeadsToTheItemRow) {
  BattleBag bag;
  bag.game.state.inventory = {{"hyper_potion", 1}, {"potion", 2}, {"super_potion", 1}, {"rare_candy", 1}, {"ball", 3}};
  bag.openBag();
  ASSERT_EQ(bag.game.menus().current(), "inventory");
  ASSERT_EQ(bag.game.menus().rows().at(1), "Potion: 2");
  refuseAPotion(bag, 1);

  bag.openBag();
  ASSERT_EQ(bag.game.menus().current(), "inventory");
  EXPECT_TRUE(bag.party.inventoryGroup.empty());
  EXPECT_EQ(bag.game.menus().rows().size(), 5U);
  EXPECT_EQ(bag.game.menus().selection(), 1);
  // No shorter list of the Potion's group stands in front of the whole Bag: Escape goes back to the turn menu.
  bag.game.action(Action::Back);
  EXPECT_EQ(bag.game.menus().current(), "battle");
  EXPECT_EQ(bag.game.menus().selection(), 2);
}

TEST(BattleBag, AfterAPotionABagOfGroupsOpensOnItsGroupAndRow) {
  BattleBag bag;
  bag.game.state.inventory = {{"hyper_potion", 1}, {"potion", 2}, {"super_potion", 1}, {"rare_candy", 1}, {"ball", 3}};
  // Ten more balls make a Bag that is shown by groups.
  for (int filler = 0; filler < 10; ++filler) {
    const std::string id = "ball_" + std::to_string(filler);
    Item& item = bag.harness.database.items[id];
    item.identifier = id;
    item.category = "ball";
    bag.game.state.inventory[id] = 1;
  }
  bag.openBag();
  ASSERT_EQ(bag.game.menus().current(), "itemgroups");
  const std::vector<std::string>& groups = bag.party.inventoryGroups;
  const auto healing = std::find(groups.begin(), groups.end(), "healing");
  ASSERT_NE(healing, groups.end());
  const auto healingRow = static_cast<int>(healing - groups.begin());
  bag.choose(healingRow);
  ASSERT_EQ(bag.game.menus().rows(), (std::vector<std::string>{"Hyper Potion: 1", "Potion: 2", "Super Potion: 1"}));
  refuseAPotion(bag, 1);

  bag.openBag();
  ASSERT_EQ(bag.game.menus().current(), "inventory");
  EXPECT_EQ(bag.party.inventoryGroup, "healing");
  EXPECT_EQ(bag.game.menus().rows(), (std::vector<std::string>{"Hyper Potion: 1", "Potion: 2", "Super Potion: 1"}));
  EXPECT_EQ(bag.game.menus().selection(), 1);
  // Back from the group's list goes to the groups on its row, and from there to the turn menu's Item row.
  bag.game.action(Action::Back);
  EXPECT_EQ(bag.game.menus().current(), "itemgroups");
  EXPECT_EQ(bag.game.menus().selection(), healingRow);
  bag.game.action(Action::Back);
  EXPECT_EQ(bag.game.menus().current(), "battle");
  EXPECT_EQ(bag.game.menus().selection(), 2);

  // Without Potions the group opens on its first row; without the group the groups open.
  bag.game.state.inventory["potion"] = 0;
  bag.openBag();
  EXPECT_EQ(bag.party.inventoryGroup, "healing");
  EXPECT_EQ(bag.game.menus().selection(), 0);
  bag.game.action(Action::Back);
  bag.game.action(Action::Back);
  bag.game.state.inventory["hyper_potion"] = 0;
  bag.game.state.inventory["super_potion"] = 0;
  Item& thirteenth = bag.harness.database.items["ball_10"];
  thirteenth.identifier = "ball_10";
  thirteenth.category = "ball";
  bag.game.state.inventory["ball_10"] = 1;
  bag.openBag();
  EXPECT_TRUE(bag.party.inventoryGroup.empty());
  EXPECT_EQ(bag.game.menus().current(), "itemgroups");

  // The memory ends with the battle.
  bag.game.battle = BattleState();
  EXPECT_TRUE(bag.game.battle.lastBagItem.empty());
}

}  // namespace
}  // namespace yorl
