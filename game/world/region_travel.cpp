// Region travel: the journeys the main menu offers, the refusals, the journey out and back, and the release of
// everything that points into sealed regions when access is missing.
#include <algorithm>

#include "content/database.h"
#include "core/term_keys.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/league_links.h"
#include "game/links/online_save_links.h"
#include "game/world/atlas_feature.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// The game core's cue number for a region journey.
constexpr AudioEvent kRegionJourneyCue = static_cast<AudioEvent>(35);

// The rooms after a prefix, in flag order.
std::vector<std::string> regionFlagRooms(const State& state, std::string_view prefix) {
  // Flags are sorted, so those with one prefix stand together and the walk can stop at the first
  // that differs: "rest:cove" and "rest:harbor" give cove, harbor. The result holds copies, which
  // lets a caller erase flags while going through it.
  std::vector<std::string> rooms;
  for (auto flag = state.flags.lower_bound(std::string(prefix)); flag != state.flags.end() && flag->starts_with(prefix);
       ++flag) {
    rooms.push_back(flag->substr(prefix.size()));
  }
  return rooms;
}

// Goes by the healers in the content's own room definition; an unknown room gives false.
bool regionRestRoom(const Database& database, const std::string& room) {
  const auto found = database.maps.find(room);
  if (found == database.maps.end()) return false;
  return std::any_of(found->second.actors.begin(), found->second.actors.end(),
                     [](const Actor& actor) { return actor.role == "healer"; });
}

}  // namespace

// A room without an atlas region counts as not sealed.
bool AtlasFeature::inSealedRegion(const std::string& room) const {
  const Database& database = tools_.database;
  const auto region = database.atlasRooms.find(room);
  return region != database.atlasRooms.end() && database.sealedRegions.contains(region->second);
}

const RegionTravel* AtlasFeature::findTravelRegion(const std::string& region) const {
  for (const RegionTravel& travel : tools_.database.regionTravel) {
    if (travel.region == region) return &travel;
  }
  return nullptr;
}

// Null means the player is outside the travel regions, either in a room without an atlas region or
// in a region that has no journey.
const RegionTravel* AtlasFeature::currentTravelRegion() const {
  const auto region = tools_.database.atlasRooms.find(tools_.state.map);
  if (region == tools_.database.atlasRooms.end()) return nullptr;
  return findTravelRegion(region->second);
}

// Inside a travel region the journey back is the sole offer, so going from one such region to
// another takes a return in between. Elsewhere a sealed region is offered only with an online save
// that has access, and its condition must hold as well.
std::vector<std::string> AtlasFeature::regionTravelKeys() const {
  if (currentTravelRegion() != nullptr) return {"travel:back"};
  std::vector<std::string> keys;
  for (const RegionTravel& travel : tools_.database.regionTravel) {
    if (tools_.database.sealedRegions.contains(travel.region)) {
      const BoundOnlineSave* online = links_.find<BoundOnlineSave>();
      if (online == nullptr || !online->sealedRegionAccess()) continue;
    }
    if (!world_.conditionHolds(travel.condition)) continue;
    keys.push_back("travel:" + travel.region);
  }
  return keys;
}

