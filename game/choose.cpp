// The confirmed row of the open menu, the roles the features give a menu, the help of the focused row (its owners in
// the order of the features, then the row's own text as a sentence) and the other road into the features:
// conversations.
#include <stdexcept>

#include "core/scope_restore.h"
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/links/party_links.h"

namespace yorl {

Feature* Game::featureOwning(std::string_view id) const {
  for (const auto& feature : features_) {
    if (feature->owns(id)) return feature.get();
  }
  return nullptr;
}

MenuRole Game::menuRoles(std::string_view id) const {
  MenuRole roles = MenuRole::Plain;
  for (const auto& feature : features_) {
    for (const MenuIdPattern& pattern : feature->menuIds()) {
      if (pattern.matches(id)) roles = roles | pattern.role;
    }
  }
  return roles;
}

void Game::choose() {
  if (menus_.current().empty()) return;
  if (menus_.selection() < 0 || static_cast<std::size_t>(menus_.selection()) >= menus_.rows().size()) {
    throw LocalizedError<std::runtime_error>(
        localizedText("ui.invalid_choice", "This selection is no longer available. Open the menu again.", {}));
  }
  const std::string id = menus_.current();
  const int row = menus_.selection();
  for (const auto& feature : features_) {
    if (feature->owns(id) && feature->choose(id, row)) return;
  }
}

bool Game::interact(const Actor& character) {
  outputQueue_.startConversation();
  for (const ConversationTurn turn : {ConversationTurn::Doors, ConversationTurn::Packages}) {
    for (const auto& feature : features_) {
      if (feature->converse(turn, character)) return true;
    }
  }
  // Every feature hears the character before any feature answers it.
  for (const auto& feature : features_) feature->converse(ConversationTurn::Noting, character);
  for (const auto& feature : features_) {
    if (feature->interact(character)) return true;
  }
  // The roles come last, so a feature that owns a character is always asked first.
  for (const auto& feature : features_) {
    if (feature->converse(ConversationTurn::Roles, character)) return true;
  }
  return true;
}

namespace {

// Menus whose help the caller speaks itself.
bool answeredByCaller(const std::string& id) {
  return id.empty() || id == "battle" || id == "forcedturn" || id.starts_with("atlaslist");
}

}  // namespace

bool Game::menuEntryHelp() {
  const auto restoreHelpMode = outputQueue_.helpModeWhile(1);
  const std::string id = menus_.current();
  for (const auto& feature : features_) {
    if (feature->owns(id) && feature->help(id, menus_.selection())) return true;
  }
  if (answeredByCaller(id)) return false;
  if (menus_.selection() < 0 || static_cast<std::size_t>(menus_.selection()) >= menus_.rows().size()) return true;
  present(menus_.rows()[static_cast<std::size_t>(menus_.selection())] + ".", AudioEvent::MenuMove, false);
  return true;
}

void Game::presentZevuduzAt(const std::vector<Zevuduz>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    present(localize("team.help.close", "Closes this selection."), AudioEvent::MenuMove, false);
    return;
  }
  present(featureContext_->links.get<ZevuduzTexts>().describeZevuduz(list[static_cast<std::size_t>(index)]),
          AudioEvent::MenuMove, false);
}

}  // namespace yorl
