// An older text save that holds a stored link trade loads on the game's own trade formats: the conversion proves
// the stored trade against the offered Zevuduz and carries it over; without the formats it is refused, and a stored
// trade that does not match its team is refused with them too.
#include <gtest/gtest.h>

#include <string>

#include "core/localization.h"
#include "online/trade_documents.h"
#include "online/trade_legacy_support.h"
#include "saves/backup_writes.h"
#include "saves/legacy_fixture.h"
#include "saves/migration_journal.h"
#include "saves/save10_document.h"
#include "saves/save_validation.h"
#include "saves/slot_files.h"
#include "saves/trade_checkpoint.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::failureOf;
using test::kTradeMismatch;
using test::textSaveWithStoredTrade;

using test::saveDatabase;

// Loads the text save from a slot file as the window does, with or without the trade formats.
std::string loadThroughSlot(const std::string& text, const TradePayloads* payloads) {
  test::TempFolder folder;
  const std::filesystem::path file = folder.path("save.yorl");
  storeFileDurably(file, text);
  return loadSlotSave(file, saveDatabase(), readSaveFileIfPresent(file), "Europe/Berlin", "orvane", 31, {}, payloads)
      .bytes;
}

TEST(TradeLegacySave, AStoredTradeOfAnOlderSaveIsProvenOnTheGamesOwnFormats) {
  const TradeDocuments payloads(saveDatabase(), [] { return 12; });
  const std::string text = textSaveWithStoredTrade(payloads, true);

  const State loaded = readSave10Document(saveDatabase(), loadThroughSlot(text, &payloads));
  ASSERT_TRUE(loaded.trade.has_value());
  EXPECT_EQ(loaded.trade->version, 3) << "carried over in the current form";
  EXPECT_EQ(loaded.trade->zevuduzId, loaded.party.at(0).instanceId) << "it guards the offered Zevuduz";
  EXPECT_EQ(loaded.trade->revision, 7);

  EXPECT_EQ(failureOf([&] { loadThroughSlot(text, nullptr); }), kTradeMismatch) << "never carried over unproven";
  EXPECT_EQ(failureOf([&] { loadThroughSlot(textSaveWithStoredTrade(payloads, false), &payloads); }), kTradeMismatch);
}

}  // namespace
}  // namespace yorl
