// The spoken text of one step of growth, shared by the battle's experience and by Rare Candy.
#pragma once

#include <string>

#include "game/links/battle_links.h"

namespace yorl {

class Game;
struct Toolbox;

// A level reached, a move learned or offered, or an evolution, in the game's current language.
// std::logic_error "Unknown growth event" for any other kind.
std::string growthEventText(const Toolbox& tools, const GrowthEvent& event);
// For callers that still hold the whole game: the same, with the game's toolbox.
std::string growthEventText(const Game& game, const GrowthEvent& event);

}  // namespace yorl
