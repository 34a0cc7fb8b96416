// The trade's save goes where the running game lives: a game bound to an online slot saves through that slot's
// checkpoint and the trade hears the outcome once it ended; online saves that are unavailable on this device refuse
// it at once; a game in a local slot is saved at once.
#include "online/trade_save_route.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/localization.h"
#include "core/sha256.h"
#include "online/trade_poll.h"
#include "online_saves_support.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using test::savesReply;

// The trade side of the poll: one save to make, and what it hears of it.
struct SaveRequestingTrade final : TradeTraffic {
  std::string takeRequest() override { return {}; }
  void applyResponse(std::int32_t, const std::string&) override {}
  void requestFailed(const LocalizedText&) override {}
  // The exchange empties bytes, so the save is handed out once and later polls cannot request it
  // again.
  std::string takeCheckpoint() override { return std::exchange(bytes, {}); }
  void checkpointResult(const std::string& digest, bool success, const LocalizedText& error) override {
    // A success is recorded with an empty error whatever text came with it, so the tests can
    // compare one string for both outcomes.
    results.push_back({digest, success, success ? std::string() : error.render(Localization())});
  }

  struct Result {
    std::string digest;
    bool success = false;
    std::string error;
  };
  std::string bytes;
  std::vector<Result> results;
};

// The online saves desk with the window's route in front of it and a trade poll behind it.
struct RoutedDesk {
  // The hooks and targets capture this and point into desk, so a RoutedDesk must stay where it was
  // built; copying or moving it would leave them aimed at the old object.
  RoutedDesk() {
    targets.online = &desk.saves;
    // Read at each call, so a test can set refusal after construction and still have it take
    // effect.
    targets.onlineRefusal = [this] { return refusal; };
    targets.playsCloudCopy = [] { return false; };
    targets.saveFile = [] { return std::filesystem::path("save.yorl"); };
    targets.storeLocally = [this](const std::string& bytes) { stored.push_back(bytes); };
    TradePollHooks hooks;
    hooks.currentSave = [this] { return desk.runningSave(); };
    // beginTradeSave fills pending when the save ends later, and leaves it empty when the save is
    // settled at once.
    hooks.beginCheckpoint = [this](const std::string& bytes) { return beginTradeSave(targets, bytes, pending); };
    // Returns nullopt for as long as the save runs, because the last callback is what sets
    // outcome. Digest and success flag are dropped here, so the poll has to tell success from
    // failure by the text alone: empty means saved.
    hooks.checkpointOutcome = [this]() -> std::optional<LocalizedText> {
      std::optional<LocalizedText> outcome;
      finishTradeCheckpoint(
          pending, [this](int target) { return takeTradeSaveOutcome(targets, target); }, Localization(),
          [&outcome](const std::string&, bool, const LocalizedText& text) { outcome = text; });
      return outcome;
    };
    poll = std::make_unique<TradePoll>(trade, hooks);
  }

  test::SavesDesk desk;
  TradeSaveTargets targets;
  std::optional<LocalizedText> refusal;
  std::vector<std::string> stored;
  std::optional<PendingCheckpoint> pending;
  SaveRequestingTrade trade;
  // Declared last and therefore destroyed first, while the trade, pending and targets that its
  // hooks reach still exist.
  std::unique_ptr<TradePoll> poll;
};

