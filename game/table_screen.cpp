// The table screen of the game: opening a table from its provider, announcing cells in speech and braille,
// moving, marking and exchanging, and going back to the menu the table covered.
#include <algorithm>

#include "core/scope_restore.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/game.h"
#include "game/links/session_links.h"
#include "game/tables/controls_table.h"

namespace yorl {

namespace {

// Appends a part as a new sentence after what is already there (no second full stop after a sentence that already
// ended); empty parts add nothing.
void appendPart(std::string& text, const std::string& part) {
  if (part.empty()) return;
  text = text.empty() ? part : titledText(text, part);
}

std::string withHeader(const std::string& header, const std::string& cell) {
  return header.empty() ? cell : header + " " + cell;
}

}  // namespace

void TableScreen::openTableView(TableProvider provider) {
  TableData first = provider();
  if (first.rows.empty()) {
    game_.present(game_.localize("menu.empty", "No entries."), AudioEvent::MenuMove, false);
    return;
  }
  TableViewState fresh;
  fresh.below = game_.menus_.keep();
  fresh.provider = std::move(provider);
  fresh.view = TableView(std::move(first));
  fresh.view.cursorRow = fresh.view.headerRowOffset();
  fresh.view.cursorColumn = fresh.view.headerColumnOffset();
  game_.screen_.tableView = std::move(fresh);
  game_.menus_.markOpen("details");
  game_.menus_.select(0);
  game_.menus_.clearRows();
  renderTableView();
}

void TableScreen::openDetailList(std::function<std::vector<std::string>()> rowsProvider,
                                 std::function<std::string()> titleProvider) {
  openTableView([this, rowsProvider = std::move(rowsProvider), titleProvider = std::move(titleProvider)] {
    TableData table;
    table.columnHeaders = {titleProvider ? titleProvider() : game_.localize("table.information", "Information")};
    for (std::string& text : rowsProvider()) table.rows.push_back({std::move(text)});
    return table;
  });
}

void TableScreen::openControlsHelp() {
  openTableView([this] {
    return controlsHelpTable(game_.localization, ControlsTableContext::Game,
                             {.multiplayer = game_.sessionMenus().multiplayerRooms});
  });
}

void TableScreen::renderTableView() {
  if (!game_.screen_.tableView) return;
  TableView& view = game_.screen_.tableView->view;
  view.adopt(game_.screen_.tableView->provider());
  const TableData& table = view.table;
  std::vector<std::string> cells;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    for (const std::string& cell : table.rows[r]) {
      cells.push_back(table.rowHeaders.empty() ? cell : table.rowHeaders[r] + " " + cell);
    }
  }
  game_.menus_.replaceRows(std::move(cells));
  game_.outputQueue_.dropPositionAnnouncements();
  tableCellText(true, true, {});
}

void TableScreen::tableCellText(bool withColumnHeader, bool withRowHeader, const std::string& prefix) {
  if (!game_.screen_.tableView) return;
  const TableView& view = game_.screen_.tableView->view;
  const TableCell cell = view.cellClass();
  const std::string cellText = view.cellText();
  const std::string columnHeader = view.columnHeader();
  const std::string rowHeader = view.rowHeader();

  std::string text;
  appendPart(text, prefix);
  if (cell == TableCell::Data) {
    if (withColumnHeader) appendPart(text, columnHeader);
    appendPart(text, withRowHeader ? withHeader(rowHeader, cellText) : cellText);
  } else {
    appendPart(text, cellText);
  }
  game_.menus_.select(view.cursorRow - view.headerRowOffset());
  std::string suffix;
  if (cell == TableCell::ColumnHeader) suffix = game_.localize("table.column_header", "Column header");
  if (cell == TableCell::RowHeader) suffix = game_.localize("table.row_header", "Row header");
  appendPart(text, suffix);
  const bool onMarkedHeader = view.marked && static_cast<std::int32_t>(cell) == view.markKind &&
                              (view.markKind == 1 ? view.cursorColumn - view.headerColumnOffset()
                                                  : view.cursorRow - view.headerRowOffset()) == view.markIndex;
  if (prefix.empty() && onMarkedHeader) {
    appendPart(text, game_.localize("table.marked", "Marked: {header}", {{"header", cellText}}));
  }
  const std::map<std::string, std::string> numbers = {{"row", std::to_string(view.cursorRow + 1)},
                                                      {"rows", std::to_string(view.gridRows())},
                                                      {"column", std::to_string(view.cursorColumn + 1)},
                                                      {"columns", std::to_string(view.gridColumns())}};
  appendPart(text, game_.localize("table.position", "Row {row} of {rows}, column {column} of {columns}", numbers));

  std::string display = cell == TableCell::Data ? columnHeader + " | " + rowHeader + " | " + cellText : cellText;
  if (!suffix.empty()) display += " | " + suffix;
  display += " | " + game_.localize("table.braille_position", "r{row}/{rows} c{column}/{columns}", numbers);
  if (view.marked) {
    display += " | " + game_.localize("table.marked", "Marked: {header}", {{"header", view.markedHeader()}});
  }

  game_.present(std::move(text), AudioEvent::MenuMove, true);
  game_.outputQueue_.last().positionAnnouncement = true;
  game_.outputQueue_.last().displayText = std::move(display);
}

