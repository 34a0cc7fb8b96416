// Whether a digging character in the player's room offers its excavation site now.
#pragma once

namespace yorl {

class Database;
class Links;
struct Actor;

// True only for a character of the "excavation" role that stands in the player's room (personal visibility
// respected), whose content site exists, is well formed, names a known reward item when it gives one, and whose
// condition holds; tested in that order. The world's characters and conditions are found through the links.
bool excavationActorSite(const Database& database, const Links& links, const Actor& actor);

}  // namespace yorl
