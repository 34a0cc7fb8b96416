// Whether a species can know a move at a level: by level-up, its machine list or its tutor list, its
// pre-evolutions included.
#pragma once

#include <cstdint>
#include <string_view>

namespace yorl {

struct MoveLegality {
  // 0 learned by level-up, 1 from the machine move list, 2 from the tutor move list.
  std::int32_t way = 0;
  // The species in whose lists the move was found: the asked species or one of its pre-evolutions.
  std::int32_t species = 0;
  // For level-up, the level of the matching learnset entry; else 0.
  std::int32_t level = 0;
  // False when the move was not found; the other fields then carry no meaning.
  bool legal = false;
};

// Not legal outside levels 1..100 or for a move the built-in move table lacks.
MoveLegality moveLegality(std::int32_t species, std::int32_t level, std::string_view move);

}  // namespace yorl
