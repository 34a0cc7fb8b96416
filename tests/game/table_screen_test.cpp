// The table screen of the game: opening from a provider, announcements in speech and braille, moves, marks, the
// actions it refuses, and Back to the menu the table covered.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/played_harness.h"

namespace yorl::test {
namespace {

// Plays the table screen through a whole game: a table opens over the "team" menu, actions move
// through it, and what the player would hear, see in braille and find in the menus is compared.
// The game reads the table through a provider, so a test can change the fixture's table and have
// it read again. Outputs gather in a queue until taken, so most tests empty it before the step
// they check. Spoken positions count from one and include the header row and column.
class TableScreen : public ::testing::Test {
 protected:
  test::PlayedHarness harness;
  // Bound from the harness, which must therefore be declared first.
  test::PlayedGame& game = *harness.game;
  TableData table;

  void SetUp() override {
    table.title = "Stats";
    table.columnHeaders = {"Attack", "Defense"};
    table.rowHeaders = {"Sparkmouse", "Seedling"};
    table.rows = {{"55", "40"}, {"49", "49"}};
    // The third row is selected so that a return from the table can be told apart from a menu
    // opened afresh at its first row.
    game.menus().open("team", {"Sparkmouse", "Seedling", "Compare party stats"});
    game.menus().select(2);
    game.takeOutputs();
  }

  // The provider hands out a copy of the fixture's table as it is at that moment; later edits show
  // only when the game reads it again.
  void open() {
    game.table().openTableView([this] { return table; });
  }

  // Empties the queue and keeps only the newest output. With nothing queued it records a failure
  // and returns a blank output, so the caller's checks still run without reading past an empty
  // list.
  GameOutput last() {
    std::vector<GameOutput> outputs = game.takeOutputs();
    EXPECT_FALSE(outputs.empty());
    return outputs.empty() ? GameOutput{} : outputs.back();
  }
};

TEST_F(TableScreen, OpensOnTheFirstDataCellWithBothHeadersSpokenAndBrailled) {
  open();
  EXPECT_EQ(game.menus().current(), "details");
  // The menu behind the table holds one row per data cell, row by row, each led by its row header.
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"Sparkmouse 55", "Sparkmouse 40", "Seedling 49", "Seedling 49"}));
  const GameOutput output = last();
  // Two headers and two data cells each way make a grid of three by three; the first data cell is
  // row 2, column 2.
  EXPECT_EQ(output.text, "Attack. Sparkmouse 55. Row 2 of 3, column 2 of 3");
  EXPECT_EQ(output.displayText, "Attack | Sparkmouse | 55 | r2/3 c2/3");
  EXPECT_TRUE(output.positionAnnouncement);
  EXPECT_EQ(output.cues, std::vector<AudioEvent>{AudioEvent::MenuMove});
  EXPECT_EQ(game.menus().selection(), 0);
}

TEST_F(TableScreen, ADetailListShowsItsTitleAsColumnHeaderAndAnEmptyRowHeaderPart) {
  game.featureContext().coreMenus.openDetailList(
      [] {
        return std::vector<std::string>{"First line", "Second line"};
      },
      [] { return std::string("Notes"); });
  const GameOutput output = last();
  EXPECT_EQ(output.text, "Notes. First line. Row 2 of 3, column 1 of 1");
  // The braille line keeps the place of the missing row header as an empty part between two bars.
  EXPECT_EQ(output.displayText, "Notes |  | First line | r2/3 c1/1");
  // Without a title function the column header reads "Information"; one line under it makes two
  // rows.
  game.featureContext().coreMenus.openDetailList([] { return std::vector<std::string>{"Only"}; }, {});
  EXPECT_EQ(last().text, "Information. Only. Row 2 of 2, column 1 of 1");
}

