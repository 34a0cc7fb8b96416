// The package views the game reads package characters, presences, shops, contacts and texts from, and the script
// group's entries that the core calls.
#include <stdexcept>

#include "content/database.h"
#include "game/game.h"
#include "game/script/package_view.h"
#include "game/script/script_feature.h"
#include "script/packages/package_registry.h"

namespace yorl {

std::shared_ptr<const Game::ScriptPackageView> Game::buildScriptPackageView(
    std::shared_ptr<const scriptPackages::PackageRegistry> registry) const {
  PackageViewSources sources{*database, localization, {}, packageHostContract(), false};
  if (offlinePackageView) sources.installedRegistries.push_back(offlinePackageView->registry.get());
  if (onlinePackageProjection) sources.installedRegistries.push_back(onlinePackageProjection->registry.get());
  // The first build may find the content's merged catalogs already in the localization it copies.
  sources.catalogsMerged = !offlinePackageView && !onlinePackageProjection && database->packageCatalogs &&
                           database->packageCatalogs->registry == registry &&
                           database->packageCatalogs->localization.catalogs() == localization.catalogs();
  return yorl::buildScriptPackageView(sources, std::move(registry));
}

void Game::installOfflinePackageView() {
  auto registry = database->packageRegistry ? database->packageRegistry : scriptPackages::emptyPackageSet();
  auto view = buildScriptPackageView(registry);
  if (view->registry->representation() != scriptPackages::PackageRepresentation::executable) {
    throw std::invalid_argument("Offline packages require executable representation");
  }
  offlinePackageView = view;
  localization = view->localization;
}

const Game::ScriptPackageView& Game::currentPackageView() const {
  return onlinePackageProjection ? *onlinePackageProjection : *offlinePackageView;
}

const scriptPackages::PackageRegistry& Game::packageRegistry() const { return *currentPackageView().registry; }

const scriptPackages::PackageHostContract& Game::packageHostContract() const {
  return packageHostContractOf(*database);
}

const std::map<std::string, std::vector<std::string>>& Game::packageShopStock() const {
  return currentPackageView().shopStock;
}

const std::map<std::string, std::vector<ShopOffer>>& Game::packageShops() const {
  return currentPackageView().shopOffers;
}

const std::map<std::string, PhoneContact>& Game::packageContacts() const { return currentPackageView().contacts; }

const Actor* Game::packageActor(const std::string& id) const {
  const auto& actors = currentPackageView().actors;
  const auto found = actors.find(id);
  return found == actors.end() ? nullptr : &found->second;
}

void Game::useItemOnScriptTarget(const std::string& item) { scriptFeature().useItemOnScriptTarget(item); }

bool Game::chooseScriptItemTarget(const std::string& menuId, int row) {
  return scriptFeature().chooseScriptItemTarget(menuId, row);
}

}  // namespace yorl
