// Facts the game writes on a Zevuduz when the player obtains it: caught, handed over as an egg, or hatched.
#include <string>

#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/zevuduz/zevuduz_feature.h"

namespace yorl {

void ZevuduzFeature::stampObtainedZevuduz(Zevuduz& zevuduz, const std::string& ball) const {
  if (zevuduz.originalTrainer.empty() && zevuduz.trainerId == tools_.state.trainerId) {
    zevuduz.originalTrainer = tools_.state.playerName;
  }
  zevuduz.caughtPlace = tools_.state.map;
  zevuduz.caughtBall = ball;
  zevuduz.metDate = tools_.clock.todayCompactDate();
}

void ZevuduzFeature::stampDaycareEgg(Zevuduz& egg) const {
  if (!egg.eggOrigin) egg.eggOrigin.emplace();
  egg.eggOrigin->receivedAt = 1;
  egg.eggOrigin->receivedDate = tools_.clock.todayCompactDate();
  egg.eggOrigin->lastTradeDate.reset();
  egg.caughtPlace.clear();
  egg.metDate.clear();
  egg.caughtBall = "ball";
  egg.trainerId = tools_.state.trainerId;
  egg.originalTrainer = tools_.state.playerName;
}

void ZevuduzFeature::stampHatchedZevuduz(Zevuduz& zevuduz) const {
  if (!zevuduz.eggOrigin) zevuduz.eggOrigin.emplace();
  EggOrigin& origin = *zevuduz.eggOrigin;
  if (zevuduz.trainerId != tools_.state.trainerId) {
    // Hatched from an egg that came by trade: it keeps the date it arrived.
    origin.receivedAt = origin.lastTradeDate ? 2 : 0;
    origin.receivedDate = origin.lastTradeDate.value_or(std::string());
  }
  origin.lastTradeDate.reset();
  zevuduz.trainerId = tools_.state.trainerId;
  zevuduz.originalTrainer = tools_.state.playerName;
  stampObtainedZevuduz(zevuduz, "ball");
}

}  // namespace yorl
