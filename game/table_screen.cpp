// The table screen of the game: opening a table from its provider, announcing cells in speech and braille,
// moving, marking and exchanging, and going back to the menu the table covered.
#include <algorithm>

#include "core/scope_restore.h"
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/menu_stack.h"
#include "game/session/session_links.h"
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

void Game::openTableView(TableProvider provider) {
  TableData first = provider();
  if (first.rows.empty()) {
    present(localize("menu.empty", "No entries."), AudioEvent::MenuMove, false);
    return;
  }
  TableViewState fresh;
  fresh.savedMenuId = menus_.current();
  fresh.savedRows = menus_.rows();
  fresh.savedSelection = menus_.selection();
  fresh.provider = std::move(provider);
  fresh.view = TableView(std::move(first));
  fresh.view.cursorRow = fresh.view.headerRowOffset();
  fresh.view.cursorColumn = fresh.view.headerColumnOffset();
  screen_.tableView = std::move(fresh);
  menus_.markOpen("details");
  menus_.select(0);
  menus_.clearRows();
  renderTableView();
}

void Game::openDetailList(std::function<std::vector<std::string>()> rowsProvider,
                          std::function<std::string()> titleProvider) {
  openTableView([this, rowsProvider = std::move(rowsProvider), titleProvider = std::move(titleProvider)] {
    TableData table;
    table.columnHeaders = {titleProvider ? titleProvider() : localize("table.information", "Information")};
    for (std::string& text : rowsProvider()) table.rows.push_back({std::move(text)});
    return table;
  });
}

void Game::openControlsHelp() {
  openTableView([this] {
    return controlsHelpTable(localization, ControlsTableContext::Game,
                             {.multiplayer = sessionMenus().multiplayerRooms});
  });
}

void Game::renderTableView() {
  if (!screen_.tableView) return;
  TableView& view = screen_.tableView->view;
  view.adopt(screen_.tableView->provider());
  const TableData& table = view.table;
  std::vector<std::string> cells;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    for (const std::string& cell : table.rows[r]) {
      cells.push_back(table.rowHeaders.empty() ? cell : table.rowHeaders[r] + " " + cell);
    }
  }
  menus_.replaceRows(std::move(cells));
  removePositionAnnouncements(outputQueue_.outputs);
  tableCellText(true, true, {});
}

void Game::tableCellText(bool withColumnHeader, bool withRowHeader, const std::string& prefix) {
  if (!screen_.tableView) return;
  const TableView& view = screen_.tableView->view;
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
  menus_.select(view.cursorRow - view.headerRowOffset());
  std::string suffix;
  if (cell == TableCell::ColumnHeader) suffix = localize("table.column_header", "Column header");
  if (cell == TableCell::RowHeader) suffix = localize("table.row_header", "Row header");
  appendPart(text, suffix);
  const bool onMarkedHeader = view.marked && static_cast<std::int32_t>(cell) == view.markKind &&
                              (view.markKind == 1 ? view.cursorColumn - view.headerColumnOffset()
                                                  : view.cursorRow - view.headerRowOffset()) == view.markIndex;
  if (prefix.empty() && onMarkedHeader) {
    appendPart(text, localize("table.marked", "Marked: {header}", {{"header", cellText}}));
  }
  const std::map<std::string, std::string> numbers = {{"row", std::to_string(view.cursorRow + 1)},
                                                      {"rows", std::to_string(view.gridRows())},
                                                      {"column", std::to_string(view.cursorColumn + 1)},
                                                      {"columns", std::to_string(view.gridColumns())}};
  appendPart(text, localize("table.position", "Row {row} of {rows}, column {column} of {columns}", numbers));

  std::string display = cell == TableCell::Data ? columnHeader + " | " + rowHeader + " | " + cellText : cellText;
  if (!suffix.empty()) display += " | " + suffix;
  display += " | " + localize("table.braille_position", "r{row}/{rows} c{column}/{columns}", numbers);
  if (view.marked) {
    display += " | " + localize("table.marked", "Marked: {header}", {{"header", view.markedHeader()}});
  }

  present(std::move(text), AudioEvent::MenuMove, true);
  outputQueue_.outputs.back().positionAnnouncement = true;
  outputQueue_.outputs.back().displayText = std::move(display);
}

bool Game::tableAction(Action a) {
  if (!screen_.tableView || menus_.current() != "details") return false;
  // A script grid's acknowledgement is answered by the waiting message, not by the grid.
  if (screen_.tableView->scriptGrid == 1 && outputQueue_.waiting) return false;
  ScopeRestore<int> restoreHelpMode(outputQueue_.helpMode);
  if (a == Action::Explain) outputQueue_.helpMode = 1;
  // A script grid is played through the conversation; only the cursor keys and repeat are left to the table.
  if (screen_.tableView->scriptGrid == 1 && scripts().scriptMenuAction(a)) return true;
  TableView& view = screen_.tableView->view;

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
          // Enter has nothing to mark here: the cell is said again, so the key is never met with silence.
          tableCellText(true, true, {});
          return true;
        case TableMark::Marked:
          tableCellText(true, true, localize("table.marked", "Marked: {header}", {{"header", under}}));
          return true;
        case TableMark::Unmarked:
          tableCellText(true, true, localize("table.unmarked", "Selection cleared"));
          return true;
        case TableMark::Exchanged:
          tableCellText(true, true, localize("table.exchanged", "Exchanged"));
          return true;
      }
      return true;
    }
    case Action::Repeat:
    case Action::Explain:
      tableCellText(true, true, {});
      return true;
    case Action::Back: {
      // A conversation's detail list goes back into the conversation; what it answers is released in order.
      const std::size_t before = outputQueue_.outputs.size();
      if (scripts().scriptMenuBack()) {
        outputQueue_.truncate(before);
        outputQueue_.releasePending();
        return true;
      }
      leaveTableView();
      return true;
    }
    default:
      return true;
  }
  const std::int32_t row = std::clamp(view.cursorRow + rowStep, 0, std::max(view.gridRows() - 1, 0));
  const std::int32_t column = std::clamp(view.cursorColumn + columnStep, 0, std::max(view.gridColumns() - 1, 0));
  if (row == view.cursorRow && column == view.cursorColumn) return true;
  view.cursorRow = row;
  view.cursorColumn = column;
  tableCellText(columnStep != 0, rowStep != 0, {});
  return true;
}

void Game::leaveTableView() {
  TableViewState closed = std::move(*screen_.tableView);
  screen_.tableView.reset();
  menus_.markOpen(std::move(closed.savedMenuId));
  menus_.replaceRows(std::move(closed.savedRows));
  menus_.select(closed.savedSelection);
  removePositionAnnouncements(outputQueue_.outputs);
  if (!menus_.current().empty()) {
    const std::size_t before = outputQueue_.outputs.size();
    refreshMenuLanguage();
    if (outputQueue_.outputs.size() == before) {
      focusedEntryText(AudioEvent::MenuCancel, {});
      return;
    }
    const auto last = std::find_if(outputQueue_.outputs.rbegin(), outputQueue_.outputs.rend(),
                                   [](const GameOutput& output) { return output.positionAnnouncement; });
    if (last != outputQueue_.outputs.rend()) last->cues.push_back(AudioEvent::MenuCancel);
  } else if (outputQueue_.waiting) {
    outputQueue_.presentInLanguage(outputQueue_.waitingText, outputQueue_.waitingLanguage());
  } else {
    present(localize("team.back", "Back."), AudioEvent::MenuCancel, true);
  }
}

}  // namespace yorl
