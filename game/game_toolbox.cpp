// The toolbox the game hands out, and the game's answers to its menu stack and output queue.
#include "game/base/feature_groups.h"
#include "game/base/toolbox.h"

#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game.h"
#include "game/links/battle_links.h"
#include "game/unbuilt/unbuilt_feature.h"

namespace yorl {

Toolbox Game::toolbox() {
  return Toolbox{state, battle, *database, localization, random, clock_, outputQueue_, menus_};
}

void Game::Hooks::menuOpening(const std::string& id) {
  game_.pendingArrival().clear();
  // Any other screen opened over the game menu may change what a conversation's kept screen was made from.
  if (id != "main" && id != "more") game_.screen_.belowGameMenu.reset();
  game_.keepScreenBelowScreen(id);
  // Ending is asked only of a running interaction: the ending also forgets the item being used, which the item
  // target menu opened right after the item was chosen still needs.
  if (game_.scripts().scriptInteractionActive() && !game_.scripts().menuAllowedDuringScriptSave(id)) {
    // A package character's conversation cannot be resumed: a screen a key opened over it ends it, which the player
    // hears before the screen, instead of finding it gone on the way back.
    const std::optional<LocalizedText> partner =
        game_.keyOpensScreen(id) ? game_.scripts().conversationPartner() : std::nullopt;
    game_.scripts().endScriptInteraction();
    if (partner) {
      game_.present(game_.localize("conversation.ended", "The conversation with {name} ended.",
                                   {{"name", partner->render(game_.localization)}}),
                    AudioEvent::MenuMove, false);
    }
  }
}

void Game::Hooks::menuSwitching(const std::string& id) {
  if (id != "details") game_.screen_.tableView.reset();
  game_.openMenuSideEffects(id);
}

void Game::Hooks::menuOpened() { game_.scripts().notifyCurrentRoom(); }

bool Game::Hooks::asksQuestion(const std::string& id) const {
  const MenuRole roles = game_.menuRoles(id);
  return hasRole(roles, MenuRole::Question) || hasRole(roles, MenuRole::Confirmation);
}

std::shared_ptr<const BattlePresentationState> Game::Hooks::battleSnapshot() const {
  return game_.battlePresentationSnapshot();
}

void Game::Hooks::transientOutputsPruned() { game_.ambient_.ambientRoomNoted = false; }

void Game::Hooks::deferredStepRan() {
  game_.state.dropStaleApproachPaths();
  game_.world().checkWaterTripShore();
}

bool Game::Hooks::menuOpen() const { return !game_.menus_.current().empty(); }

}  // namespace yorl
