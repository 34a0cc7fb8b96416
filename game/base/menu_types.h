// Menu records: the Zevuduz row kind, the menu history entry and the registry of menu language renderers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/zevuduz.h"

namespace yorl {

class Localization;

// The row kind of a menu row that shows a Zevuduz.
struct MenuZevuduzEntry {
  std::uint32_t species = 0;
  // Its egg steps are above 0.
  bool egg = false;
  bool shiny = false;
  // Its level, which tells it apart from a row that reads the same; 0 where the row's Zevuduz has none to tell.
  std::int32_t level = 0;

  bool operator==(const MenuZevuduzEntry&) const = default;
};

// Maps a row index to the Zevuduz the row shows, or nothing.
using MenuRowKindFunction = std::function<std::optional<MenuZevuduzEntry>(std::uint64_t)>;

MenuZevuduzEntry menuZevuduzEntryOf(const Zevuduz& zevuduz);
// Row i shows the Zevuduz at index i; the list is referred to and must outlive the binding.
MenuRowKindFunction menuZevuduzEntries(const std::vector<Zevuduz>& list);
// Row i shows the Zevuduz at the list index held in element i of indexes; both are referred to.
MenuRowKindFunction menuZevuduzEntries(const std::vector<Zevuduz>& list, const std::vector<int>& indexes);

// Rows of Zevuduz that would read the same (two of one species without nicknames) say each one's level after the
// row, where the levels differ.
void tellZevuduzRowsApart(const Localization& localization, std::vector<std::string>& rows,
                          const MenuRowKindFunction& rowKind);

struct MenuHistoryEntry {
  std::string key;
  std::int32_t selection = 0;
  // For "main", "start" and "more": the entry id of the focused row; empty otherwise.
  std::string focusedEntryId;

  bool operator==(const MenuHistoryEntry&) const = default;
};

struct MenuLanguageRenderer {
  std::string menuId;
  // Renders the bound menu again in the current language.
  std::function<void()> rerender;
  MenuRowKindFunction rowKind;
  // Optional: answers 1 when the menu uses the Left and Right keys itself.
  std::function<int()> horizontalKeys;
};

// Renderers by handle; handles count up from 1 and are never reused.
class MenuLanguageRendererRegistry {
 public:
  // std::invalid_argument "Invalid menu language renderer" for an empty id or re-render function;
  // std::overflow_error "Menu language renderer handles exhausted" when the counter would wrap.
  std::uint64_t add(MenuLanguageRenderer renderer);
  void remove(std::uint64_t handle);
  const MenuLanguageRenderer* find(std::uint64_t handle) const;

 private:
  std::map<std::uint64_t, MenuLanguageRenderer> renderers_;
  // The last handle given out; 0 before the first.
  std::uint64_t lastHandle_ = 0;
};

// The index at which a menu opens on the given entry text (see menu_engine.cpp);
// std::invalid_argument "Menu selection size mismatch" when the marks do not match the rows.
std::size_t menuSelectionIndex(std::string_view entry, const std::vector<std::string>& rows,
                               const std::vector<bool>& selectable);

}  // namespace yorl
