// The held-item overview: its rows, taking one or every held item back (never past the Bag's limit), giving from
// the overview, the refusals of a battle and the help of its rows. (Back is walked in the party scenario tests.)
#include <gtest/gtest.h>

#include "game/links/party_links.h"
#include "game/party/party_menu_bench.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl {
namespace {

using test::BenchGame;
using test::PartyMenuBench;

// Fills a party from a list of held items and reaches the overview as a player would, through the
// team menu. openOverview() finds its row by the party size, and choose() confirms a row of
// whichever menu is open, so a test reads as a chain of row numbers from the overview to a
// member's menu and on to the item list. The party must be complete before the overview is opened,
// since its rows follow the members. The language test repeats these steps on its own bench,
// because this struct takes no language.
struct HeldOverviewGame {
  PartyMenuBench harness;
  BenchGame& game = harness.game;

  // Takes one entry per member and at most three, the number of names below.
  explicit HeldOverviewGame(std::vector<std::string> held) {
    const char* names[] = {"Ada", "Bo", "Cy"};
    for (std::size_t index = 0; index < held.size(); ++index) {
      Zevuduz zevuduz = PartyMenuBench::member(test::kPartyForty, 40);
      zevuduz.nickname = names[index];
      zevuduz.heldItem = held[index];
      game.state.party.push_back(zevuduz);
    }
    game.state.inventory = {{"everstone", 1}, {"potion", 2}};
    // Comes last, after party and Bag are set, so the menu is built from the finished state.
    openOverview();
  }

  void openOverview() {
    game.menus().open("team", game.featureContext().links.get<ZevuduzTexts>().teamMenuRows(
                                  "team", game.featureContext().links.get<ZevuduzTexts>().teamUiLabels(false)));
    // The held-item row follows the member rows, so its index equals the party size: 2 for two
    // members.
    game.menus().select(static_cast<std::int32_t>(game.state.party.size()));
    game.choose();
  }

  std::vector<std::string> choose(int row) {
    game.menus().select(row);
    // Discards earlier outputs, including what selecting the row may have said, so the result
    // contains the texts of the confirmation alone.
    game.takeOutputs();
    game.choose();
    return harness.takeTexts();
  }
};

TEST(HeldOverview, RowsNameWhatEachMemberHolds) {
  HeldOverviewGame held({"leftovers", ""});
  ASSERT_EQ(held.game.menus().current(), "heldoverview");
  EXPECT_EQ(held.game.menus().rows(),
            (std::vector<std::string>{"Ada, holding Leftovers", "Bo, holding nothing", "Take all held items"}));
}

TEST(HeldOverview, TakingAllReturnsEveryItemThatFits) {
  struct Case {
    std::vector<std::string> held;
    std::int32_t leftoversInBag;
    std::string confirmRow;
    std::string said;
    std::size_t stillHeld;
  };
  // The second case returns two Leftovers and one Everstone, which shows that duplicates count
  // singly. In the third the Bag is already full of Leftovers at 9999: the Everstone goes back,
  // the Leftovers stay with their holder, and the refusal is the last text.
  const Case cases[] = {
      {{"leftovers", ""}, 0, "Take the held item and put it in your Bag", "The item is back in your Bag.", 0},
      {{"leftovers", "everstone", "leftovers"},
       0,
       "Take 3 held items and put them in your Bag",
       "3 items are back in your Bag.",
       0},
      {{"leftovers", "everstone"},
       9999,
       "Take 2 held items and put them in your Bag",
       "There is no room for this item in your Bag.",
       1},
  };
  for (const Case& c : cases) {
    HeldOverviewGame held(c.held);
    held.game.state.inventory["leftovers"] = c.leftoversInBag;
    // The constructor opened the overview before the Leftovers count was set, so it is opened anew
    // for the changed Bag.
    held.openOverview();
    // The row for taking everything follows the members, at index 3 for a party of three.
    held.choose(static_cast<int>(c.held.size()));
    ASSERT_EQ(held.game.menus().current(), "heldall");
    EXPECT_EQ(held.game.menus().rows(), (std::vector<std::string>{"Keep held items", c.confirmRow}));
    // Row 0 keeps the items and row 1 confirms. The last text is compared, which leaves room for
    // others before it.
    const std::vector<std::string> said = held.choose(1);
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // said.
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), c.said);
    EXPECT_EQ(held.game.menus().current(), "heldoverview");
    const auto stillHeld = std::count_if(held.game.state.party.begin(), held.game.state.party.end(),
                                         [](const Zevuduz& zevuduz) { return !zevuduz.heldItem.empty(); });
    EXPECT_EQ(static_cast<std::size_t>(stillHeld), c.stillHeld);
    EXPECT_LE(held.game.state.inventory.at("leftovers"), kBagItemLimit);
  }
  HeldOverviewGame none({"", ""});
  // With nothing to take the confirmation menu is skipped, and the overview stays open.
  EXPECT_EQ(none.choose(2), std::vector<std::string>{"No one in your team is holding an item right now."});
  EXPECT_EQ(none.game.menus().current(), "heldoverview");
}

