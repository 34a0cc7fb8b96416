// The game's answers to a trade: its state, its save bytes, its save point, its hold and its calendar day.
#include "online/game_trade_host.h"

#include <sstream>

#include "game/game_parts.h"
#include "online/online_session.h"

namespace yorl {

State& GameTradeHost::tradeState() { return game_.state; }

std::string GameTradeHost::writeTradeSave() const {
  std::ostringstream out;
  game_.writeSave(out);
  return std::move(out).str();
}

bool GameTradeHost::tradeSafePoint() const { return game_.isSafePoint(); }

void GameTradeHost::holdForTrade(bool held) { game_.screen().onlineScreenActive = held; }

std::string GameTradeHost::tradeToday() const {
  try {
    return game_.clock().todayCompactDate();
  } catch (const std::exception&) {
    // A calendar that cannot say today leaves the received egg's trade date empty.
    return {};
  }
}

std::string GameTradeHost::signInToken() const { return online_.token(); }

std::string GameTradeHost::signInName() const { return online_.username(); }

}  // namespace yorl
