// One game of the shipped world with its online account, its Trade Center and its multiplayer session, wired to each
// other as the window wires them and driven against the game-server and room-server stand-ins: a trade the room
// server confirms opens its Trade Center and a battle its Link Battle, each handing the player back to the
// multiplayer screen when it closes.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/zevuduz_creation.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/shipped_player.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_session.h"
#include "online/online_poll.h"
#include "online/online_session.h"
#include "online/stand_in_transports.h"
#include "online/trade_documents.h"
#include "online/trade_progress.h"
#include "online/trade_session.h"
#include "saves/save_fixture.h"

namespace yorl::test {

// One game with its account, its Trade Center and its multiplayer session, wired as the window wires them; it plays
// in the given language.
class EncounterDesk {
 public:
  EncounterDesk(GameServerStandIn& server, const std::string& account, std::int32_t species, int instance,
                const std::chrono::steady_clock::time_point& clock, const std::string& language = "en")
      : player(language),
        online(player.game),
        payloads(shippedWorld(), [this] { return player.game.clock().hour(); }),
        trade(player.game, shippedWorld(), online, payloads),
        session(
            player.game, online, [&clock] { return clock; }, neighbours()) {
    Game& game = player.game;
    // The current save format, as the window writes it.
    game.services = fakeSave10Services();
    game.newGame();
    Zevuduz member = createZevuduz(shippedWorld(), species, 20, &player.random, 4242);
    member.instanceId = instanceId(instance);
    member.originalTrainer = account;
    member.caughtPlace = "home";
    member.metDate = "20240517";
    game.state.party = {member};
    (void)game.takeOutputs();
    online.restoreSignIn(nlohmann::json{{"token", server.signIn(account)}, {"username", account}}.dump());

    MultiplayerDriverHooks roomHooks;
    roomHooks.endpoint = server.endpoint();
    roomHooks.makeTransport = standInTransports(server.endpoint());
    driver = std::make_unique<MultiplayerDriver>(session, std::make_unique<TransportRoomLink>(), std::move(roomHooks));

    TradeSessionHooks hooks;
    hooks.poll.endpoint = server.endpoint();
    hooks.poll.makeTransport = standInTransports(server.endpoint());
    hooks.poll.token = [this] { return online.token(); };
    hooks.poll.currentSave = [this] { return running(); };
    hooks.poll.writeSave = [this](const std::string& bytes) {
      saved = bytes;
      ++saves;
    };
    hooks.now = [this] { return tradeClock += 100; };
    trade.attachDriver(std::move(hooks));

    // The online account's requests (the battle of an encounter) go to the game server as the window sends them.
    OnlinePollHooks accountHooks;
    accountHooks.showForm = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    accountHooks.announce = [this](const std::string& text) { heard.push_back(text); };
    accountHooks.saveSignIn = [](const std::string&) {};
    accountHooks.removeSignIn = [] {};
    accountHooks.openBrowser = [](const std::string&) {};
    accountHooks.makeTransport = standInTransports(server.endpoint());
    accountHooks.clock = [this] { return accountClock += 100; };
    accountPoll = std::make_unique<OnlinePoll>(game, online, server.endpoint(), std::move(accountHooks));
  }

  std::string running() const {
    std::ostringstream out;
    player.game.writeSave(out);
    return std::move(out).str();
  }

  // One tick of the window: the room connection, the online account, the trade, then what the game said is heard.
  void poll() {
    driver->poll();
    (void)accountPoll->poll();
    trade.poll();
    for (std::string& text : takeSpokenTexts(player.game)) heard.push_back(std::move(text));
  }

