// Shiny test, cry sound keys and species term keys.
#include "game/neighbour_rules.h"

#include <stdexcept>

#include "content/zevuduz_rules.h"

namespace yorl {

// Keeps no state: shininess follows from personality and trainer id, and both keys end in the
// plain decimal number.
bool isShiny(const Zevuduz& zevuduz) {
  // While eggSteps is above zero the answer is false, whatever the personality would give.
  if (zevuduz.eggSteps > 0) return false;
  return gen4::shinyBits(zevuduz.personality, zevuduz.trainerId);
}

std::string cryCueKeyFor(std::int32_t species, bool shiny) {
  return (shiny ? "shiny." : "cry.") + std::to_string(species);
}

std::string speciesTerm(std::int32_t number) {
  if (number <= 0) throw std::invalid_argument("Invalid localized species identity");
  return "terms.species." + std::to_string(number);
}

}  // namespace yorl