TEST_F(TableScreen, MovesSpeakOnlyTheEnteredHeaderEdgesSayTheEdgeAndEnterOnAPassiveCellSaysItAgain) {
  open();
  game.takeOutputs();
  struct Step {
    Action action;
    std::string text;
  };
  // The steps form one walk, each starting where the last ended, so inserting or moving one
  // changes all that follow. Arrow keys and plain directions are mixed because both must move
  // alike. A sideways move says the column header, a move up or down the row header: right from
  // "Sparkmouse 55" gives "Defense. 40", and down from there "Seedling 49".
  const std::vector<Step> steps = {
      {Action::KeyRight, "Defense. 40. Row 2 of 3, column 3 of 3"},
      // At an edge the cursor stays and the edge is said with the cell, with the header of the moving direction.
      {Action::Right, "Last column. Defense. 40. Row 2 of 3, column 3 of 3"},
      {Action::Down, "Seedling 49. Row 3 of 3, column 3 of 3"},
      {Action::KeyDown, "Last row. Seedling 49. Row 3 of 3, column 3 of 3"},
      {Action::KeyUp, "Sparkmouse 40. Row 2 of 3, column 3 of 3"},
      {Action::Up, "Defense. Column header. Row 1 of 3, column 3 of 3"},
      {Action::Up, "First row. Defense. Column header. Row 1 of 3, column 3 of 3"},
      {Action::Left, "Attack. Column header. Row 1 of 3, column 2 of 3"},
      {Action::KeyLeft, "Stats. Row 1 of 3, column 1 of 3"},
      {Action::Left, "First column. Stats. Row 1 of 3, column 1 of 3"},
      {Action::Down, "Sparkmouse. Row header. Row 2 of 3, column 1 of 3"},
      {Action::Repeat, "Sparkmouse. Row header. Row 2 of 3, column 1 of 3"},
      // Enter where nothing can be marked (a fixed header, a data cell, the corner) says the cell again, whole, and
      // moves nothing.
      {Action::Confirm, "Sparkmouse. Row header. Row 2 of 3, column 1 of 3"},
      {Action::Right, "Attack. 55. Row 2 of 3, column 2 of 3"},
      {Action::Confirm, "Attack. Sparkmouse 55. Row 2 of 3, column 2 of 3"},
      {Action::Up, "Attack. Column header. Row 1 of 3, column 2 of 3"},
      {Action::Confirm, "Attack. Column header. Row 1 of 3, column 2 of 3"},
      {Action::Left, "Stats. Row 1 of 3, column 1 of 3"},
      {Action::Confirm, "Stats. Row 1 of 3, column 1 of 3"},
      {Action::Down, "Sparkmouse. Row header. Row 2 of 3, column 1 of 3"},
  };
  for (const Step& step : steps) {
    game.action(step.action);
    std::vector<std::string> texts = harness.takeTexts();
    // Comparing the whole list also proves that each step says exactly one thing.
    EXPECT_EQ(texts, step.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{step.text})
        << static_cast<int>(step.action);
  }
  EXPECT_EQ(game.menus().selection(), 0);
}

TEST_F(TableScreen, ConfirmMarksUnmarksAndExchangesColumns) {
  // Must be set before opening, since the provider copies the table then.
  table.columnsExchangeable = true;
  open();
  game.action(Action::Up);
  game.takeOutputs();
  game.action(Action::Confirm);
  GameOutput output = last();
  // Marking says the mark first and the cell after it; braille puts the mark last, and a repeat
  // says it after the header.
  EXPECT_EQ(output.text, "Marked: Attack. Attack. Column header. Row 1 of 3, column 2 of 3");
  EXPECT_EQ(output.displayText, "Attack | Column header | r1/3 c2/3 | Marked: Attack");
  game.action(Action::Repeat);
  EXPECT_EQ(last().text, "Attack. Column header. Marked: Attack. Row 1 of 3, column 2 of 3");
  game.action(Action::Confirm);
  EXPECT_EQ(last().text, "Selection cleared. Attack. Column header. Row 1 of 3, column 2 of 3");
  // Marks Attack again, then moves to Defense for the exchange.
  game.action(Action::Confirm);
  game.action(Action::Right);
  game.takeOutputs();
  game.action(Action::Confirm);
  // The cursor stays in column 3, where Attack now stands.
  EXPECT_EQ(last().text, "Exchanged. Attack. Column header. Row 1 of 3, column 3 of 3");
  game.action(Action::Down);
  // The cells moved with their header: 55 is now in column 3.
  EXPECT_EQ(last().text, "Sparkmouse 55. Row 2 of 3, column 3 of 3");
}

// Home and End are the card's keys for the first and the last entry (Ctrl+Home and Ctrl+End are handed on alike): in
// a table they go to the first and the last data cell, from anywhere, and say that edge, from elsewhere as from there.
TEST_F(TableScreen, HomeAndEndGoToTheFirstAndTheLastDataCell) {
  open();
  // Up and left from the first data cell lead to the corner, so the first press starts outside the
  // data cells.
  game.action(Action::Up);
  game.action(Action::Left);
  game.takeOutputs();
  struct Press {
    Action key;
    std::string heard;
  };
  const std::vector<Press> presses = {
      {Action::MenuLast, "Last cell. Defense. Seedling 49. Row 3 of 3, column 3 of 3"},
      {Action::MenuLast, "Last cell. Defense. Seedling 49. Row 3 of 3, column 3 of 3"},
      {Action::MenuFirst, "First cell. Attack. Sparkmouse 55. Row 2 of 3, column 2 of 3"},
      {Action::MenuFirst, "First cell. Attack. Sparkmouse 55. Row 2 of 3, column 2 of 3"},
  };
  for (const Press& press : presses) {
    game.action(press.key);
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{press.heard});
    EXPECT_EQ(game.menus().current(), "details");
  }
  // The controls card answers the same way: End reaches its last row.
  game.action(Action::Back);
  game.table().openControlsHelp();
  game.takeOutputs();
  game.action(Action::MenuLast);
  const std::vector<std::string> heard = harness.takeTexts();
  // Stops here if nothing or too much was said, because the next line reads the first text.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].find("Close the table"), std::string::npos);
  // The cursor counts from zero, so the last grid row is the row count less one.
  EXPECT_EQ(game.screen().tableView->view.cursorRow, game.screen().tableView->view.gridRows() - 1);
}

