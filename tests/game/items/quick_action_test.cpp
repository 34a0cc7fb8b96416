// The quick action: the Bag's Shortcut row, assigning and removing one travel item, and the View or J button in
// and out of menus and battles.
#include <gtest/gtest.h>

#include "game/items/bag_fixture.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl {
namespace {

using test::PartyHarness;

// Game with one party member and a Bag holding two travel items, Repel and Old Rod, plus a Potion,
// which quick action refuses. The reference to the harness's game is initialised from the member
// above it, so the harness must stay declared first.
struct QuickActionGame {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;

  QuickActionGame() {
    game.state.party = {PartyHarness::member(test::kPartyForty, 40)};
    game.state.inventory = {{"repel", 2}, {"old_rod", 1}, {"potion", 1}};
  }

  // Opens the settings, or the item menu for the id after the 13-character prefix
  // ("shortcutitem:repel" gives "repel"), and chooses a row. Outputs are dropped again after the
  // row is selected, so the returned texts come from the choice alone. Any other id must carry the
  // prefix, or the wrong text is cut off.
  std::vector<std::string> choose(const std::string& id, int row) {
    game.takeOutputs();
    harness.items().quickActionMenu(id == "shortcutsettings" ? ""
                                                             : id.substr(std::string_view("shortcutitem:").size()));
    game.menus().select(row);
    game.takeOutputs();
    game.choose();
    return harness.takeTexts();
  }

  std::vector<std::string> pressKey() {
    game.takeOutputs();
    game.action(Action::QuickAction);
    return harness.takeTexts();
  }

