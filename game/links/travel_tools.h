// The travel tools: which Bag item performs which field move, the moves a machine in the Bag earns, and the news of
// tools and travel services gained by a purchase.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace yorl {

class Database;
struct Toolbox;
class State;
struct Item;

// One row of the travel tool table: the Bag item and the field move it performs.
struct TravelToolRow {
  std::string_view item;
  std::string_view move;
};

// Whether the player may use a field move outside battle. Only the eight travel-tool moves count: earned by their
// "fieldtool:earned:" flag or granted by a machine teaching the move while it is in the Bag.
bool fieldToolAvailable(const Database& database, const State& state, const std::string& move);
// The travel tool of a field move ("travel_radio" for "fly", "surf", "whirlpool" and "waterfall"); empty for any
// other move.
std::string travelToolOfMove(const std::string& move);
// The row a TM or HM of the item table unlocks: the row of the field move it teaches; none for other items.
std::optional<TravelToolRow> fieldMoveOfBagItem(const Database& database, const std::string& item);
// Records what a machine held in the Bag unlocks: its move's "fieldtool:earned:" flag and, when the Bag lacks it,
// one of the travel tool. Returns the tool put into the Bag (zero or one id).
std::set<std::string> earnTravelTools(const Database& database, State& state, const std::string& item);
// "item:" and each tool held, "move:" and each earned travel service of the Travel Radio.
std::set<std::string> earnedTravelTools(const State& state);
// Speaks each tool and travel service gained since `before` was taken, with the item pickup sound.
void announceTravelTools(const Toolbox& tools, const std::set<std::string>& before);
// How many of the item the debug grant adds: one of the kinds the player needs only once, ten of every other kind.
std::int32_t itemGrantQuantity(const Item& record);

}  // namespace yorl
