// The evolution sequence: the texts and sounds of an evolution, and the level evolution the player may stop.
#pragma once

#include <cstdint>

#include "content/zevuduz.h"

namespace yorl {

class Game;
class Links;
struct Toolbox;

// Announces an evolution that has already happened (item, trade, friendship): the opening text, then the closing.
// It cannot be stopped; it changes no state.
void beginEvolution(const Toolbox& tools, const Zevuduz& before, const Zevuduz& after);
// The two closing texts, the first with the success music and the second with the cry of `after`, then an empty
// deferred step so that they are spoken one at a time. It changes no state.
void evolutionResult(const Toolbox& tools, const Zevuduz& before, const Zevuduz& after);
// Evolves the record when a level evolution applies to it now: this hour, this room, this party.
bool evolvesByLevel(const Toolbox& tools, Zevuduz& record);
// Posts the step that offers the level evolution of the party member in `slot`; the player confirms or stops it.
// The step and the answer throw std::out_of_range for a slot that no longer exists.
void offerLevelEvolution(const Toolbox& tools, const Links& links, std::uint64_t slot);

// For callers that still hold the whole game: the same, with the game's toolbox.
void beginEvolution(Game& game, const Zevuduz& before, const Zevuduz& after);

}  // namespace yorl
