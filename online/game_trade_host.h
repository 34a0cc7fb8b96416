// The running game and the signed-in account as a trade sees them.
#pragma once

#include "game/game_parts.h"
#include "online/trade_progress.h"

namespace yorl {

class Game;
class OnlineSession;

class GameTradeHost final : public TradeHost {
 public:
  GameTradeHost(Game& game, const OnlineSession& online) : game_(game), online_(online) {}

  State& tradeState() override;
  std::string writeTradeSave() const override;
  bool tradeSafePoint() const override;
  void holdForTrade(bool held) override;
  std::string tradeToday() const override;
  std::string signInToken() const override;
  std::string signInName() const override;

 private:
  GameParts game_;
  const OnlineSession& online_;
};

}  // namespace yorl