  // An assignment is saved as a flag that carries the item's id. A count of 2 would mean that a
  // new assignment had left the old flag behind.
  std::size_t assignments() const {
    return static_cast<std::size_t>(
        std::count_if(game.state.flags.begin(), game.state.flags.end(),
                      [](const std::string& flag) { return flag.starts_with("shortcut:item:"); }));
  }
};

TEST(QuickAction, TheBagsShortcutRowOpensTheSettings) {
  QuickActionGame quick;
  quick.harness.items().openBag();
  ASSERT_EQ(quick.game.menus().rows().back(), "TMs and HMs for a Dizirud");
  // The Shortcut row is second to last, just before the TM row checked above.
  quick.game.menus().select(static_cast<std::int32_t>(quick.game.menus().rows().size()) - 2);
  ASSERT_EQ(quick.game.menus().rows().at(static_cast<std::size_t>(quick.game.menus().selection())), "Shortcut");
  quick.game.choose();
  EXPECT_EQ(quick.game.menus().current(), "shortcutsettings");
  EXPECT_EQ(quick.game.menus().rows(), (std::vector<std::string>{"Show assignment", "Remove assignment"}));
}

TEST(QuickAction, AssigningReplacesTheAssignment) {
  QuickActionGame quick;
  // The item's menu opens again first, now offering to remove the assignment.
  EXPECT_EQ(quick.choose("shortcutitem:repel", 1),
            (std::vector<std::string>{"Use now. 1 of 2", "Repel assigned to View or J."}));
  // Row 1 assigns here because Old Rod is not yet the assigned item; for the assigned item the
  // same row removes.
  EXPECT_EQ(quick.choose("shortcutitem:old_rod", 1).back(), "Old Rod assigned to View or J.");
  EXPECT_EQ(quick.assignments(), 1u);
  EXPECT_EQ(quick.harness.items().quickActionAssignment(), "old_rod");
  EXPECT_EQ(quick.game.menus().rows()[1], "Remove assignment");
  EXPECT_EQ(quick.choose("shortcutsettings", 0),
            std::vector<std::string>{
                "Quick action, View or J: Old Rod. In your Bag: 1. O or A still opens people and objects."});

  // The entry stays in the map with a count of 0, which must be treated as not owned. Old Rod
  // holds the assignment by now, so row 1 of Repel's menu offers to assign again.
  quick.game.state.inventory["repel"] = 0;
  EXPECT_EQ(quick.choose("shortcutitem:repel", 1),
            std::vector<std::string>{"Repel is no longer in your Bag. The previous assignment is unchanged."});
  EXPECT_EQ(quick.harness.items().quickActionAssignment(), "old_rod");
  EXPECT_EQ(quick.choose("shortcutsettings", 1), std::vector<std::string>{"Assignment removed."});
  // Removing with nothing assigned gives the same answer and is no error.
  EXPECT_EQ(quick.choose("shortcutsettings", 1), std::vector<std::string>{"Assignment removed."});
  EXPECT_EQ(quick.assignments(), 0u);

  quick.game.takeOutputs();
  // The refusal comes from opening the menu itself, so no row is chosen.
  quick.harness.items().quickActionMenu("potion");
  EXPECT_EQ(quick.harness.takeTexts(), std::vector<std::string>{"This item cannot be assigned to quick action."});
}

TEST(QuickAction, TheButtonUsesTheAssignedItemOnlyWhileTravelling) {
  QuickActionGame quick;
  EXPECT_EQ(quick.pressKey(), std::vector<std::string>{"No quick action assigned. Assign a travel item in your Bag."});
  // Sets the saved flag directly, so the button is tested apart from the menus.
  quick.game.state.flags.insert("shortcut:item:repel");

  struct Case {
    const char* what;
    std::string menu;
    bool tower;
    std::int32_t repels;
    std::string said;
  };
  // The first three cases each set one obstacle while the rest would allow the use; the last sets
  // none.
  const Case cases[] = {
      {"a menu is open", "inventory", false, 2, "Close the menu first. Quick action uses items only while travelling."},
      {"a challenge runs", "", true, 2, "Quick action will be available after this challenge."},
      {"none left", "", false, 0,
       "Repel is no longer in your Bag. The assignment stays saved. Under Shortcut in your Bag, remove it or assign "
       "another travel item."},
      {"travelling", "", false, 2, "Used Repel."},
  };
  for (const Case& c : cases) {
    // An empty name stands for no open menu. Menu, challenge and stock are all set anew in each
    // pass, so no obstacle carries over into the next case.
    quick.game.menus().markOpen(c.menu);
    quick.game.findFeature<TowerFeature>()->run().active = c.tower;
    quick.game.state.inventory["repel"] = c.repels;
    quick.game.state.repel = 0;
    EXPECT_EQ(quick.pressKey(), std::vector<std::string>{c.said}) << c.what;
  }
  // The effect was reset to 0 before each press, so the 100 comes from the last case, which also
  // took one of the two Repels. The flag has outlasted both the empty stock and the use.
  EXPECT_EQ(quick.game.state.repel, 100);
  EXPECT_EQ(quick.game.state.inventory.at("repel"), 1);
  EXPECT_EQ(quick.assignments(), 1u);
}

TEST(QuickAction, HelpOfEachRowInBothLanguages) {
  struct Case {
    const char* language;
    int row;
    std::string said;
  };
  const Case cases[] = {
      {"en", 0, "Reads the saved assignment and stock. No item is used."},
      {"en", 1, "Confirm to remove the assignment. The item stays in your Bag."},
      {"de", 0, "Liest die gespeicherte Belegung und den Vorrat vor. Es wird kein Item benutzt."},
      {"de", 1, "Bestätige, um die Belegung zu entfernen. Das Item bleibt in deinem Beutel."},
  };
  for (const Case& c : cases) {
    // The language is fixed when the harness is built, so each case needs its own. Both rows have
    // help even with nothing assigned.
    PartyHarness harness(c.language);
    harness.items().quickActionMenu("");
    EXPECT_EQ(harness.helpOf(c.row), std::vector<std::string>{c.said}) << c.language << c.row;
  }
}

}  // namespace
}  // namespace yorl