void AtlasFeature::regionTravelChoice(const std::string& choice) {
  const Database& database = tools_.database;
  State& state = tools_.state;
  if (!core_.isSafePoint() || links_.get<LeagueOperations>().leagueChallengeActive()) {
    tools_.present(text("ui.finish_first", "Finish the battle, conversation or Vodara Zozuv challenge first."),
                   AudioEvent::MenuMove, false);
    return;
  }
  const auto trip = state.flags.lower_bound("watertrip:");
  // Either sign of being on the water is enough: the room's terrain, or a flag left by a water
  // trip.
  if (database.maps.at(state.map).terrain == "water" ||
      (trip != state.flags.end() && trip->starts_with("watertrip:"))) {
    tools_.present(text("travel.region.ashore", "Go ashore before you travel."), AudioEvent::MenuMove, false);
    return;
  }
  // The offers are worked out again, so a choice that no longer applies is refused here. This also
  // guarantees that the lookup of the region below finds an entry.
  const std::vector<std::string> offered = regionTravelKeys();
  if (std::find(offered.begin(), offered.end(), "travel:" + choice) == offered.end()) {
    tools_.present(text("travel.region.denied", "This journey is not available."), AudioEvent::MenuMove, false);
    return;
  }
  if (choice == "back") {
    const std::string back = regionReturnRoom();
    travelBack(tools_.localize("travel.region.back", "You travel back to {destination}. ",
                               {{"destination", localizedRoomName(tools_.localization, back)}},
                               {{"destination", roomTerm(back)}}));
    return;
  }
  const RegionTravel* region = findTravelRegion(choice);
  if (!database.sealedRegions.contains(region->region)) {
    announceRegionArrival(*region);
  } else if (BoundOnlineSave* online = links_.find<BoundOnlineSave>()) {
    // Stored before the request, because regionTravelRequest takes the destination from here when
    // the answer comes.
    pendingSealedRegion = region->region;
    online->requestSealedRegionAccess();
  } else {
    tools_.present(text("travel.region.denied", "This journey is not available."), AudioEvent::MenuMove, false);
  }
}

// Tries the room the journey started from, then the rest rooms, then the rest room remembered on
// entering a sealed region, and takes the first usable one. It changes nothing, so asking twice in
// the same state gives the same room, as the callers that name the destination before travelling
// back rely on.
std::string AtlasFeature::regionReturnRoom() const {
  const Database& database = tools_.database;
  const State& state = tools_.state;
  const RegionTravel* current = currentTravelRegion();
  const auto usable = [&](const std::string& room) {
    const auto map = database.maps.find(room);
    if (map == database.maps.end() || map->second.terrain == "water") return false;
    if (database.legacyWaterShores.contains(room) || inSealedRegion(room)) return false;
    const auto region = database.atlasRooms.find(room);
    // A room in the region being left is no way back; outside a travel region this test rules
    // nothing out.
    return current == nullptr || region == database.atlasRooms.end() || region->second != current->region;
  };
  for (std::string_view prefix : {"travel:return:", "rest:", "travel:rest:"}) {
    for (const std::string& room : regionFlagRooms(state, prefix)) {
      if (usable(room)) return room;
    }
  }
  // With no usable flag the journey ends in the room a fresh State starts with.
  return State().map;
}

void AtlasFeature::travelBack(const std::string& arrivalText) {
  // Chosen before the next two calls, which erase flags that the choice reads.
  const std::string room = regionReturnRoom();
  dropSealedRest();
  tools_.state.erasePrefixedFlags("travel:return:");
  arriveByRegionTravel(room, arrivalText);
}

void AtlasFeature::announceRegionArrival(const RegionTravel& region) {
  State& state = tools_.state;
  // Clearing the old flag first leaves a single return room, the one the player is standing in
  // now; this has to happen before the arrival.
  state.erasePrefixedFlags("travel:return:");
  state.flags.insert("travel:return:" + state.map);
  if (tools_.database.sealedRegions.contains(region.region)) {
    // Saves the first open rest room, so that "rest:cove" also yields "travel:rest:cove". The copy
    // lets dropSealedRest restore it if the rest flag points into a sealed region by then. If
    // there is no open one, an older copy stays.
    for (const std::string& room : regionFlagRooms(state, "rest:")) {
      if (inSealedRegion(room)) continue;
      state.erasePrefixedFlags("travel:rest:");
      state.flags.insert("travel:rest:" + room);
      break;
    }
  }
  arriveByRegionTravel(region.entryRoom,
                       tools_.localize("travel.region.enter", "You travel to {destination}. ",
                                       {{"destination", localizedRoomName(tools_.localization, region.entryRoom)}},
                                       {{"destination", roomTerm(region.entryRoom)}}));
}

