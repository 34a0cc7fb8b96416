// The seams to features that are not built yet: each answers through the refusal the player hears,
// claims only its own menus, or reports the empty world it stands for. A feature that lands replaces
// its entries here with its own implementation.
#include <set>
#include <stdexcept>

#include "game/calendar_zone.h"
#include "game/game.h"

namespace yorl {

namespace {

// Compares whole ids, case included, so a longer id with the same start does not match:
// "radio_swarm" has to be listed beside "radio". Families of ids with a variable tail are tested
// with starts_with by the callers.
bool oneOf(const std::string& id, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (id == name) return true;
  }
  return false;
}

// Shared by storageBack and storageChoice, so both claim the same ids. The two prefixes also take
// longer ids, while "deposit" and "withdraw" must match whole. "daycaredeposit" therefore fails
// here and is left to daycareChoice.
bool isStorageMenu(const std::string& id) {
  return id.starts_with("storage") || id.starts_with("nickname") || id == "deposit" || id == "withdraw";
}

// The colon belongs to each prefix. "dexplaces:7" does not start with "dexplace:", because an "s"
// stands where the colon is expected, so the singular and plural forms both have to be listed.
// learningChoice uses this full set; zareruzBack claims a smaller one of its own.
bool isZareruzMenu(const std::string& id) {
  return oneOf(id, {"zareruz", "dexlist", "dexregions", "dexregional", "dextypes"}) || id.starts_with("dexentry:") ||
         id.starts_with("dexplace:") || id.starts_with("dexplaces:") || id.starts_with("dexregionplace:") ||
         id.starts_with("dexregionplaces:");
}

}  // namespace

// The methods that return text, such as describeLocation, repeat this key and its English
// fallback, because they hand the text back instead of presenting it. A change of wording here has
// to be made there as well.
void Game::refuseUnbuilt() { present(localize("game.unavailable", "This is not available yet."), AudioEvent::MenuMove, false); }

// The caller works out ownership and passes the result in; the return value tells the dispatcher
// whether the input was claimed. An unowned menu must produce no output, or a handler that merely
// declines would speak a refusal over the one that answers. With menuId "explore:3",
// explorationBack refuses and returns true, while radioBack stays silent and returns false.
bool Game::unbuiltMenu(bool owned) {
  if (owned) refuseUnbuilt();
  return owned;
}

// ---- World and navigation: no rooms, actors, maps or world objects are loaded yet ----
std::string Game::roomDescription(const std::string&, bool) { return {}; }
// Empty rather than the refusal text: with no actors loaded there is nobody to mention, which is
// an answer in itself. describeLocation answers a direct question and so gives the refusal.
std::string Game::presenceText() { return {}; }
std::string Game::describeLocation() { return localize("game.unavailable", "This is not available yet."); }
// Empty stands for no marked destination.
std::string Game::navigationTarget() { return {}; }
std::string Game::navigationStatus() { return localize("game.unavailable", "This is not available yet."); }
std::string Game::routeGuidance(const std::string&) { return localize("game.unavailable", "This is not available yet."); }
void Game::showRoom() { refuseUnbuilt(); }
void Game::moveInDirection(int, bool) { refuseUnbuilt(); }
void Game::openAtlasMenu() { refuseUnbuilt(); }
void Game::atlasNearbyMenu() { refuseUnbuilt(); }
void Game::atlasMarkedDestination(int) { refuseUnbuilt(); }
void Game::openTowerRoot() { refuseUnbuilt(); }
// Back handlers test menuId, the menu now open, whereas choice handlers test the id they are
// given. This prefix has no colon, so it covers "waypoints" as well as longer ids.
bool Game::waypointBack() { return unbuiltMenu(menuId.starts_with("waypoint")); }
// Waypoint ids are not in this list. A confirmed row of "waypoints" returns false here without a
// message, although waypointBack claims the same menu.
bool Game::atlasChoice(const std::string& id, int) {
  return unbuiltMenu(oneOf(id, {"atlas", "atlasnear", "atlasdestination", "atlaslist"}));
}
bool Game::trainChoice(const std::string& id, int) { return unbuiltMenu(id.starts_with("train:")); }
// mapKind, mapNeighbour and knownMap ignore their arguments and agree with each other: an id has
// no kind, no neighbour in the asked direction and is not known.
std::string Game::mapKind(const std::string&) const { return {}; }
std::string Game::mapNeighbour(const std::string&, int) const { return {}; }
bool Game::knownMap(const std::string&) const { return false; }
void Game::describeObjectOfMenu() {}
void Game::indexActors() {}

