// Menu records: the Zevuduz row kinds, the registry of menu language renderers and where a menu opens.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "game/base/menu_types.h"
#include "game/base/neighbour_rules.h"

namespace yorl {

MenuZevuduzEntry menuZevuduzEntryOf(const Zevuduz& zevuduz) {
  MenuZevuduzEntry entry;
  entry.species = static_cast<std::uint32_t>(zevuduz.species);
  entry.egg = zevuduz.eggSteps > 0;
  entry.shiny = isShiny(zevuduz);
  return entry;
}

MenuRowKindFunction menuZevuduzEntries(const std::vector<Zevuduz>& list) {
  return [&list](std::uint64_t row) -> std::optional<MenuZevuduzEntry> {
    if (row >= list.size()) return std::nullopt;
    return menuZevuduzEntryOf(list[row]);
  };
}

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
  if (lastHandle_ == std::numeric_limits<std::uint64_t>::max()) {
    throw std::overflow_error("Menu language renderer handles exhausted");
  }
  const std::uint64_t handle = ++lastHandle_;
  renderers_.emplace(handle, std::move(renderer));
  return handle;
}

void MenuLanguageRendererRegistry::remove(std::uint64_t handle) { renderers_.erase(handle); }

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
  return firstSelectable.value_or(0);
}

}  // namespace yorl
