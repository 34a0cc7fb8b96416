// Who strikes in a Beat Up and how hard, and the coins Pay Day scatters and pays out.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace yorl {

// One party member as Beat Up sees it; species 0 is an empty slot.
struct BeatUpMember {
  std::int32_t species = 0;
  std::int32_t level = 1;
  std::int32_t hp = 0;
  bool egg = false;
  bool hasStatus = false;
};

struct BeatUpStriker {
  std::uint64_t partyIndex = 0;
  std::int32_t species = 0;
  std::int32_t level = 1;
  bool operator==(const BeatUpStriker&) const = default;
};

// 1 Beat Up, 2 Pay Day, 0 any other effect name.
std::int32_t beatUpPayDayKind(std::string_view effect);
// The active member and every other living, healthy member that is no egg, in party order.
std::vector<BeatUpStriker> beatUpStrikers(const std::vector<BeatUpMember>& party, std::uint64_t activeSlot);
// One striker's damage from the base Attack of its species against the base Defense of the target's species.
std::int32_t beatUpDamage(const BeatUpStriker& striker, std::int32_t targetSpecies, std::int32_t criticalMultiplier,
                          std::int32_t roll);
std::int32_t payDayCoins(std::uint32_t level, bool scatters, bool blocked);
std::uint32_t addPayDayCoins(std::uint32_t ledger, std::uint32_t coins);
// Outcome 0 a won battle, economy 0 an ordinary battle, multiplier 2 while prizes are doubled.
std::uint32_t payDayAward(std::uint32_t ledger, std::uint32_t outcome, std::uint32_t economy, std::uint32_t multiplier);

}  // namespace yorl
