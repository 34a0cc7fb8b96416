// Whether a field move may help on the water.
#include <array>
#include <string_view>

#include "content/database.h"
#include "game/game.h"
#include "game/world/field_tools.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// The eight field moves that a travel tool can perform.
constexpr std::array<std::string_view, 8> kFieldMoves{"cut",   "fly",       "surf",      "strength",
                                                      "flash", "whirlpool", "waterfall", "rock_smash"};

bool isFieldMove(const std::string& move) {
  for (const std::string_view known : kFieldMoves) {
    if (move == known) return true;
  }
  return false;
}

}  // namespace

bool fieldToolAvailable(const Database& database, const State& state, const std::string& move) {
  if (!isFieldMove(move)) return false;
  if (state.flags.contains("fieldtool:earned:" + move)) return true;
  for (const auto& [item, count] : state.inventory) {
    if (count < 1) continue;
    const auto record = database.items.find(item);
    if (record == database.items.end()) continue;
    const Item& machine = record->second;
    if ((machine.category == "tm" || machine.category == "hm") && machine.machineMove == move) return true;
  }
  return false;
}

namespace {

bool knowsMove(const Zevuduz& zevuduz, const std::string& move) {
  for (const ZevuduzMove& known : zevuduz.permanentMoves()) {
    if (known.id == move) return true;
  }
  return false;
}

}  // namespace

// A running water trip also keeps its moves available inside its water area; trips arrive with the
// water crossings, so until then the room changes nothing.
bool WorldFeature::waterHelpAvailable(const std::string& move, const std::string& /*room*/) const {
  const State& state = game_.state;
  if (!fieldToolAvailable(*game_.database, state, move)) return false;
  if (const auto radio = state.inventory.find("travel_radio"); radio != state.inventory.end() && radio->second >= 1) {
    return true;
  }
  for (const Zevuduz& member : state.party) {
    if (member.eggSteps <= 0 && knowsMove(member, move)) return true;
  }
  return false;
}

bool WorldFeature::surfHelpAvailable() const { return waterHelpAvailable("surf", ""); }

}  // namespace yorl
