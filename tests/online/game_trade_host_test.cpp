// The running game behind a trade: its save bytes, hold, calendar day and the account it is signed in with.
#include "online/game_trade_host.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/base/mersenne_random.h"
#include "game/game.h"
#include "game/shipped_world.h"
#include "online/online_session.h"

namespace yorl {
namespace {

TEST(GameTradeHost, AnswersFromTheRunningGameAndTheSignedInAccount) {
  MersenneRandom random(7);
  Game game(
      test::shippedWorld(), random, [] { return 12; },
      [] {
        return CalendarDay{2024, 5, 13, 0};
      },
      [] { return std::int64_t{1700000000}; }, nullptr, GameServices{});
  game.newGame();
  OnlineSession online(game);
  GameTradeHost host(game, online);
  EXPECT_EQ(host.signInToken(), "");
  online.restoreSignIn(nlohmann::json{{"token", std::string(64, 'c')}, {"username", "Rowan"}}.dump());
  EXPECT_EQ(host.signInToken(), std::string(64, 'c'));
  EXPECT_EQ(host.signInName(), "Rowan");

  const std::string bytes = host.writeTradeSave();
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(host.writeTradeSave(), bytes) << "an unchanged game writes the same bytes";
  host.tradeState().money += 1;
  EXPECT_NE(host.writeTradeSave(), bytes);

  EXPECT_EQ(host.tradeToday(), "20240513");
  host.holdForTrade(true);
  EXPECT_TRUE(game.screen().onlineScreenActive);
  host.holdForTrade(false);
  EXPECT_FALSE(game.screen().onlineScreenActive);
}

}  // namespace
}  // namespace yorl
