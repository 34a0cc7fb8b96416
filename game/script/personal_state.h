// A package's personal state in the save: its reader, its legacy records and the all-or-nothing transaction.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "script/packages/package_records.h"
#include "script/personal_transaction.h"

namespace yorl {

class Database;
class State;

// What a package keeps about the player: a revision that grows with every applied transaction and one
// value for each declared field.
struct PersonalScriptState {
  std::int64_t revision = 0;
  ScriptStateWrites values;

  bool operator==(const PersonalScriptState&) const = default;
};

struct PersonalTransactionOutcome {
  // In this order; the words are what a script is told.
  enum class Kind : std::int32_t { applied = 0, conflict = 1, capacity = 2, invalid = 3, wrong_arrival = 4 };

  Kind kind = Kind::invalid;
  // The new state for applied; the current one for conflict and wrong_arrival, so the script can look again.
  std::optional<PersonalScriptState> state;
  // "party" or "storage" when a reward Zevuduz was granted.
  std::string rewardDestination;
};

// "applied", "conflict", "capacity", "invalid" or "wrong_arrival".
std::string_view personalTransactionOutcomeWord(PersonalTransactionOutcome::Kind kind);

// Adds the declared reward's Zevuduz to the state it is given (a copy that replaces the game's state after).
using PlacePersonalReward = std::function<void(State&, const scriptPackages::ZevuduzRewardDeclaration&)>;

// A stored boolean, integer within plus or minus 2^53 - 1 or string (not checked further); throws
// std::invalid_argument "Invalid personal script state" for an integer out of range and "Invalid script
// state scalar" for any other JSON kind.
ScriptStateValue readScriptStateScalar(const nlohmann::json& value);

// The package's revision and field values from the state's document metadata and progress flags; throws
// std::invalid_argument "Invalid personal script state" (or a message of readScriptStateScalar).
PersonalScriptState readPersonalScriptState(const State& state,
                                            const scriptPackages::PersonalStateDeclaration& declaration);
// The same, or nothing when the declaration or the stored form is broken.
std::optional<PersonalScriptState> tryPersonalScriptState(const State& state,
                                                          const scriptPackages::PersonalStateDeclaration& declaration);
// The progress flags under the package's legacy record prefixes, or nothing when the personal state is
// unreadable or the records exceed their limits.
std::optional<std::vector<std::string>> personalScriptStateEntries(
    const State& state, const scriptPackages::PersonalStateDeclaration& declaration);
// The same records for a personal state already read: nothing only when they exceed their limits.
std::optional<std::vector<std::string>> legacyRecordEntries(
    const State& state, const scriptPackages::PersonalStateDeclaration& declaration);

// Applies the transaction to the personal state, its progress flags, the bag, money, game coins and (through
// placeReward) the party or storage. Never throws; the state changes only when the outcome is applied.
PersonalTransactionOutcome applyPersonalScriptTransaction(State& state, const Database& database,
                                                          const scriptPackages::PersonalStateDeclaration& declaration,
                                                          const PersonalTransaction& transaction,
                                                          const PlacePersonalReward& placeReward);

}  // namespace yorl
