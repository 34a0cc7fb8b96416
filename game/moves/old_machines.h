// The old teaching machines the move service takes back: the fixed exchange table, the check whether a number of
// copies can be handed in, and the exchange itself, which changes the Bag, the progress flags and the money together.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace yorl {

class Database;
class State;

// One old machine: the move it teaches and either the current machine it becomes or the money paid per copy.
struct OldMachineExchange {
  std::string_view oldMachine;
  std::string_view move;
  // Empty when the machine is bought back for money.
  std::string_view currentMachine;
  std::int32_t moneyPerCopy = 0;
};

// The 57 old machines in their fixed order.
std::span<const OldMachineExchange> oldMachineExchanges();
std::optional<OldMachineExchange> findOldMachineExchange(std::string_view item);

// Result codes of the check and the exchange.
enum MachineExchangeCode : int {
  kExchangeOk = 0,
  kExchangeQuantity = 1,
  kExchangeUnknown = 2,
  kExchangeOwnership = 3,
  kExchangeReplacement = 4,
  kExchangeBagFull = 5,
  kExchangeMoney = 6,
};

// 0 when `copies` of the old machine can be handed in now, else the code of the first reason against it.
int checkMachineExchange(const Database& database, const State& state, std::string_view item, std::int32_t copies);
// Checks, then hands the copies in: works on copies of the Bag and the flags and commits them with the money only
// after every step succeeded, so a refusal or a failure leaves the state as it was. Returns the check's code.
int performMachineExchange(const Database& database, State& state, std::string_view item, std::int32_t copies);

}  // namespace yorl
