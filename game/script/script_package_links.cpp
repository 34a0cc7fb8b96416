// The package view of the world as the script group offers it to the other groups.
#include "game/game.h"
#include "game/script/package_view.h"
#include "game/script/script_feature.h"
#include "script/environment/script_environment.h"
#include "script/packages/package_registry.h"

namespace yorl {

// Answers the other groups' questions about package characters, shops, contacts and descriptions
// by passing each call on to the game object. Nothing is cached or changed on the way, so results
// follow whatever view the game holds at that moment. References and pointers are handed on as
// received, and their lifetime is therefore decided by the game. The last two methods serve
// modules the game runs for itself.
const ScriptPackageView& ScriptFeature::currentPackageView() const { return game_.currentPackageView(); }
const scriptPackages::PackageRegistry& ScriptFeature::packageRegistry() const { return game_.packageRegistry(); }
const scriptPackages::PackageHostContract& ScriptFeature::packageHostContract() const {
  return game_.packageHostContract();
}
const std::map<std::string, std::vector<std::string>>& ScriptFeature::packageShopStock() const {
  return game_.packageShopStock();
}
const std::map<std::string, std::vector<ShopOffer>>& ScriptFeature::packageShops() const {
  return game_.packageShops();
}
const std::map<std::string, PhoneContact>& ScriptFeature::packageContacts() const { return game_.packageContacts(); }
const Actor* ScriptFeature::packageActor(const std::string& id) const { return game_.packageActor(id); }
bool ScriptFeature::isPackagePresence(const std::string& id) const { return game_.isPackagePresence(id); }
std::string ScriptFeature::packagePresenceRoom(const std::string& id) const { return game_.packagePresenceRoom(id); }
// The list belongs to the caller; the characters its pointers lead to do not.
std::vector<std::pair<std::int32_t, const Actor*>> ScriptFeature::packagePresencesInRoom(
    const std::string& room) const {
  return game_.packagePresencesInRoom(room);
}
const NpcPresence* ScriptFeature::npcPresence(const std::string& id) const { return game_.npcPresence(id); }
bool ScriptFeature::excavationActorSite(const Actor& actor) const { return game_.excavationActorSite(actor); }
ScriptContext ScriptFeature::scriptActorContext(const std::string& actor) const {
  return game_.scriptActorContext(actor);
}
ScriptDescriptionResult ScriptFeature::describeScriptTarget(const Actor& actor) {
  return game_.describeScriptTarget(actor);
}
ScriptDescriptionResult ScriptFeature::describeItemScript(const std::string& item) {
  return game_.describeItemScript(item);
}

// Reads the offline view directly, so an installed room projection has no effect here. The view
// and its registry must both be set before the call.
const scriptPackages::PackageRegistry& ScriptFeature::offlinePackageRegistry() const {
  return *game_.offlinePackageView->registry;
}
// Gives a mutable reference, since running a module changes the runtime.
ScriptRuntime& ScriptFeature::moduleRuntime() { return game_.scriptEnvironment().runtime(); }

}  // namespace yorl
