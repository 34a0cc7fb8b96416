// Typed letters: the game's letter shortcuts and the search of the open menu for a row's first letter.
#include <optional>
#include <string>
#include <string_view>

#include "game/feature_groups.h"
#include "game/game.h"

namespace yorl {

namespace {

// The shortcut letters of the shell's key map.
bool isShortcutLetter(const std::string& letter) {
  return letter.size() == 1 && std::string_view("eojmkvtingrh").find(letter[0]) != std::string_view::npos;
}

// The lower-case form of one letter of Latin-1: A..Z, a..z or U+00C0..U+00FF without the
// multiplication and division signs; nothing for anything else.
std::optional<std::string> foldLetter(std::string_view text) {
  if (text.size() == 1) {
    const char c = text[0];
    if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 'a'));
    if (c >= 'a' && c <= 'z') return std::string(1, c);
    return std::nullopt;
  }
  if (text.size() != 2) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  auto second = static_cast<unsigned char>(text[1]);
  if (lead != 0xC3 || second < 0x80 || second > 0xBF || second == 0x97 || second == 0xB7) return std::nullopt;
  if (second <= 0x9E) second = static_cast<unsigned char>(second + 0x20);
  return std::string{static_cast<char>(lead), static_cast<char>(second)};
}

// The folded first letter of a row's text; nothing when it does not begin with a letter.
std::optional<std::string> firstLetter(const std::string& row) {
  if (row.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(row[0]);
  if (lead < 0x80) return foldLetter(std::string_view(row).substr(0, 1));
  return foldLetter(std::string_view(row).substr(0, 2));
}

}  // namespace

bool Game::menuLetterShortcut(std::string_view text, bool shift, bool repeat) {
  const std::optional<std::string> letter = foldLetter(text);
  if (!letter) return false;
  const std::optional<Action> shortcut = letterShortcutAction(*letter);
  const bool shiftShortcuts = state.flags.count("setting:shift-menu-shortcuts") > 0;
  if (shortcut && (!shiftShortcuts || shift)) {
    // Only the cry is no key of the key map; every other shortcut is left to the key map, which performs it with
    // its own treatment of held and doubled presses.
    if (*shortcut != Action::Cry) return false;
    // A held-down key plays the cry once.
    if (repeat) return true;
    action(*shortcut);
    return true;
  }
  if (!shiftShortcuts) {
    if (*letter == "e" || *letter == "v") return false;
    return menuTypeAhead(text);
  }
  if (shift) {
    if (isShortcutLetter(*letter)) return false;
    return menuTypeAhead(text);
  }
  if (tableViewOpen()) return true;
  return menuTypeAhead(text);
}

bool Game::menuTypeAhead(std::string_view text) {
  if (tableViewOpen()) {
    // The table view handles its own keys; only R (reading the row) reaches the key map, and in a script grid also
    // E, H and O, the grid's own keys.
    const char first = text.empty() ? '\0' : static_cast<char>(text[0] | 0x20);
    if (first == 'r') return false;
    return !(screen_.tableView->scriptGrid != 0 && (first == 'e' || first == 'h' || first == 'o'));
  }
  if (outputQueue_.waiting || menus_.current().empty() || menus_.rows().empty()) return false;
  if (menus_.current().starts_with("settings_")) {
    // Brings the rows' current-value marks up to date without a word.
    std::vector<GameOutput> kept = outputQueue_.outputs;
    const std::string keptText = outputQueue_.lastText();
    const std::string keptLanguage = outputQueue_.lastLanguage();
    systemMenus().reopenSystemMenu();
    outputQueue_.outputs = std::move(kept);
    outputQueue_.restoreLast(keptText, keptLanguage);
  }
  const std::optional<std::string> letter = foldLetter(text);
  if (!letter) return false;
  if (menus_.rows().empty()) return true;
  const std::size_t count = menus_.rows().size();
  const std::size_t selected = menus_.selection() < 0 ? 0 : static_cast<std::size_t>(menus_.selection()) % count;
  for (std::size_t step = 1; step <= count; ++step) {
    const std::size_t row = (selected + step) % count;
    const std::string rowText = menus_.searchText() ? menus_.searchText()(row, count) : menus_.rows()[row];
    if (firstLetter(rowText) == letter) {
      menus_.select(static_cast<std::int32_t>(row));
      focusedEntryText(AudioEvent::MenuMove, {});
      return true;
    }
  }
  // A letter that finds nothing says so rather than leaving the player in silence.
  std::string shown = *letter;
  if (shown.size() == 1) {
    shown[0] = static_cast<char>(shown[0] - 'a' + 'A');
  } else if (static_cast<unsigned char>(shown[1]) >= 0xA0) {
    shown[1] = static_cast<char>(static_cast<unsigned char>(shown[1]) - 0x20);  // ä to Ä; ß has no capital here
  }
  present(localize("menu.letter.none", "No entry starts with {letter}.", {{"letter", shown}}), AudioEvent::MenuMove,
          false);
  return true;
}

}  // namespace yorl
