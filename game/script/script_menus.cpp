// The player's side of what a conversation shows: choosing, going back and option help in "script:" menus, the grid
// board in the table view, and the save a checkpoint grid hands to the main window and returns from.
#include <algorithm>
#include <cstddef>
#include <string>

#include "core/scope_restore.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/script/script_feature.h"

namespace yorl {

namespace {

// Carries the player's input from script menus and grids to the callbacks of the current
// presentation context, and guards saving while a grid is open. Handlers first fetch the live
// menu, then make sure the character is still there, and end the conversation when it is not. A
// save pressed in a grid is stored as a continuation at stage 0 and passed to the module;
// publishing the module's consent raises it to stage 1, and after the save the grid is opened
// again from it. A selection sound is set before the callback, so the answer can be published with
// it.
const std::string kScriptMenuPrefix = "script:";

// The menu the context shows now, or null; the context must be usable and active.
const ScriptMenu* liveScriptMenu(const ScriptPresentationContextPtr& context) {
  // The order matters: the pointer is tested before its callbacks are called, and a context whose
  // room session has expired is not asked anything.
  if (!context || !context->usable() || !context->isActive()) return nullptr;
  const std::optional<ScriptMenu>& menu = context->menu();
  return menu ? &*menu : nullptr;
}

// The table view shows a script grid under "details".
bool scriptGridShown(const CoreMenus& core, const MenuStack& menus) {
  const TableViewState* table = core.openTable();
  return table != nullptr && table->scriptGrid == 1 && menus.current() == "details";
}

// The cell under the cursor in reading order; a grid's table has no headers, but other tables may.
std::int32_t scriptGridCursorCell(const CoreMenus& core) {
  // Header rows and columns are taken off first. With four table columns, one of them a header,
  // and one header row, a cursor at row 2, column 3 gives (2 - 1) * 3 + (3 - 1) = 5.
  const TableViewState* table = core.openTable();
  if (table == nullptr) return 0;
  const TableView& view = table->view;
  const std::int32_t columns = view.gridColumns() - view.headerColumnOffset();
  return (view.cursorRow - view.headerRowOffset()) * columns + (view.cursorColumn - view.headerColumnOffset());
}

// Cursor movement, the jumps to the first and the last square and repeat stay with the table view, which answers them
// as in every table.
bool movesScriptGridCursor(Action action) {
  // For these actions scriptMenuAction returns false, which hands them on to the table view.
  switch (action) {
    case Action::MenuFirst:
    case Action::MenuLast:
    case Action::Up:
    case Action::Down:
    case Action::Left:
    case Action::Right:
    case Action::Repeat:
    case Action::KeyUp:
    case Action::KeyDown:
    case Action::KeyLeft:
    case Action::KeyRight:
      return true;
    default:
      return false;
  }
}

// A cell the grid really has; anything else would put the cursor outside the table.
bool scriptGridHasCell(const ScriptGrid& grid, std::int32_t cell) {
  // A grid of 3 rows and 4 columns takes cells 0 to 11.
  return cell >= 0 && cell < grid.rows * grid.columns;
}

}  // namespace

// Opens the grid in the table view, or refreshes the one already on show. Does nothing for a menu
// without a grid.
void ScriptFeature::openScriptGrid(const ScriptMenu& menu) {
  if (!menu.grid) return;
  const ScriptGrid& grid = *menu.grid;
  // The provider keeps its own copy of the menu and holds the context, so the table can be
  // rendered again after this call. The language is looked up on each rendering, so a change of
  // language reaches the open grid.
  TableProvider provider = [this, menu, context = currentContext_] {
    const Localization localization = presentationLocalization(context);
    TableData table;
    for (std::int32_t row = 0; row < menu.grid->rows; ++row) {
      std::vector<std::string> cells;
      for (std::int32_t column = 0; column < menu.grid->columns; ++column) {
        // Options lie in reading order: in a grid of 4 columns, row 1, column 2 is option 6. With
        // fewer options than cells, at() throws.
        const ScriptMenuOption& option = menu.options.at(static_cast<std::size_t>(row * menu.grid->columns + column));
        cells.push_back(
            scriptMessageText(ScriptMessage{option.key, option.parameters, std::nullopt}).render(localization));
      }
      table.rows.push_back(std::move(cells));
    }
    return table;
  };

  // An open grid gets just a new provider. Its cursor fields are left alone and initialCell is not
  // applied, so an answer to a move does not pull the player away from the square.
  if (scriptGridShown(coreMenus_, tools_.menus)) {
    coreMenus_.openTable()->provider = std::move(provider);
    coreMenus_.renderTable();
    return;
  }
  coreMenus_.openTableView(std::move(provider));
  TableViewState* table = coreMenus_.openTable();
  if (table == nullptr) return;
  // This mark is what scriptGridShown looks for; without it, grid actions and saves would be
  // treated as those of a plain table.
  table->scriptGrid = 1;
  if (grid.initialCell && scriptGridHasCell(grid, *grid.initialCell)) {
    // In a grid of 5 columns, cell 7 becomes row 1, column 2.
    table->view.cursorRow = *grid.initialCell / grid.columns;
    table->view.cursorColumn = *grid.initialCell % grid.columns;
    coreMenus_.renderTable();
  }
}

// Handles an action while a grid is on show. False leaves cursor movement to the table view; true
// means the action was answered here, if only with the help text or by ending the conversation.
bool ScriptFeature::scriptMenuAction(Action action) {
  OutputQueue& queue = tools_.outputs;
  // An explanation is spoken at once and never waits.
  const auto restoreHelpMode = queue.helpModeWhile(queue.helpMode());
  if (action == Action::Explain) queue.setHelpMode(1);

  // Taken before the switch, whose default would answer a save request in the grid with the help
  // text.
  if (scriptActionBlocked(action)) return true;
  const ScriptPresentationContextPtr context = currentContext_;
  const ScriptMenu* shown = liveScriptMenu(context);
  if (shown == nullptr || !shown->grid || !context->hasActor()) {
    failScriptInteraction("grid-target");
    return true;
  }
  if (movesScriptGridCursor(action)) return false;

  // Copied: answering the module may replace what the context shows.
  const ScriptMenu menu = *shown;
  const ScriptGrid& grid = *menu.grid;
  const std::int32_t cell = scriptGridCursorCell(coreMenus_);
  // Marks where the answer's outputs begin. With 2 queued before and 5 after, the loop at the end
  // changes numbers 2, 3 and 4; its std::min keeps the start in range should the queue have
  // shrunk.
  const std::size_t before = queue.outputs().size();
  const auto say = [&](const ScriptMessage& message) {
    tools_.present(scriptMessageText(message).render(presentationLocalization(context)), AudioEvent::MenuMove, false);
  };
  const auto sayHelp = [&] {
    say(grid.help);
    queue.last().waits = false;
  };

  switch (action) {
    case Action::Explain:
      // The grid's own description goes before that of the option under the cursor.
      say(grid.description ? *grid.description
                           : context->optionDescription(menu.options.at(static_cast<std::size_t>(cell))));
      return true;
    case Action::Help:
      sayHelp();
      return true;
    case Action::Confirm:
      chooseScriptMenuOption(kScriptMenuPrefix + menu.id, cell);
      break;
    case Action::StatusAlt:
    case Action::Status:
      // The status option stands right behind the cells: in a 3 by 3 grid the cells are 0 to 8 and
      // status is option 9. If the menu has no such option, chooseScriptMenuOption fails the
      // interaction.
      chooseScriptMenuOption(kScriptMenuPrefix + menu.id, grid.rows * grid.columns);
      break;
    case Action::Back:
      pendingSelectionSound_ = AudioEvent::MenuCancel;
      // A checkpoint grid with an event for going back also tells the module the cell; in the
      // other cases the plain callback is enough.
      if (menu.back == ScriptMenu::Back::event && grid.save == ScriptGrid::Save::checkpoint && context->gridControl) {
        context->gridControl(context->token(), ScriptGridControl::back, cell);
      } else {
        context->back(context->token());
      }
      break;
    default:
      sayHelp();
      return true;
  }
  // What the answer presented is released one output at a time and never waits in the grid.
  for (std::size_t i = std::min(before, queue.outputs().size()); i < queue.outputs().size(); ++i) {
    queue.presentedAt(i).waits = false;
  }
  // Released after the waits are cleared, so that nothing goes out still holding the player.
  queue.releasePending();
  return true;
}

// False means the menu is not the one the context shows. True also covers the failures, which have
// then already ended the conversation.
bool ScriptFeature::chooseScriptMenuOption(const std::string& menuId, int index) {
  const ScriptPresentationContextPtr context = currentContext_;
  const ScriptMenu* shown = liveScriptMenu(context);
  if (shown == nullptr || menuId != kScriptMenuPrefix + shown->id) return false;
  if (!context->hasActor()) {
    failScriptInteraction("target");
    return true;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= shown->options.size()) {
    failScriptInteraction("selection");
    return true;
  }
  // Both identifiers are copied, because choose may replace the menu that shown points into.
  const std::string shownId = shown->id;
  const std::string optionId = shown->options[static_cast<std::size_t>(index)].id;
  pendingSelectionSound_ = AudioEvent::MenuConfirm;
  // The choice is remembered by identifier and focused when the menu opens again. Grid cells are
  // left out.
  if (!shown->grid) rememberedChoices_[shownId] = optionId;
  context->choose(context->token(), shownId, optionId);
  return true;
}

// Accepts the script menu itself or its options shown as a detail list, which sits under "details"
// in the menu stack; for other menus it returns false.
bool ScriptFeature::scriptMenuBack() {
  const ScriptPresentationContextPtr context = currentContext_;
  const ScriptMenu* shown = liveScriptMenu(context);
  if (shown == nullptr) return false;
  const std::string scriptMenuId = kScriptMenuPrefix + shown->id;
  const bool fromDetailList =
      tools_.menus.current() == "details" && shown->presentation == ScriptMenu::Presentation::details;
  if (!fromDetailList && tools_.menus.current() != scriptMenuId) return false;
  if (!context->hasActor()) {
    failScriptInteraction("target");
    return true;
  }
  // The list gives way to the script menu, marked open without rows, so that the answer finds the
  // conversation's own menu current.
  if (fromDetailList) {
    coreMenus_.closeTable();
    tools_.menus.markOpen(scriptMenuId);
    tools_.menus.clearRows();
  }
  pendingSelectionSound_ = AudioEvent::MenuCancel;
  context->back(context->token());
  return true;
}

// A row outside the options is still handled, but nothing is said.
bool ScriptFeature::describeScriptMenuOption() {
  const ScriptPresentationContextPtr context = currentContext_;
  const ScriptMenu* shown = liveScriptMenu(context);
  if (shown == nullptr || tools_.menus.current() != kScriptMenuPrefix + shown->id) return false;
  if (!context->hasActor()) {
    failScriptInteraction("target");
    return true;
  }
  const std::int32_t row = tools_.menus.selection();
  if (row >= 0 && static_cast<std::size_t>(row) < shown->options.size()) {
    const ScriptMessage description = context->optionDescription(shown->options[static_cast<std::size_t>(row)]);
    tools_.present(scriptMessageText(description).render(presentationLocalization(context)), AudioEvent::MenuMove,
                   false);
  }
  return true;
}

// A pending save decides first: it is allowed at stage 1, once the module has agreed. Otherwise a
// grid allows saving if it is a checkpoint, and anything else, including no conversation, allows
// it.
bool ScriptFeature::scriptInteractionAllowsSave() const {
  if (saveContinuation_) return saveContinuation_->stage == 1;
  if (const ScriptMenu* shown = liveScriptMenu(currentContext_); shown != nullptr && shown->grid) {
    return shown->grid->save == ScriptGrid::Save::checkpoint;
  }
  return true;
}

std::optional<LocalizedMessage> ScriptFeature::refuseSave() const {
  if (scriptInteractionAllowsSave()) return std::nullopt;
  LocalizedMessage refusal;
  refusal.key = "persistence.save.script_activity";
  refusal.fallback = "Finish the current activity before saving.";
  return refusal;
}

// Intercepts saving in a grid. True means the request went to the module or was refused; false
// lets the action take its usual way.
bool ScriptFeature::scriptActionBlocked(Action action) {
  if (action != Action::Save && action != Action::QuickSave) return false;
  if (!scriptGridShown(coreMenus_, tools_.menus)) return false;
  // The module has not answered the first save yet.
  if (saveContinuation_) return true;

  const ScriptPresentationContextPtr context = currentContext_;
  // gridControl is tested here because a context may be presented without it.
  const bool requestable = core_.isSafePoint() && liveScriptMenu(context) != nullptr && context->hasActor() &&
                           static_cast<bool>(context->gridControl);
  if (!requestable) {
    tools_.present(tools_.localize("database.access.finish", "Please finish the battle or dialogue first."),
                   AudioEvent::MenuMove, false);
    return true;
  }
  ScriptSaveContinuation continuation;
  continuation.context = context;
  continuation.token = context->token();
  continuation.stateGeneration = core_.stateGeneration();
  continuation.room = tools_.state.map;
  continuation.saveAction = action;
  continuation.cell = scriptGridCursorCell(coreMenus_);
  continuation.stage = 0;
  // Stored before the module is asked, since an answer given within the call is matched against
  // it. It is stored as a copy, so the token and cell passed below stay valid even if that answer
  // drops the member.
  saveContinuation_ = continuation;
  context->gridControl(continuation.token,
                       action == Action::Save ? ScriptGridControl::save : ScriptGridControl::quick_save,
                       continuation.cell);
  tools_.outputs.releasePending();
  return true;
}

// False means there was nothing to resume, or that the conversation had to end because the game,
// room, token or grid no longer matches.
bool ScriptFeature::continueScriptAfterSave() {
  if (!saveContinuation_ || saveContinuation_->stage != 1) return false;
  const ScriptSaveContinuation continuation = std::move(*saveContinuation_);
  saveContinuation_.reset();

  const ScriptPresentationContextPtr& context = continuation.context;
  // Loading another game changes the state generation, and leaving changes the room; in both cases
  // the stored cell has lost its meaning.
  const bool sameGame = context && context == currentContext_ &&
                        continuation.stateGeneration == core_.stateGeneration() &&
                        continuation.room == tools_.state.map;
  const ScriptMenu* shown =
      sameGame && context->usable() && context->isCurrent(continuation.token) ? liveScriptMenu(context) : nullptr;
  if (shown == nullptr || !shown->grid || !context->hasActor()) {
    endScriptInteraction();
    return false;
  }
  ScriptMenu menu = *shown;
  // The cursor returns where F5 was pressed, when the grid still has that cell.
  if (scriptGridHasCell(*menu.grid, continuation.cell)) menu.grid->initialCell = continuation.cell;
  // Closed before opening, because openScriptGrid applies initialCell just when no script grid is
  // on show.
  tools_.menus.clearRows();
  tools_.menus.close();
  openScriptGrid(menu);
  return true;
}

}  // namespace yorl
