// The player's name rule, the room setter every move goes through, the package views' installation (the script group
// keeps the views; the game takes the localization of the view it shows) and the world's answers the script group
// asks of the core.
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/links/script_links.h"
#include "game/naming/name_entry.h"
#include "game/script/package_view.h"
#include "game/world/world_feature.h"

namespace yorl {

std::string Game::playerName() const {
  if (!state.playerName.empty()) return state.playerName;
  if (!state.multiplayerName.empty()) return state.multiplayerName;
  return kDefaultPlayerName;
}

void Game::setCurrentRoom(const std::string& room, const std::optional<PlayerTravel>& travel) {
  if (room == state.map) return;
  pendingArrival().clear();
  state.map = room;
  if (MultiplayerQuestions* questions = multiplayerQuestions()) questions->roomChanged(room, travel);
  scripts().notifyCurrentRoom();
}

void Game::installOfflinePackageView() {
  localization = featureContext_->links.get<PackageViewInstallation>().installOfflinePackageView().localization;
}

void Game::installOnlinePackageProjection(std::shared_ptr<const scriptPackages::PackageRegistry> registry) {
  const ScriptPackageView& installed =
      featureContext_->links.get<PackageViewInstallation>().installOnlinePackageProjection(std::move(registry));
  // What the last arrival still had to tell was made under the old package set.
  pendingArrival().clear();
  localization = installed.localization;
}

void Game::dropOnlinePackageProjection() {
  const ScriptPackageView* offline =
      featureContext_->links.get<PackageViewInstallation>().dropOnlinePackageProjection();
  if (offline == nullptr) return;
  pendingArrival().clear();
  localization = offline->localization;
}

}  // namespace yorl