bool TableScreen::tableViewOpen() const { return game_.screen_.tableView.has_value(); }

bool TableScreen::tableAction(Action a) {
  if (!game_.screen_.tableView || game_.menus_.current() != "details") return false;
  // A script grid's acknowledgement is answered by the waiting message, not by the grid.
  if (game_.screen_.tableView->scriptGrid == 1 && game_.outputQueue_.waiting()) return false;
  const auto restoreHelpMode = game_.outputQueue_.helpModeWhile(game_.outputQueue_.helpMode());
  if (a == Action::Explain) game_.outputQueue_.setHelpMode(1);
  // A script grid is played through the conversation; only the cursor keys and repeat are left to the table.
  if (game_.screen_.tableView->scriptGrid == 1) {
    const std::size_t before = game_.outputQueue_.outputs().size();
    if (game_.scripts().scriptMenuAction(a)) {
      // A key that ended the conversation with the grid (Escape, or O on the grid's own way out) leaves the player in
      // the room, which is then named.
      game_.sayPlaceAfterLeaving(before);
      return true;
    }
  }
  TableView& view = game_.screen_.tableView->view;

  int rowStep = 0;
  int columnStep = 0;
  switch (a) {
    case Action::Up:
    case Action::KeyUp:
      rowStep = -1;
      break;
    case Action::Down:
    case Action::KeyDown:
      rowStep = 1;
      break;
    case Action::Left:
    case Action::KeyLeft:
      columnStep = -1;
      break;
    case Action::Right:
    case Action::KeyRight:
      columnStep = 1;
      break;
    case Action::Confirm: {
      const std::string under = view.cellText();
      switch (view.toggleMark()) {
        case TableMark::Nothing:
          // A data cell, the corner or a fixed header is read, not acted on: Enter says the cell again, so the key
          // is never met with silence.
          tableCellText(true, true, {});
          return true;
        case TableMark::Marked:
          tableCellText(true, true, game_.localize("table.marked", "Marked: {header}", {{"header", under}}));
          return true;
        case TableMark::Unmarked:
          tableCellText(true, true, game_.localize("table.unmarked", "Selection cleared"));
          return true;
        case TableMark::Exchanged:
          tableCellText(true, true, game_.localize("table.exchanged", "Exchanged"));
          return true;
      }
      return true;
    }
    case Action::MenuFirst:
    case Action::MenuLast: {
      // Home and End (and Ctrl+Home and Ctrl+End, which the window hands on alike) go to the first and the last data
      // cell, as they go to a list's first and last row, and say that end wherever they came from: a cell's row and
      // column count the headers too, so its position alone does not tell the player that it is the first.
      const bool first = a == Action::MenuFirst;
      const std::int32_t lastRow = std::max(view.gridRows() - 1, 0);
      const std::int32_t lastColumn = std::max(view.gridColumns() - 1, 0);
      const std::int32_t row = first ? std::min(view.headerRowOffset(), lastRow) : lastRow;
      const std::int32_t column = first ? std::min(view.headerColumnOffset(), lastColumn) : lastColumn;
      const std::string edge = first ? game_.localize("table.edge.first_cell", "First cell")
                                     : game_.localize("table.edge.last_cell", "Last cell");
      view.cursorRow = row;
      view.cursorColumn = column;
      tableCellText(true, true, edge);
      return true;
    }
    case Action::Repeat:
    case Action::Explain:
      tableCellText(true, true, {});
      return true;
    case Action::Back: {
      // A conversation's detail list goes back into the conversation; what it answers is released in order.
      const std::size_t before = game_.outputQueue_.outputs().size();
      if (game_.scripts().scriptMenuBack()) {
        game_.outputQueue_.deferAfter(before);
        game_.outputQueue_.releasePending();
        // A conversation that ended with the grid leaves the player in the room, which is then named.
        game_.sayPlaceAfterLeaving(before);
        return true;
      }
      leaveTableView();
      return true;
    }
    default:
      refuseKey();
      return true;
  }
  const std::int32_t row = std::clamp(view.cursorRow + rowStep, 0, std::max(view.gridRows() - 1, 0));
  const std::int32_t column = std::clamp(view.cursorColumn + columnStep, 0, std::max(view.gridColumns() - 1, 0));
  if (row == view.cursorRow && column == view.cursorColumn) {
    // At an edge the cursor stays: the edge is said with the cell, as a key that moves nothing still answers.
    std::string edge;
    if (rowStep < 0) edge = game_.localize("table.edge.first_row", "First row");
    if (rowStep > 0) edge = game_.localize("table.edge.last_row", "Last row");
    if (columnStep < 0) edge = game_.localize("table.edge.first_column", "First column");
    if (columnStep > 0) edge = game_.localize("table.edge.last_column", "Last column");
    tableCellText(columnStep != 0, rowStep != 0, edge);
    return true;
  }
  view.cursorRow = row;
  view.cursorColumn = column;
  tableCellText(columnStep != 0, rowStep != 0, {});
  return true;
}

