// Claiming a package character's daily prize on the running game's state.
#include "game/town/daily_prize_feature.h"

#include <utility>

#include "game/base/state.h"
#include "game/links/script_links.h"

namespace yorl {

DailyPrizeOutcome DailyPrizeFeature::claimDailyPrize(const std::string& source, bool earned) {
  const GameClock& clock = tools_.clock;
  // The claim writes the Bag and the record one after the other; a refusal between them must leave neither.
  State claimed = tools_.state;
  const DailyPrizeOutcome outcome = claimDailyReward(tools_.database, links_.get<ScriptPackages>().packageRegistry(),
                                                     claimed, source, earned, [&clock] { return clock.todayText(); });
  tools_.state = std::move(claimed);
  return outcome;
}

}  // namespace yorl
