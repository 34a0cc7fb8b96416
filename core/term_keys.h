// Catalog keys of game terms that more than one library names.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace yorl {

// "terms.species." followed by the national number; std::invalid_argument
// "Invalid localized species identity" for a number of 0 or below.
inline std::string speciesTerm(std::int32_t number) {
  if (number <= 0) throw std::invalid_argument("Invalid localized species identity");
  return "terms.species." + std::to_string(number);
}

// The catalog keys of the place names a text may build in: a room's, a travel region's and a route's name.
inline std::string roomTerm(std::string_view room) { return "world.room." + std::string(room) + ".name"; }
inline std::string atlasRegionTerm(std::string_view region) {
  return "world.atlas_regions." + std::string(region) + ".name";
}
inline std::string routeTerm(std::string_view route) { return "world.routes." + std::string(route) + ".name"; }

}  // namespace yorl
