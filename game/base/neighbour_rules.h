// Small rules of neighbouring subsystems that the game core and the term keys need before their owners land.
#pragma once

#include <cstdint>
#include <string>

#include "content/zevuduz.h"

namespace yorl {

// Whether the Zevuduz is shiny; never for an egg.
bool isShiny(const Zevuduz& zevuduz);

// The sound key of a species' cry: "shiny." when shiny, else "cry.", then the species number.
std::string cryCueKeyFor(std::int32_t species, bool shiny);

}  // namespace yorl
