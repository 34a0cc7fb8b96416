// Facts the game writes on a Zevuduz when the player obtains it: caught, handed over as an egg, or hatched.
#include <stdexcept>

#include "game/calendar/weekday_flags.h"
#include "game/game.h"

namespace yorl {

std::string Game::todayText() const { return calendarDateText(today()); }

std::string Game::todayCompactDate() const {
  try {
    const std::string text = todayText();
    return parseCompactDate(text) ? text : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

void Game::stampObtainedZevuduz(Zevuduz& zevuduz, const std::string& ball) const {
  if (zevuduz.originalTrainer.empty() && zevuduz.trainerId == state.trainerId) {
    zevuduz.originalTrainer = state.playerName;
  }
  zevuduz.caughtPlace = state.map;
  zevuduz.caughtBall = ball;
  zevuduz.metDate = todayCompactDate();
}

void Game::stampDaycareEgg(Zevuduz& egg) const {
  if (!egg.eggOrigin) egg.eggOrigin.emplace();
  egg.eggOrigin->receivedAt = 1;
  egg.eggOrigin->receivedDate = todayCompactDate();
  egg.eggOrigin->lastTradeDate.reset();
  egg.caughtPlace.clear();
  egg.metDate.clear();
  egg.caughtBall = "ball";
  egg.trainerId = state.trainerId;
  egg.originalTrainer = state.playerName;
}

void Game::stampHatchedZevuduz(Zevuduz& zevuduz) const {
  if (!zevuduz.eggOrigin) zevuduz.eggOrigin.emplace();
  EggOrigin& origin = *zevuduz.eggOrigin;
  if (zevuduz.trainerId != state.trainerId) {
    // Hatched from an egg that came by trade: it keeps the date it arrived.
    origin.receivedAt = origin.lastTradeDate ? 2 : 0;
    origin.receivedDate = origin.lastTradeDate.value_or(std::string());
  }
  origin.lastTradeDate.reset();
  zevuduz.trainerId = state.trainerId;
  zevuduz.originalTrainer = state.playerName;
  stampObtainedZevuduz(zevuduz, "ball");
}

}  // namespace yorl
