// The package views the game reads package characters, presences, shops, contacts and texts from, and the script
// group's entries that the core calls.
#include <stdexcept>

#include "content/database.h"
#include "game/game.h"
#include "game/script/package_view.h"
#include "game/script/script_links.h"
#include "game/world/world_feature.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_revisions.h"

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

void Game::installOnlinePackageProjection(std::shared_ptr<const scriptPackages::PackageRegistry> registry) {
  if (!registry || registry->representation() != scriptPackages::PackageRepresentation::clientProjection ||
      registry->baseWorld() != offlinePackageView->registry->baseWorld()) {
    throw std::invalid_argument("Invalid online package projection");
  }
  auto view = buildScriptPackageView(registry);
  const auto& previous = onlinePackageProjection ? onlinePackageProjection->registry : offlinePackageView->registry;
  // Worked out before anything changes, so that a set beyond the limit refuses the projection. The room's remote
  // conversation that a restart ends has not landed; the restarted packages' personal views go below.
  const scriptPackages::PackageIdentitySet restarted = scriptPackages::restartedPackages(previous, registry, {});
  // What the last arrival still had to tell was made under the old package set.
  pendingArrival().clear();
  onlinePackageProjection = std::move(view);
  localization = onlinePackageProjection->localization;
  featureContext_->links.get<PersonalViews>().discardPersonalViews(restarted);
}

void Game::dropOnlinePackageProjection() {
  if (!onlinePackageProjection) return;
  // Built while the projection is still installed, so that its text domains go and the offline ones come back; built
  // first, so that a failure leaves the projection, the interaction and the arrival as they were.
  auto view = buildScriptPackageView(offlinePackageView->registry);
  pendingArrival().clear();
  scripts().endScriptInteraction();
  featureContext_->links.get<PersonalViews>().discardPersonalViews();
  onlinePackageProjection.reset();
  offlinePackageView = std::move(view);
  localization = offlinePackageView->localization;
}

// The package view's answers are the script group's.
const ScriptPackages& Game::packageAnswers() const { return featureContext_->links.get<ScriptPackages>(); }

const Game::ScriptPackageView& Game::currentPackageView() const { return packageAnswers().currentPackageView(); }

const scriptPackages::PackageRegistry& Game::packageRegistry() const { return packageAnswers().packageRegistry(); }

const scriptPackages::PackageHostContract& Game::packageHostContract() const {
  return packageHostContractOf(*database);
}

const std::map<std::string, std::vector<std::string>>& Game::packageShopStock() const {
  return packageAnswers().packageShopStock();
}

const std::map<std::string, std::vector<ShopOffer>>& Game::packageShops() const {
  return packageAnswers().packageShops();
}

const std::map<std::string, PhoneContact>& Game::packageContacts() const { return packageAnswers().packageContacts(); }

const Actor* Game::packageActor(const std::string& id) const { return packageAnswers().packageActor(id); }

bool Game::isPackagePresence(const std::string& id) const { return packageAnswers().isPackagePresence(id); }

std::string Game::packagePresenceRoom(const std::string& id) const { return packageAnswers().packagePresenceRoom(id); }

std::vector<std::pair<std::int32_t, const Actor*>> Game::packagePresencesInRoom(const std::string& room) const {
  return packageAnswers().packagePresencesInRoom(room);
}

const NpcPresence* Game::npcPresence(const std::string& id) const { return packageAnswers().npcPresence(id); }

// The world's home room rule: the current registry's placed character first, else the content's actor index.
std::string Game::Hooks::homeRoomOf(const std::string& id) const { return game_.worldFeature_->homeRoomOf(id); }

}  // namespace yorl
