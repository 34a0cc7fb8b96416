// The travel tool table, what a machine in the Bag earns and the announcement of new tools and services.
#include "game/links/travel_tools.h"

#include <array>

#include "content/database.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"

namespace yorl {

namespace {

// Links field moves to the travel tools that perform them and tracks which ones the player has
// earned. The table drives every lookup: a machine's taught move finds its row, and the row names
// the tool. earnTravelTools writes a flag per move and puts the tool in the Bag, and
// earnedTravelTools turns both into a set of entries. To announce news, take that set before the
// change and pass it to announceTravelTools, which speaks only the entries that were added since.
constexpr std::array<TravelToolRow, 8> kTravelTools{{{"hedge_shears", "cut"},
                                                     {"travel_radio", "fly"},
                                                     {"travel_radio", "surf"},
                                                     {"field_winch", "strength"},
                                                     {"cave_lamp", "flash"},
                                                     {"travel_radio", "whirlpool"},
                                                     {"travel_radio", "waterfall"},
                                                     {"rock_hammer", "rock_smash"}}};

// The services the Travel Radio calls for, in the order they are announced.
constexpr std::array<std::string_view, 4> kRadioServices{"fly", "surf", "whirlpool", "waterfall"};

constexpr std::string_view kEarnedFlag = "fieldtool:earned:";

// A missing item counts as 0, and the lookup never creates an entry in the inventory.
std::int32_t travelBagCount(const State& state, std::string_view item) {
  const auto found = state.inventory.find(std::string(item));
  return found == state.inventory.end() ? 0 : found->second;
}

}  // namespace

std::string travelToolOfMove(const std::string& move) {
  for (const TravelToolRow& row : kTravelTools) {
    if (row.move == move) return std::string(row.item);
  }
  return {};
}

std::optional<TravelToolRow> fieldMoveOfBagItem(const Database& database, const std::string& item) {
  const auto record = database.items.find(item);
  if (record == database.items.end()) return std::nullopt;
  if (record->second.category != "tm" && record->second.category != "hm") return std::nullopt;
  for (const TravelToolRow& row : kTravelTools) {
    // The returned views point into the constant table, so they stay valid after the database
    // record is gone.
    if (row.move == record->second.machineMove) return row;
  }
  return std::nullopt;
}

std::set<std::string> earnTravelTools(const Database& database, State& state, const std::string& item) {
  const std::optional<TravelToolRow> row = fieldMoveOfBagItem(database, item);
  if (!row || travelBagCount(state, item) < 1) return {};
  const std::string tool(row->item);
  if (!database.items.contains(tool)) return {};
  // A tool already listed needs no new entry, so the limit of 10000 entries applies only to a new
  // one. Tested before the flag is set, so a call stopped here changes nothing.
  if (!state.inventory.contains(tool) && state.inventory.size() >= 10000) return {};
  state.flags.insert(std::string(kEarnedFlag) + std::string(row->move));
  // Creates the entry at 0 when it is missing. A tool already held keeps its count and is not
  // reported as new.
  std::int32_t& count = state.inventory[tool];
  if (count >= 1) return {};
  count = 1;
  return {tool};
}

std::set<std::string> earnedTravelTools(const State& state) {
  std::set<std::string> earned;
  for (const TravelToolRow& row : kTravelTools) {
    if (travelBagCount(state, row.item) >= 1) earned.insert("item:" + std::string(row.item));
  }
  for (const std::string_view move : kRadioServices) {
    // Services are read from their flags, because the single travel_radio entry cannot tell which
    // of its moves were earned.
    if (state.flags.contains(std::string(kEarnedFlag) + std::string(move))) earned.insert("move:" + std::string(move));
  }
  return earned;
}

void announceTravelTools(const Toolbox& tools, const std::set<std::string>& before) {
  const std::set<std::string> now = earnedTravelTools(tools.state);
  std::set<std::string> announced;
  for (const TravelToolRow& row : kTravelTools) {
    const std::string entry = "item:" + std::string(row.item);
    // travel_radio stands in four rows; the insert succeeds for the first and fails for the other
    // three, so the radio is announced once.
    if (!now.contains(entry) || before.contains(entry) || !announced.insert(entry).second) continue;
    tools.present(tools.localize("travel.tools.received", "Travel equipment added: {item}.",
                                 {{"item", localizedItemName(tools.localization, row.item)}}),
                  AudioEvent::ItemPickup, true);
  }
  for (const std::string_view move : kRadioServices) {
    const std::string entry = "move:" + std::string(move);
    if (!now.contains(entry) || before.contains(entry)) continue;
    tools.present(tools.localize("travel.tools.service_unlocked", "Travel Radio: {move} unlocked.",
                                 {{"move", localizedMoveName(tools.localization, move)}}),
                  AudioEvent::ItemPickup, true);
  }
}

std::int32_t itemGrantQuantity(const Item& record) {
  const std::string& kind = record.category;
  // The conditional covers the whole chain of comparisons: "hm" gives 1, while "tm" gives 10.
  return kind == "hm" || kind == "rod" || kind == "map" || kind == "held" || kind == "field_tool" ? 1 : 10;
}

bool fieldToolAvailable(const Database& database, const State& state, const std::string& move) {
  if (travelToolOfMove(move).empty()) return false;
  // The prefix is spelled out here and must match kEarnedFlag, under which earnTravelTools stores
  // the move.
  if (state.flags.contains("fieldtool:earned:" + move)) return true;
  for (const auto& [item, count] : state.inventory) {
    // Entries can remain in the inventory with a count of 0, and those grant nothing.
    if (count < 1) continue;
    const std::optional<TravelToolRow> row = fieldMoveOfBagItem(database, item);
    if (row && row->move == move) return true;
  }
  return false;
}

}  // namespace yorl
