// How a Zevuduz counts in battle: battle stats, staged stats, gender, species record and effective Speed.
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"

namespace yorl {
namespace {

// Works out battle values from a stored record by laying its temporary conditions over it, leaving
// the record unchanged. battleStat picks the starting number, from the transformation when there
// is one; stagedBattleStat and battleSpeed both begin there and apply stat stages scaled by the
// active ability. effectiveSpecies lays the same transformation over the species data.
constexpr std::int32_t kUnburden = 84;

}  // namespace

std::int32_t battleStat(const Species& speciesRecord, const Zevuduz& record, std::int32_t statIndex) {
  const std::int32_t raw = rawBattleStatIndex(statIndex, record.powerTrick);
  if (record.transformed) {
    // The array has no slot for index 0: raw index 1 reads slot 0 and 5 reads slot 4.
    return record.transformStats[static_cast<std::size_t>(raw - 1)];
  }
  return zevuduzStat(speciesRecord, record, static_cast<std::size_t>(raw));
}

std::int32_t stagedBattleStat(const Species& speciesRecord, const Zevuduz& record, std::int32_t statIndex, bool raw) {
  if (statIndex < 1 || statIndex > 5) {
    throw std::invalid_argument("Invalid battle stat");
  }
  const std::int32_t stat = battleStat(speciesRecord, record, statIndex);
  // Raw skips only the stages; Power Trick and a transformation are already counted.
  if (raw) {
    return stat;
  }
  const std::int32_t stage =
      abilityScaledStageChange(record.stages[static_cast<std::size_t>(statIndex - 1)], activeAbility(record));
  return applyStatStage(stat, stage);
}

Gender battleGender(const Zevuduz& record) {
  return record.transformed ? record.transformGender : gen4::genderOf(record);
}

Species effectiveSpecies(const Database& database, const Zevuduz& record) {
  Species copy = speciesAt(database, record.species);
  if (record.transformed) {
    const Species& assumed = speciesAt(database, record.transformSpecies);
    // Types and base stats stay those of the record's own species here, and the weight comes from
    // the record, not from the assumed species.
    copy.number = assumed.number;
    copy.name = assumed.name;
    copy.weight = record.transformWeight;
  }
  if (record.typeOverridden) {
    copy.firstType = record.overrideTypes[0];
    copy.secondType = record.overrideTypes[1];
    // Two equal override types mean a single type.
    copy.hasSecondType = record.overrideTypes[0] != record.overrideTypes[1];
  }
  return copy;
}

namespace gen4 {

std::int32_t battleSpeed(const Species& speciesRecord, const Zevuduz& record, std::int32_t weatherKind,
                         std::int32_t doubling) {
  // The caller doubles at most once (Tailwind); anything else would shift out of range.
  if (doubling < 0 || doubling > 1) {
    throw std::invalid_argument("Invalid Gen4 ability context");
  }
  const std::int32_t ability = activeAbility(record);
  std::int32_t speed = battleStat(speciesRecord, record, 5);
  speed = applyStatStage(speed, abilityScaledStageChange(record.stages[4], ability));
  speed = weatherSpeed(speed, ability, weatherKind);
  // Integer division truncates, so the order of steps matters: 75 halves to 37, and a later
  // doubling gives 74.
  if (activeItemView(record) == "iron_ball") {
    speed /= 2;
  }
  speed = choiceScarfSpeed(effectiveHeldItemKind(record), speed);
  speed = heldItemSpeed(effectiveHeldItem(record), record.battleSpeciesId(), speed);
  speed = statusSpeed(speed, ability, statusConditionCode(record));
  // Both are needed, a lost item and no active one, so holding a new active item ends the
  // doubling.
  if (ability == kUnburden && record.itemLost && activeItemView(record).empty()) {
    speed *= 2;
  }
  return speed << doubling;
}

}  // namespace gen4
}  // namespace yorl
