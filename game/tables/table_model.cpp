// The checks every table passes and the view's grid, cursor clamping, marks and exchanges.
#include "game/tables/table_model.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace yorl {

namespace {

// Checks table data for a consistent shape and presents it as a grid in which headers, when there
// are any, take up row 0 and column 0. The cursor counts grid positions, so reading subtracts the
// header offsets and then goes through the order lists to reach the data. Exchanging rows or
// columns alters those lists and leaves the data alone, and cellClass decides which kind of cell
// is read or marked.
std::int32_t count(std::size_t n) { return static_cast<std::int32_t>(n); }

std::vector<std::int32_t> identity(std::size_t n) {
  std::vector<std::int32_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  return order;
}

// A size of 0 or 1 gives the limit 0. Without that, an empty grid would pass -1 as the upper
// bound, below the lower one, which std::clamp does not allow.
std::int32_t clampToGrid(std::int32_t value, std::int32_t size) {
  const std::int32_t limit = size >= 2 ? size - 1 : 0;
  return std::clamp(value, 0, limit);
}

}  // namespace

std::size_t TableData::width() const { return rows.empty() ? columnHeaders.size() : rows.front().size(); }

void TableData::validate() const {
  if (!rows.empty() && !columnHeaders.empty() && columnHeaders.size() != rows.front().size()) {
    throw std::invalid_argument("Table column count");
  }
  if (!rowHeaders.empty() && rowHeaders.size() != rows.size()) throw std::invalid_argument("Table row count");
  const std::size_t w = width();
  for (const auto& row : rows) {
    if (row.size() != w) throw std::invalid_argument("Ragged table");
  }
  if (!rows.empty() && w == 0) throw std::invalid_argument("Empty table columns");
}

void TableView::adopt(TableData data) {
  data.validate();
  const std::size_t w = data.width();
  // The order lists double as a record of the previous size, so a refresh of equal size keeps the
  // reader's arrangement.
  if (w != columnOrder.size() || data.rows.size() != rowOrder.size()) {
    columnOrder = identity(w);
    rowOrder = identity(data.rows.size());
    marked = false;
  }
  table = std::move(data);
  // Must follow the assignment of the table, because the grid size is computed from it. A cursor
  // on row 9 of a grid that shrinks to 5 rows lands on row 4.
  cursorRow = clampToGrid(cursorRow, gridRows());
  cursorColumn = clampToGrid(cursorColumn, gridColumns());
}

std::int32_t TableView::gridRows() const { return count(table.rows.size()) + headerRowOffset(); }

std::int32_t TableView::gridColumns() const { return count(table.width()) + headerColumnOffset(); }

std::string TableView::columnHeader() const {
  const std::int32_t position = cursorColumn - headerColumnOffset();
  if (table.columnHeaders.empty() || position < 0 || position >= count(columnOrder.size())) return {};
  return table.columnHeaders.at(static_cast<std::size_t>(columnOrder[static_cast<std::size_t>(position)]));
}

std::string TableView::rowHeader() const {
  const std::int32_t position = cursorRow - headerRowOffset();
  if (table.rowHeaders.empty() || position < 0 || position >= count(rowOrder.size())) return {};
  return table.rowHeaders.at(static_cast<std::size_t>(rowOrder[static_cast<std::size_t>(position)]));
}

TableCell TableView::cellClass() const {
  const bool column = cursorColumn != 0 || table.rowHeaders.empty();
  const bool row = cursorRow != 0 || table.columnHeaders.empty();
  // With both headers present, grid row 0 and column 2 give 1 + 0, a column header. Without column
  // headers the row part is always 2, leaving only row headers and data.
  return static_cast<TableCell>((column ? 1 : 0) + (row ? 2 : 0));
}

std::string TableView::cellText() const {
  switch (cellClass()) {
    case TableCell::Corner:
      return table.title;
    case TableCell::ColumnHeader:
      return columnHeader();
    case TableCell::RowHeader:
      return rowHeader();
    case TableCell::Data:
      break;
  }
  const auto row = static_cast<std::size_t>(cursorRow - headerRowOffset());
  const auto column = static_cast<std::size_t>(cursorColumn - headerColumnOffset());
  // Covers a table with no rows and no headers, where the cursor at 0, 0 counts as data.
  if (row >= rowOrder.size() || column >= columnOrder.size()) return {};
  return table.rows.at(static_cast<std::size_t>(rowOrder[row])).at(static_cast<std::size_t>(columnOrder[column]));
}

TableMark TableView::toggleMark() {
  std::int32_t kind = 0;
  std::int32_t index = 0;
  const TableCell cell = cellClass();
  if (table.columnsExchangeable && cell == TableCell::ColumnHeader) {
    kind = 1;
    index = cursorColumn - headerColumnOffset();
  } else if (table.rowsExchangeable && cell == TableCell::RowHeader) {
    kind = 2;
    index = cursorRow - headerRowOffset();
  } else {
    return TableMark::Nothing;
  }
  // A mark of the other kind is replaced, so a row is never exchanged with a column.
  if (!marked || markKind != kind) {
    marked = true;
    markKind = kind;
    markIndex = index;
    return TableMark::Marked;
  }
  marked = false;
  if (markIndex == index) return TableMark::Unmarked;
  std::vector<std::int32_t>& order = kind == 1 ? columnOrder : rowOrder;
  // Swaps display positions: marking 0 and then 2 turns 0, 1, 2 into 2, 1, 0.
  std::swap(order.at(static_cast<std::size_t>(markIndex)), order.at(static_cast<std::size_t>(index)));
  return TableMark::Exchanged;
}

std::string TableView::markedHeader() const {
  if (!marked) return {};
  const auto position = static_cast<std::size_t>(markIndex);
  if (markKind == 1) return table.columnHeaders.at(static_cast<std::size_t>(columnOrder.at(position)));
  return table.rowHeaders.at(static_cast<std::size_t>(rowOrder.at(position)));
}

}  // namespace yorl
