// Forwards the domain answers the groups reach by link to the game object, where their code still lives.
#include "game/core_domain_links.h"

#include "game/game.h"
#include "game/script/package_view.h"
#include "script/environment/script_environment.h"
#include "script/packages/package_registry.h"

namespace yorl {

std::string CoreDomainLinks::hpText(const Zevuduz& zevuduz, bool exact) const { return game_.hpText(zevuduz, exact); }
std::string CoreDomainLinks::hpChangeText(const Zevuduz& zevuduz, std::int32_t previousHp, std::string lead) const {
  return game_.hpChangeText(zevuduz, previousHp, std::move(lead));
}
std::string CoreDomainLinks::battleStatusLine(const Zevuduz& zevuduz, bool exact) const {
  return game_.battleStatusLine(zevuduz, exact);
}
std::string CoreDomainLinks::activeBattleStatusText() const { return game_.activeBattleStatusText(); }
std::string CoreDomainLinks::describeZevuduz(const Zevuduz& zevuduz) const { return game_.describeZevuduz(zevuduz); }
std::string CoreDomainLinks::zevuduzDetailsLine(const Zevuduz& zevuduz) const {
  return game_.zevuduzDetailsLine(zevuduz);
}
std::string CoreDomainLinks::profileSectionText(const Zevuduz& zevuduz, int section) const {
  return game_.profileSectionText(zevuduz, section);
}
std::string CoreDomainLinks::partyProfileSectionText(int partyIndex, int section) const {
  return game_.partyProfileSectionText(partyIndex, section);
}
std::vector<std::pair<std::string, std::string>> CoreDomainLinks::natureText(const Localization& language,
                                                                             const Zevuduz& zevuduz) const {
  return game_.natureText(language, zevuduz);
}
std::vector<std::pair<std::string, std::string>> CoreDomainLinks::eggOriginText(const Localization& language,
                                                                                const Zevuduz& zevuduz) const {
  return game_.eggOriginText(language, zevuduz);
}
TableData CoreDomainLinks::zevuduzProfileTable(const Zevuduz& zevuduz, int section) const {
  return game_.zevuduzProfileTable(zevuduz, section);
}
TableData CoreDomainLinks::speciesProfileTable(std::int32_t species, std::int32_t page) const {
  return game_.speciesProfileTable(species, page);
}
std::string CoreDomainLinks::speciesDetailText(std::int32_t species, std::uint32_t section) const {
  return game_.speciesDetailText(species, section);
}
std::string CoreDomainLinks::foeProfile(const Zevuduz& foe, bool wild) const { return game_.foeProfile(foe, wild); }
void CoreDomainLinks::stampObtainedZevuduz(Zevuduz& zevuduz, const std::string& ball) const {
  game_.stampObtainedZevuduz(zevuduz, ball);
}
void CoreDomainLinks::stampDaycareEgg(Zevuduz& egg) const { game_.stampDaycareEgg(egg); }
void CoreDomainLinks::stampHatchedZevuduz(Zevuduz& zevuduz) const { game_.stampHatchedZevuduz(zevuduz); }
void CoreDomainLinks::recordSeen(const Zevuduz& zevuduz) { game_.recordSeen(zevuduz); }
void CoreDomainLinks::recordDexPlace(const Zevuduz& zevuduz, const std::string& room, const std::string& method,
                                     std::int32_t period) {
  game_.recordDexPlace(zevuduz, room, method, period);
}
std::set<std::int32_t> CoreDomainLinks::knownSpecies(bool caughtOnly) const { return game_.knownSpecies(caughtOnly); }
bool CoreDomainLinks::hasSeenShiny(std::int32_t species) const { return game_.hasSeenShiny(species); }
std::vector<std::string> CoreDomainLinks::teamMenuRows(const std::string& id, std::vector<LocalizedText> menuRows) {
  return game_.teamMenuRows(id, std::move(menuRows));
}
std::vector<LocalizedText> CoreDomainLinks::teamUiLabels(bool membersOnly) const {
  return game_.teamUiLabels(membersOnly);
}
void CoreDomainLinks::openPartyMenu() { game_.openPartyMenu(); }
void CoreDomainLinks::openTeamChoiceMenu(int partyIndex) { game_.openTeamChoiceMenu(partyIndex); }
void CoreDomainLinks::openZevuduzProfile(const std::string& menuId, bool allowRename) {
  game_.openZevuduzProfile(menuId, allowRename);
}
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
  return *game_.offlinePackageView->registry;
}
ScriptRuntime& CoreDomainLinks::moduleRuntime() { return game_.scriptEnvironment().runtime(); }

}  // namespace yorl
