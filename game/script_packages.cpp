// The package views the game reads package characters, presences, shops, contacts and texts from, and the script
// group's entries that the core calls.
#include <stdexcept>

#include "content/database.h"
#include "game/game.h"
#include "game/script/package_view.h"
#include "game/script/script_links.h"
#include "game/world/world_feature.h"
#include "script/packages/package_registry.h"

namespace yorl {

// The views live with the script group; the game takes the localization of the view it shows as its own.
std::shared_ptr<const Game::ScriptPackageView> Game::buildScriptPackageView(
    std::shared_ptr<const scriptPackages::PackageRegistry> registry) const {
  return featureContext_->links.get<PackageViewInstallation>().buildScriptPackageView(std::move(registry));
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

void Game::Hooks::attachScriptEnvironment(const ScriptEnvironment& environment) {
  game_.worldFeature_->attachEnvironment(&environment);
}

}  // namespace yorl
