// Every road by which an older text save enters the current format hands the conversion the game's trade formats:
// an older save holding a stored link trade converts on each road with its trade carried over, and the same save is
// refused on each road without them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cloud/cloud_adapters.h"
#include "core/localization.h"
#include "core/sha256.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "online/database_saves.h"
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

  OnlineSavesPoll& step() { return *saves.driver(); }

  // Chooses the row of the online saves menu that starts with the text, as the window passes the choice on.
  void choose(const std::string& row) {
    const std::vector<std::string>& rows = player.played.menus().rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].starts_with(row)) {
        saves.choose(static_cast<int>(i));
        return;
      }
    }
    throw std::runtime_error("no row " + row);
  }

  // Runs the local work order the session left, as the driver would, and hands the result back; the order and its
  // result. A failing order throws its error.
  std::pair<Json, std::string> runWork() {
    const std::string order = saves.takeLocalWork();
    if (order.empty()) throw std::runtime_error("no local work");
    std::string result;
    try {
      result = step().runOrder(order);
    } catch (...) {
      saves.localResult(false, {});
      throw;
    }
    saves.localResult(true, result);
    return {Json::parse(order), result};
  }

  // Answers the request the session left with the reply data; the request.
  Json answer(const Json& data) {
    const std::string request = saves.takeRequest();
    if (request.empty()) throw std::runtime_error("no request");
    saves.response(200, Json{{"ok", true}, {"data", data}}.dump());
    return Json::parse(request);
  }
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
         road.saves.open("manage");
         road.choose("Manage saves");
         road.choose("Copy local save slot online");
         EXPECT_EQ(road.runWork().first.at("kind"), "local-list");
         road.saves.choose(1);
         const auto [order, read] = road.runWork();
         EXPECT_EQ(order, (Json{{"kind", "local-read"}, {"slot", 1}, {"expectedDigest", sha256Hex(text)}}));
         // The session proves the prepared bytes against the slot's own before it offers them for upload: the
         // transfer into an empty online slot stages exactly those.
         Json slots = Json::array();
         for (int slot = 0; slot < 5; ++slot) {
           slots.push_back(Json{{"slot", slot}, {"revision", 0}, {"name", ""}, {"exists", false}});
         }
         EXPECT_EQ(road.answer(Json{{"slots", slots}}).at("action"), "saves.list");
         road.saves.choose(4);
         const Json stage = Json::parse(road.saves.takeLocalWork());
         EXPECT_EQ(stage.at("kind"), "stage");
         const std::string prepared = Json::parse(read).at("preparedBytes").get<std::string>();
         EXPECT_EQ(stage.at("bytes"), prepared);
         return stage.at("bytes").get<std::string>();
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
         // The player loads slot 1, which holds the older save.
         road.saves.open("manage");
         road.choose("Load save");
         Json slots = Json::array();
         for (int slot = 0; slot < 5; ++slot) {
           const bool held = slot == 1;
           Json entry{{"slot", slot}, {"revision", held ? 1 : 0}, {"name", ""}, {"exists", held}};
           if (held) entry["digest"] = sha256Hex(text);
           slots.push_back(std::move(entry));
         }
         EXPECT_EQ(road.answer(Json{{"slots", slots}}).at("action"), "saves.list");
         road.saves.choose(1);
         road.step().workingCopies()->record(road.workingCopy(1), true);
         EXPECT_EQ(
             road.answer(Json{{"slot", 1}, {"revision", 1}, {"bytes", text}, {"digest", sha256Hex(text)}}).at("action"),
             "saves.get");
         // The session proves the installed document against the downloaded bytes before the game plays it.
         const auto [order, result] = road.runWork();
         EXPECT_EQ(order.at("kind"), "install");
         const std::string installed = readSaveFileIfPresent(road.workingCopy(1)).bytes;
         EXPECT_EQ(result, (Json{{"bytes", installed}}.dump()));
         EXPECT_EQ(road.saves.boundSlot(), 1);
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
