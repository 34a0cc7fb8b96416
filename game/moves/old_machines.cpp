// The old machine exchange table, its check and its all-or-nothing commit.
#include "game/moves/old_machines.h"

#include <array>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "game/base/state.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// Decides whether old machines can be handed in and carries the exchange out. A lookup in the
// fixed table gives the row, checkMachineExchange() tests it against the database, the Bag and the
// money, and performMachineExchange() runs that same check before it changes anything. The
// arithmetic of the exchange relies on the limits the check has enforced, so the two must be
// changed together.
constexpr std::int32_t kMostCopies = 9999;
// Limits the number of different items in the Bag, whereas the limit above applies to the copies
// of one item.
constexpr std::size_t kMostBagEntries = 10000;

// A row has either a current machine and a price of 0, or no current machine and a price. Numbers
// need not match: tm09 becomes pt_tm77 because both teach psych_up. The array size must equal the
// number of rows; too small a number of rows would leave blank entries at the end.
constexpr std::array<OldMachineExchange, 57> kOldMachines{{
    {"tm01", "dynamicpunch", "", 3000},    {"tm02", "headbutt", "", 3000},
    {"tm03", "curse", "", 3000},           {"tm04", "rollout", "", 2000},
    {"tm05", "roar", "pt_tm05", 0},        {"tm06", "toxic", "pt_tm06", 0},
    {"tm07", "zap_cannon", "", 2000},      {"tm08", "rock_smash", "pt_hm06", 0},
    {"tm09", "psych_up", "pt_tm77", 0},    {"tm10", "hidden_power", "pt_tm10", 0},
    {"tm11", "sunny_day", "pt_tm11", 0},   {"tm12", "sweet_scent", "", 1000},
    {"tm13", "snore", "", 1000},           {"tm14", "blizzard", "pt_tm14", 0},
    {"tm15", "hyper_beam", "pt_tm15", 0},  {"tm16", "icy_wind", "", 3000},
    {"tm17", "protect", "pt_tm17", 0},     {"tm18", "rain_dance", "pt_tm18", 0},
    {"tm19", "giga_drain", "pt_tm19", 0},  {"tm20", "endure", "pt_tm58", 0},
    {"tm21", "frustration", "pt_tm21", 0}, {"tm22", "solarbeam", "pt_tm22", 0},
    {"tm23", "iron_tail", "pt_tm23", 0},   {"tm24", "dragonbreath", "", 3000},
    {"tm25", "thunder", "pt_tm25", 0},     {"tm26", "earthquake", "pt_tm26", 0},
    {"tm27", "return", "pt_tm27", 0},      {"tm28", "dig", "pt_tm28", 0},
    {"tm29", "psychic_m", "pt_tm29", 0},   {"tm30", "shadow_ball", "pt_tm30", 0},
    {"tm31", "mud_slap", "", 3000},        {"tm32", "double_team", "pt_tm32", 0},
    {"tm33", "ice_punch", "", 3000},       {"tm34", "swagger", "pt_tm87", 0},
    {"tm35", "sleep_talk", "pt_tm82", 0},  {"tm36", "sludge_bomb", "pt_tm36", 0},
    {"tm37", "sandstorm", "pt_tm37", 0},   {"tm38", "fire_blast", "pt_tm38", 0},
    {"tm39", "swift", "", 2000},           {"tm40", "defense_curl", "", 1000},
    {"tm41", "thunderpunch", "", 3000},    {"tm42", "dream_eater", "pt_tm85", 0},
    {"tm43", "detect", "", 1000},          {"tm44", "rest", "pt_tm44", 0},
    {"tm45", "attract", "pt_tm45", 0},     {"tm46", "thief", "pt_tm46", 0},
    {"tm47", "steel_wing", "pt_tm47", 0},  {"tm48", "fire_punch", "", 3000},
    {"tm49", "fury_cutter", "", 3000},     {"tm50", "nightmare", "", 2000},
    {"hm01", "cut", "pt_hm01", 0},         {"hm02", "fly", "pt_hm02", 0},
    {"hm03", "surf", "pt_hm03", 0},        {"hm04", "strength", "pt_hm04", 0},
    {"hm05", "flash", "pt_tm70", 0},       {"hm06", "whirlpool", "", 3000},
    {"hm07", "waterfall", "pt_hm07", 0},
}};

