// The table checks, the grid of a view, cursor clamping on adopt, and marks and exchanges.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/tables/table_model.h"

namespace yorl {
namespace {

// Checks the table model without a game: which tables it refuses, how a cursor over the grid finds
// headers and cells, and how orders and marks live through a new table. The cases take their
// tables from one builder, which checks nothing, so broken shapes can be made on purpose. Cursor
// positions count the header row and the header column, while the order lists and the mark index
// count data rows and columns from zero. Steps inside a test build on the cursor and mark left by
// the steps before.
TableData grid(std::vector<std::string> columns, std::vector<std::string> rowHeaders,
               std::vector<std::vector<std::string>> rows) {
  TableData table;
  table.title = "Corner";
  table.columnHeaders = std::move(columns);
  table.rowHeaders = std::move(rowHeaders);
  table.rows = std::move(rows);
  return table;
}

// Pins the exact message, and with it the order of the checks: the last case is ragged and also
// has one header over two columns, and the column count must be the one reported.
TEST(TableData, ValidationNamesTheFirstBrokenRule) {
  struct Case {
    const char* name;
    TableData table;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"ragged", grid({}, {}, {{"a", "b"}, {"c"}}), "Ragged table"},
      {"column count", grid({"x"}, {}, {{"a", "b"}}), "Table column count"},
      {"row count", grid({}, {"r1", "r2"}, {{"a"}}), "Table row count"},
      {"row count without rows", grid({}, {"r1"}, {}), "Table row count"},
      {"empty columns", grid({}, {}, {{}, {}}), "Empty table columns"},
      {"column count before ragged", grid({"x"}, {}, {{"a", "b"}, {"c"}}), "Table column count"},
  };
  for (const Case& c : cases) {
    try {
      // Reaching the line after this call means the table was accepted, which fails the case
      // without stopping the others.
      c.table.validate();
      ADD_FAILURE() << c.name << " passed";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.error) << c.name;
    }
  }
  // Column headers may stand without rows, unlike row headers, which must match the row count even
  // when it is zero.
  EXPECT_NO_THROW(grid({"x", "y"}, {}, {}).validate()) << "headers without rows";
  EXPECT_NO_THROW(TableData{}.validate()) << "nothing at all";
}

TEST(TableView, GridClassesAndTextsWithAndWithoutHeaderKinds) {
  TableView plain(grid({"A", "B"}, {}, {{"a1", "b1"}, {"a2", "b2"}}));
  // Two data rows and the header row make three; with no row headers the columns stay at two.
  EXPECT_EQ(plain.gridRows(), 3);
  EXPECT_EQ(plain.gridColumns(), 2);
  plain.cursorRow = 0;
  plain.cursorColumn = 1;
  EXPECT_EQ(plain.cellClass(), TableCell::ColumnHeader);
  EXPECT_EQ(plain.cellText(), "B");
  plain.cursorRow = 1;
  plain.cursorColumn = 0;
  EXPECT_EQ(plain.cellClass(), TableCell::Data);
  EXPECT_EQ(plain.cellText(), "a1");
  EXPECT_EQ(plain.rowHeader(), "");

  TableView both(grid({"A", "B"}, {"R1", "R2"}, {{"a1", "b1"}, {"a2", "b2"}}));
  EXPECT_EQ(both.gridColumns(), 3);
  EXPECT_EQ(both.cellClass(), TableCell::Corner);
  EXPECT_EQ(both.cellText(), "Corner");
  EXPECT_EQ(both.columnHeader(), "");
  both.cursorRow = 2;
  EXPECT_EQ(both.cellClass(), TableCell::RowHeader);
  EXPECT_EQ(both.cellText(), "R2");
  // Grid row 2 and column 2 are data row 1 and column 1 once both headers are taken off, hence
  // "b2".
  both.cursorColumn = 2;
  EXPECT_EQ(both.cellClass(), TableCell::Data);
  EXPECT_EQ(both.cellText(), "b2");
  EXPECT_EQ(both.columnHeader(), "B");
  EXPECT_EQ(both.rowHeader(), "R2");

  TableView bare(grid({}, {}, {{"only"}}));
  EXPECT_EQ(bare.cellClass(), TableCell::Data);
  EXPECT_EQ(bare.cellText(), "only");
}

