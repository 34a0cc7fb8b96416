// The short scenes spoken when a travel help or a travelling partner is at work: three variants per scene, taken in
// turn.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace yorl {

struct Toolbox;

// The next variant (0 to 2) of each scene spoken so far.
using TravelSceneTurns = std::map<std::string, std::int32_t>;

// The next variant of the scene, rendered in the game's language; each scene keeps its own turn in `turns`.
// With `species` given, it receives the national number of the helper the variant names (0 when it names none).
// std::out_of_range for a scene the table does not hold; no turn is taken then.
std::string travelSceneText(const Toolbox& tools, TravelSceneTurns& turns, const std::string& scene,
                            std::int32_t* species = nullptr);

}  // namespace yorl