// ---- Battle flow: no battle can start yet ----
void Game::startBattle(std::vector<Zevuduz>, bool, const std::string&, const std::string&, gen4::EncounterOrigin) {
  // The vector is taken by value and dropped on return, and battle.running is not set here. The
  // status texts that test that flag therefore do not begin to report a battle after this call.
  refuseUnbuilt();
}
void Game::presentBattleTurn() { refuseUnbuilt(); }
void Game::combatTurn(int) { refuseUnbuilt(); }
// False without a refusal: the caller learns that no learning was handled, and the player hears
// nothing about a step they did not ask for.
bool Game::processPendingLearning() { return false; }
void Game::attackMenu(int, const std::string&) { refuseUnbuilt(); }
bool Game::mustContinueMove() const { return false; }

// ---- Party, storage and team menus ----
std::string Game::activeBattleStatusText() {
  // The flag is tested first so that the usual answer is the true one, that no battle is in
  // progress. The refusal is left for the case in which the flag is set.
  if (!battle.running) return localize("zevuduz.battle.inactive", "No battle is in progress.");
  return localize("game.unavailable", "This is not available yet.");
}
// Delegates so that the overview and the status cannot give different answers.
std::string Game::battleOverviewText() { return activeBattleStatusText(); }
void Game::openPartyProfile(int) { refuseUnbuilt(); }
void Game::openTeamChoiceMenu(int) { refuseUnbuilt(); }
void Game::openPartyMenu() { refuseUnbuilt(); }
void Game::bindTeamOrderLabels() {}
void Game::startPlayerRename() { refuseUnbuilt(); }
bool Game::storageBack() { return unbuiltMenu(isStorageMenu(menuId)); }
bool Game::storageChoice(const std::string& id, int) { return unbuiltMenu(isStorageMenu(id)); }

// ---- Bag, items and shops ----
void Game::openBag() { refuseUnbuilt(); }
// Both conditions must hold: one of the two quantity menus is open and actionIn accepts the action
// for the bounds 0 and 3. Another action in the same menu returns false in silence and stays free
// for other handlers.
bool Game::stepQuantity(Action a) {
  return unbuiltMenu((menuId == "purchaseqty" || menuId == "saleqty") && actionIn(a, 0, 3));
}
void Game::inventoryEntryHelp() { refuseUnbuilt(); }
// Works on the open menu, not on a passed id. Some ids also appear in shopChoice or
// fieldMenuChoice, for example "purchaseqty" and "traveltools", but "saleqty" and "saleconfirm"
// are missing here, so this action does not claim them.
bool Game::inventoryAction() {
  return unbuiltMenu(oneOf(menuId, {"inventory", "itemgroups", "itemmove", "shortcuts", "traveltools", "machineitems",
                                    "machinetargets", "purchaseqty", "purchaseconfirm"}) ||
                     menuId.starts_with("itemaction:"));
}
void Game::fieldMenu(int) { refuseUnbuilt(); }
bool Game::shopChoice(const std::string& id, int) {
  return unbuiltMenu(oneOf(id, {"shoproot", "sellgroups", "sell", "purchaseqty", "purchaseconfirm", "saleqty", "saleconfirm"}));
}
// The ids with a colon carry a tail, so "giveheld:2" is matched by its prefix, and a bare
// "giveheld" is not claimed.
bool Game::fieldMenuChoice(const std::string& id, int) {
  return unbuiltMenu(oneOf(id, {"craft", "fieldmove", "flypick", "shortcutsettings", "traveltools"}) ||
                     id.starts_with("itemaction:") || id.starts_with("giveheld:") || id.starts_with("pastime:") ||
                     id.starts_with("fieldheal:") || id.starts_with("fieldtool:") || id.starts_with("shortcutitem:"));
}

