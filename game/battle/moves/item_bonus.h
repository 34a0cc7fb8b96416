// What a flung item or a plucked berry does to the battler it reaches.
#pragma once

#include <cstdint>
#include <optional>

#include "content/gen4/tables.h"

namespace yorl {

class Database;
class Random;
class Zevuduz;
struct BattleState;

// Kinds: 0 nothing, 1 HP, 2 poison cure, 3 burn cure, 4 paralysis cure, 5 sleep cure, 6 freeze cure, 7 confusion
// cure, 8 every cure, 9 PP, 10 a stat stage, 11 critical-hit boost, 12 accuracy boost, 13 lowered stages restored,
// 14 infatuation cure, 15 poison, 16 bad poison, 17 burn, 18 paralysis, 19 flinch.
struct ItemBonus {
  std::int32_t kind = 0;
  std::int32_t amount = 0;
  // A move slot for kind 9, a stat-stage index for kind 10.
  std::optional<std::int32_t> target;
  bool confusesByFlavor = false;

  bool operator==(const ItemBonus&) const = default;
};

// The bonus of the item's Fling effect (`fling`) or its Pluck effect for the receiver; a random stat boost draws
// 0..4 until it finds a stage that can still rise.
ItemBonus itemBonusEffect(const Database& database, const Zevuduz& receiver, const gen4::ItemData& item, bool fling,
                          Random& random);
// Applies the bonus to the receiver; `source` is the move's user, `field` may be null, `side` is the receiver's side
// number. True when the item had an effect.
bool applyItemBonus(const Database& database, Zevuduz& receiver, const Zevuduz& source, const ItemBonus& bonus,
                    Random& random, const BattleState* field, std::uint32_t side);

}  // namespace yorl
