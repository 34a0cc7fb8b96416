// Two games of the shipped world meet at the Trade Center counter and trade through their sessions and polls against
// the game server stand-in: one creates a password room, the other joins it from the room list, both offer, both
// hear the other's offer, both agree and save, and both receive; a species that evolves by trade does so on arrival.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "content/zevuduz_creation.h"
#include "doubles/game_server_stand_in.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "link_desk.h"
#include "online/online_save_bytes.h"
#include "online/online_session.h"
#include "online/trade_documents.h"
#include "online/trade_progress.h"
#include "online/trade_session.h"
#include "saves/save_fixture.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using test::GameServerStandIn;

// A species that evolves by trade without a held item, and what it becomes.
constexpr std::int32_t kTradeEvolver = 64;
constexpr std::int32_t kTradeEvolved = 65;
constexpr std::int32_t kPlainSpecies = 25;

struct Counter {
  Counter(GameServerStandIn& server, const std::string& name, std::int32_t species, int instance)
      : player("en"),
        online(player.game),
        payloads(test::shippedWorld(), [this] { return player.played.clock().hour(); }),
        trade(player.game, test::shippedWorld(), online, payloads) {
    test::PlayedGame& game = player.played;
    // The current save format, as the window writes it.
    test::setSaveServices(player.game, test::fakeSave10Services());
    game.newGame();
    (void)game.takeOutputs();
    game.setCurrentRoom("klang_center_upper");
    Zevuduz member = createZevuduz(test::shippedWorld(), species, 20, &player.random, 4242);
    member.instanceId = test::instanceId(instance);
    member.originalTrainer = name;
    member.caughtPlace = "home";
    member.metDate = "20240517";
    game.state.party = {member};
    online.restoreSignIn(Json{{"token", server.signIn(name)}, {"username", name}}.dump());
    TradeSessionHooks hooks;
    hooks.poll = {server.endpoint(),
                  test::standInTransports(server.endpoint()),
                  [this] { return online.token(); },
                  [this] { return running(); },
                  [this](const std::string& bytes) {
                    saved = bytes;
                    ++saves;
                  },
                  {},
                  {},
                  {}};
    hooks.now = [this] { return clock += 100; };
    trade.attachDriver(std::move(hooks));
  }

  std::string running() const { return test::runningSaveBytes(player.game); }
  const std::vector<std::string>& rows() const { return player.played.menus().rows(); }
  bool shows(const std::string& row) const { return std::find(rows().begin(), rows().end(), row) != rows().end(); }
  bool showsPrefix(const std::string& row) const {
    return std::any_of(rows().begin(), rows().end(),
                       [&row](const std::string& shown) { return shown.starts_with(row); });
  }
  // Waits for the request in flight, as a player would, then chooses the row.
  void choose(const std::string& row) {
    for (int round = 0; trade.isBusy(); ++round) {
      ASSERT_LT(round, 20000) << "the request did not end";
      trade.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::size_t i = 0; i < rows().size(); ++i) {
      if (rows()[i].starts_with(row)) {
        player.played.menus().select(static_cast<std::int32_t>(i));
        trade.action(Action::Confirm);
        return;
      }
    }
    ADD_FAILURE() << "no row " << row << " among " << ::testing::PrintToString(rows());
  }
  bool heard(const std::string& text) const {
    const auto& outputs = player.played.outputQueue().outputs();
    return std::any_of(outputs.begin(), outputs.end(),
                       [&text](const GameOutput& output) { return output.text.find(text) != std::string::npos; });
  }
  // Talks to the clerk at the counter; the game asks the window for the Trade Center.
  void visitCounter() {
    player.talkTo("Trade Counter");
    ASSERT_EQ(player.played.keptRequests().pending(), Action::InteractionCommand);
    player.played.keptRequests().withdraw();
    trade.open();
  }

  test::ShippedPlayer player;
  OnlineSession online;
  TradeDocuments payloads;
  TradeSession trade;
  std::string saved;
  int saves = 0;
  std::uint64_t clock = 0;
};

