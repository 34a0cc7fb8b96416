// The Vs. Seeker: the beaten route trainers of the room answer it with a rematch against their own teams, and it
// recharges over 100 steps into rooms once a battle was confirmed.
#include <algorithm>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/party_links.h"
#include "game/phone/phone_feature.h"

namespace yorl {

namespace {

// The trainer's id follows this prefix in the menu id, so the confirmation itself carries whom it
// asks about; seekerChoice cuts the prefix off again.
constexpr std::string_view kConfirmMenu = "seekerconfirm:";
constexpr std::int64_t kSeekerSteps = 100;

}  // namespace

// Refuses first for a running activity or a missing item, then for a remaining charge, then for an
// empty list. None of these exits writes the charge, which seekerChoice sets just before a battle
// starts.
void PhoneFeature::useVsSeeker() {
  if (activityRunning(false) || tools_.state.bagCount("vs_seeker") < 1) {
    say(tools_.localize("phone.seeker_unavailable", "The Vs. Seeker is not available right now."));
    return;
  }
  if (phoneValue(tools_.state, "seeker") > 0) {
    say(tools_.localize("phone.seeker_charging", "The Vs. Seeker recharges as you travel."));
    return;
  }
  // seekerRows_ runs parallel to the menu rows: both are filled in the same pass, so row n of the
  // menu belongs to the trainer id seekerRows_[n].
  seekerRows_.clear();
  std::vector<LocalizedText> rows;
  for (const Actor* actor : world().actorsHere()) {
    if (!seekerRoomAllowed(*actor)) continue;
    seekerRows_.push_back(actor->id);
    rows.push_back(actor->name + localizedText("actors.list.rematch", ", rematch", {}));
  }
  if (rows.empty()) {
    say(tools_.localize("phone.seeker_no_response",
                        "No one here responds to the Vs. Seeker. Use it beside a route Trainer you have already "
                        "defeated. Gym Trainers, route guards and Voduz do not respond. The charge is kept."));
    return;
  }
  MenuStack& menus = tools_.menus;
  // While the list or its confirmation is showing, the stored return target stays as it is;
  // recording it again would make the list return to itself.
  if (menus.current() != "seeker" && !menus.current().starts_with(kConfirmMenu)) {
    // Back from the list returns to the Bag or the quick action it was used from.
    const bool fromBag = menus.current() == "inventory" || menus.current() == "itemgroups";
    menus.setReturnTarget("seeker", fromBag ? std::string("inventory") : menus.current());
  }
  world().openActorListMenu("seeker", std::move(rows));
}

// Decides which trainers useVsSeeker lists and is asked again by seekerChoice, so a listed trainer
// must still qualify when picked and when confirmed.
bool PhoneFeature::seekerRoomAllowed(const Actor& actor) const {
  const Database& database = tools_.database;
  const Map& room = database.maps.at(tools_.state.map);
  if (actor.role != "trainer" || actor.team.empty() || actor.reward <= 0) return false;
  if (!tools_.state.defeated.contains(actor.id) || !world().actorAvailable(actor, false)) return false;
  if (!database.routeRooms.contains(tools_.state.map)) return false;
  // Either field naming an interior or a cave is enough to refuse, even if the room counts as a
  // route room.
  if (room.terrain == "interior" || room.areaKind == "interior" || room.terrain == "cave" || room.areaKind == "cave") {
    return false;
  }
  if (database.story.contains(actor.id)) return false;
  if (actor.id.starts_with("watch_") || actor.id == "trainer_champion") return false;
  // Each arena entry holds a list of trainer ids; being in one of them rules the trainer out.
  return std::none_of(database.arenas.begin(), database.arenas.end(), [&](const auto& arena) {
    return std::find(arena.second.begin(), arena.second.end(), actor.id) != arena.second.end();
  });
}

// Serves both steps: a row of the list leads to the offer, the confirmation to the battle. False
// means the menu is neither of the two; a refusal still returns true.
bool PhoneFeature::seekerChoice(const std::string& menuId, int row) {
  std::string id;
  if (menuId == "seeker") {
    id = seekerRows_.at(static_cast<std::size_t>(row));
  } else if (menuId.starts_with(kConfirmMenu)) {
    id = menuId.substr(kConfirmMenu.size());
  } else {
    return false;
  }
  // Everything is checked afresh in both steps, since the room, the bag or the charge may differ
  // from when the menu was opened.
  const Actor* trainer = world().actorHere(id, false);
  if (trainer == nullptr || !seekerRoomAllowed(*trainer) || phoneValue(tools_.state, "seeker") > 0 ||
      tools_.state.bagCount("vs_seeker") < 1 || activityRunning(false)) {
    say(tools_.localize("phone.rematch_unavailable", "This rematch is not available right now."));
    return true;
  }
  const Localization& localization = tools_.localization;
  if (menuId == "seeker") {
    // Each English roster piece ends in a space, so the offer can put "Prize money" directly after
    // {team}: "A, Level 12. B, Level 14. Prize money: ...".
    std::string team;
    for (const Zevuduz& member : trainer->team) {
      team += tools_.localize(
          "phone.roster", "{species}, Level {level}. ",
          {{"species", localizedSpeciesName(localization, member.species)}, {"level", std::to_string(member.level)}});
    }
    say(tools_.localize("phone.rematch_offer",
                        "{name}: Another round? I will use my previous team. {team}Prize money: {reward} Riredorided; "
                        "doubled with a participating Dizirud holding an {amulet}. Normal battle costs and loss of "
                        "money on defeat apply.",
                        {{"name", actorName(*trainer)},
                         {"team", team},
                         {"reward", std::to_string(trainer->reward)},
                         {"amulet", localizedItemName(localization, "amulet_coin")}}));
    // The step runs after this call has returned, so it takes its own copy of id. The menu has a
    // single row, which is why the confirmation does not look at the row number.
    tools_.queueStep([this, id] {
      openPhoneMenu(std::string(kConfirmMenu) + id, {localizedText("phone.start_rematch", "Start rematch", {})});
    });
    return true;
  }
  // This must come before the charge is set, or a refused battle would still cost it.
  if (!partyCanBattle()) {
    say(tools_.localize("phone.seeker_need_zevuduz", "You need a Dizirud that can battle. The charge is kept."));
    return true;
  }
  setPhoneValue(tools_.state, "seeker", kSeekerSteps);
  tools_.menus.close();
  tools_.menus.clearRows();
  links_.get<WorldOperations>().startBattle(trainer->team, false, id, "", gen4::EncounterOrigin::OnFoot);
  return true;
}

// Leaves the list for the place useVsSeeker recorded: the quick action menu, the bag list, or no
// menu at all. Without the party link the first two also end in closing the menu.
void PhoneFeature::seekerBack() {
  MenuStack& menus = tools_.menus;
  const std::string from = menus.returnTargetOf("seeker");
  BagLists* party = links_.find<BagLists>();
  if (from.starts_with("shortcutitem:") && party != nullptr) {
    party->quickActionMenu("vs_seeker");
  } else if (from == "inventory" && party != nullptr) {
    party->reopenBagList();
  } else {
    menus.close();
    menus.clearRows();
    tools_.present(tools_.localize("phone.back", "Back."), AudioEvent::MenuCancel, true);
  }
}

}  // namespace yorl
