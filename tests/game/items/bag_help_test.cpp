// The help of the Bag's rows: items, the Shortcut and machine rows, group rows in the player's language, the price
// details of a shop row, what a machine teaches and who in the team can learn it, and the rows that name no item. (The
// target list's wrapper, which the game's describe action reads too, is in the Bag scenario tests.)
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/gen4/tables.h"
#include "game/base/terms.h"
#include "game/items/bag_bench.h"
#include "game/links/battle_links.h"
#include "game/links/move_texts.h"
#include "game/links/party_links.h"

namespace yorl {
namespace {

using test::BenchGame;
using test::PartyMenuBench;

// The English help of the two rows that follow the items or groups. The constants are shared
// because the flat Bag and the grouped Bag must give the same text for them.
const std::string kShortcutHelp = "Shortcut. View or remove the assignment; no item is used.";
const std::string kMachinesHelp =
    "TMs and HMs for a Dizirud. Shows machines in your Bag whose moves the chosen companion can learn. Filtering "
    "changes neither your Bag nor your team.";

// A bench with a fixed team and Bag, ready for asking help row by row. Tests change the state
// through game and open menus through party, then read what help() returns. The two references
// point into harness, so harness has to stay declared before them.
struct HelpGame {
  PartyMenuBench harness;
  BenchGame& game = harness.game;
  ItemsFeature& party = harness.items();

  explicit HelpGame(const std::string& language = "en") : harness(language) {
    Zevuduz ada = PartyMenuBench::member(test::kPartyForty, 40);
    ada.nickname = "Ada";
    Zevuduz cy = PartyMenuBench::member(test::kPartyFortyOne, 41);
    cy.nickname = "Cy";
    // The Egg has Ada's species, so any machine Ada can learn suits it as well; this lets the
    // machine test show that Eggs are left out of the team list.
    Zevuduz egg = PartyMenuBench::member(test::kPartyForty, 0);
    egg.eggSteps = 200;
    game.state.party = {ada, cy, egg};
    // Five items, few enough for the Bag to open as one flat list; the grouped test adds eight
    // more.
    game.state.inventory = {{"potion", 2}, {"ether", 1}, {"antidote", 4}, {"repel", 1}, {"rare_candy", 1}};
    game.takeOutputs();
  }

