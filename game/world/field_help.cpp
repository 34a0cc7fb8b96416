// Whether a field move may help on the water.
#include <optional>

#include "content/database.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/travel_tools.h"
#include "game/world/water_trip.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

bool knowsMove(const Zevuduz& zevuduz, const std::string& move) {
  for (const ZevuduzMove& known : zevuduz.permanentMoves()) {
    if (known.id == move) return true;
  }
  return false;
}

}  // namespace

// A running water trip also keeps its moves available inside its water area, even when the Zevuduz that knew
// them has left the party.
bool WorldFeature::waterHelpAvailable(const std::string& move, const std::string& room) const {
  const State& state = tools_.state;
  const Database& database = tools_.database;
  if (!fieldToolAvailable(database, state, move)) return false;
  if (const auto radio = state.inventory.find("travel_radio"); radio != state.inventory.end() && radio->second >= 1) {
    return true;
  }
  const std::string hereArea = waterAreaOf(database, state.map);
  if ((room.empty() || waterAreaOf(database, room) == hereArea) && !hereArea.empty() &&
      state.flags.contains(std::string(kWaterTripKeyPrefix) + move)) {
    return true;
  }
  return partyMemberKnowing(move) != nullptr;
}

const Zevuduz* WorldFeature::partyMemberKnowing(const std::string& move) const {
  for (const Zevuduz& member : tools_.state.party) {
    if (member.eggSteps <= 0 && knowsMove(member, move)) return &member;
  }
  return nullptr;
}

bool WorldFeature::surfHelpAvailable() const { return waterHelpAvailable("surf", ""); }

}  // namespace yorl
