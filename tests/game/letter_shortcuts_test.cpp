// Typed letters: which letters reach the key map, which act as shortcuts and how they search the open menu.
#include <gtest/gtest.h>

#include <string>

#include "game/links/settings_links.h"
#include "game/played_harness.h"

namespace yorl {
namespace {

// Feeds typed letters to the key handling of a played game and checks three things: whether the
// letter was consumed, where the cursor stands and what is said. A result of true means that the
// letter was used up by the search, a cry or a refusal; false leaves it to the key map. The
// helpers open a plain list or a party menu and drop the outputs of opening, so that a later check
// sees only what the letter caused. The outcome depends on the open menu or table, a waiting
// message, the Shift option, a running battle and the start screen, which the tests set one after
// the other.
class LetterShortcuts : public ::testing::Test {
 protected:
  test::PlayedHarness harness;
  test::PlayedGame& game = *harness.game;

  void openRows(std::vector<std::string> rows, std::int32_t selected = 0) {
    game.menus().open("list", std::move(rows));
    game.menus().select(selected);
    game.takeOutputs();
  }
  // The party menu: Sparkmouse (with a cry) and an Egg.
  void openPartyRows() {
    game.state.party.resize(2);
    game.state.party[0].species = 25;
    game.state.party[1].species = 1;
    // Remaining steps make this member an Egg, although it has a species as well. That is what
    // takes the cry away from its row.
    game.state.party[1].eggSteps = 10;
    // Binding ties the rows to the party members and returns the row texts that open the menu.
    // Through this tie a key can act on the member behind the focused row.
    std::vector<std::string> rows = game.menus().bindRenderer(
        "team",
        [] {
          return std::vector<std::string>{"Sparkmouse", "Egg"};
        },
        menuZevuduzEntries(game.state.party));
    game.menus().open("team", std::move(rows));
    game.takeOutputs();
  }
};

TEST_F(LetterShortcuts, OnlyOneLatinLetterCounts) {
  // Accented letters are kept apart from plain ones: from row 0, "a" passes over "Ärger" and wraps
  // back to "Apfel", while both cases of the umlaut go to row 1.
  openRows({"Apfel", "Ärger", "Zebra"});
  struct Case {
    const char* name;
    std::string typed;
    bool handled;
    std::int32_t selection;
  };
  // The typed text is UTF-8, so an umlaut is one letter made of two bytes and passes, while "ab"
  // is two letters and does not. The multiplication and division signs sit among the Latin-1
  // letters without being letters.
  const Case cases[] = {
      {"capital A umlaut", "\xC3\x84", true, 1},
      {"small a umlaut", "\xC3\xA4", true, 1},
      {"plain a", "a", true, 0},
      {"capital A", "A", true, 0},
      {"Z", "Z", true, 2},
      {"multiplication sign", "\xC3\x97", false, 0},
      {"division sign", "\xC3\xB7", false, 0},
      {"capital sharp s beyond Latin-1", "\xE1\xBA\x9E", false, 0},
      {"two letters", "ab", false, 0},
      {"empty", "", false, 0},
      {"digit", "1", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset a hit such as row 2 for "Z" would become the starting point of the next
    // case.
    game.menus().select(0);
    EXPECT_EQ(game.keys().menuLetterShortcut(c.typed, false, false), c.handled);
    EXPECT_EQ(game.menus().selection(), c.selection);
  }
}

TEST_F(LetterShortcuts, TheSearchStartsBelowTheCursorAndWraps) {
  // The cursor starts on "Bread". The search looks at "Cake" first, then wraps round to "Berry" at
  // index 0, though the focused row begins with B too.
  openRows({"Berry", "Apple", "Bread", "Cake"}, 2);
  EXPECT_TRUE(game.keys().menuTypeAhead("b"));
  EXPECT_EQ(game.menus().selection(), 0);
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Berry. 1 of 4");
  EXPECT_TRUE(outputs[0].positionAnnouncement);
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuMove});

  // From index 0 the next B is "Bread" at index 2, so repeating a letter steps through all its
  // rows. The capital works like the small letter.
  EXPECT_TRUE(game.keys().menuTypeAhead("B"));
  EXPECT_EQ(game.menus().selection(), 2);
  game.takeOutputs();

  // Only the selected row begins with the letter: the cursor stays and the row is said again.
  game.menus().select(1);
  EXPECT_TRUE(game.keys().menuTypeAhead("a"));
  EXPECT_EQ(game.menus().selection(), 1);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Apple. 2 of 4"});

  // No row begins with the letter: the cursor stays and the player hears so, never silence.
  EXPECT_TRUE(game.keys().menuTypeAhead("q"));
  EXPECT_EQ(game.menus().selection(), 1);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"No entry starts with Q."});
  // A small umlaut is typed, and the message names it as a capital.
  EXPECT_TRUE(game.keys().menuTypeAhead("\xC3\xA4"));
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"No entry starts with \xC3\x84."});
}