TEST(HeldOverview, OneMembersRowsTakeAndGive) {
  HeldOverviewGame held({"leftovers", ""});
  held.choose(0);
  ASSERT_EQ(held.game.menus().current(), "heldone:0");
  EXPECT_EQ(held.choose(1).back(), "Leftovers is back in your Bag.");
  // The Bag started without an entry for Leftovers, so taking the item creates it with 1.
  EXPECT_EQ(held.game.state.inventory.at("leftovers"), 1);
  EXPECT_EQ(held.game.menus().current(), "heldoverview");

  held.choose(1);
  // Taking from a member without an item leaves that member's menu open, which is why the next
  // choice of row 0 leads to heldselect:1.
  EXPECT_EQ(held.choose(1), std::vector<std::string>{"Not holding an item."});
  held.choose(0);
  ASSERT_EQ(held.game.menus().current(), "heldselect:1");
  // Guards the two indexed reads below. Further rows may follow them.
  ASSERT_GE(held.game.menus().rows().size(), 2u);
  EXPECT_EQ(held.game.menus().rows()[0], "Everstone, 1");
  EXPECT_EQ(held.game.menus().rows()[1], "Leftovers, 1");
  EXPECT_EQ(held.choose(0).back(), "Bo is now holding Everstone. The holder does not evolve.");
  EXPECT_EQ(held.game.menus().current(), "heldoverview");
  EXPECT_EQ(held.game.state.party[1].heldItem, "everstone");
  // The Bag's single Everstone went to Bo, and its entry remains with 0.
  EXPECT_EQ(held.game.state.inventory.at("everstone"), 0);
}

TEST(HeldOverview, ABattleRefusesChangesButNotTheOverview) {
  HeldOverviewGame held({"leftovers", ""});
  // An active tower run is the situation set here. The member's menu still opens from the
  // overview, but both of its rows are refused with the same text and the held item stays.
  held.game.findFeature<TowerFeature>()->run().active = true;
  held.choose(0);
  ASSERT_EQ(held.game.menus().current(), "heldone:0");
  const std::string outside = "Held items are changed outside battles and Vodara Zozuv challenges.";
  EXPECT_EQ(held.choose(1), std::vector<std::string>{outside});
  EXPECT_EQ(held.choose(0), std::vector<std::string>{outside});
  EXPECT_EQ(held.game.state.party[0].heldItem, "leftovers");
}

TEST(HeldOverview, HelpExplainsEachRowInBothLanguages) {
  struct Case {
    const char* language;
    int row;
    std::string said;
  };
  const Case cases[] = {
      {"en", 1, "Bo. Not holding an item."},
      {"en", 2, "After confirmation, takes all held items and puts them in your Bag."},
      {"de", 1, "Bo. Trägt kein Item."},
      {"de", 2, "Nimmt nach einer Bestätigung alle getragenen Items ab und legt sie in deinen Beutel."},
  };
  for (const Case& c : cases) {
    PartyMenuBench harness(c.language);
    BenchGame& game = harness.game;
    Zevuduz ada = PartyMenuBench::member(test::kPartyForty, 40);
    ada.nickname = "Ada";
    // Copied from Ada, so the two members differ in nickname alone.
    Zevuduz bo = ada;
    bo.nickname = "Bo";
    game.state.party = {ada, bo};
    game.menus().open("team", game.featureContext().links.get<ZevuduzTexts>().teamMenuRows(
                                  "team", game.featureContext().links.get<ZevuduzTexts>().teamUiLabels(false)));
    game.menus().select(2);
    game.choose();
    ASSERT_EQ(game.menus().current(), "heldoverview");
    // Asking for help does not confirm the row. Row 1 is Bo and row 2, right after the two
    // members, takes everything.
    EXPECT_EQ(harness.helpOf(c.row), std::vector<std::string>{c.said}) << c.language << c.row;
  }
}

}  // namespace
}  // namespace yorl
