// Beat Up strikers and damage, Pay Day coins and their award.
#include "game/battle/moves/beat_up_pay_day.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "content/gen4/tables.h"

namespace yorl {

namespace {

// Serves both as a lookup and as a check: beatUpStrikers ignores the returned row and only wants
// the exception for an unknown species.
const gen4::SpeciesData& supportedSpecies(std::int32_t species) {
  const gen4::SpeciesData* data = gen4::findSpeciesData(species);
  if (data == nullptr) {
    throw std::invalid_argument("Beat Up requires a supported species");
  }
  return *data;
}

// Takes a 64-bit value so that the unsigned level of payDayCoins arrives unchanged and is not
// wrapped into range.
void checkLevel(std::int64_t level) {
  if (level < 1 || level > 100) {
    throw std::invalid_argument("Invalid party level");
  }
}

}  // namespace

std::int32_t beatUpPayDayKind(std::string_view effect) {
  if (effect == "BATTLE_EFFECT_BEAT_UP") {
    return 1;
  }
  return effect == "BATTLE_EFFECT_INCREASE_PRIZE_MONEY" ? 2 : 0;
}

std::vector<BeatUpStriker> beatUpStrikers(const std::vector<BeatUpMember>& party, std::uint64_t activeSlot) {
  if (party.empty() || party.size() > 6 || activeSlot >= party.size()) {
    throw std::invalid_argument("Invalid Beat Up party or active slot");
  }
  // The whole party is checked before anyone is picked. An empty slot skips the species and level
  // checks, but negative HP is refused even there.
  for (const BeatUpMember& member : party) {
    if (member.hp < 0) {
      throw std::invalid_argument("Negative party HP");
    }
    if (member.species != 0) {
      supportedSpecies(member.species);
      checkLevel(member.level);
    }
  }
  const BeatUpMember& active = party[activeSlot];
  if (active.species == 0 || active.egg || active.hp <= 0) {
    throw std::invalid_argument("Beat Up needs a living active Zevuduz");
  }
  std::vector<BeatUpStriker> strikers;
  for (std::uint64_t index = 0; index < party.size(); ++index) {
    const BeatUpMember& member = party[index];
    // The active member strikes even with a status condition, which rules out the others. With
    // slot 0 active and poisoned, 1 asleep, 2 fainted and 3 healthy, slots 0 and 3 strike.
    const bool strikes =
        index == activeSlot || (member.hp > 0 && member.species != 0 && !member.egg && !member.hasStatus);
    if (strikes) {
      strikers.push_back(BeatUpStriker{index, member.species, member.level});
    }
  }
  return strikers;
}

std::int32_t beatUpDamage(const BeatUpStriker& striker, std::int32_t targetSpecies, std::int32_t criticalMultiplier,
                          std::int32_t roll) {
  checkLevel(striker.level);
  if (roll < 0 || roll > 15 || criticalMultiplier < 1 || criticalMultiplier > 3 || striker.partyIndex >= 6) {
    throw std::invalid_argument("Invalid Beat Up hit context");
  }
  const std::int64_t attack = supportedSpecies(striker.species).baseStats[1];
  const std::int64_t defense = supportedSpecies(targetSpecies).baseStats[2];
  // Each division rounds down, so the order matters. At level 50 with Attack and Defense 100: 50 *
  // 2 / 5 + 2 = 22, 100 * 22 * 10 / 100 / 50 = 4, plus 2 gives 6.
  const std::int64_t base = attack * (striker.level * 2 / 5 + 2) * 10 / defense / 50 + 2;
  // The roll takes off 0 to 15 percent after the critical multiplier. A base of 6 with multiplier
  // 2 and roll 15 gives 85 * 12 / 100 = 10.
  const std::int64_t damage = (100 - roll) * (base * criticalMultiplier) / 100;
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, damage));
}

// Five coins per level, so level 20 scatters 100. The level is checked even when no coins fall.
std::int32_t payDayCoins(std::uint32_t level, bool scatters, bool blocked) {
  checkLevel(level);
  return scatters && !blocked ? static_cast<std::int32_t>(5 * level) : 0;
}

std::uint32_t addPayDayCoins(std::uint32_t ledger, std::uint32_t coins) {
  // Compares against the room left, because the sum itself could wrap around before it was tested.
  if (coins > std::numeric_limits<std::uint32_t>::max() - ledger) {
    throw std::overflow_error("Pay Day ledger overflow");
  }
  return ledger + coins;
}

// All arguments are checked before the outcome is considered, so a bad multiplier throws even for
// a battle that pays nothing.
std::uint32_t payDayAward(std::uint32_t ledger, std::uint32_t outcome, std::uint32_t economy,
                          std::uint32_t multiplier) {
  if (multiplier != 1 && multiplier != 2) {
    throw std::invalid_argument("Invalid prize multiplier");
  }
  if (outcome > 5) {
    throw std::invalid_argument("Invalid reward outcome");
  }
  if (economy >= 3) {
    throw std::invalid_argument("Invalid reward economy");
  }
  if (outcome != 0 || economy != 0) {
    return 0;
  }
  // The product is formed in 64 bits and capped at 65535: a ledger of 40000 doubled would be 80000
  // and pays 65535.
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(ledger) * multiplier, 65535));
}

}  // namespace yorl
