// Input helpers around the action entry: Zevuduz rows, letter shortcuts, the cry, horizontal keys and slots.
#include "core/scope_restore.h"
#include "game/game.h"
#include "game/naming/name_entry.h"
#include "game/neighbour_rules.h"
#include "game/session/session_links.h"

namespace yorl {

std::optional<MenuZevuduzEntry> Game::focusedZevuduzEntry() const {
  if (outputQueue_.waiting || tableViewOpen() || menus_.current().empty()) return std::nullopt;
  if (menus_.selection() < 0 || static_cast<std::size_t>(menus_.selection()) >= menus_.rows().size())
    return std::nullopt;
  const auto bound = menus_.menuRenderers.find(menus_.current());
  if (bound == menus_.menuRenderers.end()) return std::nullopt;
  const MenuLanguageRenderer* renderer = menus_.findLanguageRenderer(bound->second);
  if (renderer == nullptr || !renderer->rowKind) return std::nullopt;
  return renderer->rowKind(static_cast<std::uint64_t>(menus_.selection()));
}

// A Link Battle shows its battle menus on the online screen, each keyed by the battle screen it belongs to.
bool Game::linkBattleMenuOpen() const {
  if (!screen_.onlineScreenActive) return false;
  for (const std::string_view screen :
       {"online:combat", "online:forced", "online:attack", "online:moves", "online:switch", "online:roster"}) {
    const std::string_view key = menus_.key();
    if (key.starts_with(screen) && (key.size() == screen.size() || key[screen.size()] == ':')) return true;
  }
  return false;
}

std::optional<Action> Game::letterShortcutAction(std::string_view typed) const {
  if (typed == "e") {
    if (!outputQueue_.waiting && !menus_.current().empty() && !menus_.rows().empty()) return Action::Explain;
    return std::nullopt;
  }
  // Repeating and describing the place are wanted on every screen, menus included; the table view reads its own
  // keys. Before a game runs there is no place to describe, and N finds "New game" instead.
  if (!tableViewOpen()) {
    if (typed == "r") return Action::Repeat;
    if (typed == "n" && !screen_.atStartScreen) return Action::DescribeLocation;
    // In a battle the opponent's status is read from every battle menu without using a turn.
    const bool battleMenu = battleRunning() || linkBattleMenuOpen();
    if (battleMenu && typed == "g") return Action::BattleStatus;
    if (battleMenu && typed == "o") return Action::Status;
  }
  if (typed == "c") {
    const std::optional<MenuZevuduzEntry> entry = focusedZevuduzEntry();
    if (entry && !entry->egg && speciesKnown(static_cast<std::int32_t>(entry->species))) return Action::Cry;
  }
  return std::nullopt;
}

bool Game::focusedEntryHelpOrCry(bool cry) {
  if (!cry) return menuEntryHelp();
  const std::optional<MenuZevuduzEntry> entry = focusedZevuduzEntry();
  if (!entry || entry->egg || !speciesKnown(static_cast<std::int32_t>(entry->species))) return false;
  GameOutput output;
  output.sounds = {cryCueKeyFor(static_cast<std::int32_t>(entry->species), entry->shiny)};
  output.positionAnnouncement = true;
  output.waits = false;
  output.excludedFromDisplay = true;
  outputQueue_.outputs.push_back(std::move(output));
  return true;
}

bool Game::rereadWaitingMessage(Action a, std::string_view text, const std::string& language) {
  if (!isMenuArrow(a) && !isArrowKey(a)) return false;
  ScopeRestore<int> rereading(outputQueue_.helpMode, 1);
  outputQueue_.presentInLanguage(std::string(text), language);
  return true;
}

bool Game::menuUsesHorizontalKeys() const {
  if (outputQueue_.waiting || menus_.current().empty() || tableViewOpen() || nameEntry().entersPlayerName())
    return true;
  if (const auto bound = menus_.menuRenderers.find(menus_.current()); bound != menus_.menuRenderers.end()) {
    const MenuLanguageRenderer* renderer = menus_.findLanguageRenderer(bound->second);
    if (renderer != nullptr && renderer->horizontalKeys) return renderer->horizontalKeys() == 1;
  }
  return menus_.current() == "saleqty" || menus_.current() == "purchaseqty" || menus_.current() == "attack" ||
         menus_.current() == "teamorder" || menus_.current().starts_with("moves:");
}

bool Game::consumeHorizontalKey(Action a) {
  const bool horizontal = a == Action::Left || a == Action::Right || a == Action::KeyLeft || a == Action::KeyRight;
  if (!horizontal || menuUsesHorizontalKeys()) return false;
  if (a == Action::Right || a == Action::KeyRight) focusedEntryHelpOrCry(true);
  return true;
}

bool Game::consumePendingReturn() {
  if (!flow_.deferredFrameAction || state.trade) return false;
  flow_.requestedAction = flow_.deferredFrameAction;
  flow_.deferredFrameAction.reset();
  return true;
}

std::optional<int> Game::selectedSlot() {
  if (menus_.current() != "slots" || outputQueue_.waiting || menus_.selection() < 0 ||
      static_cast<std::size_t>(menus_.selection()) >= sessionMenus().slotLabels.size()) {
    return std::nullopt;
  }
  sessionMenus().chosenSlot = menus_.selection();
  return menus_.selection();
}

}  // namespace yorl
