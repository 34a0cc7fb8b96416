// The package view of the world as the script group answers it to the other groups and the core: the characters,
// presences, shops and contacts of the view shown now, the descriptions package scripts give, the modules the game
// runs for itself, and a healer's rest.
#include <stdexcept>

#include "content/database.h"
#include "game/links/world_links.h"
#include "game/script/package_view.h"
#include "game/script/personal_state.h"
#include "game/script/script_descriptions.h"
#include "game/script/script_excavation.h"
#include "game/script/script_feature.h"
#include "script/environment/script_environment.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_revisions.h"

namespace yorl {

const std::shared_ptr<const ScriptPackageView>& ScriptFeature::currentPackageViewPointer() const {
  return onlinePackageProjection ? onlinePackageProjection : offlinePackageView;
}

std::shared_ptr<const ScriptPackageView> ScriptFeature::buildScriptPackageView(
    std::shared_ptr<const scriptPackages::PackageRegistry> registry) const {
  const Database& database = tools_.database;
  const Localization& localization = tools_.localization;
  PackageViewSources sources{database, localization, {}, packageHostContract(), false};
  if (offlinePackageView) sources.installedRegistries.push_back(offlinePackageView->registry.get());
  if (onlinePackageProjection) sources.installedRegistries.push_back(onlinePackageProjection->registry.get());
  // The first build may find the content's merged catalogs already in the localization it copies.
  sources.catalogsMerged = !offlinePackageView && !onlinePackageProjection && database.packageCatalogs &&
                           database.packageCatalogs->registry == registry &&
                           database.packageCatalogs->localization.catalogs() == localization.catalogs();
  return yorl::buildScriptPackageView(sources, std::move(registry));
}

const ScriptPackageView& ScriptFeature::installOfflinePackageView() {
  auto registry = tools_.database.packageRegistry ? tools_.database.packageRegistry : scriptPackages::emptyPackageSet();
  auto view = buildScriptPackageView(registry);
  if (view->registry->representation() != scriptPackages::PackageRepresentation::executable) {
    throw std::invalid_argument("Offline packages require executable representation");
  }
  offlinePackageView = std::move(view);
  return *offlinePackageView;
}

const ScriptPackageView& ScriptFeature::installOnlinePackageProjection(
    std::shared_ptr<const scriptPackages::PackageRegistry> registry) {
  if (!registry || registry->representation() != scriptPackages::PackageRepresentation::clientProjection ||
      registry->baseWorld() != offlinePackageView->registry->baseWorld()) {
    throw std::invalid_argument("Invalid online package projection");
  }
  auto view = buildScriptPackageView(registry);
  const auto& previous = onlinePackageProjection ? onlinePackageProjection->registry : offlinePackageView->registry;
  // Worked out before anything changes, so that a set beyond the limit refuses the projection. The room's remote
  // conversation that a restart ends has not landed; the restarted packages' personal views go below.
  const scriptPackages::PackageIdentitySet restarted = scriptPackages::restartedPackages(previous, registry, {});
  onlinePackageProjection = std::move(view);
  discardPersonalViews(restarted);
  return *onlinePackageProjection;
}

const ScriptPackageView* ScriptFeature::dropOnlinePackageProjection() {
  if (!onlinePackageProjection) return nullptr;
  // Built while the projection is still installed, so that its text domains go and the offline ones come back; built
  // first, so that a failure leaves the projection and the interaction as they were.
  auto view = buildScriptPackageView(offlinePackageView->registry);
  endScriptInteraction();
  discardPersonalViews();
  onlinePackageProjection.reset();
  offlinePackageView = std::move(view);
  return offlinePackageView.get();
}

const ScriptPackageView& ScriptFeature::currentPackageView() const { return *currentPackageViewPointer(); }

const scriptPackages::PackageRegistry& ScriptFeature::packageRegistry() const { return *currentPackageView().registry; }

std::optional<std::int32_t> ScriptFeature::chosenFirstPartner() const {
  for (const scriptPackages::PersonalStateDeclaration& declared : packageRegistry().personalStates()) {
    if (declared.zevuduzRewards.size() < 2) continue;
    const std::optional<PersonalScriptState> personal = tryPersonalScriptState(tools_.state, declared);
    if (!personal) continue;
    for (const auto& [field, value] : personal->values) {
      const std::string* chosen = std::get_if<std::string>(&value);
      if (chosen == nullptr || chosen->empty()) continue;
      for (const scriptPackages::ZevuduzRewardDeclaration& reward : declared.zevuduzRewards) {
        if (reward.id != *chosen) continue;
        const auto claimed = personal->values.find(std::string(reward.claimedField));
        const bool* taken = claimed == personal->values.end() ? nullptr : std::get_if<bool>(&claimed->second);
        if (taken != nullptr && *taken) return reward.species;
      }
    }
  }
  return std::nullopt;
}

const scriptPackages::PackageHostContract& ScriptFeature::packageHostContract() const {
  return packageHostContractOf(tools_.database);
}

const std::map<std::string, std::vector<std::string>>& ScriptFeature::packageShopStock() const {
  return currentPackageView().shopStock;
}

const std::map<std::string, std::vector<ShopOffer>>& ScriptFeature::packageShops() const {
  return currentPackageView().shopOffers;
}

const std::map<std::string, PhoneContact>& ScriptFeature::packageContacts() const {
  return currentPackageView().contacts;
}

const Actor* ScriptFeature::packageActor(const std::string& id) const {
  const auto& actors = currentPackageView().actors;
  const auto found = actors.find(id);
  return found == actors.end() ? nullptr : &found->second;
}

bool ScriptFeature::isPackagePresence(const std::string& id) const {
  return offlinePackageView->registry->findWorldActor(id) != nullptr;
}

// The world's home room rule: the current registry's placed character first, else the content's actor index.
std::string ScriptFeature::packagePresenceRoom(const std::string& id) const {
  const HomeRooms* homes = links_.find<HomeRooms>();
  return homes != nullptr ? homes->homeRoomOf(id) : std::string();
}

std::vector<std::pair<std::int32_t, const Actor*>> ScriptFeature::packagePresencesInRoom(
    const std::string& room) const {
  std::vector<std::pair<std::int32_t, const Actor*>> placed;
  for (const scriptPackages::WorldActorDeclaration& record : packageRegistry().worldActors()) {
    if (record.room == room) placed.emplace_back(record.position, packageActor(std::string(record.id)));
  }
  return placed;
}

const NpcPresence* ScriptFeature::npcPresence(const std::string& id) const {
  const auto& presences = currentPackageView().presences;
  if (const auto found = presences.find(id); found != presences.end()) return &found->second;
  // A package character speaks only through its own declaration, never through a content presence of its name.
  if (isPackagePresence(id) || packageRegistry().findWorldActor(id) != nullptr) return nullptr;
  const auto content = tools_.database.npcObservations.find(id);
  return content == tools_.database.npcObservations.end() ? nullptr : &content->second;
}

bool ScriptFeature::excavationActorSite(const Actor& actor) const {
  return yorl::excavationActorSite(tools_.database, links_, actor);
}

ScriptDescriptionResult ScriptFeature::describeScriptTarget(const Actor& actor) {
  return yorl::describeScriptTarget(tools_, links_, actor);
}

ScriptDescriptionResult ScriptFeature::describeItemScript(const std::string& item) {
  return yorl::describeItemScript(tools_, links_, core_, item);
}

const scriptPackages::PackageRegistry& ScriptFeature::offlinePackageRegistry() const {
  return *offlinePackageView->registry;
}

ScriptRuntime& ScriptFeature::moduleRuntime() { return scriptEnvironment().runtime(); }

bool ScriptFeature::restPartyAsHealer(State& state) {
  return performScriptRest(state).outcome == ScriptRestResult::Outcome::applied;
}

}  // namespace yorl