  // The outputs of the help action on one row of the open menu.
  std::vector<GameOutput> help(int row) {
    // Opening a menu or an earlier step may have left outputs behind. Dropping them first means
    // the result holds this help alone, so callers can assert exactly one output.
    game.takeOutputs();
    game.menus().select(row);
    game.menuEntryHelp();
    return game.takeOutputs();
  }
  // Builds the expected text as name, full stop, description from the game's own localization, so
  // the tests pin how the help is put together and not the wording of each item.
  std::string itemHelp(const std::string& item) const {
    return localizedItemName(game.localization, item) + ". " + localizedItemDescription(game.localization, item);
  }
};

// The first numbered TM whose compatibility with the two fixture species is as asked.
std::string machineFor(bool forty, bool fortyOne) {
  // Tries pt_tm01 to pt_tm92 in order; %02d pads the number, so 1 gives "pt_tm01". Both answers
  // must match exactly: machineFor(true, false) skips a machine that both species can learn.
  for (int number = 1; number <= 92; ++number) {
    char id[16];
    std::snprintf(id, sizeof id, "pt_tm%02d", number);
    if (gen4::machineCompatible(test::kPartyForty, id) == forty &&
        gen4::machineCompatible(test::kPartyFortyOne, id) == fortyOne) {
      return id;
    }
  }
  // An empty id means no machine fits; callers assert against it before using the result as an
  // item key.
  return {};
}

TEST(BagHelp, InventoryRowsExplainItemsThenTheShortcutAndTheMachines) {
  HelpGame help;
  help.party.openBag();
  ASSERT_EQ(help.game.menus().current(), "inventory");
  // Five items plus the Shortcut and machine rows: rows 0 to 4 are items, 5 is the Shortcut and 6
  // the machines.
  ASSERT_EQ(help.game.menus().rows().size(), 7U);
  for (int row = 0; row < 5; ++row) {
    const std::vector<GameOutput> heard = help.help(row);
    ASSERT_EQ(heard.size(), 1U) << row;
    // The expected item comes from inventoryList, the list behind the rows, so the test does not
    // depend on the order in which the fixture filled the inventory.
    EXPECT_EQ(heard[0].text, help.itemHelp(help.party.inventoryList.at(static_cast<std::size_t>(row))));
  }
  const std::vector<std::pair<int, std::string>> extras = {{5, kShortcutHelp}, {6, kMachinesHelp}};
  for (const auto& [row, said] : extras) {
    const std::vector<GameOutput> heard = help.help(row);
    ASSERT_EQ(heard.size(), 1U) << row;
    EXPECT_EQ(heard[0].text, said);
  }
  // Outside the help mode (which speaks without sounds) an item's help confirms, the two rows speak plainly.
  for (const auto& [row, cues] :
       std::vector<std::pair<int, std::vector<AudioEvent>>>{{0, {AudioEvent::MenuConfirm}}, {5, {}}, {6, {}}}) {
    // Calls inventoryEntryHelp directly instead of through help(), which goes by way of
    // menuEntryHelp, because the cues differ between the two routes.
    help.game.takeOutputs();
    help.game.menus().select(row);
    help.party.inventoryEntryHelp();
    const std::vector<GameOutput> heard = help.game.takeOutputs();
    ASSERT_EQ(heard.size(), 1U) << row;
    EXPECT_EQ(heard[0].cues, cues) << row;
  }

  HelpGame german("de");
  german.party.openBag();
  EXPECT_EQ(german.help(5).at(0).text, "Schnellaktion. Belegung ansehen oder entfernen; es wird kein Item verbraucht.");
}

TEST(BagHelp, InABattleARowBeyondTheItemsIsOnlyHeardAsAnEmptyPlace) {
  HelpGame help;
  help.party.openBag();
  // The battle starts after the Bag is open, so the menu still has its seven rows and only the
  // answer to rows 5 and 6 changes.
  help.game.battle.running = true;
  // Gives the queue a last text to keep. The check in the loop then shows that the empty output of
  // a row does not replace it, so the last spoken text survives.
  help.game.outputQueue().present("Said before.", AudioEvent::MenuMove, false);
  help.game.takeOutputs();
  // Rows 5 and 6 are the Shortcut and machine rows outside a battle; 9 lies past the end of the
  // seven-row menu. All three must sound the same.
  for (int row : {5, 6, 9}) {
    help.game.menus().select(row);
    help.party.inventoryEntryHelp();
    const std::vector<GameOutput> heard = help.game.takeOutputs();
    ASSERT_EQ(heard.size(), 1U) << row;
    EXPECT_TRUE(heard[0].text.empty()) << row;
    EXPECT_EQ(heard[0].cues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
    EXPECT_EQ(help.game.outputQueue().lastText(), "Said before.");
  }
  // The help action's own mode keeps the sound of the empty place.
  help.game.menus().select(5);
  help.game.menuEntryHelp();
  const std::vector<GameOutput> heard = help.game.takeOutputs();
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_EQ(heard[0].cues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
}

TEST(BagHelp, GroupRowsNameTheirGroupInThePlayersLanguage) {
  struct Case {
    std::string language;
    std::string first;
    std::string shortcut;
    std::string machines;
  };
  const std::vector<Case> cases = {
      {"en", "Medicine and PP. Contains available items in this category.", kShortcutHelp, kMachinesHelp},
      {"de", "Medizin und AP. Enthält die verfügbaren Items dieser Kategorie.",
       "Schnellaktion. Belegung ansehen oder entfernen; es wird kein Item verbraucht.",
       "TMs und VMs für ein Dizirud. Zeigt die Maschinen in deinem Beutel, deren Attacken der gewählte Begleiter "
       "erlernen kann. Das Filtern ändert weder deinen Beutel noch dein Team."},
  };
  for (const Case& c : cases) {
    HelpGame help(c.language);
    // With these eight kinds added to the fixture's five, the Bag opens on its groups
    // ("itemgroups") instead of the flat list.
    for (const std::string item :
         {"ball", "dusk_ball", "pt_tm01", "pt_hm01", "leftovers", "nugget", "oran_berry", "quick_claw"}) {
      help.game.state.inventory[item] = 1;
    }
    help.party.openBag();
    ASSERT_EQ(help.game.menus().current(), "itemgroups");
    // The two extra rows come after the groups, so their positions follow from the group count:
    // with n groups, rows 0 to n-1 are groups, n is the Shortcut and n+1 the machines.
    const int groups = static_cast<int>(help.party.inventoryGroups.size());
    std::vector<GameOutput> heard = help.help(0);
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].text, c.first);
    // Asked directly, outside the help mode, a group row confirms with a sound just as an item row
    // does.
    help.party.inventoryEntryHelp();
    heard = help.game.takeOutputs();
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
    EXPECT_EQ(help.help(groups).at(0).text, c.shortcut);
    EXPECT_EQ(help.help(groups + 1).at(0).text, c.machines);
  }
}

TEST(BagHelp, AShopRowEndsWithThePriceTheBagCountAndTheBalance) {
  struct Case {
    std::string language;
    std::string ending;
  };
  const std::vector<Case> cases = {
      {"en", " Price: 300 Riredorided. In your Bag: 2. Balance: 3000 Riredorided."},
      {"de", " Preis: 300 Riredorided. Im Beutel: 2. Guthaben: 3000 Riredorided."},
  };
  for (const Case& c : cases) {
    HelpGame help(c.language);
    // The room has to come before openShop: it provides the clerk, the stock under the clerk's id
    // and the current map.
    test::addShopRoom(help.harness, "shop");
    help.game.state.money = 3000;
    help.party.openShop("clerk");
    help.party.openItemList(true, "");
    ASSERT_EQ(help.game.menus().current(), "shop");
    // The stock was entered as potion, repel, ether but is listed as ether, potion, repel, so row
    // 1 below is the Potion. Its ending takes the count 2 from the fixture's Bag and the balance
    // 3000 from the money set above.
    ASSERT_EQ(help.party.inventoryList, (std::vector<std::string>{"ether", "potion", "repel"}));
    const std::vector<GameOutput> heard = help.help(1);
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].text, help.itemHelp("potion") + c.ending);
  }
}

