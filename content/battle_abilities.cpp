// The ability and held item that take effect for a battler now.
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/zevuduz_rules.h"

namespace yorl {
namespace {

// Decides which ability and item count for a battler at the moment. currentAbility picks and
// validates the number, activeAbility turns it into 0 while it has no effect, and the item
// functions build on that result, so a suppressed Klutz no longer blocks the item.
constexpr std::int32_t kLevitate = 26;
constexpr std::int32_t kKlutz = 103;

}  // namespace

std::int32_t currentAbility(const Zevuduz& battler) {
  const std::int32_t ability =
      battler.abilityOverridden ? battler.abilityOverride : gen4::abilityOf(battler.species, battler);
  if (ability < 0 || !toGen4Ability(static_cast<std::uint32_t>(ability))) {
    throw std::invalid_argument("Invalid current ability");
  }
  return ability;
}

std::int32_t activeAbility(const Zevuduz& battler) {
  const std::int32_t ability = currentAbility(battler);
  // Being rooted cancels Levitate alone; any other ability passes unchanged.
  if (battler.abilitySuppressed || (ability == kLevitate && battler.ingrain)) {
    return 0;
  }
  return ability;
}

std::string_view effectiveHeldItem(const Zevuduz& battler) {
  if (activeAbility(battler) == kKlutz || battler.embargoTurns > 0) {
    return {};
  }
  return activeItemView(battler);
}

// Items outside this list also give 0, so 0 does not prove that nothing is held.
std::int32_t effectiveHeldItemKind(const Zevuduz& battler) {
  const std::string_view item = effectiveHeldItem(battler);
  if (item == "choice_band") return 1;
  if (item == "choice_specs") return 2;
  if (item == "choice_scarf") return 3;
  if (item == "life_orb") return 4;
  if (item == "focus_sash") return 5;
  if (item == "focus_band") return 6;
  return 0;
}

}  // namespace yorl
