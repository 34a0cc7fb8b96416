// The short scenes spoken when a travel help or a travelling partner is at work: three variants per scene, taken in
// turn.
#pragma once

#include <cstdint>
#include <string>

namespace yorl {

class Game;

// The next variant of the scene, rendered in the game's language; each scene keeps its own turn on the game object.
// With `species` given, it receives the national number of the helper the variant names (0 when it names none).
// std::out_of_range for a scene the table does not hold; no turn is taken then.
std::string travelSceneText(Game& game, const std::string& scene, std::int32_t* species = nullptr);

}  // namespace yorl
