// The wild encounter check of a step: grace steps, the lead's rate, land and water rooms, and the Repel rule.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/field_encounter_rules.h"
#include "content/wild_zevuduz.h"
#include "core/random.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/events_links.h"
#include "game/links/party_links.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// The room's chance shaped by the lead's ability, the area weather (1 sand, 2 hail) and a rate-lowering held item.
std::int32_t wildEncounterRate(std::int32_t chance, const FieldLead& lead, int weather, bool incense) {
  // The later steps keep the rate within 0 to 100 because the starting chance is.
  if (chance < 0 || chance > 100) throw std::invalid_argument("invalid field rate");
  std::int32_t rate = chance;
  if (!lead.none && lead.ability > 0) {
    const std::string_view ability = abilityIdentifier(lead.ability);
    if (ability == "illuminate" || ability == "no_guard" || ability == "arena_trap") {
      // Capped at 100: a chance of 60 would otherwise double to 120.
      rate = std::min(rate * 2, 100);
    } else if (ability == "white_smoke" || ability == "quick_feet" || ability == "stench" ||
               (ability == "sand_veil" && weather == 1) || (ability == "snow_cloak" && weather == 2)) {
      // Integer division rounds down, so 15 becomes 7 and 1 becomes 0, which rules out an
      // encounter.
      rate /= 2;
    }
  }
  // Takes off about a third, after the ability and its cap: 30 becomes 20, and 60 doubled to the
  // cap of 100 becomes 66.
  if (incense) rate = rate * 342 / 512;
  return rate;
}

}  // namespace

std::vector<EncounterSlot> WorldFeature::encounterTable(const std::string& room, std::int32_t period) const {
  const Database& database = tools_.database;
  // A table by time of day replaces the room's own list completely. The period is checked just in
  // that case, and a room unknown to both lookups throws from at().
  const auto timed = database.timeEncounters.find(room);
  if (timed != database.timeEncounters.end()) {
    if (period < 0 || period > 2) throw std::out_of_range("Invalid day period");
    return timed->second[static_cast<std::size_t>(period)];
  }
  return database.maps.at(room).encounters;
}

std::vector<EncounterSlot> WorldFeature::encounterTableNow(const std::string& room) const {
  return links_.find<DailySwarms>()->applyDailySwarm(room, encounterTable(room, tools_.clock.dayPeriod()));
}

// The lead's own effect is tested first and applies without a Repel. With a Repel running, the
// first member able to battle sets the bar: at level 20 it blocks level 19 but lets level 20
// through. With nobody able to battle, the encounter is blocked.
bool WorldFeature::repelBlocksWild(std::int32_t level, const FieldLead& lead) const {
  if (leadRepelsWild(level, lead, tools_.random)) return true;
  const auto& party = tools_.state.party;
  const auto able = std::find_if(party.begin(), party.end(), ableToBattle);
  if (able == party.end()) return true;
  return tools_.state.repel > 0 && level < able->level;
}

void WorldFeature::checkStepEncounter() {
  const Map& room = tools_.database.maps.at(tools_.state.map);
  // A grace step ends here, before any random draw.
  if (encounterGrace > 0) {
    --encounterGrace;
    return;
  }
  const auto& party = tools_.state.party;
  // The item counts in the first party slot, whether or not that member can battle.
  const bool incense =
      !party.empty() && (party.front().heldItem == "pure_incense" || party.front().heldItem == "cleanse_tag");
  const FieldLead lead = fieldLead(party);
  const std::string weather = currentAreaWeather();
  const int weatherCode = weather == "sand" ? 1 : (weather == "hail" ? 2 : 0);
  const std::int32_t rate = wildEncounterRate(room.encounterRate, lead, weatherCode, incense);
  if (room.terrain == "water") {
    // A rate of 25 succeeds on rolls up to 25. A rate below 1 returns before the roll, so it uses
    // up no random number.
    if (rate < 1 || rate < tools_.random.nextInRange(1, 100)) return;
    waterEncounter("surfing", false);
    return;
  }
  if (rate < 1 || room.encounters.empty() || party.empty()) return;
  if (rate >= tools_.random.nextInRange(1, 100)) startWildEncounter();
}

void WorldFeature::startWildEncounter() {
  State& state = tools_.state;
  const auto able = std::find_if(state.party.begin(), state.party.end(), ableToBattle);
  if (able == state.party.end()) {
    tools_.present(text("final_visible.encounter.ready", "You need a Dizirud that can battle."), AudioEvent::MenuMove,
                   false);
    return;
  }
  // Read once, so that the table and the place recorded after the battle starts use the same
  // period.
  const std::int32_t period = tools_.clock.dayPeriod();
  const std::string room = state.map;
  const std::vector<EncounterSlot> table =
      links_.find<DailySwarms>()->applyDailySwarm(room, encounterTable(room, period));
  if (table.empty()) return;
  const FieldLead lead = fieldLead(state.party);
  Random& random = tools_.random;
  // The slot is drawn before the level, and the lead's effect is tested last. Changing this order
  // would change the encounters that a given random state produces.
  const std::size_t slot = tools_.database.chooseFieldSlot(table, lead, random);
  const std::int32_t level = rollFieldLevel(table, slot, false, lead, random);
  if (leadRepelsWild(level, lead, random)) return;
  // The same level rule as in repelBlocksWild, using the able member already found above.
  if (state.repel > 0 && level < able->level) return;
  // The trainer id keeps its 32 bits through the signed parameter.
  Zevuduz wild = createWildZevuduz(tools_.database, table[slot].species, level, random,
                                   static_cast<std::int32_t>(state.trainerId), lead);
  // The battle takes over the wild one by move, so a copy is kept for the dex record.
  const Zevuduz seen = wild;
  startBattle({std::move(wild)}, true, "", "", gen4::EncounterOrigin::OnFoot);
  // The place is recorded just when a battle is in fact running after the call.
  if (tools_.battleRunning()) links_.get<ZevuduzTexts>().recordDexPlace(seen, room, "walking", period);
}

}  // namespace yorl