TEST_F(LetterShortcuts, ASearchTextOfTheListReplacesTheRows) {
  openRows({"#001 Sparkmouse", "#002 Seedling"});
  // The visible rows begin with "#", so no letter could find them by their own text. With the
  // names as search text, "s" from row 0 meets "Seedling" below before it would wrap to
  // "Sparkmouse".
  game.menus().matchRowsBy([](std::size_t row, std::size_t) { return row == 0 ? "Sparkmouse" : "Seedling"; });
  game.menus().select(0);
  EXPECT_TRUE(game.keys().menuTypeAhead("s"));
  EXPECT_EQ(game.menus().selection(), 1);
}

TEST_F(LetterShortcuts, NothingToSearchLeavesTheLetterToTheKeyMap) {
  EXPECT_FALSE(game.keys().menuLetterShortcut("m", false, false)) << "no menu open";
  game.menus().open("empty", {});
  EXPECT_FALSE(game.keys().menuLetterShortcut("m", false, false)) << "a menu without rows";
  openRows({"Map", "Items"});
  // "Items" would match the letter, so it is the waiting message alone that stops the search.
  game.outputQueue().setWaiting(true);
  EXPECT_FALSE(game.keys().menuTypeAhead("i")) << "a message waits for confirmation";
}

TEST_F(LetterShortcuts, TheShiftOptionDecidesBetweenSearchAndShortcut) {
  struct Case {
    const char* name;
    bool option;
    std::string typed;
    bool shift;
    bool handled;
    std::int32_t selection;
  };
  // Rows: Map, Evolve, Vault, Items, Route (selection starts at 0).
  const Case cases[] = {
      {"off: m searches", false, "m", false, true, 0},
      {"off: i searches", false, "i", false, true, 3},
      {"off: Shift+I searches too", false, "I", true, true, 3},
      {"off: e describes the entry", false, "e", false, false, 0},
      {"off: v guides the route", false, "v", false, false, 0},
      {"on: plain m searches", true, "m", false, true, 0},
      {"on: plain e searches", true, "e", false, true, 1},
      {"on: plain v searches", true, "v", false, true, 2},
      {"on: Shift+M is the menu key", true, "M", true, false, 0},
      {"on: Shift+R reaches the key map", true, "R", true, false, 0},
      {"on: Shift+E describes the entry", true, "E", true, false, 0},
      {"on: Shift with a letter that is no shortcut searches", true, "\xC3\x84", true, true, 0},
  };
  openRows({"Map", "Evolve", "Vault", "Items", "Route"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.feature<Preferences>().setShiftMenuShortcuts(c.option);
    game.menus().select(0);
    EXPECT_EQ(game.keys().menuLetterShortcut(c.typed, c.shift, false), c.handled);
    EXPECT_EQ(game.menus().selection(), c.selection);
    game.takeOutputs();
  }
}

// The controls card names the letters that keep their own meaning in a menu: E, R, N and V everywhere, and in a
// battle also G and O. Those reach the key map; every other letter searches the rows.
TEST_F(LetterShortcuts, TheLettersOfTheControlsCardKeepTheirMeaningInMenus) {
  std::vector<std::string> rows;
  // Builds one row for each letter in alphabetical order, so the expected index is the distance
  // from "a": "d" has to land on row 3.
  for (char c = 'A'; c <= 'Z'; ++c) rows.push_back(std::string(1, c) + " row");
  for (const bool battle : {false, true}) {
    game.battle.running = battle;
    for (char c = 'a'; c <= 'z'; ++c) {
      const std::string letter(1, c);
      SCOPED_TRACE(letter + (battle ? " in a battle" : " outside a battle"));
      const bool own = letter == "e" || letter == "r" || letter == "n" || letter == "v" ||
                       (battle && (letter == "g" || letter == "o"));
      // For "a" the cursor starts on row 1, because on row 0 a search that does nothing would look
      // the same as a hit.
      openRows(rows, c == 'a' ? 1 : 0);
      EXPECT_EQ(game.keys().menuLetterShortcut(letter, false, false), !own);
      EXPECT_EQ(game.menus().selection(), own ? (c == 'a' ? 1 : 0) : c - 'a');
      // With the Shift option, the plain letter searches and Shift reaches the key map.
      game.feature<Preferences>().setShiftMenuShortcuts(true);
      // Opened afresh, so that the cursor does not start where the search before left it.
      openRows(rows, c == 'a' ? 1 : 0);
      EXPECT_TRUE(game.keys().menuLetterShortcut(letter, false, false));
      EXPECT_EQ(game.menus().selection(), c - 'a');
      if (own) {
        EXPECT_FALSE(game.keys().menuLetterShortcut(std::string(1, static_cast<char>(c - 'a' + 'A')), true, false));
      }
      // The first half of the next round expects the option to be off.
      game.feature<Preferences>().setShiftMenuShortcuts(false);
    }
  }
  // The loop ends with the battle still running, and the start screen has to be tried without it.
  game.battle.running = false;
  // Before a game runs there is no place to describe: N finds its row, as on the start menu's "New game".
  game.screen().atStartScreen = true;
  openRows(rows);
  EXPECT_TRUE(game.keys().menuLetterShortcut("n", false, false));
  // Index 13, the row of N. On the start screen N searches like other letters, while R keeps its
  // meaning.
  EXPECT_EQ(game.menus().selection(), 'n' - 'a');
  EXPECT_FALSE(game.keys().menuLetterShortcut("r", false, false)) << "R repeats on every screen";
  game.screen().atStartScreen = false;
}

TEST_F(LetterShortcuts, TheTableViewRefusesLettersInWordsExceptR) {
  openRows({"Row"});
  game.featureContext().coreMenus.openDetailList([] { return std::vector<std::string>{"Line"}; }, {});
  game.takeOutputs();
  const std::vector<std::string> refused{"Close the table with Escape first."};
  EXPECT_TRUE(game.keys().menuTypeAhead("x"));
  EXPECT_EQ(harness.takeTexts(), refused);
  // The digit is refused in words as well: with a table open, more than letters gets this answer.
  EXPECT_TRUE(game.keys().menuTypeAhead("5"));
  EXPECT_EQ(harness.takeTexts(), refused);
  EXPECT_FALSE(game.keys().menuTypeAhead("r"));
  EXPECT_FALSE(game.keys().menuTypeAhead("R"));
  EXPECT_TRUE(harness.takeTexts().empty());
  game.feature<Preferences>().setShiftMenuShortcuts(true);
  EXPECT_TRUE(game.keys().menuLetterShortcut("m", false, false)) << "plain letters find no row in a table";
  EXPECT_EQ(harness.takeTexts(), refused);
  // With the option on, Shift hands the letter to the key map without a word, while the plain
  // letter before it was refused aloud.
  EXPECT_FALSE(game.keys().menuLetterShortcut("M", true, false));
  EXPECT_TRUE(harness.takeTexts().empty());
}

// A script grid keeps its own keys E, H and O for the key map; any other table passes only R.
TEST_F(LetterShortcuts, AScriptGridPassesItsOwnLetters) {
  openRows({"Row"});
  game.featureContext().coreMenus.openDetailList([] { return std::vector<std::string>{"Line"}; }, {});
  game.takeOutputs();
  // Stops the test before the optional is dereferenced in the loop.
  ASSERT_TRUE(game.screen().tableView.has_value());
  // With 0 the table counts as an ordinary one and consumes E, H and O; with 1 it is a script grid
  // and passes them on. R and X behave the same in both.
  for (const std::int32_t grid : {0, 1}) {
    game.screen().tableView->scriptGrid = grid;
    for (const char* letter : {"e", "E", "h", "H", "o", "O"}) {
      EXPECT_EQ(game.keys().menuTypeAhead(letter), grid == 0) << letter << " grid " << grid;
    }
    EXPECT_FALSE(game.keys().menuTypeAhead("r")) << grid;
    EXPECT_TRUE(game.keys().menuTypeAhead("x")) << grid;
  }
}

TEST_F(LetterShortcuts, CPlaysTheCryOfTheFocusedZevuduzOncePerPress) {
  openPartyRows();
  EXPECT_TRUE(game.keys().menuLetterShortcut("c", false, false));
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  // The sound name ends in the species number that the party helper gave the first member.
  EXPECT_EQ(outputs[0].sounds, std::vector<std::string>{"cry.25"});
  EXPECT_EQ(game.menus().selection(), 0);

  // The last argument marks a repeat from a held key. It is still consumed, so it neither plays
  // the cry again nor turns into a search.
  EXPECT_TRUE(game.keys().menuLetterShortcut("c", false, true)) << "a held-down key";
  EXPECT_TRUE(game.takeOutputs().empty());

  // The option moves the cry to Shift+C, which frees the plain letter for searching.
  game.feature<Preferences>().setShiftMenuShortcuts(true);
  EXPECT_TRUE(game.keys().menuLetterShortcut("c", false, false)) << "with the option, plain c searches";
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"No entry starts with C."});
  EXPECT_TRUE(game.keys().menuLetterShortcut("C", true, false));
  outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].sounds, std::vector<std::string>{"cry.25"});

  // On the Egg row c is an ordinary letter.
  game.feature<Preferences>().setShiftMenuShortcuts(false);
  game.menus().select(1);
  EXPECT_TRUE(game.keys().menuLetterShortcut("c", false, false));
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"No entry starts with C."});
  EXPECT_EQ(game.menus().selection(), 1);
}

}  // namespace
}  // namespace yorl
