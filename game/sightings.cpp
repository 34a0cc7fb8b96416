// The sighting records of the Zareruz: seen species and the place, method and time of wild sightings.
#include <array>
#include <string_view>

#include "content/database.h"
#include "game/game.h"
#include "game/neighbour_rules.h"

namespace yorl {

namespace {

// Keeps sighting records as text flags in the game state: one for the species, one more for a
// shiny, and one that joins species, method, period and room. Recording a place also records the
// species as seen. An egg leaves no record on either path.
constexpr std::array<std::string_view, 5> kSightingMethods{"walking", "surfing", "fishing", "contest", "special"};

bool isSightingMethod(const std::string& method) {
  for (const std::string_view known : kSightingMethods) {
    if (method == known) return true;
  }
  return false;
}

}  // namespace

void recordSeenIn(State& target, const Zevuduz& zevuduz) {
  if (zevuduz.eggSteps != 0) return;
  const std::string species = std::to_string(zevuduz.species);
  target.flags.insert("seen:" + species);
  if (isShiny(zevuduz)) target.flags.insert("seen_shiny:" + species);
}

void Game::recordSeen(const Zevuduz& zevuduz) { recordSeenIn(state, zevuduz); }

void Game::recordDexPlace(const Zevuduz& zevuduz, const std::string& room, const std::string& method,
                          std::int32_t period) {
  // An unknown species, room or method records nothing at all, not even the species as seen,
  // because this check comes before recordSeen.
  if (zevuduz.eggSteps != 0 || !database->species.contains(zevuduz.species) || !database->maps.contains(room) ||
      !isSightingMethod(method)) {
    return;
  }
  recordSeen(zevuduz);
  state.flags.insert("dexplace:" + std::to_string(zevuduz.species) + ":" + method + ":" + std::to_string(period) + ":" +
                     room);
}

}  // namespace yorl
