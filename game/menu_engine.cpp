// The menu engine: opening menus with their history, re-rendering bound menus and announcing the focused row.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "game/game.h"
#include "game/neighbour_rules.h"

namespace yorl {

namespace {

// Keeps the open menu's key, rows and cursor in step with a history of the menus left behind, and
// speaks the focused row after each change. Opening goes through openMenu, which settles history
// and cursor before it replaces the rows; a language refresh goes through a bound renderer into
// updateMenuRows. Both end in focusedEntryText, which clamps the cursor. Renderers live in a
// registry under numeric handles, while menuRenderers maps a menu id to its active handle, so a
// renderer must be registered before it is activated. An empty menuId means that no menu is open.
bool isSystemMenu(const std::string& id) { return id == "main" || id == "start" || id == "more"; }

}  // namespace

// An Egg is told by its remaining steps alone; its species and shiny mark are filled in all the
// same.
MenuZevuduzEntry menuZevuduzEntryOf(const Zevuduz& zevuduz) {
  MenuZevuduzEntry entry;
  entry.species = static_cast<std::uint32_t>(zevuduz.species);
  entry.egg = zevuduz.eggSteps > 0;
  entry.shiny = isShiny(zevuduz);
  return entry;
}

// The returned function holds a reference and reads the list on each call, so it follows later
// changes, but the list must outlive it.
MenuRowKindFunction menuZevuduzEntries(const std::vector<Zevuduz>& list) {
  return [&list](std::uint64_t row) -> std::optional<MenuZevuduzEntry> {
    if (row >= list.size()) return std::nullopt;
    return menuZevuduzEntryOf(list[row]);
  };
}

// Both vectors are held by reference and must outlive the function. With indexes {4, 2}, row 0
// shows list[4]; an index that no longer fits the list yields no entry.
MenuRowKindFunction menuZevuduzEntries(const std::vector<Zevuduz>& list, const std::vector<int>& indexes) {
  return [&list, &indexes](std::uint64_t row) -> std::optional<MenuZevuduzEntry> {
    if (row >= indexes.size()) return std::nullopt;
    const int index = indexes[row];
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
    return menuZevuduzEntryOf(list[static_cast<std::size_t>(index)]);
  };
}

std::uint64_t MenuLanguageRendererRegistry::add(MenuLanguageRenderer renderer) {
  if (renderer.menuId.empty() || !renderer.rerender) throw std::invalid_argument("Invalid menu language renderer");
  // Checked before the increment, so the counter can't wrap round and hand out a handle still in
  // use.
  if (next_ == std::numeric_limits<std::uint64_t>::max()) {
    throw std::overflow_error("Menu language renderer handles exhausted");
  }
  const std::uint64_t handle = next_++;
  renderers_.emplace(handle, std::move(renderer));
  return handle;
}

void MenuLanguageRendererRegistry::remove(std::uint64_t handle) { renderers_.erase(handle); }

// The pointer leads into the registry's own storage and must not be used once its handle is
// removed.
const MenuLanguageRenderer* MenuLanguageRendererRegistry::find(std::uint64_t handle) const {
  const auto found = renderers_.find(handle);
  return found == renderers_.end() ? nullptr : &found->second;
}

// An empty selectable list means that every row can be chosen. Rows A, B, C with A unselectable
// give 1 when asked for A: the match is skipped and the first selectable row stands in. The result
// is also 0 when there are no rows or none is selectable, so 0 alone doesn't prove a usable row.
std::size_t menuSelectionIndex(std::string_view entry, const std::vector<std::string>& rows,
                               const std::vector<bool>& selectable) {
  if (!selectable.empty() && selectable.size() != rows.size()) {
    throw std::invalid_argument("Menu selection size mismatch");
  }
  if (rows.empty()) return 0;
  std::optional<std::size_t> firstSelectable;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!selectable.empty() && !selectable[i]) continue;
    if (!firstSelectable) firstSelectable = i;
    if (rows[i] == entry) return i;
  }
  return firstSelectable.value_or(0);
}

std::uint64_t Game::registerMenuLanguageRenderer(const std::string& id, std::function<void()> rerender,
                                                 MenuRowKindFunction rowKind, std::function<int()> horizontalKeys) {
  return rendererRegistry_.add({id, std::move(rerender), std::move(rowKind), std::move(horizontalKeys)});
}

