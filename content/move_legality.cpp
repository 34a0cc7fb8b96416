// The move legality rule over the built-in species table, walking the pre-evolution chain.
#include "content/move_legality.h"

#include <algorithm>

#include "content/gen4/tables.h"

namespace yorl {

MoveLegality moveLegality(std::int32_t species, std::int32_t level, std::string_view move) {
  if (level < 1 || level > 100 || gen4::findMoveData(move) == nullptr) {
    return {};
  }
  // A chain never has more steps than the table has rows; the bound also stops a cycle in the data.
  const std::size_t steps = gen4::allSpeciesData().size();
  std::int32_t current = species;
  for (std::size_t step = 0; step < steps && current != 0; ++step) {
    const gen4::SpeciesData* data = gen4::findSpeciesData(current);
    if (data == nullptr) {
      return {};
    }
    for (const gen4::LevelUpMove& entry : data->levelUpMoves) {
      if (entry.move == move && entry.level <= level) {
        return MoveLegality{0, current, entry.level, true};
      }
    }
    if (std::find(data->machineMoves.begin(), data->machineMoves.end(), move) != data->machineMoves.end()) {
      return MoveLegality{1, current, 0, true};
    }
    if (std::find(data->tutorMoves.begin(), data->tutorMoves.end(), move) != data->tutorMoves.end()) {
      return MoveLegality{2, current, 0, true};
    }
    current = static_cast<std::int32_t>(data->preEvolution);
  }
  return {};
}

}  // namespace yorl
