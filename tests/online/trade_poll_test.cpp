// A trade save of a game bound to an online slot goes through that slot's checkpoint, and the trade hears its
// outcome only once the checkpoint has finished.
#include "online/trade_poll.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/localization.h"
#include "core/sha256.h"
#include "support/error_kinds.h"

namespace yorl {
namespace {

// The trade side of the poll: one save to write, and the results it hears.
struct RecordedTraffic final : TradeTraffic {
  std::string takeRequest() override { return std::exchange(request, {}); }
  void applyResponse(std::int32_t, const std::string&) override {}
  void requestFailed(const LocalizedText& detail) override { failures.push_back(detail); }
  std::string takeCheckpoint() override { return std::exchange(bytes, {}); }
  void checkpointResult(const std::string& digest, bool success, const LocalizedText& error) override {
    results.push_back({digest, success, success ? std::string() : error.render(Localization()), error});
  }

  struct Result {
    std::string digest;
    bool success = false;
    std::string error;
    LocalizedText text;
  };
  std::string bytes = "the game as saved";
  std::vector<Result> results;
  std::string request;
  std::vector<LocalizedText> failures;
};

TEST(TradePoll, ABoundOnlineSlotTakesTheSaveAndItsOutcomeSettlesTheTrade) {
  const struct {
    const char* name;
    std::string outcome;
    bool success;
  } cases[] = {{"written", "", true}, {"refused", "The online save could not be written.", false}};
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    RecordedTraffic traffic;
    std::vector<std::string> handed;
    int localWrites = 0;
    std::optional<LocalizedText> outcome;
    TradePollHooks hooks;
    hooks.currentSave = [] { return std::string("the game as saved"); };
    hooks.writeSave = [&](const std::string&) { ++localWrites; };
    hooks.beginCheckpoint = [&](const std::string& bytes) {
      handed.push_back(bytes);
      return true;
    };
    hooks.checkpointOutcome = [&] { return std::exchange(outcome, std::nullopt); };
    TradePoll poll(traffic, hooks);

    poll.poll();
    EXPECT_EQ(handed, std::vector<std::string>{"the game as saved"});
    EXPECT_EQ(localWrites, 0) << "the online slot writes the save, not the local slot";
    poll.poll();
    EXPECT_TRUE(traffic.results.empty()) << "nothing is settled while the checkpoint runs";

    outcome = LocalizedText(item.outcome);
    poll.poll();
    ASSERT_EQ(traffic.results.size(), 1u);
    EXPECT_EQ(traffic.results[0].digest, sha256Hex("the game as saved"));
    EXPECT_EQ(traffic.results[0].success, item.success);
    EXPECT_EQ(traffic.results[0].error, item.outcome);
  }
}

// Whatever the write of a trade's save throws, the trade hears the game's sentence, never the library's text.
TEST(TradePoll, AFailedWriteOfTheTradesSaveIsHeardInTheGamesWords) {
  for (const test::ErrorKind& kind : test::errorKinds()) {
    SCOPED_TRACE(kind.name);
    RecordedTraffic traffic;
    TradePollHooks hooks;
    hooks.currentSave = [] { return std::string("the game as saved"); };
    hooks.writeSave = [&kind](const std::string&) { kind.raise(); };
    TradePoll poll(traffic, hooks);
    poll.poll();
    ASSERT_EQ(traffic.results.size(), 1u);
    EXPECT_FALSE(traffic.results[0].success);
    for (const test::UnexplainedWords& words : test::kUnexplainedWords) {
      EXPECT_EQ(traffic.results[0].text.render(test::shippedWords().fixedLanguage(words.language)), words.sentence)
          << words.language;
    }
  }
}

// A request the poll cannot make into its message (here a body that is no JSON document) is heard in the game's
// sentence, never in the parser's text, and nothing is sent.
TEST(TradePoll, ARequestThatCannotBeMadeIsHeardInTheGamesWords) {
  RecordedTraffic traffic;
  traffic.bytes.clear();
  traffic.request = "{\"action\": \"trade.offer\", ";
  TradePollHooks hooks;
  int transports = 0;
  hooks.makeTransport = [&transports]() -> std::unique_ptr<net::HttpTransport> {
    ++transports;
    return nullptr;
  };
  TradePoll poll(traffic, hooks);
  poll.poll();
  ASSERT_EQ(traffic.failures.size(), 1u);
  for (const test::UnexplainedWords& words : test::kUnexplainedWords) {
    EXPECT_EQ(traffic.failures[0].render(test::shippedWords().fixedLanguage(words.language)), words.sentence)
        << words.language;
  }
  EXPECT_EQ(transports, 0);
}

}  // namespace
}  // namespace yorl
