// What the services a package character's script asks for answer (a rest, a battle, a contact, a transaction), as
// the script group gives them to a local conversation and to a multiplayer room's.
#pragma once

#include <cstdint>
#include <functional>

#include "script/script_types.h"

namespace yorl {

struct ScriptRestResult {
  enum class Outcome : std::uint32_t { applied = 0, unavailable = 1 };
  Outcome outcome = Outcome::applied;
  std::uint32_t healedCount = 0;
};
// 0 "started", 1 "already_defeated", 2 "unavailable", 3 "no_zevuduz".
using ScriptTrainerOutcome = std::uint32_t;
// 0 "started", 1 "already_caught", 2 "unavailable", 3 "no_zevuduz".
using ScriptWildOutcome = std::uint32_t;
// 0 "registered", 1 "already_registered", 2 "started", 3 "unavailable", 4 "resting", 5 "no_zevuduz".
using ScriptContactOutcome = std::uint32_t;
// 0 "applied" … 4 "wrong_arrival", as PersonalTransactionOutcome::Kind.
using ScriptTransactionOutcome = std::uint32_t;
// 0 "stale" … 11 "bag_full".
using ScriptExcavationOutcome = std::uint32_t;

// Hands a script's shop outcome to its module, with the character's context values.
using ScriptShopCompletion = std::function<void(ScriptShopOutcome, ScriptContext)>;

}  // namespace yorl
