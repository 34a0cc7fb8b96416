// The window's input helpers (KeyInput): Zevuduz rows, letter shortcuts and type-ahead, the cry, horizontal keys and
// the waiting message read again.
#include <optional>
#include <string>
#include <string_view>

#include "core/scope_restore.h"
#include "game/base/feature_groups.h"
#include "game/base/neighbour_rules.h"
#include "game/game.h"
#include "game/links/session_links.h"
#include "game/naming/name_entry.h"

namespace yorl {

std::optional<MenuZevuduzEntry> KeyInput::focusedZevuduzEntry() const {
  if (game_.outputQueue_.waiting() || game_.table_.tableViewOpen() || game_.menus_.current().empty())
    return std::nullopt;
  if (game_.menus_.selection() < 0 || static_cast<std::size_t>(game_.menus_.selection()) >= game_.menus_.rows().size())
    return std::nullopt;
  const auto bound = game_.menus_.menuRenderers().find(game_.menus_.current());
  if (bound == game_.menus_.menuRenderers().end()) return std::nullopt;
  const MenuLanguageRenderer* renderer = game_.menus_.findLanguageRenderer(bound->second);
  if (renderer == nullptr || !renderer->rowKind) return std::nullopt;
  return renderer->rowKind(static_cast<std::uint64_t>(game_.menus_.selection()));
}

// A Link Battle shows its battle menus on the online screen, each keyed by the battle screen it belongs to.
bool KeyInput::linkBattleMenuOpen() const {
  if (!game_.screen_.onlineScreenActive) return false;
  for (const std::string_view screen :
       {"online:combat", "online:forced", "online:attack", "online:moves", "online:switch", "online:roster"}) {
    const std::string_view key = game_.menus_.key();
    if (key.starts_with(screen) && (key.size() == screen.size() || key[screen.size()] == ':')) return true;
  }
  return false;
}

std::optional<Action> KeyInput::letterShortcutAction(std::string_view typed) const {
  if (typed == "e") {
    if (!game_.outputQueue_.waiting() && !game_.menus_.current().empty() && !game_.menus_.rows().empty())
      return Action::Explain;
    return std::nullopt;
  }
  // Repeating and describing the place are wanted on every screen, menus included; the table view reads its own
  // keys. Before a game runs there is no place to describe, and N finds "New game" instead.
  if (!game_.table_.tableViewOpen()) {
    if (typed == "r") return Action::Repeat;
    if (typed == "n" && !game_.screen_.atStartScreen) return Action::DescribeLocation;
    // In a battle the opponent's status is read from every battle menu without using a turn.
    const bool battleMenu = game_.battleRunning() || linkBattleMenuOpen();
    if (battleMenu && typed == "g") return Action::BattleStatus;
    if (battleMenu && typed == "o") return Action::Status;
  }
  if (typed == "c") {
    const std::optional<MenuZevuduzEntry> entry = focusedZevuduzEntry();
    if (entry && !entry->egg && game_.speciesKnown(static_cast<std::int32_t>(entry->species))) return Action::Cry;
  }
  return std::nullopt;
}

bool KeyInput::focusedEntryHelpOrCry(bool cry) {
  if (!cry) return game_.menuEntryHelp();
  const std::optional<MenuZevuduzEntry> entry = focusedZevuduzEntry();
  if (!entry || entry->egg || !game_.speciesKnown(static_cast<std::int32_t>(entry->species))) return false;
  GameOutput output;
  output.sounds = {cryCueKeyFor(static_cast<std::int32_t>(entry->species), entry->shiny)};
  output.positionAnnouncement = true;
  output.waits = false;
  output.excludedFromDisplay = true;
  game_.outputQueue_.push(std::move(output));
  return true;
}

bool KeyInput::rereadWaitingMessage(Action a, std::string_view text, const std::string& language) {
  if (!isMenuArrow(a) && !isArrowKey(a)) return false;
  const auto rereading = game_.outputQueue_.helpModeWhile(1);
  game_.outputQueue_.presentInLanguage(std::string(text), language);
  // An arrow expected to move: the message again alone would sound like a key that did nothing.
  game_.outputQueue_.present(game_.localize("ui.waiting.go_on", "Press Enter to go on."), AudioEvent::MenuMove, false);
  return true;
}

bool KeyInput::menuUsesHorizontalKeys() const {
  if (game_.outputQueue_.waiting() || game_.menus_.current().empty() || game_.table_.tableViewOpen() ||
      game_.nameEntry().entersPlayerName())
    return true;
  if (const auto bound = game_.menus_.menuRenderers().find(game_.menus_.current());
      bound != game_.menus_.menuRenderers().end()) {
    const MenuLanguageRenderer* renderer = game_.menus_.findLanguageRenderer(bound->second);
    if (renderer != nullptr && renderer->horizontalKeys) return renderer->horizontalKeys() == 1;
  }
  return game_.menus_.current() == "saleqty" || game_.menus_.current() == "purchaseqty" ||
         game_.menus_.current() == "attack" || game_.menus_.current() == "teamorder" ||
         game_.menus_.current().starts_with("moves:");
}

bool KeyInput::consumeHorizontalKey(Action a) {
  const bool horizontal = a == Action::Left || a == Action::Right || a == Action::KeyLeft || a == Action::KeyRight;
  if (!horizontal || menuUsesHorizontalKeys()) return false;
  // Right on a Dizirud's row plays its cry; everywhere else a sideways key has no use in a list and answers with the
  // no-effect sound, as every other key without use does.
  if ((a == Action::Right || a == Action::KeyRight) && focusedEntryHelpOrCry(true)) return true;
  game_.queueNoEffect();
  return true;
}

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

bool KeyInput::menuLetterShortcut(std::string_view text, bool shift, bool repeat) {
  const std::optional<std::string> letter = foldLetter(text);
  if (!letter) return false;
  const std::optional<Action> shortcut = letterShortcutAction(*letter);
  const bool shiftShortcuts = game_.state.flags.count("setting:shift-menu-shortcuts") > 0;
  if (shortcut && (!shiftShortcuts || shift)) {
    // Only the cry is no key of the key map; every other shortcut is left to the key map, which performs it with
    // its own treatment of held and doubled presses.
    if (*shortcut != Action::Cry) return false;
    // A held-down key plays the cry once.
    if (repeat) return true;
    game_.action(*shortcut);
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
  // With the shortcuts on Shift a plain letter only finds rows, which a table has none of.
  if (game_.table_.tableViewOpen()) {
    game_.table_.refuseKey();
    return true;
  }
  return menuTypeAhead(text);
}

bool KeyInput::menuTypeAhead(std::string_view text) {
  if (game_.table_.tableViewOpen()) {
    // The table view handles its own keys; only R (reading the row) reaches the key map, and in a script grid also
    // E, H and O, the grid's own keys.
    const char first = text.empty() ? '\0' : static_cast<char>(text[0] | 0x20);
    if (first == 'r') return false;
    if (game_.screen_.tableView->scriptGrid != 0 && (first == 'e' || first == 'h' || first == 'o')) return false;
    game_.table_.refuseKey();
    return true;
  }
  if (game_.outputQueue_.waiting() || game_.menus_.current().empty() || game_.menus_.rows().empty()) return false;
  game_.refreshOpenMenu(MenuRefresh::TypeAhead);
  const std::optional<std::string> letter = foldLetter(text);
  if (!letter) return false;
  if (game_.menus_.rows().empty()) return true;
  const std::size_t count = game_.menus_.rows().size();
  const std::size_t selected =
      game_.menus_.selection() < 0 ? 0 : static_cast<std::size_t>(game_.menus_.selection()) % count;
  for (std::size_t step = 1; step <= count; ++step) {
    const std::size_t row = (selected + step) % count;
    const std::string rowText =
        game_.menus_.searchText() ? game_.menus_.searchText()(row, count) : game_.menus_.rows()[row];
    const bool found = game_.menus_.matchesCase() ? rowText.starts_with(text) : firstLetter(rowText) == letter;
    if (found) {
      game_.menus_.select(static_cast<std::int32_t>(row));
      game_.focusedEntryText(AudioEvent::MenuMove, {});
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
  game_.present(game_.localize("menu.letter.none", "No entry starts with {letter}.", {{"letter", shown}}),
                AudioEvent::MenuMove, false);
  return true;
}

}  // namespace yorl
