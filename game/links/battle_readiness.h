// Whether a party member can be sent into battle, asked by the battle flow and by the world's encounters.
#pragma once

#include "content/zevuduz.h"

namespace yorl {

// A party member that can be sent into battle: it has HP and is no Egg.
inline bool ableToBattle(const Zevuduz& zevuduz) { return zevuduz.hp > 0 && zevuduz.eggSteps <= 0; }

}  // namespace yorl
