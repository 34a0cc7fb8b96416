// The running game behind a trade: its save bytes, hold, calendar day and the account it is signed in with.
#include "online/game_trade_host.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/shipped_world.h"
#include "online/online_session.h"

namespace yorl {
namespace {

TEST(GameTradeHost, AnswersFromTheRunningGameAndTheSignedInAccount) {
  MersenneRandom random(7);
  test::KeptGame kept(test::shippedWorld(), random);
  test::PlayedGame& game = kept.played;
  game.newGame();
  OnlineSession online(kept.game);
  GameTradeHost host(kept.game, online);
  // Before any sign-in the token is an empty string.
  EXPECT_EQ(host.signInToken(), "");
  // Restores the sign-in from JSON text; the host, made earlier, must answer from the session as
  // it is now.
  online.restoreSignIn(nlohmann::json{{"token", std::string(64, 'c')}, {"username", "Rowan"}}.dump());
  EXPECT_EQ(host.signInToken(), std::string(64, 'c'));
  EXPECT_EQ(host.signInName(), "Rowan");

  // Kept as the baseline for the two comparisons below.
  const std::string bytes = host.writeTradeSave();
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(host.writeTradeSave(), bytes) << "an unchanged game writes the same bytes";
  // tradeState() hands out the live state, so adding 1 to the money must show in the next save
  // bytes.
  host.tradeState().money += 1;
  EXPECT_NE(host.writeTradeSave(), bytes);

  EXPECT_EQ(host.tradeToday(), "20240513");
  host.holdForTrade(true);
  // The hold shows as the online screen flag, and releasing it must clear the flag again.
  EXPECT_TRUE(game.screen().onlineScreenActive);
  host.holdForTrade(false);
  EXPECT_FALSE(game.screen().onlineScreenActive);
}

}  // namespace
}  // namespace yorl
