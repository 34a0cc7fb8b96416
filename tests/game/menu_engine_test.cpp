// The menu engine: history and return selection, position texts, wrap-around, empty menus and re-rendering.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/base/menu_stack.h"
#include "game/played_harness.h"

namespace yorl {
namespace {

// Plays menus through a game's menu stack and checks what they leave behind: the history, the
// selection and the outputs queued for speech. Opening, moving and updating change the stack and
// queue texts, so a test acts first and then reads both sides. Settings for one opening, such as a
// key, entry ids or a focus, are handed over before the call to open that uses them. The tests at
// the end call two free functions, menuSelectionIndex and titledText, without a game.
class MenuEngine : public ::testing::Test {
 protected:
  test::PlayedHarness harness;
  // Must stay below harness: members are initialised in the order of declaration, and this
  // reference is bound to the game that harness holds.
  test::PlayedGame& game = *harness.game;

  // Drops what starting the game queued, so a test that counts outputs counts its own alone.
  void SetUp() override { game.takeOutputs(); }

  // An empty queue yields an empty string, so a missing announcement shows up as a failed text
  // comparison instead of a read of a last output that does not exist.
  std::string lastText() const {
    return game.outputQueue().outputs().empty() ? std::string() : game.outputQueue().last().text;
  }
};

TEST_F(MenuEngine, HistoryGrowsWithDeeperMenusAndShrinksOnReturn) {
  game.menus().open("A", {"a1", "a2", "a3"});
  game.menus().select(2);
  game.menus().open("B", {"b1", "b2"});
  game.menus().select(1);
  game.menus().open("C", {"c1"});
  // Only menus that were left are recorded: A and B, not the open C. This is an ASSERT because the
  // next lines index into the history.
  ASSERT_EQ(game.menus().history().size(), 2u);
  // An entry holds the key, the row at the moment of leaving and the entry's id, which is empty
  // here as no ids were set.
  EXPECT_EQ(game.menus().history()[0], (MenuHistoryEntry{"A", 2, ""}));
  EXPECT_EQ(game.menus().history()[1], (MenuHistoryEntry{"B", 1, ""}));

  // With back navigation on, opening a key found in the history drops that entry and those after
  // it, and takes over its row: A was left on row 2, so "a3. 3 of 3" is spoken.
  game.menus().setBackNavigation(true);
  game.menus().open("A", {"a1", "a2", "a3"});
  game.menus().setBackNavigation(false);
  EXPECT_TRUE(game.menus().history().empty());
  EXPECT_EQ(game.menus().selection(), 2);
  EXPECT_EQ(lastText(), "a3. 3 of 3");

  // The same return without the flag still shortens the history, but does not restore the row: A
  // opens on row 0.
  game.menus().open("B", {"b1", "b2"});
  game.menus().select(1);
  game.menus().open("A", {"a1", "a2", "a3"});
  EXPECT_EQ(game.menus().selection(), 0);
  EXPECT_TRUE(game.menus().history().empty());
}

TEST_F(MenuEngine, GoingBackToASystemMenuFocusesTheEntryLeft) {
  // The ids are set before the opening and run parallel to its rows, so row 1 is "bag".
  game.menus().setMenuEntryIds({"party", "bag", "save"});
  game.menus().open("main", {"Party", "Bag", "Save"});
  game.menus().select(1);
  game.menus().open("inventory", {"Potion"});
  EXPECT_EQ(game.menus().history()[0].focusedEntryId, "bag");

  // Party is gone on the way back, which moves Bag from row 1 to row 0. The remembered index 1
  // would now mean Save, so the id decides the focus.
  game.menus().setMenuEntryIds({"bag", "save"});
  game.menus().setBackNavigation(true);
  game.menus().open("main", {"Bag", "Save"});
  EXPECT_EQ(game.menus().selection(), 0);
  EXPECT_EQ(lastText(), "Bag. 1 of 2");

  // This time the menu is left on "save", and neither that id nor row 1 exists when it reopens
  // with a single row. The focus falls to row 0.
  game.menus().select(1);
  game.menus().open("inventory", {"Potion"});
  game.menus().setMenuEntryIds({"party"});
  game.menus().open("main", {"Party"});
  EXPECT_EQ(game.menus().selection(), 0);
}

TEST_F(MenuEngine, DetailsAddsNoHistoryAndOtherMenusCloseTheTableView) {
  // Leaving "details" for another menu records nothing, unlike leaving an ordinary menu.
  game.menus().open("details", {"Line"});
  game.menus().open("team", {"Sparkmouse"});
  EXPECT_TRUE(game.menus().history().empty());
  game.featureContext().coreMenus.openDetailList([] { return std::vector<std::string>{"Line"}; }, {});
  // Opening "details" again belongs to the table view and keeps it open; only the move to "team"
  // closes it.
  game.menus().open("details", {"Line"});
  EXPECT_TRUE(game.table().tableViewOpen());
  game.menus().open("team", {"Sparkmouse"});
  EXPECT_FALSE(game.table().tableViewOpen());
}

TEST_F(MenuEngine, TheSameKeyKeepsTheHistoryAndHonoursNextSelection) {
  game.menus().open("A", {"a1"});
  game.menus().open("B", {"b1", "b2", "b3"});
  game.menus().select(2);
  // The same key counts as the same menu opened anew: the history still holds just A, while the
  // focus goes from row 2 back to 0.
  game.menus().open("B", {"b1", "b2", "b3"});
  EXPECT_EQ(game.menus().selection(), 0);
  EXPECT_EQ(game.menus().history().size(), 1u);
  // The wish applies to one opening: it puts the focus on row 1 and is cleared by that use.
  game.menus().focusNext(1);
  game.menus().open("B", {"b1", "b2", "b3"});
  EXPECT_EQ(game.menus().selection(), 1);
  EXPECT_FALSE(game.menus().nextSelection().has_value());

  // The key, not the menu id, tells menus apart. Opening "B" under "B#2" therefore leaves the
  // earlier B behind, and the history grows to A and B.
  game.menus().keyNext("B#2");
  game.menus().open("B", {"x"});
  EXPECT_EQ(game.menus().key(), "B#2");
  EXPECT_EQ(game.menus().history().size(), 2u);
}

TEST_F(MenuEngine, FocusedRowIsSpokenWithItsPositionAndWraps) {
  game.menus().open("A", {"One", "Two", "Three"}, AudioEvent::MenuConfirm);
  ASSERT_EQ(game.outputQueue().outputs().size(), 1u);
  EXPECT_EQ(game.outputQueue().outputs()[0].text, "One. 1 of 3");
  EXPECT_EQ(game.outputQueue().outputs()[0].cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
  EXPECT_TRUE(game.outputQueue().outputs()[0].positionAnnouncement);
  EXPECT_TRUE(game.outputQueue().outputs()[0].interrupt);

  // Three rows form a ring: one step on from row 2 gives row 0, and one step back from there gives
  // row 2 again.
  game.menus().select(2);
  game.menus().moveSelection(1);
  EXPECT_EQ(lastText(), "One. 1 of 3");
  game.menus().moveSelection(-1);
  EXPECT_EQ(lastText(), "Three. 3 of 3");
  EXPECT_EQ(game.outputQueue().last().cues, std::vector<AudioEvent>{AudioEvent::MenuMove});

  // An index outside the rows ends at the nearer end: 7 is spoken as row three, -1 as row one.
  // Without a cue argument the output carries no sound but still interrupts.
  game.menus().select(7);
  game.menus().announceFocused(std::nullopt, "");
  EXPECT_EQ(lastText(), "Three. 3 of 3");
  EXPECT_TRUE(game.outputQueue().last().cues.empty());
  EXPECT_TRUE(game.outputQueue().last().interrupt);
  game.menus().select(-1);
  game.menus().announceFocused(std::nullopt, "Title");
  EXPECT_EQ(lastText(), "Title. One. 1 of 3");
}

TEST_F(MenuEngine, AnEmptyMenuSaysNoEntriesAndCloses) {
  game.menus().open("A", {"a1"});
  // Opening without rows does not fall back to A; no menu is open afterwards. The notice has no
  // cue and does not interrupt.
  game.menus().open("B", {});
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(lastText(), "No entries.");
  EXPECT_TRUE(game.outputQueue().last().cues.empty());
  EXPECT_FALSE(game.outputQueue().last().interrupt);

  game.menus().open("C", {"c1", "c2"});
  // Taking the last rows from an open menu ends the same way as opening an empty one.
  game.menus().updateRows({}, "", 0);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(lastText(), "No entries.");
}

TEST_F(MenuEngine, UpdatingRowsQuietlyOnlyClampsTheFocus) {
  game.menus().open("A", {"a1", "a2", "a3"});
  game.menus().select(2);
  const std::size_t before = game.outputQueue().outputs().size();
  // An empty text keeps the update silent. One row remains, so the focus becomes 0 although row 2
  // was selected and 1 is passed.
  game.menus().updateRows({"a1"}, "", 1);
  EXPECT_EQ(game.menus().selection(), 0);
  EXPECT_EQ(game.outputQueue().outputs().size(), before);
  game.menus().updateRows({"b1", "b2"}, "Changed", 0);
  EXPECT_EQ(lastText(), "Changed. b1. 1 of 2");
  // The opening announced a position as well, yet one flagged output is left: a newer position
  // supersedes the older one.
  EXPECT_EQ(std::count_if(game.outputQueue().outputs().begin(), game.outputQueue().outputs().end(),
                          [](const GameOutput& output) { return output.positionAnnouncement; }),
            1);
}

TEST_F(MenuEngine, ABoundMenuIsSpokenAgainInTheNewLanguage) {
  game.menus().openLocalized(
      "newgame", {localizedText("menu.new", "New game", {}), localizedText("session.load", "Load game", {})});
  game.menus().moveSelection(1);
  ASSERT_EQ(game.outputQueue().last().text, "Load game. 2 of 2");

  // Replacing the localization directly re-renders nothing, so the test looks up the bound
  // renderer and runs it by hand.
  game.localization = test::catalogLocalization(test::englishMessages(), test::germanMessages(), "de");
  const MenuLanguageRenderer* renderer = game.menus().findLanguageRenderer(game.menus().menuRenderers().at("newgame"));
  ASSERT_NE(renderer, nullptr);
  renderer->rerender();
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Neues Spiel", "Spiel laden"}));
  // Re-rendering keeps the focus on row 1 and translates both the row and the position wording.
  EXPECT_EQ(game.outputQueue().last().text, "Spiel laden. 2 von 2");
  EXPECT_EQ(game.outputQueue().last().language, "de");
  EXPECT_EQ(std::count_if(game.outputQueue().outputs().begin(), game.outputQueue().outputs().end(),
                          [](const GameOutput& output) { return output.positionAnnouncement; }),
            1);
}

TEST_F(MenuEngine, ReRenderingLeavesAnotherOpenMenuAlone) {
  // Binds a renderer without opening its menu. When it runs while "other" is open, it must neither
  // replace those rows nor speak.
  game.menus().bindLocalized("newgame", {localizedText("menu.new", "New game", {})});
  game.menus().open("other", {"x", "y"});
  game.takeOutputs();
  game.menus().findLanguageRenderer(game.menus().menuRenderers().at("newgame"))->rerender();
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(game.outputQueue().outputs().empty());
}

TEST_F(MenuEngine, RebindingReleasesTheOldRenderer) {
  game.menus().bindRenderer("list", [] { return std::vector<std::string>{"a"}; });
  const std::uint64_t first = game.menus().menuRenderers().at("list");
  game.menus().bindRenderer("list", [] { return std::vector<std::string>{"b"}; });
  // Binding "list" again releases the first record, so its handle finds nothing and can no longer
  // be activated.
  EXPECT_EQ(game.menus().findLanguageRenderer(first), nullptr);
  EXPECT_NE(game.menus().menuRenderers().at("list"), first);
  EXPECT_THROW(game.menus().activateLanguageRenderer(first), std::invalid_argument);
  EXPECT_THROW(game.menus().registerLanguageRenderer("", [] {}, {}), std::invalid_argument);
  EXPECT_THROW(game.menus().registerLanguageRenderer("list", nullptr, {}), std::invalid_argument);
}

// A menu kept while a screen opens over it comes back whole: its key, rows, focus, row and choice keys, entry ids and
// its ways of saying and finding its rows, and the menus opened over it are gone from the history.
TEST_F(MenuEngine, AKeptMenuComesBackWhole) {
  MenuStack& menus = game.menus();
  menus.open("start", {"x"});
  // The key, the position wording and the entry ids are all meant for the next opening, so they
  // come before "list" is opened.
  menus.keyNext("list:key");
  menus.countNextPositions([](std::size_t row, std::size_t total) {
    return "item " + std::to_string(row + 1) + " of " + std::to_string(total);
  });
  menus.handNextEntryIds({"first", "second"});
  menus.open("list", {"Alpha", "Beta"});
  menus.select(1);
  // Row keys, choice keys and the search settings are given to the menu already open, so they
  // follow the opening.
  menus.keyRows({"a", "b"});
  menus.keyChoices({"yes"});
  menus.matchRowsBy([](std::size_t row, std::size_t) { return row == 0 ? std::string("zeta") : std::string("eta"); });
  menus.matchRowsByCase();
  // Keeping does not close the menu: "list" is still recorded when "over" opens, which makes three
  // entries with "start" and "over".
  const KeptMenu kept = menus.keep();
  menus.open("over", {"Other"});
  menus.open("deeper", {"Deeper"});
  ASSERT_EQ(menus.history().size(), 3u);
  menus.giveBack(kept);
  EXPECT_EQ(menus.current(), "list");
  EXPECT_EQ(menus.key(), "list:key");
  EXPECT_EQ(menus.rows(), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(menus.selection(), 1);
  EXPECT_EQ(menus.rowKeys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(menus.choiceKeys(), std::vector<std::string>{"yes"});
  EXPECT_EQ(menus.menuEntryIds(), (std::vector<std::string>{"first", "second"}));
  ASSERT_TRUE(menus.searchText());
  // Row 1 of 2 takes the second branch of the function handed to matchRowsBy, which shows that the
  // kept function itself came back.
  EXPECT_EQ(menus.searchText()(1, 2), "eta");
  EXPECT_TRUE(menus.matchesCase());
  ASSERT_EQ(menus.history().size(), 1u);
  EXPECT_EQ(menus.history()[0].key, "start");
  // The wording set before the opening survives too: row 1 of 2 becomes "item 2 of 2" rather than
  // "2 of 2".
  menus.announceFocused(std::nullopt, {});
  EXPECT_EQ(lastText(), "Beta. item 2 of 2");
}

TEST(MenuSelectionIndex, OpensOnTheChosenSelectableEntry) {
  const std::vector<std::string> rows = {"a", "b", "c"};
  // "a" is found at 0 but is not selectable, so the first selectable row, 1, is taken.
  EXPECT_EQ(menuSelectionIndex("a", rows, {false, true, true}), 1u);
  EXPECT_EQ(menuSelectionIndex("c", rows, {false, true, true}), 2u);
  // An empty flag list means that every row is selectable. An unknown value, no selectable row and
  // no rows at all give 0.
  EXPECT_EQ(menuSelectionIndex("b", rows, {}), 1u);
  EXPECT_EQ(menuSelectionIndex("z", rows, {}), 0u);
  EXPECT_EQ(menuSelectionIndex("a", rows, {false, false, false}), 0u);
  EXPECT_EQ(menuSelectionIndex("a", {}, {}), 0u);
  try {
    // Two flags for three rows are refused, since a list that is not empty must match the rows.
    // ADD_FAILURE is reached only if nothing is thrown.
    menuSelectionIndex("a", rows, {true, true});
    ADD_FAILURE();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Menu selection size mismatch");
  }
}

}  // namespace

TEST(MenuTitle, ATitleEndingItsSentenceGetsNoSecondFullStop) {
  // A title without closing punctuation gets a full stop and a blank; one ending in a full stop,
  // question mark or exclamation mark gets the blank alone.
  const struct {
    const char* title;
    const char* joined;
  } cases[] = {
      {"Link Battle", "Link Battle. Fight"},
      {"End the Link Battle?", "End the Link Battle? Fight"},
      {"Your team: Ember, level 5.", "Your team: Ember, level 5. Fight"},
      {"Careful!", "Careful! Fight"},
      // A text written to be followed (ending in a blank) still ends its sentence: no lone full stop after it.
      {"Type Normal. Category: physical. ", "Type Normal. Category: physical. Fight"},
  };
  for (const auto& c : cases) EXPECT_EQ(titledText(c.title, "Fight"), c.joined) << c.title;
}

}  // namespace yorl
