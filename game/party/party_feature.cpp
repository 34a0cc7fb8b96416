// The party feature's menus, their back rules and the small services its menus share.
#include "game/party/party_feature.h"

#include <stdexcept>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/learning_links.h"
#include "game/links/naming_links.h"
#include "game/links/party_links.h"
#include "game/links/tower_links.h"
#include "game/links/town_links.h"
#include "game/links/world_links.h"
#include "game/party/egg_hint.h"

namespace yorl {

namespace {

constexpr MenuIdPattern kPartyMenus[] = {
    menuNamed("team", MenuRole::Root),
    menuNamed("teamorder"),
    menuPrefix("teamchoice:"),
    menuPrefix("hold:", MenuRole::ItemList),
    menuPrefix("profile:"),
    menuPrefix("moves:", MenuRole::MoveList),
    menuPrefix("replace:"),
    // Forgetting one known move for the new one, asked after the list: "replace:" member ":" slot.
    menuFields("replace:", 2, MenuRole::Question),
    menuNamed("fieldmove"),
    menuPrefix("fieldheal:"),
    menuNamed("heldoverview"),
    menuNamed("heldall", MenuRole::Question),
    menuPrefix("heldone:"),
    menuPrefix("heldselect:"),
    menuNamed("flypick"),
    // A water crossing's confirmation: its help and back are here, its row is the world's.
    menuNamed("waterconfirm", MenuRole::Question),
    menuPrefix("field:"),
    // The storage system: its root is opened from the room.
    menuNamed("storage", MenuRole::Root),
    menuNamed("deposit"),
    menuNamed("withdraw"),
    menuNamed("storagebrowse"),
    menuNamed("storage_manage"),
    menuNamed("storage_species"),
    menuNamed("storage_type"),
    menuNamed("storage_sort"),
    menuNamed("storage_actions"),
    menuNamed("storage_release", MenuRole::Question),
    menuNamed("storage_profile"),
};

int partyIndexIn(const std::string& id, std::string_view prefix) { return std::stoi(id.substr(prefix.size())); }

}  // namespace

PartyFeature::PartyFeature(FeatureContext& context, PartyOperations& fallback)
    : tools_(context.tools),
      links_(context.links),
      core_(context.core),
      coreMenus_(context.coreMenus),
      fallback_(fallback) {}

std::span<const MenuIdPattern> PartyFeature::menuIds() const { return kPartyMenus; }

bool PartyFeature::choose(const std::string& menuId, int row) {
  if (menuId == "team") return chooseTeam(row);
  // The crossing waits in the world, which makes the step once confirmed.
  if (menuId == "waterconfirm") {
    WaterRoutes* water = links_.find<WaterRoutes>();
    return water != nullptr && water->waterConfirmChoice(menuId);
  }
  if (storageChoice(menuId, row)) return true;
  if (menuId == "teamorder") {
    say(text("team.sort.help",
             "Move this Dizirud with Alt+Up or Alt+Down, or Left or Right on a controller. Press B to go back."));
  } else if (menuId.starts_with("teamchoice:")) {
    chooseTeamChoice(partyIndexIn(menuId, "teamchoice:"), row);
  } else if (menuId.starts_with("hold:")) {
    chooseHold(partyIndexIn(menuId, "hold:"), row);
  } else if (menuId.starts_with("profile:")) {
    chooseProfile(partyIndexIn(menuId, "profile:"), row);
  } else if (menuId.starts_with("moves:")) {
    chooseMoveList(partyIndexIn(menuId, "moves:"), row);
  } else if (menuId.starts_with("replace:")) {
    chooseReplacement(menuId, row);
  } else if (menuId == "fieldmove") {
    chooseFieldMove(row);
  } else if (menuId.starts_with("fieldheal:")) {
    chooseFieldHeal(menuId.substr(std::string_view("fieldheal:").size()), row);
  } else if (menuId == "flypick") {
    chooseFlyDestination(row);
  } else if (!chooseHeldMenu(menuId, row)) {
    return false;
  }
  return true;
}

bool PartyFeature::back(const std::string& menuId) {
  if (storageBack(menuId)) return true;
  if (menuId == "teamorder" || menuId.starts_with("teamchoice:")) {
    core_.dispatch(Action::Party);
    return true;
  }
  if (menuId.starts_with("profile:")) {
    // Back from a member's profile goes to that member's menu, not to the party list.
    links_.get<ZevuduzTexts>().openTeamChoiceMenu(partyIndexIn(menuId, "profile:"));
    return true;
  }
  if (menuId.starts_with("moves:")) {
    const int index = partyIndexIn(menuId, "moves:");
    if (movesFromProfile) {
      movesFromProfile = false;
      openPartyProfile(index);
    } else {
      links_.get<ZevuduzTexts>().openTeamChoiceMenu(index);
    }
    return true;
  }
  if (menuId.starts_with("replace:")) {
    // A pending replacement ("replace:member:slot") goes on with the learning; the plain list forgets the move.
    if (menuId.find(':', std::string_view("replace:").size()) != std::string::npos) {
      backToPendingReplacement(menuId);
    } else {
      tools_.menus.select(tools_.menus.rows().empty() ? 0 : static_cast<std::int32_t>(tools_.menus.rows().size()) - 1);
      coreMenus_.chooseFocusedRow();
    }
    return true;
  }
  if (menuId == "fieldmove") {
    links_.get<ZevuduzTexts>().openTeamChoiceMenu(fieldMoveMember_);
    return true;
  }
  if (menuId.starts_with("fieldheal:")) {
    fieldMenuAt(fieldMoveMember_, menuId.substr(std::string_view("fieldheal:").size()));
    return true;
  }
  // Back from the Fly destinations returns to the field moves of the member that was to fly.
  if (menuId == "flypick") {
    fieldMenuAt(fieldMoveMember_, "fly");
    return true;
  }
  if (backHeldMenu(menuId)) return true;
  // Back from a water crossing's confirmation stays where the player stands.
  if (menuId == "waterconfirm") {
    coreMenus_.leaveMenu();
    return true;
  }
  if (!menuId.starts_with("hold:")) return false;
  // The give list of a member's menu leads back to that member's menu.
  links_.get<ZevuduzTexts>().openTeamChoiceMenu(partyIndexIn(menuId, "hold:"));
  return true;
}

std::string PartyFeature::text(const std::string& key, const std::string& english,
                               std::map<std::string, std::string> arguments) const {
  return tools_.localize(key, english, std::move(arguments));
}

void PartyFeature::say(const std::string& spoken) const { tools_.present(spoken, AudioEvent::MenuMove, false); }

void PartyFeature::refuse(const std::string& reason) const {
  if (tools_.menus.current().empty() || tools_.menus.rows().empty()) {
    tools_.present(reason, AudioEvent::InvalidAction, true);
    return;
  }
  tools_.menus.announceFocused(AudioEvent::InvalidAction, reason);
}

void PartyFeature::unavailable() const { say(text("game.unavailable", "This is not available yet.")); }

Zevuduz& PartyFeature::member(int partyIndex) const {
  if (partyIndex < 0 || static_cast<std::size_t>(partyIndex) >= tools_.state.party.size()) {
    throw std::out_of_range("vector");
  }
  return tools_.state.party[static_cast<std::size_t>(partyIndex)];
}

bool PartyFeature::challengeOrBattle() const {
  return tools_.battleRunning() || links_.get<TowerChallenge>().towerChallengeRunning();
}

void PartyFeature::takeOneFromBag(const std::string& item) {
  auto found = tools_.state.inventory.find(item);
  if (found != tools_.state.inventory.end() && found->second > 0) --found->second;
}

std::int32_t PartyFeature::maxHp(const Zevuduz& zevuduz) const {
  return zevuduzStat(speciesAt(tools_.database, zevuduz.species), zevuduz, 0);
}

// The name entry on the game object carries the rename.
void PartyFeature::startPlayerRename() { links_.get<NameEntries>().startPlayerRename(); }

// The learning quiz's topics are where leaving its answer menus leads.
void PartyFeature::leaveQuiz() { links_.find<QuizConversations>()->leaveQuiz(); }

// The Bag and the shops are the items group's.
void PartyFeature::openBag() { items().openBag(); }
void PartyFeature::inventoryEntryHelp() { items().inventoryEntryHelp(); }
bool PartyFeature::adjustShopQuantity(int direction) { return items().adjustShopQuantity(direction); }
void PartyFeature::openShop(const std::string& shopActor) { items().openShop(shopActor); }
void PartyFeature::openShopBuyList(const std::string& shopActor) { items().openShopBuyList(shopActor); }
void PartyFeature::openShopSellList(const std::string& shopActor) { items().openShopSellList(shopActor); }
void PartyFeature::quickActionKey() { items().quickActionKey(); }

ItemMenus& PartyFeature::items() const { return links_.get<ItemMenus>(); }

void PartyFeature::daycareMenu() {
  if (DaycareMenus* daycare = links_.find<DaycareMenus>()) {
    daycare->daycareMenu();
  } else {
    fallback_.daycareMenu();
  }
}

}  // namespace yorl
