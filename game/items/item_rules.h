// The rules of item effects that item use needs from its neighbours: revived HP, what a berry does and the
// evolution announcement.
#pragma once

#include <cstdint>

#include "content/zevuduz.h"

namespace yorl {

class Database;
class Game;
struct Item;

// Announces the evolution from before to after with its texts; the record has already changed.
void beginEvolution(Game& game, const Zevuduz& before, const Zevuduz& after);
// Half the maximum HP, at least 1.
std::int32_t revivedHp(std::int32_t maxHp);
// Applies the berry's effect kind to the Zevuduz (cures, HP, confusion, PP); false when it changed nothing.
// `move` is the move slot a PP berry restores, or a negative number for the first one that lacks PP.
bool applyBerryEffect(const Database& database, Zevuduz& zevuduz, const Item& berry, std::int32_t move);

}  // namespace yorl