// ---- Moves, learning and quiz ----
bool Game::moveServiceBack() { return unbuiltMenu(menuId.starts_with("move_service:")); }
bool Game::tutorBack() { return unbuiltMenu(menuId.starts_with("tutor:")); }
// Narrower than heldOverviewChoice: going back from "heldoverview", "heldall" or a "heldselect:"
// menu returns false here and is not refused.
bool Game::heldItemBack() { return unbuiltMenu(menuId.starts_with("heldone:")); }
void Game::leaveQuiz() { refuseUnbuilt(); }
bool Game::moveServiceChoice(const std::string& id, int) { return unbuiltMenu(id.starts_with("move_service:")); }
bool Game::tutorChoice(const std::string& id, int) { return unbuiltMenu(id.starts_with("tutor:")); }
bool Game::heldOverviewChoice(const std::string& id, int) {
  return unbuiltMenu(oneOf(id, {"heldoverview", "heldall"}) || id.starts_with("heldone:") || id.starts_with("heldselect:"));
}
// Choices in the dex menus are answered here together with the lessons and quizzes, while their
// back action goes through zareruzBack. For "dexregional" a choice is refused, but back returns
// false.
bool Game::learningChoice(const std::string& id, int) {
  return unbuiltMenu(isZareruzMenu(id) || id == "quiztopics" || id.starts_with("lesson:") || id.starts_with("quizanswer:"));
}

// ---- Field activities ----
void Game::quickActionKey() { refuseUnbuilt(); }
bool Game::radioBack() { return unbuiltMenu(oneOf(menuId, {"radio", "radio_swarm"})); }
bool Game::explorationBack() { return unbuiltMenu(menuId.starts_with("explore:")); }
bool Game::leagueChoice(const std::string& id, int) { return unbuiltMenu(oneOf(id, {"leagueentry", "leagueabort"})); }
bool Game::explorationChoice(const std::string& id, int) { return unbuiltMenu(id.starts_with("explore:")); }
bool Game::radioChoice(const std::string& id, int) { return unbuiltMenu(oneOf(id, {"radio", "radio_swarm"})); }
// No water trip can be under way.
void Game::checkWaterTripShore() {}

// ---- Records and collections ----
bool Game::journalBack() { return unbuiltMenu(oneOf(menuId, {"journal", "journal_list", "journal_entry"})); }
// Claims the list and three of the prefixed families. The remaining ids of isZareruzMenu, such as
// "dexregions" and "dexplace:", are declined, so replacing this test with the helper would change
// which menus refuse to go back.
bool Game::zareruzBack() {
  return unbuiltMenu(menuId == "dexlist" || menuId.starts_with("dexplaces:") || menuId.starts_with("dexentry:") ||
                     menuId.starts_with("dexregionplaces:"));
}
bool Game::researchBack() { return unbuiltMenu(oneOf(menuId, {"research", "research_submit", "research_locations"})); }
// "memor" is the longest start that "memories" and "memory_" share; a longer prefix would lose one
// of them. memoryChoice names the two forms separately.
bool Game::memoryAlbumBack() { return unbuiltMenu(menuId.starts_with("memor")); }
bool Game::alphabetBookBack() { return unbuiltMenu(menuId == "glyphet_book"); }
bool Game::hallRecordsChoice(const std::string& id, int) { return unbuiltMenu(id == "hallrecords"); }
bool Game::researchChoice(const std::string& id, int) {
  return unbuiltMenu(oneOf(id, {"research", "research_submit", "research_locations"}));
}
bool Game::memoryChoice(const std::string& id, int) { return unbuiltMenu(id == "memories" || id.starts_with("memory_")); }
bool Game::alphabetBookChoice(const std::string& id, int) { return unbuiltMenu(id == "glyphet_book"); }
bool Game::journalChoice(const std::string& id, int) {
  return unbuiltMenu(oneOf(id, {"journal", "journal_list", "journal_entry"}));
}