void pollUntil(std::initializer_list<Counter*> counters, const std::function<bool()>& done) {
  for (int round = 0; !done(); ++round) {
    if (round == 5000) {
      std::string seen;
      for (Counter* counter : counters) {
        const auto& outputs = counter->player.played.outputQueue().outputs();
        seen += "\n  " + counter->trade.screen() + ": " + (outputs.empty() ? "" : outputs.back().text);
      }
      FAIL() << "the trade did not settle; the games show:" << seen;
    }
    for (Counter* counter : counters) counter->trade.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Both games in one room, both offers made and seen.
void meetAndOffer(Counter& a, Counter& b) {
  a.visitCounter();
  a.choose("Create trade room");
  a.trade.submitPrompt(std::string("Swap"));
  a.trade.submitPrompt(std::string("abcd"));
  pollUntil({&a}, [&] { return a.shows("Offer a Dizirud"); });
  b.visitCounter();
  b.choose("Open trade rooms");
  pollUntil({&b}, [&] { return b.shows("Swap – mira"); });
  b.choose("Swap – mira");
  b.trade.submitPrompt(std::string("abcd"));
  pollUntil({&b}, [&] { return b.shows("Offer a Dizirud"); });
  // Each step moves the trade's revision on: every offer is made on a state that shows the step before it.
  pollUntil({&a, &b}, [&] { return a.heard("Trade offers"); });
  a.choose("Offer a Dizirud");
  ASSERT_EQ(a.trade.screen(), "team");
  a.choose(a.rows().front());
  pollUntil({&a, &b}, [&] { return b.showsPrefix("mira offers: "); });
  b.choose("Offer a Dizirud");
  b.choose(b.rows().front());
  pollUntil({&a, &b}, [&] { return a.shows("Trade these Dizirud") && b.shows("Trade these Dizirud"); });
}

TEST(TradeSessionScenario, TwoGamesTradeAtTheCounterAndATradeEvolverEvolvesOnArrival) {
  GameServerStandIn server;
  for (const char* name : {"mira", "tom"}) server.addAccount({name, "secret-password", "x@example.org", true});
  Counter a(server, "mira", kPlainSpecies, 1);
  Counter b(server, "tom", kTradeEvolver, 7);

  meetAndOffer(a, b);
  EXPECT_TRUE(a.showsPrefix("tom offers: ")) << ::testing::PrintToString(a.rows());
  EXPECT_TRUE(b.showsPrefix("mira offers: ")) << ::testing::PrintToString(b.rows());

  // The partner's offer opens its profile: eight sections, the cry last; Back returns to the room.
  a.choose("tom offers: ");
  ASSERT_EQ(a.trade.screen(), "profile");
  EXPECT_EQ(a.rows().size(), 8u);
  EXPECT_EQ(a.rows().back(), "Listen to cry");
  a.choose("Listen to cry");
  EXPECT_FALSE(a.player.played.outputQueue().outputs().back().sounds.empty()) << "the cry plays";
  a.trade.action(Action::Back);
  ASSERT_TRUE(a.shows("Trade these Dizirud"));

  a.choose("Trade these Dizirud");
  EXPECT_TRUE(a.heard("Trading will save your current game progress. Continue?"));
  EXPECT_EQ(a.rows(), (std::vector<std::string>{"Go back without saving", "Save and trade"}));
  a.choose("Save and trade");
  // A has agreed and saved; B has not yet.
  pollUntil({&a}, [&] { return a.heard("Waiting for your partner"); });
  EXPECT_FALSE(a.shows("Offer a Dizirud"));
  a.choose("Trade status");
  EXPECT_TRUE(a.heard("You agreed to the trade. Waiting for your partner."));
  EXPECT_EQ(a.saves, 1);
  ASSERT_TRUE(a.player.played.state.trade.has_value());

  b.choose("Trade these Dizirud");
  b.choose("Save and trade");
  pollUntil({&a, &b}, [&] { return !a.trade.isOpen() && !b.trade.isOpen(); });

  EXPECT_EQ(server.trade(a.trade.progress().tradeId())->phase, "complete");
  EXPECT_TRUE(a.heard("The trade is complete. You received ")) << "A hears what arrived";
  EXPECT_TRUE(a.heard(" from tom."));
  EXPECT_TRUE(b.heard(" from mira."));
  // The evolution waits behind the end narration in the game's own order: told one confirmation at a time.
  EXPECT_FALSE(a.heard("evolved into")) << "the evolution is not spoken over the end narration";
  EXPECT_TRUE(a.player.played.outputQueue().waiting());
  for (int press = 0; press < 10 && !a.heard("evolved into"); ++press) a.player.played.action(Action::Confirm);
  EXPECT_TRUE(a.heard("evolved into"));
  ASSERT_EQ(a.player.played.state.party.size(), 1u);
  EXPECT_EQ(a.player.played.state.party[0].instanceId, test::instanceId(7));
  EXPECT_EQ(a.player.played.state.party[0].species, kTradeEvolved) << "the trade evolver evolves on arrival";
  EXPECT_EQ(a.player.played.state.party[0].friendship, 70);
  EXPECT_EQ(b.player.played.state.party[0].instanceId, test::instanceId(1));
  EXPECT_EQ(b.player.played.state.party[0].species, kPlainSpecies);
  for (Counter* counter : {&a, &b}) {
    EXPECT_FALSE(counter->player.played.state.trade.has_value());
    EXPECT_EQ(counter->saves, 3) << "agreed, received, acknowledged";
    EXPECT_FALSE(counter->player.played.screen().onlineScreenActive);
  }
}

// A game stops after its agreement save; the next start reopens the stored trade by itself and finishes it.
TEST(TradeSessionScenario, AGameStoppedAfterItsAgreementRecoversOnTheNextStart) {
  const struct {
    const char* name;
    bool partnerConfirms;
    const char* phase;
    const char* heard;
  } cases[] = {{"stopped while paired", false, "cancelled", "The trade was cancelled."},
               {"stopped once committed", true, "complete", "The trade is complete. You received "}};
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    GameServerStandIn server;
    for (const char* name : {"mira", "tom"}) server.addAccount({name, "secret-password", "x@example.org", true});
    auto a = std::make_unique<Counter>(server, "mira", kPlainSpecies, 1);
    Counter b(server, "tom", kTradeEvolver, 7);
    meetAndOffer(*a, b);
    const std::string id = a->trade.progress().tradeId();
    a->choose("Trade these Dizirud");
    a->choose("Save and trade");
    pollUntil({a.get()}, [&] { return server.trade(id)->seats[0].confirmed; });
    const std::string lastSave = a->saved;
    a.reset();
    if (item.partnerConfirms) {
      b.choose("Trade these Dizirud");
      b.choose("Save and trade");
      pollUntil({&b}, [&] { return server.trade(id)->phase == "committed"; });
    }

    Counter restarted(server, "mira", kPlainSpecies, 1);
    test::readSaveBytes(restarted.player.game, lastSave);
    ASSERT_TRUE(restarted.player.played.state.trade.has_value());
    restarted.player.played.outputQueue().clearOutputs();
    pollUntil({&restarted, &b}, [&] {
      return restarted.heard(item.heard) && !restarted.trade.isOpen() && !restarted.trade.isTradeActive();
    });
    if (item.partnerConfirms) pollUntil({&b}, [&] { return !b.trade.isOpen(); });
    EXPECT_EQ(server.trade(id)->phase, item.phase);
    const Zevuduz& kept = restarted.player.played.state.party.at(0);
    EXPECT_EQ(kept.instanceId, test::instanceId(item.partnerConfirms ? 7 : 1));
    EXPECT_EQ(restarted.player.played.state.party.size(), 1u) << "nothing lost, nothing duplicated";
    EXPECT_FALSE(restarted.player.played.state.trade.has_value());
    EXPECT_GE(restarted.saves, 1) << "the recovery ends with a save";
  }
}

}  // namespace
}  // namespace yorl
