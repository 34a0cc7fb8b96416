// The steps of a link trade on the stored checkpoint: prepare, apply once, and upgrade an older record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/base/state.h"

namespace yorl {

class Database;
class TradePayloads;

// The server's identification of one trade and the two payloads it delivered.
struct TradeAnswer {
  std::string account;
  std::string room;
  std::int32_t revision = 0;
  std::string offeredText;
  std::string receivedText;
};

// Records a version-3 checkpoint for the offered party Zevuduz; the party is not changed.
void prepareTradeCheckpoint(const Database& database, const TradePayloads& payloads, State& state,
                            const TradeAnswer& answer, std::string_view offeredInstanceId, std::int32_t wireVersion);
// Puts the received Zevuduz in the traded slot; false, changing nothing, when that was already done.
bool applyTradeCheckpoint(const Database& database, const TradePayloads& payloads, State& state,
                          const TradeAnswer& answer, const std::string& today);
// The instance identifier the received Zevuduz gets.
std::string receivedTradeInstanceId(const Zevuduz& received, std::string_view room, std::int32_t revision,
                                    std::string_view receivedText);

// The conversion of an older save: the checked version-2 record before identifiers are given out,
// then the same record turned into version 3.
std::optional<TradeCheckpoint> copyLegacyTradeCheckpoint(const Database& database, const TradePayloads& payloads,
                                                         const State& state);
void upgradeTradeCheckpoint(const Database& database, const TradePayloads& payloads, State& state,
                            const TradeCheckpoint& before);

}  // namespace yorl