// Replaces the menu's binding only; the renderer bound before stays registered until its own
// handle is released.
void Game::activateMenuLanguageRenderer(std::uint64_t handle) {
  const MenuLanguageRenderer* renderer = rendererRegistry_.find(handle);
  if (renderer == nullptr) throw std::invalid_argument("Unknown menu language renderer");
  menuRenderers[renderer->menuId] = handle;
}

void Game::releaseMenuLanguageRenderer(std::uint64_t handle) {
  const MenuLanguageRenderer* renderer = rendererRegistry_.find(handle);
  if (renderer == nullptr) return;
  const auto bound = menuRenderers.find(renderer->menuId);
  // The binding goes only if it still names this handle, so releasing an older renderer leaves a
  // newer one for the same menu active.
  if (bound != menuRenderers.end() && bound->second == handle) menuRenderers.erase(bound);
  rendererRegistry_.remove(handle);
}

const MenuLanguageRenderer* Game::findMenuLanguageRenderer(std::uint64_t handle) const {
  return rendererRegistry_.find(handle);
}

void Game::openMenu(std::string id, std::vector<std::string> menuRows, std::optional<AudioEvent> cue) {
  menuSearchText = nullptr;
  pendingArrival().clear();
  if (!scripts().menuAllowedDuringScriptSave(id)) scripts().endScriptInteraction();

  // The history compares keys, not ids, so menus sharing an id can have separate places in it.
  // nextMenuKey counts for one opening only.
  std::string key = id;
  if (!nextMenuKey.empty()) {
    key = std::move(nextMenuKey);
    nextMenuKey.clear();
  }
  if (menuId.empty()) menuHistory.clear();

  std::int32_t newSelection = 0;
  // Reopening under the current key leaves the history alone, and the cursor starts at 0 unless
  // nextSelection is set.
  if (key != menuKey) {
    const auto found = std::find_if(menuHistory.rbegin(), menuHistory.rend(),
                                    [&key](const MenuHistoryEntry& entry) { return entry.key == key; });
    if (found != menuHistory.rend()) {
      if (backNavigation) {
        // A system menu's cursor returns by entry id, so it finds its entry even on another row;
        // an entry that is gone gives row 0.
        if (!found->focusedEntryId.empty()) {
          const auto entry = std::find(systemMenuEntries.begin(), systemMenuEntries.end(), found->focusedEntryId);
          newSelection =
              entry == systemMenuEntries.end() ? 0 : static_cast<std::int32_t>(entry - systemMenuEntries.begin());
        } else {
          newSelection = found->selection;
        }
      }
      // Cuts the found menu and everything after it: with history a, b, c, opening b leaves only
      // a. The cursor must be read first, since this destroys the entry.
      menuHistory.erase(std::prev(found.base()), menuHistory.end());
    } else if (!menuId.empty() && menuId != "details") {
      MenuHistoryEntry left{menuKey, selection, {}};
      if (isSystemMenu(menuId) && selection >= 0 && static_cast<std::size_t>(selection) < systemMenuEntries.size()) {
        left.focusedEntryId = systemMenuEntries[static_cast<std::size_t>(selection)];
      }
      menuHistory.push_back(std::move(left));
    }
  }
  menuKey = std::move(key);
  // An explicit selection overrides the one from history and is used up here; focusedEntryText
  // later clamps it to the rows.
  if (nextSelection) {
    newSelection = *nextSelection;
    nextSelection.reset();
  }
  if (id != "details") tableView.reset();
  // Runs while menuId, rows and selection still describe the menu being left, although menuKey is
  // already the new one.
  openMenuSideEffects(id);

  menuId = std::move(id);
  rows = std::move(menuRows);
  selection = newSelection;
  scripts().notifyCurrentRoom();

  if (rows.empty()) {
    selection = 0;
    present(localize("menu.empty", "No entries."), AudioEvent::MenuMove, false);
    // Without rows the menu counts as closed, so the next openMenu starts with an empty history.
    menuId.clear();
    return;
  }
  focusedEntryText(cue, {});
}

