// The spoken text of one step of growth, shared by the battle's experience and by Rare Candy.
#pragma once

#include <string>

#include "game/battle/flow/experience_awards.h"

namespace yorl {

class Game;

// A level reached, a move learned or offered, or an evolution, in the game's current language.
// std::logic_error "Unknown growth event" for any other kind.
std::string growthEventText(const Game& game, const GrowthEvent& event);

}  // namespace yorl
