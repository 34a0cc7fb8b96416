// The operations of the groups that have not landed: each answers through the refusal the player hears or reports
// the empty world it stands for. A group that lands takes over its operations with its own implementation.
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/links/battle_links.h"
#include "game/links/moves_links.h"
#include "game/links/world_links.h"
#include "game/unbuilt/unbuilt_feature.h"

namespace yorl {

// ---- World and navigation ----
std::string UnbuiltFeature::roomDescription(const std::string&, bool) { return {}; }
std::string UnbuiltFeature::presenceText() { return {}; }
std::string UnbuiltFeature::describeLocation() { return unavailableText(); }
std::string UnbuiltFeature::navigationTarget() { return {}; }
std::string UnbuiltFeature::navigationStatus() { return unavailableText(); }
std::string UnbuiltFeature::routeGuidance(const std::string&) { return unavailableText(); }
void UnbuiltFeature::showRoom() { refuse(); }
void UnbuiltFeature::moveInDirection(ExitDirection, bool) { refuse(); }
void UnbuiltFeature::takeStairs(Stairs) { refuse(); }
void UnbuiltFeature::answerByRole(const Actor&) { refuse(); }
void UnbuiltFeature::startBattle(std::vector<Zevuduz>, bool, const std::string&, const std::string&,
                                 gen4::EncounterOrigin) {
  refuse();
}
// No battle can have started, so none can be lost.
void UnbuiltFeature::handlePartyDefeat(const std::string&) {}
void UnbuiltFeature::giveLeaderGift(const Actor&) {}
// Without rooms there is no water to search; no battle starts.
bool UnbuiltFeature::waterEncounter(const std::string&, bool) {
  refuse();
  return false;
}
void UnbuiltFeature::openAtlasMenu() { refuse(); }
void UnbuiltFeature::atlasNearbyMenu() { refuse(); }
void UnbuiltFeature::atlasMarkedDestination(int) { refuse(); }
void UnbuiltFeature::openTowerRoot() { refuse(); }
std::string UnbuiltFeature::mapKind(const std::string&) const { return {}; }
std::string UnbuiltFeature::mapNeighbour(const std::string&, ExitDirection) const { return {}; }
bool UnbuiltFeature::knownMap(const std::string&) const { return false; }
void UnbuiltFeature::describeObjectOfMenu() {}
void UnbuiltFeature::indexActors() {}
void UnbuiltFeature::quickActionKey() { refuse(); }
// No water trip can be under way.
void UnbuiltFeature::checkWaterTripShore() {}
void UnbuiltFeature::validateFieldActivityRecords(const State&) const {}

// ---- Battle ----
void UnbuiltFeature::presentBattleTurn() { refuse(); }
void UnbuiltFeature::combatTurn(int) { refuse(); }
// Learning and evolving need no battle flow: the same pass serves.
bool UnbuiltFeature::processPendingLearning() { return links_.get<MoveLearning>().runPendingLearning(); }
void UnbuiltFeature::attackMenu(int, const std::string&) { refuse(); }
bool UnbuiltFeature::mustContinueMove() const { return false; }
void UnbuiltFeature::bindActiveBattleItems() {}
void UnbuiltFeature::applyHeldItemTriggers(BattleSide, int) {}
void UnbuiltFeature::enterBattlers(BattleSides) {}
void UnbuiltFeature::endBattle(bool won) {
  core_.clearBattleRecord();
  links_.get<EncounterGraces>().graceEncounters(2);
  if (!won)
    links_.get<WorldOperations>().handlePartyDefeat(tools_.localize("travel.lost_battle", "You lost the battle."));
}
std::string UnbuiltFeature::describeFoe() {
  if (!tools_.battleRunning()) return tools_.localize("story.no_foe", "There is no Dizirud facing you right now.");
  return unavailableText();
}

// ---- Party, bag and town services ----
void UnbuiltFeature::openPartyProfile(int) { refuse(); }
void UnbuiltFeature::startPlayerRename() { refuse(); }
void UnbuiltFeature::openBag() { refuse(); }
bool UnbuiltFeature::adjustShopQuantity(int direction) {
  const bool quantityMenu = tools_.menus.current() == "purchaseqty" || tools_.menus.current() == "saleqty";
  return quantityMenu && direction >= 0 && direction <= 3 && refuse();
}
void UnbuiltFeature::inventoryEntryHelp() { refuse(); }
void UnbuiltFeature::fieldMenu(int) { refuse(); }
void UnbuiltFeature::openShop(const std::string&) { refuse(); }
void UnbuiltFeature::openShopBuyList(const std::string&) {
  refuse();
  links_.get<ScriptOperations>().finishScriptShop(ScriptShopOutcome::unavailable);
}
void UnbuiltFeature::openShopSellList(const std::string&) {
  refuse();
  links_.get<ScriptOperations>().finishScriptShop(ScriptShopOutcome::unavailable);
}
void UnbuiltFeature::daycareMenu() { refuse(); }
void UnbuiltFeature::leaveQuiz() { refuse(); }

// ---- Settings and system menus: the settings feature answers them and hands only the debug menus on ----
void UnbuiltFeature::openMainMenu() { refuse(); }
void UnbuiltFeature::openMoreMenu() { refuse(); }
void UnbuiltFeature::openSettingsMenu() { refuse(); }
bool UnbuiltFeature::openGameSettingsMenu() {
  refuse();
  return false;
}
bool UnbuiltFeature::reopenSystemMenu() {
  refuse();
  return false;
}
void UnbuiltFeature::debugMenu() { refuse(); }
void UnbuiltFeature::debugMenuChoice(const std::string&, int) { refuse(); }
// Without the debug menus their rows explain themselves by their text.
bool UnbuiltFeature::debugMenuHelp(const std::string&, int) { return false; }

// ---- What the main and more menus open in the groups that have not landed ----
bool UnbuiltFeature::openMainMenuDestination(const std::string&) {
  refuse();
  return true;
}

}  // namespace yorl
