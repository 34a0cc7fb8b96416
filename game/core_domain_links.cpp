// Forwards the domain answers the groups reach by link to the game object, where their code still lives.
#include "game/core_domain_links.h"

#include "game/game.h"
#include "game/script/package_view.h"
#include "script/environment/script_environment.h"
#include "script/packages/package_registry.h"

namespace yorl {

// Passes questions about packages, actors and scripts straight on to the game object behind game_,
// so that groups holding the link need not know the game class. Nothing is cached or checked on
// the way: results come back as the game gives them, including a null pointer where a pointer is
// returned. References lead to data this class does not own, so they must not be used longer than
// their owner keeps them.
const ScriptPackageView& CoreDomainLinks::currentPackageView() const { return game_.currentPackageView(); }
const scriptPackages::PackageRegistry& CoreDomainLinks::packageRegistry() const { return game_.packageRegistry(); }
const scriptPackages::PackageHostContract& CoreDomainLinks::packageHostContract() const {
  return game_.packageHostContract();
}
const std::map<std::string, std::vector<std::string>>& CoreDomainLinks::packageShopStock() const {
  return game_.packageShopStock();
}
const std::map<std::string, std::vector<ShopOffer>>& CoreDomainLinks::packageShops() const {
  return game_.packageShops();
}
const std::map<std::string, PhoneContact>& CoreDomainLinks::packageContacts() const { return game_.packageContacts(); }
const Actor* CoreDomainLinks::packageActor(const std::string& id) const { return game_.packageActor(id); }
bool CoreDomainLinks::isPackagePresence(const std::string& id) const { return game_.isPackagePresence(id); }
std::string CoreDomainLinks::packagePresenceRoom(const std::string& id) const { return game_.packagePresenceRoom(id); }
std::vector<std::pair<std::int32_t, const Actor*>> CoreDomainLinks::packagePresencesInRoom(
    const std::string& room) const {
  return game_.packagePresencesInRoom(room);
}
const NpcPresence* CoreDomainLinks::npcPresence(const std::string& id) const { return game_.npcPresence(id); }
bool CoreDomainLinks::excavationActorSite(const Actor& actor) const { return game_.excavationActorSite(actor); }
bool CoreDomainLinks::personalActorVisible(const std::string& actor) const { return game_.personalActorVisible(actor); }
ScriptContext CoreDomainLinks::scriptActorContext(const std::string& actor) const {
  return game_.scriptActorContext(actor);
}
ScriptDescriptionResult CoreDomainLinks::describeScriptTarget(const Actor& actor) {
  return game_.describeScriptTarget(actor);
}
ScriptDescriptionResult CoreDomainLinks::describeItemScript(const std::string& item) {
  return game_.describeItemScript(item);
}
const scriptPackages::PackageRegistry& CoreDomainLinks::offlinePackageRegistry() const {
  // Reads the view's field directly instead of calling a method of the game. Both the view and its
  // registry must be set before this call, since neither pointer is tested.
  return *game_.offlinePackageView->registry;
}
// Not const, because the caller gets the runtime itself and can change it.
ScriptRuntime& CoreDomainLinks::moduleRuntime() { return game_.scriptEnvironment().runtime(); }

}  // namespace yorl
