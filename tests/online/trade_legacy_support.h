// What the older-save trade tests share: an older text save holding a stored link trade, the refusal its conversion
// gives without the game's trade formats, and the text of a call's failure.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "core/localization.h"
#include "online/trade_documents.h"
#include "saves/legacy_fixture.h"
#include "saves/save_validation.h"
#include "saves/trade_checkpoint.h"

namespace yorl::test {

inline const std::string kTradeMismatch = "The stored trade does not match this team. Please load its matching save.";

// A text save whose stored trade offered its first party Zevuduz (or, when not matching, its second), as the game
// wrote it before the current format.
inline std::string textSaveWithStoredTrade(const TradePayloads& payloads, bool matching = true) {
  State state = legacyState();
  TradeCheckpoint record;
  record.account = "tova_trades";
  record.room = "0123456789abcdef0123456789abcdef";
  record.revision = 7;
  record.offeredDigest = offeredTradeDigest(payloads, state.party[matching ? 0 : 1], record.account);
  record.receivedDigest = std::string(64, 'b');
  state.trade = record;
  return legacyText(state);
}

// The localized text of the failure the call throws, or "no failure".
inline std::string failureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return exceptionText(error).render(Localization());
  }
  return "no failure";
}

}  // namespace yorl::test
