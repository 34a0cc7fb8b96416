// Input helpers around the action entry: Zevuduz rows, letter shortcuts, the cry, horizontal keys and slots.
#include "core/scope_restore.h"
#include "game/game.h"
#include "game/naming/name_entry.h"
#include "game/neighbour_rules.h"

namespace yorl {

std::optional<MenuZevuduzEntry> Game::focusedZevuduzEntry() const {
  if (waiting || tableViewOpen() || menuId.empty()) return std::nullopt;
  if (selection < 0 || static_cast<std::size_t>(selection) >= rows.size()) return std::nullopt;
  const auto bound = menuRenderers.find(menuId);
  if (bound == menuRenderers.end()) return std::nullopt;
  const MenuLanguageRenderer* renderer = findMenuLanguageRenderer(bound->second);
  if (renderer == nullptr || !renderer->rowKind) return std::nullopt;
  return renderer->rowKind(static_cast<std::uint64_t>(selection));
}

std::optional<Action> Game::letterShortcutAction(std::string_view typed) const {
  if (typed == "e") {
    if (!waiting && !menuId.empty() && !rows.empty()) return Action::Explain;
    return std::nullopt;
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
  outputs.push_back(std::move(output));
  return true;
}

bool Game::rereadWaitingMessage(Action a, std::string_view text, const std::string& language) {
  if (!isMenuArrow(a) && !isArrowKey(a)) return false;
  ScopeRestore<int> rereading(helpMode, 1);
  presentInLanguage(std::string(text), language);
  return true;
}

bool Game::menuUsesHorizontalKeys() const {
  if (waiting || menuId.empty() || tableViewOpen() || nameEntry().entersPlayerName()) return true;
  if (const auto bound = menuRenderers.find(menuId); bound != menuRenderers.end()) {
    const MenuLanguageRenderer* renderer = findMenuLanguageRenderer(bound->second);
    if (renderer != nullptr && renderer->horizontalKeys) return renderer->horizontalKeys() == 1;
  }
  return menuId == "saleqty" || menuId == "purchaseqty" || menuId == "attack" || menuId == "teamorder" ||
         menuId.starts_with("moves:");
}

bool Game::consumeHorizontalKey(Action a) {
  const bool horizontal = a == Action::Left || a == Action::Right || a == Action::KeyLeft || a == Action::KeyRight;
  if (!horizontal || menuUsesHorizontalKeys()) return false;
  if (a == Action::Right || a == Action::KeyRight) focusedEntryHelpOrCry(true);
  return true;
}

bool Game::consumePendingReturn() {
  if (!deferredFrameAction || state.trade) return false;
  pendingFrameAction = deferredFrameAction;
  deferredFrameAction.reset();
  return true;
}

std::optional<int> Game::selectedSlot() {
  if (menuId != "slots" || waiting || selection < 0 || static_cast<std::size_t>(selection) >= slotLabels.size()) {
    return std::nullopt;
  }
  chosenSlot = selection;
  return selection;
}

}  // namespace yorl
