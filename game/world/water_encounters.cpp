// The water populations of a room and the water action: surfing and fishing for a wild battle.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/field_encounter_rules.h"
#include "content/wild_zevuduz.h"
#include "core/random.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/battle_links.h"
#include "game/links/league_links.h"
#include "game/links/party_links.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// Starts a wild battle from surfing or fishing. The room leads to a population profile, the method
// and the day period pick a list of weighted slots from it, and waterEncounter draws a slot and a
// level before it builds the opponent. The checks that refuse the action come first and leave the
// menus alone; after them the menus close and random draws decide, all from one generator, so
// their order affects the outcome. The result is true only if a battle is running at the end.
std::vector<EncounterSlot> fieldSlots(const std::vector<WaterEncounterSlot>& population) {
  std::vector<EncounterSlot> slots;
  slots.reserve(population.size());
  for (const WaterEncounterSlot& slot : population) {
    slots.push_back(EncounterSlot{slot.species, slot.minLevel, slot.maxLevel, slot.weight});
  }
  return slots;
}

}  // namespace

// An unlisted room, profile or method gives an empty list and not an error. A period out of range
// throws, but only once the lists have been found.
std::vector<WaterEncounterSlot> WorldFeature::waterPopulation(const std::string& room, const std::string& method,
                                                              std::int32_t period) const {
  const Database& database = tools_.database;
  const auto site = database.waterSites.find(room);
  if (site == database.waterSites.end()) return {};
  std::string profileName = site->second;
  // A swarm swaps the profile for methods other than surfing, and just while the calendar names
  // this room. It cannot add water to a room without a site, which has already returned above.
  if (method != "surfing") {
    const auto swarm = database.waterSwarmProfiles.find(room);
    if (swarm != database.waterSwarmProfiles.end() && links_.get<EventCalendar>().todaysSwarm() == room)
      profileName = swarm->second;
  }
  const auto profile = database.waterPopulations.find(profileName);
  if (profile == database.waterPopulations.end()) return {};
  const auto lists = profile->second.find(method);
  if (lists == profile->second.end()) return {};
  // Checked before the cast, as a negative period would turn into a huge index.
  if (period < 0 || period >= static_cast<std::int32_t>(kDayPeriods)) throw std::out_of_range("array::at");
  return lists->second[static_cast<std::size_t>(period)];
}

std::vector<WaterEncounterSlot> WorldFeature::currentWaterPopulation(const std::string& room,
                                                                     const std::string& method) const {
  return waterPopulation(room, method, tools_.clock.dayPeriod());
}

bool WorldFeature::waterEncounter(const std::string& method, bool rollBite) {
  const auto refuse = [this](const std::string& key, const std::string& english) {
    tools_.present(tools_.localize(key, english), AudioEvent::MenuMove, false);
    return false;
  };
  const bool surfing = method == "surfing";
  State& state = tools_.state;
  const Database& database = tools_.database;
  // A tower run or a partner contest holds the player.
  if (tools_.battleRunning() || core_.activity().holdsPlayer ||
      links_.get<LeagueOperations>().leagueChallengeActive()) {
    return refuse("water.encounter.busy", "Explore the water when you are not in a battle or challenge.");
  }
  const std::string room = state.map;
  // Read once, so the population and the dex entry at the end use the same period even if the
  // clock moves on in between.
  const std::int32_t period = tools_.clock.dayPeriod();
  const std::vector<WaterEncounterSlot> population = waterPopulation(room, method, period);
  if (population.empty()) {
    return surfing ? refuse("water.encounter.no_surf_site", "You cannot search the water here right now.")
                   : refuse("water.encounter.no_rod_site", "There is no fishing spot for this rod here.");
  }
  // Gates the action and also supplies the level for the Repel test below, so a fainted first
  // member does not count there.
  const auto firstAble = std::find_if(state.party.begin(), state.party.end(), ableToBattle);
  if (firstAble == state.party.end()) {
    return refuse("water.encounter.need_ready", "You need a Dizirud that can battle.");
  }
  if (surfing) {
    const auto map = database.maps.find(room);
    if (map == database.maps.end()) throw std::out_of_range("map::at:  key not found");
    if (map->second.terrain != "water" || !surfHelpAvailable()) {
      return refuse("water.encounter.need_surf", "You need a partner that knows Surf or access to the travel service.");
    }
  }

  tools_.menus.close();
  tools_.menus.clearRows();
  const FieldLead lead = fieldLead(state.party);
  // Without rollBite the draw is skipped and the generator does not advance. At an unchanged rate
  // of 50, a roll of 49 goes on and a roll of 50 ends without a bite.
  if (rollBite && tools_.random.nextInRange(0, 99) >= leadBiteRate(50, lead)) {
    tools_.present(tools_.localize("water.encounter.no_bite", "Not even a nibble…"), AudioEvent::WaterAttack, true);
    return false;
  }
  const std::vector<EncounterSlot> slots = fieldSlots(population);
  const std::size_t slot = database.chooseFieldSlot(slots, lead, tools_.random);
  const std::int32_t level = rollFieldLevel(slots, slot, true, lead, tools_.random);
  // Ends without a message, unlike the Repel below.
  if (leadRepelsWild(level, lead, tools_.random)) return false;
  // Repel works on surfing and not on fishing, and the comparison is strict: a level 20 member
  // keeps away a wild level 19 but not a level 20.
  if (surfing && state.repel > 0 && firstAble->level > level) {
    tools_.present(tools_.localize("water.encounter.repel", "The Repel keeps weaker wild Dizirud away."),
                   AudioEvent::WaterAttack, true);
    return false;
  }

  // The trainer id keeps its 32 bits through the signed parameter.
  const Zevuduz wild = createWildZevuduz(database, slots[slot].species, level, tools_.random,
                                         static_cast<std::int32_t>(state.trainerId), lead);
  if (surfing) {
    tools_.present(tools_.localize("water.encounter.surf_start", "Something is moving in the water!"),
                   AudioEvent::WaterAttack, true);
    startBattle({wild}, true, "", tools_.localize("water.encounter.surf_intro", "A Dizirud surfaces beside you. "),
                gen4::EncounterOrigin::Surfing);
  } else {
    tools_.present(tools_.localize("water.encounter.fishing_start",
                                   "The float dips below the surface. Something has taken the bait!"),
                   AudioEvent::WaterAttack, true);
    startBattle({wild}, true, "",
                tools_.localize("water.encounter.fishing_intro", "You pull the fishing rod out of the water. "),
                gen4::EncounterOrigin::Fishing);
  }
  // A refused start leaves no battle to mark.
  if (!tools_.battleRunning()) return false;
  // Set once the battle runs and for both methods, so a surfing battle writes false instead of
  // leaving the mark as it was.
  tools_.battle.fishing = !surfing;
  links_.get<ZevuduzTexts>().recordDexPlace(wild, room, surfing ? "surfing" : "fishing", period);
  return true;
}

}  // namespace yorl
