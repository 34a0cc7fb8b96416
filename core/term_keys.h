// Catalog keys of game terms that more than one library names.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace yorl {

// "terms.species." followed by the national number; std::invalid_argument
// "Invalid localized species identity" for a number of 0 or below.
inline std::string speciesTerm(std::int32_t number) {
  if (number <= 0) throw std::invalid_argument("Invalid localized species identity");
  return "terms.species." + std::to_string(number);
}

}  // namespace yorl