TEST(BagHelp, AMachineNamesItsMoveAndWhoInTheTeamCanLearnIt) {
  const std::string both = machineFor(true, true);
  const std::string onlyAda = machineFor(true, false);
  const std::string neither = machineFor(false, false);
  ASSERT_FALSE(both.empty());
  ASSERT_FALSE(onlyAda.empty());
  ASSERT_FALSE(neither.empty());
  HelpGame help;
  // Teaching Ada the move of the machine both can learn makes one case cover two answers: Ada
  // already knows it, while Cy can still learn it. The onlyAda case relies on a different machine,
  // so there Ada is still able to learn.
  const std::string knownMove = help.harness.database.items.at(both).machineMove;
  help.game.state.party[0].moves.push_back({knownMove, 5, 0, {}});
  struct Case {
    std::string item;
    std::string ending;
  };
  const std::vector<Case> cases = {
      // Party order; the compatible Egg is never named.
      {both, " In your team: Ada already knows the move. Cy can learn it. "},
      {onlyAda, " In your team: Ada can learn it. "},
      {neither, " No Dizirud in your team can learn this move."},
      // An older machine of the shipped items.
      {"tm01", " You can exchange this older machine at the move service."},
  };
  for (const Case& c : cases) {
    // The inventory is replaced by the one machine, so it is sure to stand in row 0 whatever the
    // Bag's sorting.
    help.game.state.inventory = {{c.item, 1}};
    help.party.openBag();
    const std::vector<GameOutput> heard = help.help(0);
    ASSERT_EQ(heard.size(), 1U) << c.item;
    // Only the start and the end are compared, since the move's details between them differ from
    // machine to machine. The pt_tm01 check after the loop covers that middle part in full.
    EXPECT_TRUE(heard[0].text.starts_with(help.itemHelp(c.item) + " ")) << heard[0].text;
    EXPECT_TRUE(heard[0].text.ends_with(c.ending)) << heard[0].text;
  }
  help.game.state.inventory = {{"pt_tm01", 1}};
  help.party.openBag();
  const std::string focusPunch = help.help(0).at(0).text;
  EXPECT_NE(focusPunch.find(". Type Fighting. Category: physical. Power 150, accuracy 100, PP 20. " +
                            localizedMoveDescription(help.game.localization, "focus_punch") + " In your team: "),
            std::string::npos)
      << focusPunch;
  // Asking for help must not use up the machine.
  EXPECT_EQ(help.game.state.inventory.at("pt_tm01"), 1);
}

TEST(BagHelp, TheTypeAndCategoryOfAMove) {
  // Plain benches are enough here: the text depends only on the localization and the move, not on
  // a team or a Bag.
  PartyMenuBench english;
  PartyMenuBench german("de");
  struct Case {
    std::string move;
    std::string english;
    std::string german;
  };
  const std::vector<Case> cases = {
      {"focus_punch", "Type Fighting. Category: physical. ", "Typ Kampf. Kategorie: Physisch. "},
      {"ice_beam", "Type Ice. Category: special. ", "Typ Eis. Kategorie: Spezial. "},
      {"toxic", "Type Poison. Category: status. ", "Typ Gift. Kategorie: Status. "},
      {"hidden_power", "Hidden Power's type depends on the Dizirud. Category: special. ",
       "Der Typ der Attacke Verborgene Kraft hängt vom Dizirud ab. Kategorie: Spezial. "},
  };
  for (const Case& c : cases) {
    // The move is looked up once in the English bench and serves both languages; only the
    // localization passed in differs. For hidden_power a whole sentence takes the place of the
    // type name.
    const Move& move = english.database.moves.at(c.move);
    EXPECT_EQ(moveTypeCategoryText(english.game.localization, move), c.english) << c.move;
    EXPECT_EQ(moveTypeCategoryText(german.game.localization, move), c.german) << c.move;
  }
}

TEST(BagHelp, AHoldListExplainsTheHoldableItemOfTheRow) {
  HelpGame help;
  help.game.state.inventory = {{"leftovers", 1}, {"potion", 2}, {"rare_candy", 0}, {"quick_claw", 1}};
  // The row labels are mere placeholders. The help must find its item by the row's position in
  // heldStock(), so the expected texts have nothing to do with "a", "b" and "c".
  help.game.menus().openLocalized("hold:0", {LocalizedText("a"), LocalizedText("b"), LocalizedText("c")});
  const std::vector<std::string> stock = help.harness.party().heldStock();
  // Four entries are in the inventory but three are expected: rare_candy has a count of 0 and gets
  // no row. If it were kept, the rows after it would explain the wrong item.
  ASSERT_EQ(stock.size(), 3U);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(help.help(row).at(0).text, help.itemHelp(stock[static_cast<std::size_t>(row)])) << row;
  }
}

}  // namespace
}  // namespace yorl
