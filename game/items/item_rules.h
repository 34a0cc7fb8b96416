// The rules of item effects that item use needs from its neighbours: revived HP and what a berry does.
#pragma once

#include <cstdint>

#include "content/zevuduz.h"

namespace yorl {

class Database;
struct Item;

// Half the maximum HP, at least 1.
std::int32_t revivedHp(std::int32_t maxHp);
// Applies the berry's effect kind to the Zevuduz (cures, HP, confusion, PP); false when it changed nothing.
// `move` is the move slot a PP berry restores, or a negative number for the first one that lacks PP.
bool applyBerryEffect(const Database& database, Zevuduz& zevuduz, const Item& berry, std::int32_t move);

}  // namespace yorl
