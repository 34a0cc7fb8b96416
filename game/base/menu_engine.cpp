// Menu records: the Zevuduz row kinds, the registry of menu language renderers and where a menu opens.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/localization.h"
#include "game/base/menu_types.h"
#include "game/base/neighbour_rules.h"

namespace yorl {

MenuZevuduzEntry menuZevuduzEntryOf(const Zevuduz& zevuduz) {
  MenuZevuduzEntry entry;
  entry.species = static_cast<std::uint32_t>(zevuduz.species);
  entry.egg = zevuduz.eggSteps > 0;
  entry.shiny = isShiny(zevuduz);
  // An egg, with eggSteps above 0, gets level 0 whatever level its record holds, so a row kind
  // never hands on an egg's level.
  entry.level = zevuduz.eggSteps > 0 ? 0 : zevuduz.level;
  return entry;
}

// The function keeps a reference to the list, not a copy: the list must outlive it, and each call
// reads the list as it is then.
MenuRowKindFunction menuZevuduzEntries(const std::vector<Zevuduz>& list) {
  return [&list](std::uint64_t row) -> std::optional<MenuZevuduzEntry> {
    if (row >= list.size()) return std::nullopt;
    return menuZevuduzEntryOf(list[row]);
  };
}

// The row picks an index and the index picks from the list: with indexes {4, 0}, row 1 gives
// list[0]. Both vectors are held by reference and must outlive the function. An index outside the
// list gives no entry.
MenuRowKindFunction menuZevuduzEntries(const std::vector<Zevuduz>& list, const std::vector<int>& indexes) {
  return [&list, &indexes](std::uint64_t row) -> std::optional<MenuZevuduzEntry> {
    if (row >= indexes.size()) return std::nullopt;
    const int index = indexes[row];
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
    return menuZevuduzEntryOf(list[static_cast<std::size_t>(index)]);
  };
}

void tellZevuduzRowsApart(const Localization& localization, std::vector<std::string>& rows,
                          const MenuRowKindFunction& rowKind) {
  if (!rowKind) return;
  // 0 marks a row without a level to say (no entry, or an egg). Such rows are neither changed nor
  // compared with.
  std::vector<std::int32_t> levels(rows.size(), 0);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::optional<MenuZevuduzEntry> entry = rowKind(row);
    if (entry && !entry->egg) levels[row] = entry->level;
  }
  // Comparing needs the unchanged texts. With two equal rows at levels 5 and 7, rewriting the
  // first in place would leave the second without a match, and it would stay plain.
  const std::vector<std::string> plain = rows;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (levels[row] <= 0) continue;
    bool alike = false;
    bool levelsDiffer = false;
    for (std::size_t other = 0; other < rows.size(); ++other) {
      if (other == row || levels[other] <= 0 || plain[other] != plain[row]) continue;
      alike = true;
      levelsDiffer = levelsDiffer || levels[other] != levels[row];
    }
    // Equal rows at levels 5, 5 and 7 all get their level, while two at 5 and 5 stay as they are,
    // as the level would not tell them apart.
    if (!alike || !levelsDiffer) continue;
    rows[row] = localization.text("menu.zevuduz.apart", "{row}, level {level}",
                                  {{"row", plain[row]}, {"level", std::to_string(levels[row])}});
  }
}

std::uint64_t MenuLanguageRendererRegistry::add(MenuLanguageRenderer renderer) {
  if (renderer.menuId.empty() || !renderer.rerender) throw std::invalid_argument("Invalid menu language renderer");
  if (lastHandle_ == std::numeric_limits<std::uint64_t>::max()) {
    throw std::overflow_error("Menu language renderer handles exhausted");
  }
  // Handles count up and are not given out again, so one kept after its removal finds nothing
  // rather than a later renderer.
  const std::uint64_t handle = ++lastHandle_;
  renderers_.emplace(handle, std::move(renderer));
  return handle;
}

void MenuLanguageRendererRegistry::remove(std::uint64_t handle) { renderers_.erase(handle); }

// The pointer leads into the registry's own storage and must not be used once that handle is
// removed.
const MenuLanguageRenderer* MenuLanguageRendererRegistry::find(std::uint64_t handle) const {
  const auto found = renderers_.find(handle);
  return found == renderers_.end() ? nullptr : &found->second;
}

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
  // Without a match the first selectable row is taken: for rows A, B, C with A not selectable, "A"
  // gives 1. The result is 0 as well when there are no rows or none is selectable, so 0 alone does
  // not prove a usable row.
  return firstSelectable.value_or(0);
}

}  // namespace yorl
