// What the player hears when a followed trade ends: the cancellation, or the received Zevuduz with its cry or the
// start of its trade evolution.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/zevuduz.h"
#include "core/localized_text.h"

namespace yorl {

struct TradeEnding {
  LocalizedText text;
  // The cry cue that follows the text, when the received Zevuduz kept its species and is no egg.
  std::optional<std::string> cryCue;
  // The trade evolution to narrate from the received species to the one now in the party, when they differ.
  std::optional<std::int32_t> evolvedFrom;
};

// received: the Zevuduz as the partner offered it, when known; placed: the party Zevuduz now in the traded slot,
// when the slot is valid; partnerName: the partner's account name, empty when unknown.
TradeEnding tradeEnding(bool cancelled, const std::optional<Zevuduz>& received, const Zevuduz* placed,
                        const std::string& partnerName);

}  // namespace yorl
