// The package views' installation, which the script group keeps and whose localization the game takes, and the
// world's answers the script group asks of the core.
#include "game/game.h"
#include "game/script/package_view.h"
#include "game/script/script_links.h"
#include "game/world/world_feature.h"

namespace yorl {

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

// The world's home room rule: the current registry's placed character first, else the content's actor index.
std::string Game::Hooks::homeRoomOf(const std::string& id) const { return game_.worldFeature_->homeRoomOf(id); }

void Game::Hooks::attachScriptEnvironment(const ScriptEnvironment& environment) {
  game_.worldFeature_->attachEnvironment(&environment);
}

}  // namespace yorl