// ---- Town services and story ----
std::string Game::describeFoe() {
  // Outside a battle the answer is that no foe is there, which is more exact than a refusal.
  if (!battle.running) return localize("story.no_foe", "There is no Dizirud facing you right now.");
  return localize("game.unavailable", "This is not available yet.");
}
// "mirror" is claimed by practiceChoice but not here, so going back from it returns false.
bool Game::practiceBack() { return unbuiltMenu(menuId == "mirror_ranked"); }
// Tests the open menu against the same four forms that contactMenuChoice tests on its id. The two
// lists are written out separately, so a new contact menu has to be added to both.
bool Game::contactMenuAction() {
  return unbuiltMenu(menuId == "phone" || menuId.starts_with("phonecontact:") || menuId.starts_with("phone_delete:") ||
                     menuId.starts_with("seekerconfirm:"));
}
bool Game::progressRewardBack() { return unbuiltMenu(oneOf(menuId, {"progress_rewards", "progress_reward_confirm"})); }
// The prefix takes any id beginning with "cryquiz", whereas cryQuizChoice lists four whole ids. A
// fifth quiz menu would be refused on back at once but on a choice after it is listed there.
bool Game::cryQuizBack() { return unbuiltMenu(menuId.starts_with("cryquiz")); }
bool Game::giftStoryBack() { return unbuiltMenu(menuId.starts_with("giftstory")); }
bool Game::careBack() { return unbuiltMenu(menuId.starts_with("care_")); }
void Game::daycareMenu() { refuseUnbuilt(); }
// No phone contact exists that could call.
void Game::phoneTick() {}
bool Game::progressRewardChoice(const std::string& id, int) {
  return unbuiltMenu(oneOf(id, {"progress_rewards", "progress_reward_confirm"}));
}
bool Game::cryQuizChoice(const std::string& id, int) {
  return unbuiltMenu(oneOf(id, {"cryquiz", "cryquiz_question", "cryquiz_compare", "cryquiz_result"}));
}
bool Game::giftStoryChoice(const std::string& id, int) { return unbuiltMenu(oneOf(id, {"giftstory", "giftstory_confirm"})); }
bool Game::careChoice(const std::string& id, int) { return unbuiltMenu(id.starts_with("care_")); }
bool Game::contactMenuChoice(const std::string& id, int) {
  return unbuiltMenu(id == "phone" || id.starts_with("phonecontact:") || id.starts_with("phone_delete:") ||
                     id.starts_with("seekerconfirm:"));
}
bool Game::practiceChoice(const std::string& id, int) { return unbuiltMenu(oneOf(id, {"mirror", "mirror_ranked"})); }
bool Game::daycareChoice(const std::string& id, int) { return unbuiltMenu(oneOf(id, {"daycare", "daycaredeposit"})); }

// ---- Events and calendar ----
void Game::openPartnerContestMenu(const std::string&) { refuseUnbuilt(); }
bool Game::radioShowBack() { return unbuiltMenu(menuId.starts_with("raziz:")); }
bool Game::razizChoice(const std::string& id, int) { return unbuiltMenu(id.starts_with("raziz:")); }
bool Game::eventChoice(const std::string& id, int) {
  return unbuiltMenu(oneOf(id, {"partnerpick", "partnerround", "calendar"}) || id.starts_with("event:"));
}
// An empty list, so a caller that walks the entries has nothing to show.
std::vector<LocalizedText> Game::eventCalendarEntries() { return {}; }