void AtlasFeature::arriveByRegionTravel(const std::string& room, const std::string& arrivalText) {
  State& state = tools_.state;
  tools_.menus.close();
  tools_.menus.clearRows();
  tools_.menus.select(0);
  // Needs state.map as the room being left, so it comes before the journey.
  const std::string caption = world_.routeChangeCaption(state.map, room);
  world_.endWaterTrip();
  state.eraseApproachPaths();
  journeyArrival(room);
  // The words of the journey may name the place in a case of their own ("nach Hause"): the arrival then names the
  // room as every other arrival does, so the player hears where they stand.
  const std::string name = localizedRoomName(tools_.localization, room);
  const std::string heading = arrivalText.find(name) == std::string::npos ? name + ". " : std::string();
  // The people are read after the arrival, because presenceText goes by the room in state.map.
  tools_.present(caption + arrivalText + heading + world_.roomDescription(room, false) + world_.presenceText(),
                 kRegionJourneyCue, true);
}

void AtlasFeature::regionTravelRequest(bool granted) {
  tools_.menus.close();
  tools_.menus.clearRows();
  tools_.menus.select(0);
  const std::string pending = std::move(pendingSealedRegion);
  // A moved-from string has no guaranteed content, so it is cleared explicitly; the pending region
  // is thus used up by a single answer, granted or not.
  pendingSealedRegion.clear();
  if (granted) {
    const RegionTravel* region = findTravelRegion(pending);
    // The player may have entered a travel region since asking, so the position is checked again.
    if (region != nullptr && currentTravelRegion() == nullptr) {
      announceRegionArrival(*region);
    } else {
      tools_.present(text("travel.region.denied", "This journey is not available."), AudioEvent::MenuMove, false);
    }
    return;
  }
  // A true result means the player was moved out and has already heard why; otherwise the refusal
  // is spoken here.
  if (!releaseSealedReferences()) {
    tools_.present(text("travel.region.denied", "This journey is not available."), AudioEvent::MenuMove, false);
  }
}

// Returns true only if the player stood in a sealed region and was taken out. Waypoints and rest
// flags that point into sealed regions are dropped either way.
bool AtlasFeature::releaseSealedReferences() {
  const Database& database = tools_.database;
  if (database.sealedRegions.empty()) return false;
  removeWaypointsIf(tools_.state, database, [this](const std::string& room) { return inSealedRegion(room); });
  if (!inSealedRegion(tools_.state.map)) {
    dropSealedRest();
    return false;
  }
  const std::string back = regionReturnRoom();
  // The text names the destination in advance; travelBack then picks the same room and drops the
  // sealed rest flags itself.
  travelBack(tools_.localize("travel.region.closed", "This area is closed to you. You are taken to {destination}. ",
                             {{"destination", localizedRoomName(tools_.localization, back)}},
                             {{"destination", roomTerm(back)}}));
  return true;
}

void AtlasFeature::dropSealedRest() {
  State& state = tools_.state;
  std::string remembered;
  bool erasedRest = false;
  for (auto flag = state.flags.begin(); flag != state.flags.end();) {
    if (flag->starts_with("travel:rest:")) {
      // 12 is the length of "travel:rest:", as 5 below is that of "rest:".
      remembered = flag->substr(12);
      flag = state.flags.erase(flag);
    } else if (flag->starts_with("rest:") && inSealedRegion(flag->substr(5))) {
      erasedRest = true;
      flag = state.flags.erase(flag);
    } else {
      ++flag;
    }
  }
  // Restored after the loop, since in flag order the "rest:" flags come before the remembered room
  // is read. With "rest:vault" sealed and "travel:rest:cove", both go and "rest:cove" is added,
  // provided cove has a healer and is open. If no rest flag was erased, the copy is simply
  // dropped.
  if (erasedRest && regionRestRoom(tools_.database, remembered) && !inSealedRegion(remembered)) {
    state.flags.insert("rest:" + remembered);
  }
}

}  // namespace yorl
