// The rules of item effects that item use needs from its neighbours: revived HP and what a berry does.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "content/zevuduz.h"

namespace yorl {

class Database;
struct Item;

// Half the maximum HP, at least 1.
std::int32_t revivedHp(std::int32_t maxHp);
// Cures the status with its counters and markers, and confusion when asked.
void clearStatusConditions(Zevuduz& zevuduz, bool withConfusion);
// The room an Escape Rope or Dig leads back to: the rest point of the last "rest:" flag in sorted order, else home.
std::string restPointDestination(const std::set<std::string>& flags);
enum class FieldHealingStatus { Ok = 0, GiverTooWeak, ReceiverEgg, ReceiverIsGiver, ReceiverFainted, ReceiverFull };
struct FieldHealing {
  FieldHealingStatus status = FieldHealingStatus::Ok;
  std::int32_t amount = 0;
};
// What one party member can give of its HP to another outside battle: a fifth of the giver's maximum, at most what
// the receiver misses; std::invalid_argument "Invalid field healing HP" for HP outside 0..max or a max outside
// 1..65535.
FieldHealing fieldHealingAmount(std::int32_t giverHp, std::int32_t giverMax, std::int32_t receiverHp,
                                std::int32_t receiverMax, bool receiverIsGiver, bool receiverIsEgg);
// Applies the berry's effect kind to the Zevuduz (cures, HP, confusion, PP); false when it changed nothing.
// `move` is the move slot a PP berry restores, or a negative number for the first one that lacks PP.
bool applyBerryEffect(const Database& database, Zevuduz& zevuduz, const Item& berry, std::int32_t move);

}  // namespace yorl