  bool hasHeard(const std::string& text) const {
    return std::any_of(heard.begin(), heard.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  // The shown multiplayer screen has a row with that label.
  bool offersInRoom(const std::string& label) const {
    return session.isOpen() && std::find(rows().begin(), rows().end(), label) != rows().end();
  }

  // Chooses the row of the shown multiplayer screen with that label, as Confirm on it would.
  void chooseInRoom(const std::string& label) {
    const auto found = std::find(rows().begin(), rows().end(), label);
    if (!session.isOpen() || found == rows().end()) {
      ADD_FAILURE() << "no row " << label << " among " << ::testing::PrintToString(rows());
      return;
    }
    const auto row = static_cast<std::int32_t>(found - rows().begin());
    player.game.menus().select(row);
    session.choose(row);
  }

  // The room list, opened from the world with Confirm, holds that row; the world is left without a menu again.
  bool roomListHolds(const std::string& row) {
    intoTheWorld();
    player.game.action(Action::Confirm);
    const bool holds =
        player.game.menus().current() == "room" && std::find(rows().begin(), rows().end(), row) != rows().end();
    intoTheWorld();
    return holds;
  }

  // The other player's row on the room list opens their entry on the multiplayer screen.
  void openEntryOf(const std::string& row) {
    intoTheWorld();
    player.game.action(Action::Confirm);
    const auto found = std::find(rows().begin(), rows().end(), row);
    if (player.game.menus().current() != "room" || found == rows().end()) {
      ADD_FAILURE() << "no row " << row << " on the room list " << ::testing::PrintToString(rows());
      return;
    }
    player.game.menus().select(static_cast<std::int32_t>(found - rows().begin()));
    player.game.action(Action::Confirm);
    EXPECT_TRUE(session.isOpen()) << row;
  }

  // The invitation, opened from the multiplayer screen's root as the player finds it there.
  void openInvitation() {
    session.openRoot();
    const std::string invitation = says("multiplayer.invitation", "Invitation");
    if (offersInRoom(invitation)) chooseInRoom(invitation);
  }

  // A text of the catalogs as this game says it, for rows and lines in its language.
  std::string says(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const {
    return player.played.localize(key, english, std::move(arguments));
  }

  // What the game says of the room the player stands in, as on arriving: its name, its description, who is here.
  std::string roomWords() {
    auto& world = player.played.feature<WorldOperations>();
    return player.played.currentRoomName() + ". " + world.roomDescription(player.played.state.map, false) +
           world.presenceText();
  }

  const std::vector<std::string>& rows() const { return player.game.menus().rows(); }
  bool shows(const std::string& row) const {
    return std::any_of(rows().begin(), rows().end(),
                       [&row](const std::string& shown) { return shown.starts_with(row); });
  }
  // Chooses the Trade Center row that begins with the text, waiting first for a request in flight as a player would.
  void chooseInTrade(const std::string& row) {
    for (int round = 0; trade.isBusy(); ++round) {
      ASSERT_LT(round, 20000) << "the request did not end";
      poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::size_t i = 0; i < rows().size(); ++i) {
      if (rows()[i].starts_with(row)) {
        player.game.menus().select(static_cast<std::int32_t>(i));
        trade.action(Action::Confirm);
        return;
      }
    }
    ADD_FAILURE() << "no row " << row << " among " << ::testing::PrintToString(rows());
  }

  // Back in the world: no multiplayer screen and no menu.
  void intoTheWorld() {
    for (int back = 0; back < 10 && session.isOpen(); ++back) session.action(Action::Back);
    EXPECT_FALSE(session.isOpen());
    player.game.menus().clear();
  }

  ShippedPlayer player;
  OnlineSession online;
  TradeDocuments payloads;
  TradeSession trade;
  MultiplayerSession session;
  std::unique_ptr<MultiplayerDriver> driver;
  std::unique_ptr<OnlinePoll> accountPoll;
  std::vector<std::string> heard;
  std::string saved;
  int saves = 0;
  std::uint64_t tradeClock = 0;
  std::uint64_t accountClock = 0;

 private:
  // The window's neighbours: a confirmed trade encounter opens the Trade Center, to return to the multiplayer screen.
  MultiplayerNeighbours neighbours() {
    MultiplayerNeighbours wired;
    wired.tradeActive = [this] { return trade.isTradeActive(); };
    wired.tradeBusy = [this] { return trade.isOpen() || trade.isBusy(); };
    wired.abandonTrade = [this] { trade.progress().abandon(); };
    wired.openEncounterTrade = [this](const std::string& id, bool backToTheRoom) {
      trade.openEncounterTrade(id, backToTheRoom ? 2 : 1);
    };
    return wired;
  }
};

// Polls the desks with short real pauses until the condition holds; the round count is only a hang guard. A failure
// tells what each game heard, and on which trade screen it stands.
inline ::testing::AssertionResult settle(const std::vector<EncounterDesk*>& desks, const std::function<bool()>& done) {
  for (int round = 0; round < 5000; ++round) {
    for (EncounterDesk* desk : desks) desk->poll();
    if (done()) return ::testing::AssertionSuccess();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::testing::AssertionResult late = ::testing::AssertionFailure();
  late << "the games did not settle; they heard:";
  for (EncounterDesk* desk : desks) {
    late << "\n  " << desk->online.username() << " on " << desk->trade.screen() << ":";
    for (const std::string& line : desk->heard) late << "\n    " << line.substr(0, 120);
  }
  return late;
}

}  // namespace yorl::test