TEST_F(TableScreen, OtherActionsAreRefusedInWordsAndExplainSpeaksTheCellInHelpMode) {
  open();
  game.takeOutputs();
  for (Action a : {Action::Party, Action::Bag, Action::MainMenu, Action::Save, Action::Help, Action::MoveEarlier}) {
    game.action(a);
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Close the table with Escape first."})
        << static_cast<int>(a);
    EXPECT_EQ(game.menus().current(), "details");
    // The refused action is not kept for later either, so it cannot run once the table closes.
    EXPECT_FALSE(game.keptRequests().pending().has_value());
  }
  game.action(Action::Explain);
  const GameOutput output = last();
  EXPECT_EQ(output.text, "Attack. Sparkmouse 55. Row 2 of 3, column 2 of 3");
  EXPECT_TRUE(output.cues.empty()) << "help mode queues no cue";
  // Help mode is over again after the explanation.
  EXPECT_EQ(game.outputQueue().helpMode(), 0);
}

TEST_F(TableScreen, BackRestoresTheCoveredMenuAndDropsStaleAnnouncements) {
  open();
  game.action(Action::Back);
  const std::vector<GameOutput> outputs = game.takeOutputs();
  // The opening announcement was never taken, yet one output is left: going back drops the table's
  // waiting words and says only the menu row returned to.
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Compare party stats. 3 of 3");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
  EXPECT_EQ(game.menus().current(), "team");
  EXPECT_EQ(game.menus().selection(), 2);
  EXPECT_EQ(game.menus().rows().size(), 3u);
  EXPECT_FALSE(game.table().tableViewOpen());

  // Closes the menu and clears its rows, so the next table covers nothing.
  game.menus().close();
  game.menus().clearRows();
  open();
  // Nothing was covered: Escape leaves for the room and names it.
  game.action(Action::Back);
  EXPECT_EQ(harness.takeTexts(), (std::vector<std::string>{"Back.", "Home."}));
}

TEST_F(TableScreen, BackReRendersAMenuWithABoundRenderer) {
  // This menu is opened from localized entries and is rendered anew on return, which adds the
  // MenuMove cue before MenuCancel; the plain menu gives the cancel cue alone.
  game.menus().openLocalized("debug", {localizedText("menu.new", "New game", {})});
  game.takeOutputs();
  open();
  game.action(Action::Back);
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "New game. 1 of 1");
  EXPECT_EQ(outputs[0].cues, (std::vector<AudioEvent>{AudioEvent::MenuMove, AudioEvent::MenuCancel}));
}

TEST_F(TableScreen, EmptyAndInvalidTablesLeaveTheGameAsItWas) {
  table.rows.clear();
  // The row headers must go with the rows, as headers without rows would be refused as invalid
  // instead of answered with "No entries."
  table.rowHeaders.clear();
  open();
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"No entries."});
  EXPECT_EQ(game.menus().current(), "team");
  // One cell under two column headers breaks the column count, so opening throws and the covered
  // menu stays current.
  table.rows = {{"1"}};
  table.rowHeaders = {"One"};
  EXPECT_THROW(open(), std::invalid_argument);
  EXPECT_EQ(game.menus().current(), "team");
  EXPECT_FALSE(game.table().tableViewOpen());
}

TEST_F(TableScreen, RenderReadsTheProviderAgainAndResetsOrdersWhenTheSizeChanges) {
  table.rowsExchangeable = true;
  open();
  // From the first data cell, left reaches the row header Sparkmouse; marking it and confirming on
  // Seedling exchanges the rows.
  game.action(Action::Left);
  game.action(Action::Confirm);
  game.action(Action::Down);
  game.action(Action::Confirm);
  EXPECT_EQ(game.screen().tableView->view.rowOrder, (std::vector<std::int32_t>{1, 0}));
  table.rows[0][0] = "60";
  game.table().renderTableView();
  EXPECT_EQ(game.screen().tableView->view.rowOrder, (std::vector<std::int32_t>{1, 0}))
      << "same size keeps the exchange";
  // The menu rows keep the table's own order: Sparkmouse comes first although the view shows
  // Seedling on top.
  EXPECT_EQ(game.menus().rows().front(), "Sparkmouse 60");
  table.rows.push_back({"1", "2"});
  // The header has to grow with the rows, or the table would be refused.
  table.rowHeaders.push_back("Third");
  game.table().renderTableView();
  EXPECT_EQ(game.screen().tableView->view.rowOrder, (std::vector<std::int32_t>{0, 1, 2}));
  const std::vector<GameOutput> outputs = game.takeOutputs();
  // Nothing was taken since opening, yet of all the cell announcements made on the way only one is
  // still waiting.
  EXPECT_EQ(std::count_if(outputs.begin(), outputs.end(), [](const GameOutput& o) { return o.positionAnnouncement; }),
            1);
}

}  // namespace
}  // namespace yorl::test