// ---- Settings and system menus ----
void Game::openMainMenu() { refuseUnbuilt(); }
void Game::openMoreMenu() { refuseUnbuilt(); }
void Game::openSettingsMenu() { refuseUnbuilt(); }
void Game::openGameSettingsMenu() { refuseUnbuilt(); }
void Game::reopenSystemMenu() { refuseUnbuilt(); }
// "settings" is matched whole and its submenus by the underscore prefix. systemMenuChoice repeats
// the condition for its id, and the two have to stay alike.
bool Game::systemMenuBack() {
  return unbuiltMenu(oneOf(menuId, {"main", "more", "settings"}) || menuId.starts_with("settings_"));
}
bool Game::systemMenuChoice(const std::string& id, int) {
  return unbuiltMenu(oneOf(id, {"main", "more", "settings"}) || id.starts_with("settings_"));
}

// ---- Script interaction: no script interaction can run yet ----
bool Game::scriptMenuBack() { return unbuiltMenu(menuId.starts_with("script:")); }
// Unlike scriptMenuBack, this declines without speaking, whatever menu it is given.
bool Game::chooseScriptMenuOption(const std::string&, int) { return false; }
bool Game::continueScriptAfterSave() { return false; }
void Game::endScriptInteraction() {}
// True because no interaction can stand in the way; false would hold up saving for something that
// can never finish.
bool Game::scriptInteractionAllowsSave() const { return true; }
bool Game::menuAllowedDuringScriptSave(const std::string&) const { return true; }
void Game::notifyCurrentRoom() {}
void Game::refreshPersonalView() {}
void Game::installOfflinePackageView() {}

// ---- Saves: the checks of a loaded state that the game core can make itself ----
void Game::validateSaveState(const State& loaded) const {
  // The index is dropped, so this call can affect the outcome only by throwing.
  calendarZoneIndex(loaded.dailyZone);
  // One set serves all four lists, which makes an identifier unique across the whole state and not
  // just within its own list.
  std::set<std::string, std::less<>> seen;
  for (const auto* list : {&loaded.party, &loaded.storage, &loaded.daycare, &loaded.nursery}) {
    for (const Zevuduz& zevuduz : *list) {
      // The format is tested first, so a malformed identifier is never inserted. The insertion
      // both records the identifier and detects a repeat: if the party holds A and B and the
      // storage holds A again, the third insertion reports false and the state is rejected.
      if (!isZevuduzInstanceId(zevuduz.instanceId) || !seen.insert(zevuduz.instanceId).second) {
        throw std::invalid_argument("Invalid Zevuduz instance identifier");
      }
    }
  }
  // Reached when no identifier was rejected, so the feeding records are checked against unique,
  // well-formed ones.
  loaded.checkFeedingRecords();
}
void Game::checkTradeCheckpoint(const State&) const {}
void Game::validateFieldActivityRecords(const State&) const {}

// ---- Help texts, table view, debug menu and the core menus of later steps ----
bool Game::menuEntryHelp() {
  // With no menu open there is no entry to explain; false leaves the request unclaimed and nothing
  // is spoken.
  if (menuId.empty()) return false;
  refuseUnbuilt();
  return true;
}
void Game::openControlsHelp() { refuseUnbuilt(); }
bool Game::tableAction(Action) { return false; }
// Really changes state, unlike its neighbours: it clears the flag so that no table view counts as
// open. Calling it twice does no harm.
void Game::dropTableView() { tableViewOpen = false; }
void Game::debugMenu() { refuseUnbuilt(); }
void Game::debugMenuChoice(const std::string&, int) { refuseUnbuilt(); }
// Returns nothing and tests no id, so the caller must have settled that the menu belongs here; any
// id is refused.
void Game::coreMenuChoice(const std::string&, int) { refuseUnbuilt(); }

}  // namespace yorl