void TableScreen::refuseKey() {
  game_.present(game_.localize("table.close_first", "Close the table with Escape first."), AudioEvent::MenuMove, false);
}

void TableScreen::leaveTableView() {
  TableViewState closed = std::move(*game_.screen_.tableView);
  game_.screen_.tableView.reset();
  game_.menus_.giveBack(std::move(closed.below));
  game_.outputQueue_.dropPositionAnnouncements();
  if (game_.outputQueue_.waiting()) {
    // A message that waits holds the player before the menu behind it: the card opened over the message goes back
    // to it, and the menu comes after the message is closed.
    game_.outputQueue_.presentInLanguage(game_.outputQueue_.waitingText(), game_.outputQueue_.waitingLanguage());
    game_.outputQueue_.last().cues = {AudioEvent::MenuCancel};
  } else if (!game_.menus_.current().empty()) {
    const std::size_t before = game_.outputQueue_.outputs().size();
    game_.language_.refreshMenuLanguage();
    if (game_.outputQueue_.outputs().size() == before) {
      game_.focusedEntryText(AudioEvent::MenuCancel, {});
      return;
    }
    const std::vector<GameOutput>& outputs = game_.outputQueue_.outputs();
    const auto last = std::find_if(outputs.rbegin(), outputs.rend(),
                                   [](const GameOutput& output) { return output.positionAnnouncement; });
    if (last != outputs.rend()) {
      game_.outputQueue_.presentedAt(static_cast<std::size_t>(outputs.rend() - last) - 1)
          .cues.push_back(AudioEvent::MenuCancel);
    }
  } else {
    const std::size_t before = game_.outputQueue_.outputs().size();
    game_.present(game_.localize("team.back", "Back."), AudioEvent::MenuCancel, true);
    game_.sayPlaceAfterLeaving(before);
  }
}

}  // namespace yorl
