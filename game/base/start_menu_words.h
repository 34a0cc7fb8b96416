// The start menu's words made from the catalogs alone: its entries, their labels, the position of the focused row and
// the title. The start screen speaks through them, and so does the window before the game exists, so the two cannot
// drift apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yorl {

class Localization;

// The start menu's entry ids in order: "multiplayer" when the window offers rooms, "onedrive" when it is shown.
std::vector<std::string> startMenuEntries(bool multiplayer, bool oneDrive);

// The label of an entry of the start, main or more menu named by the fixed table (every entry but "status" and the
// travel entries); "load" reads "Load game" on the start menu. Throws std::logic_error for an unknown entry.
std::string fixedMenuEntryLabel(const Localization& localization, std::string_view entry, bool startMenu);

// The start menu's row labels for its entries, in order.
std::vector<std::string> startMenuLabels(const Localization& localization, const std::vector<std::string>& entries);

// A focused row with its place in the menu: "Load game. 1 of 11".
std::string menuPositionText(const Localization& localization, const std::string& entry, std::size_t index,
                             std::size_t total);

// The opening of the start menu: the game's name and the menu's name before the focused row's words.
std::string startMenuTitle(const Localization& localization, const std::string& focused);

// What the start menu says when it opens on its first row.
std::string startMenuFirstWords(const Localization& localization, bool multiplayer, bool oneDrive);

}  // namespace yorl