TEST(TableView, AdoptClampsTheCursorAndKeepsOrdersOnlyWhileTheSizeStays) {
  TableData wide = grid({"A", "B", "C"}, {}, {{"a", "b", "c"}, {"d", "e", "f"}});
  wide.columnsExchangeable = true;
  TableView view(wide);
  view.cursorRow = 0;
  view.cursorColumn = 0;
  EXPECT_EQ(view.toggleMark(), TableMark::Marked);
  view.cursorColumn = 2;
  EXPECT_EQ(view.toggleMark(), TableMark::Exchanged);
  // A table of the same size keeps the exchange of the first and the last column.
  view.adopt(wide);
  EXPECT_EQ(view.columnOrder, (std::vector<std::int32_t>{2, 1, 0}));

  // Three grid rows end at index 2, so a cursor at 7 is pulled back to 2.
  view.cursorRow = 7;
  view.adopt(wide);
  EXPECT_EQ(view.cursorRow, 2);

  view.cursorColumn = 0;
  view.toggleMark();
  // Only the row count grows, yet the column order falls back to the table's own as well.
  wide.rows.push_back({"g", "h", "i"});
  view.adopt(wide);
  EXPECT_EQ(view.columnOrder, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(view.rowOrder, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_FALSE(view.marked);

  TableView single(grid({}, {}, {{"x"}}));
  single.cursorRow = 5;
  single.adopt(grid({}, {}, {{"y"}}));
  EXPECT_EQ(single.cursorRow, 0);

  // The second row is shorter than the first, so the table is refused before the view takes
  // anything from it.
  EXPECT_THROW(view.adopt(grid({}, {}, {{"a"}, {}})), std::invalid_argument);
  EXPECT_EQ(view.table.rows.size(), 3u) << "a failed adopt leaves the view";
}

TEST(TableView, MarkUnmarkAndExchangeResults) {
  TableData table = grid({"A", "B", "C"}, {"R1", "R2", "R3"}, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
  table.columnsExchangeable = true;
  TableView view(table);
  view.cursorRow = 1;
  view.cursorColumn = 0;
  EXPECT_EQ(view.toggleMark(), TableMark::Nothing) << "row header while only columns are exchangeable";
  view.cursorRow = 1;
  view.cursorColumn = 1;
  EXPECT_EQ(view.toggleMark(), TableMark::Nothing) << "data cell";
  view.cursorRow = 0;
  view.cursorColumn = 0;
  EXPECT_EQ(view.toggleMark(), TableMark::Nothing) << "corner";

  // Same size, new permission: the cursor stays on the header row, and moving to grid column 2
  // reaches "B", data column 1.
  table.rowsExchangeable = true;
  view.adopt(table);
  view.cursorColumn = 2;
  EXPECT_EQ(view.toggleMark(), TableMark::Marked);
  EXPECT_EQ(view.markedHeader(), "B");
  view.cursorRow = 3;
  view.cursorColumn = 0;
  EXPECT_EQ(view.toggleMark(), TableMark::Marked) << "a row mark replaces the column mark";
  // Kind 2 is a row mark; grid row 3 less the header row gives index 2.
  EXPECT_EQ(view.markKind, 2);
  EXPECT_EQ(view.markIndex, 2);
  EXPECT_EQ(view.toggleMark(), TableMark::Unmarked);
  EXPECT_FALSE(view.marked);
  // Marks R3 again, so that confirming on R1 exchanges the two.
  view.toggleMark();
  view.cursorRow = 1;
  EXPECT_EQ(view.toggleMark(), TableMark::Exchanged);
  EXPECT_EQ(view.rowOrder, (std::vector<std::int32_t>{2, 1, 0}));
  // Grid row 1 shows the first entry of the row order, now 2, which is R3.
  EXPECT_EQ(view.cellText(), "R3") << "the cursor stays and shows the other row";
  EXPECT_EQ(view.table.rows[0][0], "a") << "the table itself is untouched";
}

}  // namespace
}  // namespace yorl
