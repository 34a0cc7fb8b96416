// The JSON form of script effects and personal transactions as the game server sends them in a room.
#pragma once

#include <nlohmann/json.hpp>

#include "script/personal_transaction.h"
#include "script/protocol/protocol_json.h"
#include "script/script_effects.h"

namespace yorl::scriptProtocol {

// The daily prize request that a prize and the "daily_prize" effect share.
using DailyPrizeRequest = RequestDailyPrize;

DailyPrizeRequest decodeDailyPrizeRequest(const nlohmann::json& value);
nlohmann::json encodeDailyPrizeRequest(const DailyPrizeRequest& request);

// Member rules refuse with the protocol error, the transaction rule with "Invalid personal script transaction".
PersonalTransaction decodeTransaction(const nlohmann::json& value);
nlohmann::json encodeTransaction(const PersonalTransaction& transaction);

// One effect object; the predicate is asked about every text reference, nested ones included.
ScriptEffect decodeEffect(const nlohmann::json& value, const TextRefPredicate& predicate);
// Refuses the effects that only live inside the local runtime; most reader rules are left to the read-back of
// the message that holds the effect.
nlohmann::json encodeEffect(const ScriptEffect& effect);

}  // namespace yorl::scriptProtocol
