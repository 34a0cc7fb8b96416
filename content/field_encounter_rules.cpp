// The lead's effects on wild encounters: its record, the bite rate, the weighted slot, the level and letting go.
#include "content/field_encounter_rules.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"

namespace yorl {
namespace {

// Ability numbers, compared with the lead's ability as fieldLead obtains it from gen4::abilityOf.
constexpr std::int32_t kStatic = 9;
constexpr std::int32_t kSuctionCups = 21;
constexpr std::int32_t kIntimidate = 22;
constexpr std::int32_t kMagnetPull = 42;
constexpr std::int32_t kPressure = 46;
constexpr std::int32_t kKeenEye = 51;
constexpr std::int32_t kHustle = 55;
constexpr std::int32_t kStickyHold = 60;
constexpr std::int32_t kVitalSpirit = 72;

constexpr Type kElectric = 3;
constexpr Type kSteel = 16;

// The none flag is tested first, so a missing lead has no effect whatever its ability field holds.
bool leadHas(const FieldLead& lead, std::initializer_list<std::int32_t> abilities) {
  return !lead.none && std::find(abilities.begin(), abilities.end(), lead.ability) != abilities.end();
}

bool hasType(const Species& species, Type type) {
  // secondType counts only when hasSecondType is set; otherwise its value is ignored.
  return species.firstType == type || (species.hasSecondType && species.secondType == type);
}

}  // namespace

// Only the front member is looked at. An Egg there is not skipped in favour of the next member, so
// the party then has no lead.
FieldLead fieldLead(std::span<const Zevuduz> party) {
  if (party.empty() || party.front().eggSteps > 0) {
    return FieldLead{};
  }
  const Zevuduz& first = party.front();
  const gen4::SpeciesData* data = gen4::findSpeciesData(first.species);
  if (data == nullptr) {
    throw std::invalid_argument("invalid field lead species");
  }
  FieldLead lead;
  lead.ability = gen4::abilityOf(first.species, first);
  lead.level = first.level;
  lead.nature = gen4::natureOf(first.personality);
  lead.gender = gen4::genderFromRatio(first.personality, data->genderRatio);
  lead.none = false;
  return lead;
}

std::int32_t leadBiteRate(std::int32_t rate, const FieldLead& lead) {
  if (rate > 100) {
    throw std::invalid_argument("invalid field rate");
  }
  if (leadHas(lead, {kSuctionCups, kStickyHold})) {
    // A rate of 25 becomes 50, while 60 is cut from 120 to 100.
    return std::min(rate * 2, 100);
  }
  return rate;
}

// Walks the candidates and takes each weight off the draw until it reaches 0 or less. With weights
// 20, 10 and 5 the draw is 1..35; a draw of 25 leaves 5, then -5, and picks the second. The result
// is an index into population, not into candidates.
std::size_t pickWeightedSlot(const std::vector<EncounterSlot>& population, const std::vector<std::size_t>& candidates,
                             Random& random) {
  std::int64_t sum = 0;
  for (const std::size_t index : candidates) {
    const std::int32_t weight = population.at(index).weight;
    // Each weight must be positive, or a slot's share of the draw range would no longer equal its
    // weight.
    if (weight <= 0) {
      throw std::invalid_argument("invalid encounter weight");
    }
    sum += weight;
    // The sum is kept in 64 bits so that this test sees the true total before it is narrowed for
    // the draw.
    if (sum > std::numeric_limits<std::int32_t>::max()) {
      throw std::overflow_error("field population weight");
    }
  }
  std::int64_t r = random.nextInRange(1, static_cast<std::int32_t>(sum));
  for (const std::size_t index : candidates) {
    r -= population[index].weight;
    if (r <= 0) {
      return index;
    }
  }
  throw std::logic_error("field selection failed");
}

std::size_t Database::chooseFieldSlot(const std::vector<EncounterSlot>& population, const FieldLead& lead,
                                      Random& random) const {
  if (population.empty()) {
    throw std::invalid_argument("empty field population");
  }
  const Type favoured = leadHas(lead, {kMagnetPull}) ? kSteel : kElectric;
  std::vector<std::size_t> all;
  std::vector<std::size_t> favouredSlots;
  for (std::size_t index = 0; index < population.size(); ++index) {
    all.push_back(index);
    if (hasType(speciesAt(*this, population[index].species), favoured)) {
      favouredSlots.push_back(index);
    }
  }
  // The coin is tossed before the slot lists are examined, so a Static or Magnet Pull lead uses
  // one draw here even when no slot has the favoured type. Other leads use none. Changing the
  // order of the conditions would shift later results of the same random sequence.
  if (leadHas(lead, {kStatic, kMagnetPull}) && random.nextInRange(0, 1) == 0 && !favouredSlots.empty() &&
      favouredSlots.size() < all.size()) {
    return pickWeightedSlot(population, favouredSlots, random);
  }
  return pickWeightedSlot(population, all, random);
}

std::int32_t rollFieldLevel(const std::vector<EncounterSlot>& population, std::size_t slot, bool slotOnly,
                            const FieldLead& lead, Random& random) {
  if (slot >= population.size()) {
    throw std::invalid_argument("invalid field slot");
  }
  const EncounterSlot& chosen = population[slot];
  if (chosen.minLevel < 1 || chosen.maxLevel > 100 || chosen.minLevel > chosen.maxLevel) {
    throw std::invalid_argument("invalid field level");
  }
  // Drawn even if the maximum replaces it below, so the range draw is used up in both cases.
  const std::int32_t level = random.nextInRange(chosen.minLevel, chosen.maxLevel);
  if (!leadHas(lead, {kHustle, kPressure, kVitalSpirit}) || random.nextInRange(0, 1) != 1) {
    return level;
  }
  std::int32_t highest = chosen.maxLevel;
  // For a slot of levels 3..5, another slot of the same species reaching 8 raises the result to 8;
  // with slotOnly it stays 5.
  if (!slotOnly) {
    for (const EncounterSlot& other : population) {
      if (other.species == chosen.species) {
        highest = std::max(highest, other.maxLevel);
      }
    }
  }
  return highest;
}

bool leadRepelsWild(std::int32_t wildLevel, const FieldLead& lead, Random& random, bool bypass) {
  if (wildLevel < 1 || wildLevel > 100) {
    throw std::invalid_argument("invalid wild level");
  }
  // The wild level must be at least 5 below the lead's: a level 20 lead can turn away level 15 but
  // not 16. The coin is tossed only when all conditions hold.
  if (bypass || !leadHas(lead, {kKeenEye, kIntimidate}) || lead.level <= 5 || wildLevel > lead.level - 5) {
    return false;
  }
  return random.nextInRange(0, 1) == 0;
}

}  // namespace yorl
