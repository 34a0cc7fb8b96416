// The toolbox the game hands out, and the game's answers to its menu stack and output queue.
#include "game/toolbox.h"
#include "game/feature_groups.h"

#include "core/localization.h"
#include "game/battle/battle_links.h"
#include "game/game.h"
#include "game/menu_stack.h"
#include "game/output_queue.h"
#include "game/unbuilt/unbuilt_feature.h"

namespace yorl {

// Passes a feature's requests for text, output, menus and battle state on to the game services
// that do the work, and lets the menu stack and output queue reach back into the game. The Toolbox
// methods are const yet still change those services, because a Toolbox holds only references.
// Game::toolbox() fills in the references, and the Game::Hooks methods run the game's side effects
// around opening menus, pruning outputs and running deferred steps.
std::string Toolbox::localize(const std::string& key, const std::string& english,
                              std::map<std::string, std::string> arguments) const {
  return localization.text(key, english, std::move(arguments));
}

// The cue and the wish to play it travel separately: a caller that wants plain speech still names
// a cue and passes false for withCue.
void Toolbox::present(std::string text, AudioEvent cue, bool withCue) const {
  outputs.present(std::move(text), cue, withCue);
}

void Toolbox::queueStep(std::function<void()> step) const { outputs.queueStep(std::move(step)); }

bool Toolbox::battleRunning() const { return battle.running; }

void Toolbox::openMenu(std::string id, std::vector<std::string> rows, std::optional<AudioEvent> cue) const {
  menus.open(std::move(id), std::move(rows), cue);
}

void Toolbox::openLocalizedMenu(std::string id, std::vector<LocalizedText> rows, MenuRowKindFunction rowKind) const {
  menus.openLocalized(std::move(id), std::move(rows), std::move(rowKind));
}

std::vector<std::string> Toolbox::bindLocalizedMenu(const std::string& id, std::vector<LocalizedText> rows,
                                                    MenuRowKindFunction rowKind) const {
  return menus.bindLocalized(id, std::move(rows), std::move(rowKind));
}

std::vector<std::string> Toolbox::bindMenuRenderer(const std::string& id,
                                                   std::function<std::vector<std::string>()> rows,
                                                   MenuRowKindFunction rowKind) const {
  return menus.bindRenderer(id, std::move(rows), std::move(rowKind));
}

// The values follow the field order of Toolbox, so a new field needs its value at the same
// position here. The database pointer is dereferenced, so it must be set before the first call.
Toolbox Game::toolbox() {
  return Toolbox{state, battle, *database, localization, random, clock_, outputQueue_, menus_};
}

void Game::Hooks::menuOpening(const std::string& id) {
  game_.pendingArrival().clear();
  // Ending is asked only of a running interaction: the ending also forgets the item being used, which the item
  // target menu opened right after the item was chosen still needs.
  if (game_.scripts().scriptInteractionActive() && !game_.scripts().menuAllowedDuringScriptSave(id)) {
    game_.scripts().endScriptInteraction();
  }
}

void Game::Hooks::menuSwitching(const std::string& id) {
  // The table view survives only a switch to "details"; a switch to another id drops it before
  // that menu's side effects run.
  if (id != "details") game_.screen_.tableView.reset();
  game_.openMenuSideEffects(id);
}

void Game::Hooks::menuOpened() { game_.scripts().notifyCurrentRoom(); }

std::shared_ptr<const BattlePresentationState> Game::Hooks::battleSnapshot() const {
  return game_.battlePresentationSnapshot();
}

void Game::Hooks::transientOutputsPruned() { game_.ambient_.ambientRoomNoted = false; }

void Game::Hooks::deferredStepRan() {
  game_.state.dropStaleApproachPaths();
  game_.world().checkWaterTripShore();
}

// An empty current id stands for no open menu.
bool Game::Hooks::menuOpen() const { return !game_.menus_.current().empty(); }

}  // namespace yorl
