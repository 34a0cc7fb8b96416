// The transaction records a saved game may hold: an unfinished link trade and a personal action receipt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/zevuduz.h"
#include "core/extension_fields.h"

namespace yorl {

// The stored link trade; present in a state while the trade is unfinished. Its checks and
// storage forms belong to the save formats; the game tests only for its presence.
struct TradeCheckpoint {
  std::string account;
  std::string room;
  std::string offeredDigest;
  std::string receivedDigest;
  std::string resultDigest;
  std::int32_t revision = 0;
  std::int32_t partyIndex = 0;
  bool applied = false;
  std::int32_t wireVersion = 2;
  std::string localDigest;
  std::int32_t version = 2;
  std::string zevuduzId;
  // Shared by copies of the state and never changed.
  std::shared_ptr<const Zevuduz> guard;
  ExtensionFields extension;
};

// The receipt of the last online personal action (the daily prize).
struct PersonalActionReceipt {
  std::int32_t version = 1;
  std::string accountId;
  std::string interactionId;
  std::uint64_t sequence = 0;
  // 0 the daily prize, the only kind.
  std::int32_t kind = 0;
  std::string actor;
  bool earned = false;
  std::string zone;
  std::string day;
  // 0 awarded, 1 bag_full, 2 daily, 3 date_error, 4 none.
  std::int32_t outcome = 4;
  std::string service;
  ExtensionFields extensionFields;
};

}  // namespace yorl
