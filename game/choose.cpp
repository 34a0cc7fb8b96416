// The confirmed row of the open menu, the roles the features give a menu and the other road into the features:
// conversations.
#include <stdexcept>

#include "game/feature_groups.h"
#include "game/game.h"
#include "game/journal/journal_links.h"
#include "game/league/league_links.h"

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
  // The League's own doors come before the packages and every feature.
  if (league(*this).leagueDoors(character)) return true;
  if (scripts().scriptActorInteraction(character, {})) return true;
  // Every content character talked to is offered to the journal before any feature answers it.
  findFeature<JournalRecords>()->noteJournalActor(character);
  for (const auto& feature : features_) {
    if (feature->interact(character)) return true;
  }
  // Built-in roles come last, so a feature that owns a character is always asked first.
  world().answerByRole(character);
  return true;
}

}  // namespace yorl