TEST(TradeSaveRoute, ABoundOnlineSlotSavesThroughItsCheckpointAndTheTradeHearsItsEnd) {
  const struct {
    const char* name;
    bool stored;
    const char* outcome;
  } cases[] = {{"stored", true, ""}, {"refused by the server", false, "The online service is unavailable."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoutedDesk routed;
    routed.desk.bind(1, 5);
    const std::string save = routed.desk.runningSave();
    // The trade asks for exactly the bytes the running game would write, since the poll refuses a
    // save that differs from currentSave.
    routed.trade.bytes = save;

    // This poll takes the bytes and starts the checkpoint. Pending keeps the target and digest,
    // which are needed to report the outcome in a later poll.
    routed.poll->poll();
    ASSERT_TRUE(routed.pending.has_value());
    EXPECT_EQ(routed.pending->target, kTradeSaveOnlineSlot);
    EXPECT_EQ(routed.pending->digest, sha256Hex(save));
    EXPECT_TRUE(routed.stored.empty()) << "the online slot takes the save, not the local file";
    const Json upload = routed.desk.stageAndTakeUpload();
    EXPECT_EQ(upload.value("action", ""), "saves.put");
    // The upload has been taken but not answered, so this poll must leave pending in place and
    // tell the trade nothing.
    routed.poll->poll();
    EXPECT_TRUE(routed.trade.results.empty()) << "nothing is settled while the upload runs";

    if (c.stored) {
      routed.desk.saves.response(
          200,
          savesReply(Json{{"slot", 1}, {"revision", 6}, {"digest", sha256Hex(upload.at("bytes").get<std::string>())}}));
      (void)routed.desk.finishLocalWork();
    } else {
      // The HTTP status is 200 here too, so the refusal has to be read from the body.
      routed.desk.saves.response(200, R"({"ok":false})");
    }
    routed.poll->poll();
    // Exactly one result together with an emptied pending means the outcome cannot be reported a
    // second time.
    ASSERT_EQ(routed.trade.results.size(), 1u);
    EXPECT_EQ(routed.trade.results[0].digest, sha256Hex(save));
    EXPECT_EQ(routed.trade.results[0].success, c.stored);
    EXPECT_EQ(routed.trade.results[0].error, c.outcome);
    EXPECT_FALSE(routed.pending.has_value());
  }
}

TEST(TradeSaveRoute, RefusalsAtOnceAndTheLocalSlot) {
  // A refusal counts only for a game bound to an online slot: the first and third rows both set
  // one, yet only the bound game fails. The last row has no online session at all and must still
  // save locally.
  const struct {
    const char* name;
    bool bound;
    bool refused;
    bool withOnline;
    const char* error;  // nothing: saved at once in the local file
  } cases[] = {
      {"online saves unavailable on this device", true, true, true,
       "Online saves are unavailable on this device: disk full"},
      {"a local slot", false, false, true, nullptr},
      {"a local slot, unavailable online saves do not matter", false, true, true, nullptr},
      {"no online saves session", false, false, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoutedDesk routed;
    if (c.bound) routed.desk.bind(1, 5);
    if (c.refused) {
      // The nested text fills {error}, so rendering gives "Online saves are unavailable on this
      // device: disk full", the error expected in the first row.
      routed.refusal =
          localizedText("windows.database.storage_unavailable", "Online saves are unavailable on this device: {error}",
                        {{"error", LocalizedText(std::string("disk full"))}});
    }
    if (!c.withOnline) routed.targets.online = nullptr;
    const std::string save = routed.desk.runningSave();
    routed.trade.bytes = save;
    // One poll has to both take the save and report it; no upload or second poll follows.
    routed.poll->poll();
    ASSERT_EQ(routed.trade.results.size(), 1u) << "settled in the same step";
    EXPECT_EQ(routed.trade.results[0].digest, sha256Hex(save));
    EXPECT_EQ(routed.trade.results[0].success, c.error == nullptr);
    // Successful rows hold a null error, which must not reach a std::string comparison, hence the
    // empty string in its place.
    EXPECT_EQ(routed.trade.results[0].error, c.error ? c.error : "");
    // A refused online save must not fall back to the local file, so stored stays empty in that
    // case.
    EXPECT_EQ(routed.stored, c.error ? std::vector<std::string>{} : std::vector<std::string>{save});
    EXPECT_FALSE(routed.pending.has_value());
    EXPECT_FALSE(routed.desk.saves.isBusy()) << "no transfer was started";
  }
}

TEST(TradeSaveRoute, APendingSaveWithoutItsTargetEndsWithTheTargetsRefusal) {
  // Default targets have no online session and no callbacks set, as if the route had vanished
  // while a save was pending.
  TradeSaveTargets none;
  const struct {
    int target;
    const char* text;
  } cases[] = {
      {kTradeSaveOnlineSlot,
       "The online service is unavailable. Any save not yet transferred remains backed up on this device."},
      {kTradeSaveCloudCopy, "OneDrive has not confirmed this trade was saved. Please open the trade again."},
  };
  for (const auto& c : cases) {
    const std::optional<LocalizedText> outcome = takeTradeSaveOutcome(none, c.target);
    // A nullopt would read as still running and keep the trade waiting on a save that can no
    // longer end.
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->render(Localization()), c.text);
  }
  // An engaged pending alone must block a new save; overwriting it would lose the target and
  // digest of the first. The 64 letters only have the length of a SHA-256 digest in hex.
  std::optional<PendingCheckpoint> pending = PendingCheckpoint{kTradeSaveOnlineSlot, std::string(64, 'a')};
  EXPECT_THROW(beginTradeSave(none, "bytes", pending), std::logic_error) << "one save at a time";
}

}  // namespace
}  // namespace yorl