// The database's item when it exists and teaches the move.
bool itemTeaches(const Database& database, std::string_view item, std::string_view move) {
  const auto found = database.items.find(std::string(item));
  return found != database.items.end() && found->second.machineMove == move;
}

}  // namespace

// The table is static, so the span stays valid for the whole run.
std::span<const OldMachineExchange> oldMachineExchanges() { return kOldMachines; }

std::optional<OldMachineExchange> findOldMachineExchange(std::string_view item) {
  for (const OldMachineExchange& row : kOldMachines) {
    if (row.oldMachine == item) return row;
  }
  return std::nullopt;
}

// The order of the tests decides which reason is reported when several apply: an item outside the
// table is unknown even if the quantity is wrong too.
int checkMachineExchange(const Database& database, const State& state, std::string_view item, std::int32_t copies) {
  const std::optional<OldMachineExchange> row = findOldMachineExchange(item);
  if (!row) return kExchangeUnknown;
  // Bounding copies here keeps the later sums and products in range.
  if (copies < 1 || copies > kMostCopies) return kExchangeQuantity;
  if (!itemTeaches(database, row->oldMachine, row->move)) return kExchangeUnknown;
  const auto held = state.inventory.find(std::string(item));
  if (held == state.inventory.end() || held->second < copies) return kExchangeOwnership;
  if (held->second > kMostCopies) return kExchangeQuantity;
  if (row->currentMachine.empty()) {
    // At most 9999 copies at 3000 each, or 29997000, are paid. With 2147480000 in hand there is
    // room for 3647, so one copy at 3000 passes and two are refused.
    const std::int64_t paid = std::int64_t{copies} * row->moneyPerCopy;
    const std::int64_t room = std::int64_t{std::numeric_limits<std::int32_t>::max()} - state.money;
    return state.money < 0 || paid > room ? kExchangeMoney : kExchangeOk;
  }
  const gen4::MachineData* machine = gen4::findMachineData(row->currentMachine);
  // The replacement must teach the same move in the generation table and in the database, and its
  // item category must agree with the table's HM flag.
  if (machine == nullptr || machine->move != row->move) return kExchangeReplacement;
  const auto current = database.items.find(std::string(row->currentMachine));
  if (current == database.items.end() || current->second.machineMove != row->move ||
      current->second.category != (machine->hm ? "hm" : "tm")) {
    return kExchangeReplacement;
  }
  const bool owned = state.inventory.contains(std::string(row->currentMachine));
  const std::int32_t count = state.bagCount(std::string(row->currentMachine));
  // Subtracting avoids a sum over the limit: with 9990 already held, 9 copies still fit and 10 do
  // not.
  if (count < 0 || count > kMostCopies - copies) return kExchangeBagFull;
  // Predicts the number of entries after the exchange. In a Bag of 10000 entries, swapping part of
  // a stack for a machine not yet owned would make 10001 and is refused; swapping the whole stack
  // frees its entry and passes.
  std::size_t entries = state.inventory.size();
  if (!owned) ++entries;
  if (copies == held->second) --entries;
  return entries > kMostBagEntries ? kExchangeBagFull : kExchangeOk;
}

int performMachineExchange(const Database& database, State& state, std::string_view item, std::int32_t copies) {
  const int code = checkMachineExchange(database, state, item, copies);
  if (code != kExchangeOk) return code;
  // The check has already refused items without a row, so the lookup yields one here.
  const OldMachineExchange row = *findOldMachineExchange(item);
  // The scratch state carries the Bag and the flags through the travel tools' bookkeeping; nothing of the real state
  // changes before the commit below.
  State scratch;
  scratch.inventory = state.inventory;
  scratch.flags = state.flags;
  std::int32_t money = state.money;
  const std::string old(item);
  // An emptied stack is erased rather than kept at zero, as the entry count in the check assumes.
  if ((scratch.inventory[old] -= copies) <= 0) scratch.inventory.erase(old);
  if (!row.currentMachine.empty()) {
    const std::string current(row.currentMachine);
    scratch.inventory[current] += copies;
    (void)earnTravelTools(database, scratch, current);
  } else {
    // Fits in 32 bits because the check compared the payment with the room left.
    money += copies * row.moneyPerCopy;
  }
  state.inventory = std::move(scratch.inventory);
  state.flags = std::move(scratch.flags);
  state.money = money;
  return kExchangeOk;
}

}  // namespace yorl
