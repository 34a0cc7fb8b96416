// Tables a blind player reads cell by cell: the data a provider hands over and the view with cursor, orders and mark.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/base/menu_stack.h"

namespace yorl {

struct TableData {
  // The corner cell where the header row meets the header column.
  std::string title;
  // Empty, or one per column.
  std::vector<std::string> columnHeaders;
  // Empty, or one per row.
  std::vector<std::string> rowHeaders;
  std::vector<std::vector<std::string>> rows;
  bool columnsExchangeable = false;
  bool rowsExchangeable = false;

  // The cell count of the first row, or the column header count of a table without rows.
  std::size_t width() const;
  // std::invalid_argument "Table column count", "Table row count", "Ragged table" or "Empty table columns".
  void validate() const;
};

// Cell classes of the grid.
enum class TableCell : std::int32_t { Corner = 0, ColumnHeader = 1, RowHeader = 2, Data = 3 };

// What toggleMark did.
enum class TableMark : std::int32_t { Nothing = 0, Marked = 1, Unmarked = 2, Exchanged = 3 };

// The grid on show: the header row is grid row 0 when there are column headers, the header column grid column 0
// when there are row headers. Orders map display positions to data indexes; exchanges change only them.
struct TableView {
  TableData table;
  std::vector<std::int32_t> columnOrder;
  std::vector<std::int32_t> rowOrder;
  std::int32_t cursorRow = 0;
  std::int32_t cursorColumn = 0;
  // 1 a column is marked, 2 a row.
  std::int32_t markKind = 0;
  std::int32_t markIndex = 0;
  bool marked = false;

  TableView() = default;
  explicit TableView(TableData data) { adopt(std::move(data)); }

  // Validates first; a failed check leaves the view unchanged. Orders and mark survive while the size stays.
  void adopt(TableData data);
  // Grid rows (R) and columns (C).
  std::int32_t gridRows() const;
  std::int32_t gridColumns() const;
  // 1 when there is a header row (v) or a header column (h).
  std::int32_t headerRowOffset() const { return table.columnHeaders.empty() ? 0 : 1; }
  std::int32_t headerColumnOffset() const { return table.rowHeaders.empty() ? 0 : 1; }
  std::string columnHeader() const;
  std::string rowHeader() const;
  std::string cellText() const;
  TableCell cellClass() const;
  TableMark toggleMark();
  // The header of the marked column or row.
  std::string markedHeader() const;
};

using TableProvider = std::function<TableData()>;

// The open table screen of the game: the menu it covers, the provider and the view.
struct TableViewState {
  // The menu the table covers, kept whole and given back when the table closes.
  KeptMenu below;
  TableProvider provider;
  TableView view;
  // 1 while a script grid is shown.
  std::int32_t scriptGrid = 0;
};

}  // namespace yorl
