// The stored link trade: its form and consistency checks, party lookups and both storage forms.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/base/state.h"

namespace yorl {

class Database;
class TradePayloads;

// Throws the localized "persistence.trade.checkpoint_mismatch" error unless the condition holds.
void requireTradeCheckpointMatch(bool condition);
// The form rules of one record, by its version.
void checkTradeCheckpointForm(const TradeCheckpoint& checkpoint);
// The record against the party; nothing to do without a record. A version-2 record is compared
// by payload digests and so needs the trade payloads.
void checkTradeCheckpoint(const Database& database, const State& state, const TradePayloads* payloads = nullptr);

// The party index of the only Zevuduz with the identifier, which must be in the party.
std::size_t tradeZevuduzIndex(const State& state, std::string_view instanceId);
bool holdsZevuduzInstance(const State& state, std::string_view instanceId);
std::size_t tradeCheckpointZevuduzIndex(const State& state);

// The version-3 form: the "trade" member of the document's "transactions" section.
void readSave10TradeCheckpoint(const Database& database, nlohmann::json value, State& state);
nlohmann::json writeSave10TradeCheckpoint(const Database& database, const State& state);

// The version-2 form: one "metadata:trade:" line among the older text save's flag lines.
void writeTradeCheckpointLine(const State& state, std::set<std::string>& lines);
void readTradeCheckpointLine(State& state);

// Digests that bind a version-2 record to the party.
std::string offeredTradeDigest(const TradePayloads& payloads, const Zevuduz& zevuduz, std::string_view account);
std::string resultTradeDigest(const TradePayloads& payloads, const Zevuduz& zevuduz);

}  // namespace yorl
