// The start menu's words: the entry table shared with the main menu, the position text and the title, which the
// window also says before the game exists.
#include "game/base/start_menu_words.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization.h"

namespace yorl {
namespace {

// Builds the start menu's spoken words in stages: two switches decide the entry ids, each id
// becomes a label, and a label is joined with its place in the menu and then with the title.
// startMenuFirstWords runs the whole chain for the first row. Nothing is kept between calls, so a
// caller that works stage by stage must take labels and positions from the same list of ids.
constexpr std::string_view kGameName = "Orvane \xE2\x80\x93 Brindlewake";

// The views point at string literals, which live as long as the program, so a row owns no memory
// and the table can be constexpr.
struct EntryLabel {
  std::string_view id;
  std::string_view key;
  std::string_view english;
};

// "status", "load" and the travel entries are labelled by rule, not from this table.
constexpr EntryLabel kEntryLabels[] = {
    {"team", "menu.team", "Party"},
    {"inventory", "menu.inventory", "Bag"},
    {"atlas", "menu.atlas", "Region map"},
    {"save", "menu.save", "Save"},
    {"multiplayer", "multiplayer.menu", "Multiplayer"},
    {"settings", "menu.settings", "Settings"},
    {"more", "menu.more", "More options"},
    {"backups", "menu.backups", "Restore backups"},
    {"help", "menu.help", "Help"},
    {"new", "menu.new", "New game"},
    {"quit", "menu.quit", "Quit"},
    {"debug", "menu.debug", "Debug menu"},
    {"import", "menu.import", "Import save slot"},
    {"export", "menu.export", "Export save slot"},
    {"onedrive", "menu.onedrive", "OneDrive saves"},
    {"account", "menu.account", "Online account"},
    {"database", "menu.database", "Online saves"},
};

}  // namespace

// With both switches off ten ids remain, with both on there are twelve. The order here is the
// order of the rows.
std::vector<std::string> startMenuEntries(bool multiplayer, bool oneDrive) {
  std::vector<std::string> entries = {"load",     "new",     "backups",  "import", "export", "database",
                                      "onedrive", "account", "settings", "help",   "quit"};
  // Offset 2 puts the entry between "new" and "backups", so it relies on those first two ids
  // keeping their places.
  if (multiplayer) entries.insert(entries.begin() + 2, "multiplayer");
  // Found by value, because the insertion above may have moved it one place down.
  if (!oneDrive) entries.erase(std::find(entries.begin(), entries.end(), "onedrive"));
  return entries;
}

std::string fixedMenuEntryLabel(const Localization& localization, std::string_view entry, bool startMenu) {
  if (entry == "load") {
    return startMenu ? localization.text("session.load", "Load game") : localization.text("menu.load", "Load");
  }
  const auto found = std::find_if(std::begin(kEntryLabels), std::end(kEntryLabels),
                                  [entry](const EntryLabel& label) { return label.id == entry; });
  // An id added to startMenuEntries also needs a row in kEntryLabels, or building the labels ends
  // here.
  if (found == std::end(kEntryLabels)) throw std::logic_error("Unknown main menu entry: " + std::string(entry));
  return localization.text(std::string(found->key), std::string(found->english));
}

std::vector<std::string> startMenuLabels(const Localization& localization, const std::vector<std::string>& entries) {
  std::vector<std::string> labels;
  labels.reserve(entries.size());
  for (const std::string& entry : entries) labels.push_back(fixedMenuEntryLabel(localization, entry, true));
  return labels;
}

// `index` counts from zero and is spoken from one: index 2 of 6 rows gives "3 of 6".
std::string menuPositionText(const Localization& localization, const std::string& entry, std::size_t index,
                             std::size_t total) {
  std::map<std::string, std::string> named = {
      {"entry", entry}, {"position", std::to_string(index + 1)}, {"total", std::to_string(total)}};
  // A row that is a sentence of its own (an Egg's hint) is followed by its position without a second full stop.
  const std::size_t end = entry.find_last_not_of(' ');
  // The npos test covers an empty or all-space entry, which has no last character to look at and
  // takes the ordinary wording.
  if (end != std::string::npos && (entry[end] == '.' || entry[end] == '!' || entry[end] == '?')) {
    // Trailing spaces are cut so that only the pattern's own space follows: "Almost there! "
    // becomes "Almost there! 3 of 6".
    named["entry"] = entry.substr(0, end + 1);
    return localization.text("menu.position.after_sentence", "{entry} {position} of {total}", named);
  }
  return localization.text("menu.position", "{entry}. {position} of {total}", named);
}

std::string startMenuTitle(const Localization& localization, const std::string& focused) {
  return localization.text("session.start", "{gameName}. Start menu. {entry}",
                           {{"gameName", std::string(kGameName)}, {"entry", focused}});
}

// Takes the first label without a check, which holds because "load" heads the list under either
// switch.
std::string startMenuFirstWords(const Localization& localization, bool multiplayer, bool oneDrive) {
  const std::vector<std::string> labels = startMenuLabels(localization, startMenuEntries(multiplayer, oneDrive));
  return startMenuTitle(localization, menuPositionText(localization, labels.front(), 0, labels.size()));
}

}  // namespace yorl
