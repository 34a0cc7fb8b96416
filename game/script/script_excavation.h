// Whether a digging character in the player's room offers its excavation site now.
#pragma once

namespace yorl {

class Game;
struct Actor;

// True only for a character of the "excavation" role that stands in the player's room (personal visibility
// respected), whose content site exists, is well formed, names a known reward item when it gives one, and whose
// condition holds; tested in that order.
bool excavationActorSite(const Game& game, const Actor& actor);

}  // namespace yorl
