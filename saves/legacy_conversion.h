// The repeatable conversion of an older text save into the Save10 document, and the intent that reproduces it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/sha256.h"
#include "game/base/state.h"

namespace yorl {

class Database;
class TradePayloads;

// The bytes of a save that is to be converted, with their digest.
struct MigrationSource {
  std::string bytes;
  Sha256Digest digest{};
};

struct SaveConversion {
  std::string sourceBytes;
  Sha256Digest sourceDigest{};
  std::string dailyZone;
  // The Save10 document; an identical copy of the source when the source already is one.
  std::string candidateBytes;
};

// The parameters that reproduce a conversion, and the digests it must give.
struct MigrationIntent {
  Sha256Digest sourceDigest{};
  Sha256Digest candidateDigest{};
  std::string dailyZone;
  std::string writer;
  std::int64_t worldRevision = 0;
  std::optional<std::string> legacyName;

  bool operator==(const MigrationIntent&) const = default;
};

// Takes 1 to 16 MiB of bytes over; std::invalid_argument "Invalid original save size" otherwise.
MigrationSource migrationSource(std::string bytes);

// Converts the source (consumed) with the zone, writer and revision; the same inputs always give the
// same bytes. A stored link-trade record needs the trade payloads to be checked and carried over.
SaveConversion convertLegacySave(const Database& database, MigrationSource source, const std::string& dailyZone,
                                 std::string_view writer, std::int64_t worldRevision,
                                 const std::optional<std::string>& legacyName,
                                 const TradePayloads* tradePayloads = nullptr);
MigrationIntent prepareMigration(const SaveConversion& conversion, const std::optional<std::string>& legacyName);
// Checks the intent and writes it as one compact JSON object with sorted members.
std::string writeMigrationIntent(const MigrationIntent& intent);
MigrationIntent readMigrationIntent(std::string_view bytes);
// Converts again with the intent's parameters and demands both recorded digests.
SaveConversion replayMigration(const Database& database, MigrationSource source, const MigrationIntent& intent,
                               const TradePayloads* tradePayloads = nullptr);
// Proves that the confirmed document is exactly the conversion of the source bytes; returns its state.
State confirmMigratedSave(const Database& database, std::string_view sourceBytes, std::string_view confirmedBytes,
                          const TradePayloads* tradePayloads = nullptr);

// Checks save bytes of either format; a text save leaves with a save-name record (the fallback
// name when it carried none and the fallback is not empty).
std::string normalizeSaveText(const Database& database, std::string_view text, std::string_view fallbackName);
// Reads a text save through the whole text reader as a check and returns it unchanged.
std::string reloadSaveText(const Database& database, std::string_view text);

}  // namespace yorl
