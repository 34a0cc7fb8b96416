// Shiny test, cry sound keys and species term keys.
#include "game/base/neighbour_rules.h"

#include <stdexcept>

#include "content/zevuduz_rules.h"
#include "core/sound_keys.h"

namespace yorl {

bool isShiny(const Zevuduz& zevuduz) {
  if (zevuduz.eggSteps > 0) return false;
  return gen4::shinyBits(zevuduz.personality, zevuduz.trainerId);
}

std::string cryCueKeyFor(std::int32_t species, bool shiny) {
  return std::string(shiny ? sound_keys::kShinyPrefix : sound_keys::kCryPrefix) + std::to_string(species);
}

}  // namespace yorl
