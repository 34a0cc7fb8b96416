// Every road by which an older text save enters the current format hands the conversion the game's trade formats:
// an older save holding a stored link trade converts on each road with its trade carried over, and the same save is
// refused on each road without them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cloud/cloud_adapters.h"
#include "core/localization.h"
#include "core/sha256.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "online/database_saves.h"
#include "online/database_saves_impl.h"
#include "online/local_slot_orders.h"
#include "online/online_save_bytes.h"
#include "online/online_saves_poll.h"
#include "online/online_session.h"
#include "online/online_working_copies.h"
#include "online/trade_documents.h"
#include "online/trade_legacy_support.h"
#include "saves/backup_writes.h"
#include "saves/legacy_fixture.h"
#include "saves/migration_journal.h"
#include "saves/recovery_backups.h"
#include "saves/save10_document.h"
#include "saves/saving_database.h"
#include "saves/slot_files.h"
#include "saves/slot_transfer.h"
#include "saves/trade_checkpoint.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::failureOf;
using test::kTradeMismatch;
using test::textSaveWithStoredTrade;

using Json = nlohmann::json;

const std::string kEmptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// Writes the file as another program would leave it.
void put(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The online saves session of a game on current saves, over the save fixture's content, with its driver's local
// slots in "user" and its working copies in "online-saves".
class OnlineRoad {
 public:
  OnlineRoad(const std::filesystem::path& root, const TradePayloads* payloads)
      : root_(root), player("en"), online(player.game), saves(player.game, test::savingDatabase(), online) {
    test::setSaveServices(player.game, test::fakeSave10Services());
    // The running game is kept before an install replaces anything; it writes current saves in its zone.
    player.played.state.dailyZone = "Europe/Berlin";
    online.restoreSignIn(Json{{"token", std::string(64, 'b')}, {"username", "Rowan"}}.dump());
    OnlineSavesPollHooks hooks;
    hooks.endpoint = "https://127.0.0.1:1/api";
    hooks.saveRoot = root / "user";
    hooks.clock = [] { return std::uint64_t{1000}; };
    hooks.tradePayloads = payloads;
    std::filesystem::create_directories(hooks.saveRoot);
    saves.attachDriver(hooks);
    saves.restorePendingTransfer(root / "online-saves" / "pending.json");
  }

  OnlineSavesPoll& step() { return *saves.internals().driver; }
  std::filesystem::path localSlot(int slot) const { return saveSlotPath(SaveSlots{root_ / "user"}, slot); }
  std::filesystem::path workingCopy(int slot) const {
    return OnlineWorkingCopies(root_ / "online-saves").slotFile("Rowan", slot);
  }

  std::filesystem::path root_;
  test::ShippedPlayer player;
  OnlineSession online;
  DatabaseSaves saves;
};

// One road: the bytes it leaves of the text save (the current document), or the exception that refused it.
struct Road {
  const char* name;
  std::function<std::string(const std::filesystem::path& root, const std::string& text, const TradePayloads*)> run;
};

std::vector<Road> roads() {
  const std::string zone = "Europe/Berlin";
  return {
      {"load of a slot",
       [zone](const std::filesystem::path& root, const std::string& text, const TradePayloads* payloads) {
         const std::filesystem::path slot = root / "save.yorl";
         storeFileDurably(slot, text);
         return loadSlotSave(slot, test::savingDatabase(), readSaveFileIfPresent(slot), zone, "orvane", 31, {},
                             payloads)
             .bytes;
       }},
      {"import into a slot",
       [zone](const std::filesystem::path& root, const std::string& text, const TradePayloads* payloads) {
         const std::filesystem::path source = root / "outside.yorl";
         const std::filesystem::path slot = root / "slots" / "save.yorl";
         storeFileDurably(source, text);
         return importSave(slot, source, test::savingDatabase(), readSaveFileIfPresent(slot), zone, "orvane", 31,
                           payloads)
             .bytes;
       }},
      {"export of a slot",
       [zone](const std::filesystem::path& root, const std::string& text, const TradePayloads* payloads) {
         const std::filesystem::path slot = root / "save.yorl";
         const std::filesystem::path target = root / "exported" / "save.yorl";
         storeFileDurably(slot, text);
         return exportSave(slot, target, test::savingDatabase(), readSaveFileIfPresent(target), zone, "orvane", 31,
                           payloads)
             .bytes;
       }},
      {"recovery snapshot",
       [zone](const std::filesystem::path& root, const std::string& text, const TradePayloads* payloads) {
         return processRecoverySnapshots(root / "save.yorl", text, test::savingDatabase(), zone, "orvane", 31, "", {},
                                         payloads)
             .bytes;
       }},
      {"OneDrive working copy load",
       [](const std::filesystem::path& root, const std::string& text, const TradePayloads* payloads) {
         NativeLocal local(test::savingDatabase(), SaveSlots{root / "copies"}, root / "work", payloads);
         const CloudWorkingCopy copy = local.write(2, CloudWorkingCopy{}, text);
         return local.load(2, copy).bytes;
       }},
      {"online copy of a local save, read and confirmed",
       [](const std::filesystem::path& root, const std::string& text, const TradePayloads* payloads) {
         OnlineRoad road(root, payloads);
         put(road.localSlot(1), text);
         const std::string read = road.step().runOrder(
             Json{{"kind", "local-read"}, {"slot", 1}, {"expectedDigest", sha256Hex(text)}}.dump());
         // The session proves the prepared bytes against the slot's own before it offers them for upload.
         DatabaseSaves::Impl& session = road.saves.internals();
         session.expectedLocalDigest = sha256Hex(text);
         session.localRead(read);
         EXPECT_EQ(session.preparedBytes, Json::parse(read).at("preparedBytes").get<std::string>());
         return session.preparedBytes;
       }},
      {"online save written into a local slot",
       [](const std::filesystem::path& root, const std::string& text, const TradePayloads* payloads) {
         OnlineRoad road(root, payloads);
         road.step().runOrder(
             Json{{"kind", "local-write"}, {"slot", 3}, {"expectedDigest", kEmptyDigest}, {"bytes", text}}.dump());
         return readSaveFileIfPresent(road.localSlot(3)).bytes;
       }},
      {"online save installed as a working copy",
       [](const std::filesystem::path& root, const std::string& text, const TradePayloads* payloads) {
         OnlineRoad road(root, payloads);
         road.step().workingCopies()->record(road.workingCopy(1), true);
         const std::string result =
             road.step().runOrder(Json{{"kind", "install"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", text}}.dump());
         const std::string installed = readSaveFileIfPresent(road.workingCopy(1)).bytes;
         EXPECT_EQ(result, (Json{{"bytes", installed}}.dump()));
         // The session proves the installed document against the downloaded bytes before the game plays it.
         road.saves.internals().installSave(Json{{"bytes", text}}, result);
         EXPECT_EQ(road.player.played.state.trade.has_value(), true) << "the game plays the converted save";
         return installed;
       }},
  };
}

TEST(TradeLegacyRoads, EveryRoadOfAnOlderSaveProvesItsStoredTradeOnTheGamesOwnFormats) {
  const TradeDocuments payloads(test::savingDatabase(), [] { return 12; });
  const std::string text = textSaveWithStoredTrade(payloads);
  for (const Road& road : roads()) {
    SCOPED_TRACE(road.name);
    {
      test::TempFolder folder;
      std::string bytes;
      ASSERT_NO_THROW(bytes = road.run(folder.path(), text, &payloads));
      const State converted = readSave10Document(test::savingDatabase(), bytes);
      ASSERT_TRUE(converted.trade.has_value()) << "the stored trade is carried over";
      EXPECT_EQ(converted.trade->version, 3);
      EXPECT_EQ(converted.trade->zevuduzId, converted.party.at(0).instanceId) << "it guards the offered Zevuduz";
      EXPECT_EQ(converted.trade->revision, 7);
      EXPECT_EQ(converted.trade->account, "tova_trades");
    }
    {
      test::TempFolder folder;
      EXPECT_EQ(failureOf([&] { road.run(folder.path(), text, nullptr); }), kTradeMismatch)
          << "never carried over unproven";
    }
  }
}

}  // namespace
}  // namespace yorl
