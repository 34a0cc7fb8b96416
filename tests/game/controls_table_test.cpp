// The controls and help card: rows per context, fixed cells, catalog fallbacks, and F1 read through the game in
// English and German with the shipped catalogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/database.h"
#include "game/base/action.h"
#include "game/base/key_table.h"
#include "game/heard.h"
#include "game/support/test_content.h"
#include "game/tables/controls_table.h"

namespace yorl {
namespace {

// The catalogs are the ones shipped in the data directory, so a changed translation shows up in
// these tests. A new object is returned for each call, and a language set on one does not reach
// another.
Localization shippedCatalogs(const std::string& language) {
  Localization localization;
  localization.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
  localization.setLanguagePreference(language);
  return localization;
}

TEST(ControlsTable, EachContextShowsItsRowsInOrder) {
  const Localization english = shippedCatalogs("en");
  struct Case {
    ControlsTableContext context;
    ControlsTableOptions options;
    // Counts body rows only. With the column headers the game announces one more: the 26 rows of
    // the plain game card are read as "of 27" in the scenario below.
    std::size_t rows;
    std::vector<std::string> first;
    std::string last;
  };
  // Without the shared rooms and the Windows window system, their ten and two rows are left off.
  const std::vector<Case> cases = {
      {ControlsTableContext::Game, {}, 26, {"Move and select", "Confirm", "Back"}, "Help and settings"},
      {ControlsTableContext::Game,
       {.multiplayer = true},
       36,
       {"Move and select", "Confirm", "Back"},
       "Help and settings"},
      {ControlsTableContext::Game,
       {.multiplayer = true, .windows = true},
       38,
       {"Move and select", "Confirm", "Back"},
       "Copy repeated text (Windows)"},
      {ControlsTableContext::Online, {}, 12, {"Move and select", "Confirm", "Back"}, "Braille"},
      {ControlsTableContext::Trade, {}, 7, {"Move and select", "Confirm", "Back"}, "Review and confirm a trade"},
  };
  for (const Case& c : cases) {
    const TableData table = controlsHelpTable(english, c.context, c.options);
    EXPECT_NO_THROW(table.validate());
    // A wrong count ends the test here, before the checks below compare single headers of a card
    // with another shape.
    ASSERT_EQ(table.rows.size(), c.rows) << static_cast<int>(c.context);
    EXPECT_EQ(table.rowHeaders.size(), c.rows);
    EXPECT_EQ(std::vector<std::string>(table.rowHeaders.begin(), table.rowHeaders.begin() + 3), c.first);
    EXPECT_EQ(table.rowHeaders.back(), c.last);
    EXPECT_EQ(table.title, "Controls and help");
    EXPECT_EQ(table.columnHeaders, (std::vector<std::string>{"Keyboard", "Controller", "Notes"}));
    EXPECT_FALSE(table.columnsExchangeable || table.rowsExchangeable);
  }
  const TableData online = controlsHelpTable(english, ControlsTableContext::Online);
  // Indexes start at 0 and leave out the column headers, so 9 is the tenth of the twelve online
  // rows. In rows[i][2] the 2 is the Notes column, after Keyboard and Controller.
  EXPECT_EQ(online.rowHeaders[9], "Link Battle rules");
  EXPECT_EQ(online.rows[4][2],
            "R reads both battling Dizirud. N repeats a waiting battle message or reads battle status.");
  EXPECT_EQ(online.rows[6][2], "Choose a Dizirud to switch in. Describe it before confirming to inspect its status.");
  const TableData trade = controlsHelpTable(english, ControlsTableContext::Trade);
  EXPECT_EQ(trade.rows[4], (std::vector<std::string>{"R", "\xE2\x80\x94", "Repeat the last output."}));
}

TEST(ControlsTable, FixedCellsStayAndCatalogCellsFollowTheLanguage) {
  // All options are on, because the rows looked up below include multiplayer and Windows ones that
  // a plain card leaves out.
  const TableData german =
      controlsHelpTable(shippedCatalogs("de"), ControlsTableContext::Game, {.multiplayer = true, .windows = true});
  EXPECT_EQ(german.title, "Steuerung und Hilfe");
  EXPECT_EQ(german.columnHeaders[0], "Tastatur");
  EXPECT_EQ(german.rowHeaders[0], "Bewegen und auswählen");
  // Finds a row by its translated header instead of its index, so rows may be added or moved
  // without changing the checks below. The result holds the cells for keyboard, controller and
  // notes, in that order.
  const auto row = [&german](const std::string& action) {
    for (std::size_t i = 0; i < german.rowHeaders.size(); ++i) {
      if (german.rowHeaders[i] == action) return german.rows[i];
    }
    ADD_FAILURE() << action;
    return std::vector<std::string>{};
  };
  EXPECT_EQ(row("Private Chatbefehle")[0], "/help, /t, /translate, /who");
  // The same bytes are expected in the English trade card above: this cell is fixed and does not
  // follow the language.
  EXPECT_EQ(row("Private Chatbefehle")[1], "\xE2\x80\x94");
  EXPECT_EQ(row("Windows: zwischen Spiel- und Chatfenster wechseln")[0], "F6 / Alt+Tab / Win+Tab");
  EXPECT_EQ(row("Spielstand umbenennen")[0], "F2");
  EXPECT_EQ(row("Andere Spieler treffen")[0], "Eingabe / Leertaste") << "shares the confirm row's key";
  // Both chat rows must carry the same note, so a change to the text of one has to reach the
  // other.
  EXPECT_EQ(row("Im aktuellen Raum chatten")[2], row("Mit allen Spielern chatten")[2]);
}

// The key that stops a level evolution is listed where the keys are: the card's Back row and the manual's Escape row.
TEST(ControlsTable, TheCardAndTheManualNameTheKeyThatStopsAnEvolution) {
  struct Case {
    std::string language;
    std::string manual;
    std::string escapeRow;
    std::string stops;
  };
  const std::vector<Case> cases = {
      {"en", "bedienung.en.html", "<tr><td>Escape</td><td>", "evolution"},
      {"de", "bedienung.html", "<tr><td>Escape</td><td>", "Entwicklung"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const TableData table = controlsHelpTable(shippedCatalogs(c.language), ControlsTableContext::Game);
    // Guards the reads of rows[2] below, the Back row, which is third on the card. A shorter card
    // ends the test instead of reading past its end.
    ASSERT_GE(table.rows.size(), 3U);
    EXPECT_EQ(table.rows[2][0], "Escape");
    EXPECT_NE(table.rows[2][2].find(c.stops), std::string::npos) << table.rows[2][2];
    std::ifstream manual(std::filesystem::path(ORVANE_DATA_DIR) / c.manual);
    ASSERT_TRUE(manual.good());
    std::string line;
    std::string escape;
    while (std::getline(manual, line)) {
      // The row has to stand on one line of the manual and begin exactly like this. With several
      // such lines the last one counts; with none, the text stays empty and the check below fails.
      if (line.starts_with(c.escapeRow)) escape = line;
    }
    EXPECT_NE(escape.find(c.stops), std::string::npos) << escape;
  }
}

// The manual's key table says what the keys do: each letter of the game's key map has its row, F1 opens the controls
// card, E explains the focused row and Ctrl+Enter writes in the room's chat, as the card and the key map have it.
TEST(ControlsTable, TheManualSaysWhatEachKeyDoes) {
  struct Row {
    std::string keys;
    std::string words;
  };
  struct Case {
    std::string manual;
    std::vector<Row> rows;
    // Phrases that must not occur anywhere in the manual, inside the key table or outside it.
    std::vector<std::string> untrue;
  };
  const std::vector<Case> cases = {
      {"bedienung.en.html",
       {{"F1 or H", "Open the controls card"},
        {"E", "Explain the focused entry."},
        {"C or Ctrl+Enter", "Write in the chat of your multiplayer room"},
        {"R and N", "copies the repeated text to the clipboard"},
        {"Alt+Up and Alt+Down", "move or party member earlier or later"}},
       {"Help for the focused entry", "Copy the last text to the clipboard"}},
      {"bedienung.html",
       {{"F1 oder H", "Die Steuerungsübersicht öffnen"},
        {"E", "Den gewählten Eintrag erklären."},
        {"C oder Strg+Eingabe", "In den Chat deines Mehrspielerraums schreiben"},
        {"R und N", "kopiert jede der beiden den wiederholten Text in die Zwischenablage"},
        {"Alt+Pfeil hoch und Alt+Pfeil runter", "Teammitglied nach vorn oder nach hinten"}},
       {"Hilfe zum gewählten Eintrag", "Den letzten Text in die Zwischenablage kopieren"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manual);
    std::ifstream file(std::filesystem::path(ORVANE_DATA_DIR) / c.manual);
    ASSERT_TRUE(file.good());
    std::map<std::string, std::string> rows;
    std::set<std::string> keys;
    std::string all;
    for (std::string line; std::getline(file, line);) {
      all += line + "\n";
      constexpr std::string_view open = "<tr><td>";
      // For a line starting "<tr><td>E</td><td>", the opening is 8 characters long and the split
      // is found at 9, so the cell is the one character "E". Lines of any other form are skipped,
      // though they still count for the search over the whole text.
      const std::size_t split = line.find("</td><td>");
      if (!line.starts_with(open) || split == std::string::npos) continue;
      const std::string cell = line.substr(open.size(), split - open.size());
      // The stored value begins at the split, so it holds the rest of the line with its tags; the
      // checks look for words inside it, not for equal text. A later row with the same key cell
      // replaces an earlier one.
      rows[cell] = line.substr(split);
      // "M, I, T, K", "R and N", "F1 oder H": each key of the cell on its own.
      std::string token;
      // The loop runs one step past the end, so the last key is stored too. "R and N" gives "R",
      // "and" and "N"; the extra word does no harm, as only single letters are looked up. A plus
      // sign does not split, so "Ctrl+Enter" stays one key.
      for (std::size_t i = 0; i <= cell.size(); ++i) {
        if (i < cell.size() && cell[i] != ',' && cell[i] != ' ') {
          token += cell[i];
          continue;
        }
        if (!token.empty()) keys.insert(token);
        token.clear();
      }
    }
    for (const Row& row : c.rows) {
      // Checked first because rows[...] would otherwise add an empty entry for a missing key and
      // hide that the row is not there.
      ASSERT_TRUE(rows.contains(row.keys)) << row.keys;
      EXPECT_NE(rows[row.keys].find(row.words), std::string::npos) << row.keys << ": " << rows[row.keys];
    }
    for (const std::string& words : c.untrue) EXPECT_EQ(all.find(words), std::string::npos) << words;
    // Every letter the key table gives an action of its own.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const KeyBinding* row = keyBinding(letter, 0);
      // Letters without a binding, or with a binding that has no action, need no row in the
      // manual. For the others the letter must stand alone in a cell: one that appears only in a
      // combination joined by a plus sign does not count.
      if (row == nullptr || !row->action) continue;
      EXPECT_TRUE(keys.contains(std::string(1, letter))) << "no row for " << letter;
    }
  }
}

TEST(ControlsTable, MissingCatalogKeysFallBackToEnglish) {
  // Both catalogs hold just the one key. The first column header therefore comes out in German,
  // while the other texts, found in neither catalog, have to come from the English the card
  // carries itself.
  const Localization sparse = test::catalogLocalization({{"controls.table.keyboard", "Keyboard"}},
                                                        {{"controls.table.keyboard", "Tastatur"}}, "de");
  const TableData table = controlsHelpTable(sparse, ControlsTableContext::Trade);
  EXPECT_EQ(table.columnHeaders, (std::vector<std::string>{"Tastatur", "Controller", "Notes"}));
  EXPECT_EQ(table.rowHeaders[6], "Review and confirm a trade");
  EXPECT_EQ(table.rows[3][0], "E");
}

// Scenario: the start menu, F1, one move right and one down, then Back. Each action's queued outputs are read in
// English and in German; at the end the start menu is current again with its focused row announced.
TEST(ControlsScenario, HelpKeyReadsTheCardAndBackReturnsToTheStartMenu) {
  struct Expected {
    std::string language;
    // One pair for each action, in the order of the actions below: the text as spoken, then the
    // text as displayed.
    std::vector<std::pair<std::string, std::string>> steps;
  };
  // The 27 rows are the 26 of the card plus the column headers, and the 4 columns are its three
  // plus the row headers, so the first body cell is row 2, column 2. After the opening, only the
  // header that changed is spoken: the column's after a move right, the row's after a move down.
  const std::vector<Expected> languages = {
      {"en",
       {{"Keyboard. Move and select Arrow keys; Home / End. Row 2 of 27, column 2 of 4",
         "Keyboard | Move and select | Arrow keys; Home / End | r2/27 c2/4"},
        {"Controller. D-pad / left stick. Row 2 of 27, column 3 of 4",
         "Controller | Move and select | D-pad / left stick | r2/27 c3/4"},
        {"Confirm A. Row 3 of 27, column 3 of 4", "Controller | Confirm | A | r3/27 c3/4"},
        {"Load game. 1 of 10", ""}}},
      {"de",
       {{"Tastatur. Bewegen und auswählen Pfeiltasten; Pos1 / Ende. Zeile 2 von 27, Spalte 2 von 4",
         "Tastatur | Bewegen und auswählen | Pfeiltasten; Pos1 / Ende | z2/27 s2/4"},
        {"Controller. Steuerkreuz / linker Stick. Zeile 2 von 27, Spalte 3 von 4",
         "Controller | Bewegen und auswählen | Steuerkreuz / linker Stick | z2/27 s3/4"},
        {"Bestätigen A. Zeile 3 von 27, Spalte 3 von 4", "Controller | Bestätigen | A | z3/27 s3/4"},
        {"Spiel laden. 1 von 10", ""}}},
  };
  for (const Expected& expected : languages) {
    Database database;
    database.localization = shippedCatalogs(expected.language);
    test::ScriptedRandom random;
    test::KeptGame kept(database, random, nullptr, nullptr, [] { return std::int64_t{1700000000}; });
    test::PlayedGame& game = kept.played;
    game.startScreen().startMenu();
    // Clears what the start menu announced, so that the first step finds only the output of the
    // help key.
    game.takeOutputs();
    const Action actions[] = {Action::Help, Action::KeyRight, Action::KeyDown, Action::Back};
    for (std::size_t i = 0; i < std::size(actions); ++i) {
      game.action(actions[i]);
      const std::vector<GameOutput> outputs = game.takeOutputs();
      // Exactly one output is allowed per action, so a header or position sent as a message of its
      // own fails here. It also makes the reads of outputs[0] below valid.
      ASSERT_EQ(outputs.size(), 1u) << expected.language << " step " << i;
      EXPECT_EQ(outputs[0].text, expected.steps[i].first) << expected.language;
      EXPECT_EQ(outputs[0].displayText, expected.steps[i].second) << expected.language;
      EXPECT_TRUE(outputs[0].positionAnnouncement);
    }
    EXPECT_EQ(game.menus().current(), "start");
    // The current menu alone would not show that the card has been closed, so the table view is
    // asked as well.
    EXPECT_FALSE(game.table().tableViewOpen());
  }
}

TEST(ControlsScenario, ALanguageChangeRendersTheOpenCardAgainInTheNewLanguage) {
  Database database;
  database.localization = shippedCatalogs("en");
  test::ScriptedRandom random;
  test::KeptGame kept(database, random, nullptr, nullptr, nullptr);
  test::PlayedGame& game = kept.played;
  game.startScreen().startMenu();
  game.action(Action::Help);
  // Drops the English reading of the card, so the one output counted below can only come from
  // drawing it again.
  game.takeOutputs();
  game.localization.setLanguagePreference("de");
  // The card is open while the language changes, and this call builds it again from the catalogs.
  // The position must survive: it is still row 2, column 2, and both headers are read in full, as
  // on opening.
  game.table().renderTableView();
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text,
            "Tastatur. Bewegen und auswählen Pfeiltasten; Pos1 / Ende. Zeile 2 von 27, Spalte 2 von 4");
  // The rows of the menu behind the card have to change language too, not only the announcement.
  // Each joins the row header and its first cell.
  EXPECT_EQ(game.menus().rows().front(), "Bewegen und auswählen Pfeiltasten; Pos1 / Ende");
}

}  // namespace
}  // namespace yorl