void Game::openLocalizedMenu(std::string id, std::vector<LocalizedText> menuRows, MenuRowKindFunction rowKind) {
  std::vector<std::string> rendered = bindLocalizedMenu(id, std::move(menuRows), std::move(rowKind));
  openMenu(std::move(id), std::move(rendered), AudioEvent::MenuMove);
}

std::vector<std::string> Game::bindLocalizedMenu(const std::string& id, std::vector<LocalizedText> menuRows,
                                                 MenuRowKindFunction rowKind) {
  // Shared, so copies of the render function use one list of texts, which lives as long as the
  // renderer.
  auto texts = std::make_shared<const std::vector<LocalizedText>>(std::move(menuRows));
  return bindMenuRenderer(
      id,
      [this, texts] {
        std::vector<std::string> rendered;
        rendered.reserve(texts->size());
        for (const LocalizedText& text : *texts) rendered.push_back(text.render(localization));
        return rendered;
      },
      std::move(rowKind));
}

std::vector<std::string> Game::bindMenuRenderer(const std::string& id,
                                                std::function<std::vector<std::string>()> rowsFunction,
                                                MenuRowKindFunction rowKind) {
  // The old renderer is released first, so repeated binding of a menu doesn't pile up
  // registrations.
  if (const auto bound = menuRenderers.find(id); bound != menuRenderers.end()) {
    releaseMenuLanguageRenderer(bound->second);
  }
  auto rowsOf = std::make_shared<std::function<std::vector<std::string>()>>(std::move(rowsFunction));
  // Only the open menu is spoken again; a bound menu that is not open keeps its rows for its next opening.
  const std::uint64_t handle = registerMenuLanguageRenderer(
      id,
      [this, rowsOf, id] {
        if (menuId == id) updateMenuRows((*rowsOf)(), {}, 0);
      },
      std::move(rowKind));
  activateMenuLanguageRenderer(handle);
  return (*rowsOf)();
}

void Game::updateMenuRows(std::vector<std::string> menuRows, const std::string& prefix, int mode) {
  rows = std::move(menuRows);
  // Mode 1 swaps the rows silently and only pulls the cursor back into range. Empty rows close the
  // menu in any mode.
  if (mode == 1 && !rows.empty()) {
    selection = std::clamp<std::int32_t>(selection, 0, static_cast<std::int32_t>(rows.size()) - 1);
    return;
  }
  // Must come before focusedEntryText, whose new line carries the same position mark.
  removePositionAnnouncements(outputs);
  if (!rows.empty()) {
    focusedEntryText(AudioEvent::MenuMove, prefix);
    return;
  }
  selection = 0;
  menuId.clear();
  present(localize("menu.empty", "No entries."), AudioEvent::MenuMove, false);
}

void Game::focusedEntryText(std::optional<AudioEvent> cue, const std::string& prefix) {
  if (rows.empty()) return;
  // Rows may have shrunk since the cursor was set: selection 7 with 3 rows becomes 2, spoken as 3
  // of 3.
  selection = std::clamp<std::int32_t>(selection, 0, static_cast<std::int32_t>(rows.size()) - 1);
  std::string text = localize("menu.position", "{entry}. {position} of {total}",
                              {{"entry", rows[static_cast<std::size_t>(selection)]},
                               {"position", std::to_string(selection + 1)},
                               {"total", std::to_string(rows.size())}});
  if (!prefix.empty()) text = prefix + ". " + text;
  if (cue) {
    present(std::move(text), *cue, true);
  } else {
    present(std::move(text), AudioEvent::MenuMove, false);
  }
  // Both marks go on the line just presented, so nothing may be queued in between.
  outputs.back().interrupt = true;
  outputs.back().positionAnnouncement = true;
}

void Game::moveSelection(int step) {
  if (rows.empty()) return;
  const auto count = static_cast<std::int64_t>(rows.size());
  // Wraps at both ends. With 5 rows, step -1 from row 0 gives 4; the second modulo catches larger
  // negative steps, as -12 from row 0 gives -2 and then 3.
  selection = static_cast<std::int32_t>(((step + count + selection) % count + count) % count);
  focusedEntryText(AudioEvent::MenuMove, {});
}

}  // namespace yorl
