// The one walk of an action through the window: which stops a player's key and a request of the game pass, in order.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/action_walk.h"

namespace yorl {

// A failure names each stop by its place in ActionStop.
void PrintTo(ActionStop stop, std::ostream* out) { *out << "stop " << static_cast<int>(stop); }

namespace {

std::vector<ActionStop> stopsPassedBy(ActionOrigin origin) {
  std::vector<ActionStop> passed;
  for (const WalkStop& stop : kActionWalk) {
    if (stop.passedBy(origin)) passed.push_back(stop.stop);
  }
  return passed;
}

TEST(ActionWalk, KeysAndRequestsPassTheirStopsInTheOneOrder) {
  using enum ActionStop;
  struct Case {
    ActionOrigin origin;
    std::vector<ActionStop> stops;
  };
  const Case cases[] = {
      {ActionOrigin::key,
       {firstScreens, tableView, screensAhead, cloudInstallGuard, voiceCut, guidanceToAtlas, saveForm, repeatedPress,
        inputLog, onlineScreens, repeat, windowCommands, screensBeforeGame, game}},
      // A request is no player's key: no table view, no cut of the voice, no double press, no input line, no
      // repeat; the guard of a cloud install and the quick save form hold for it as for the key.
      {ActionOrigin::request,
       {firstScreens, screensAhead, cloudInstallGuard, saveForm, onlineScreens, windowCommands, screensBeforeGame,
        game}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stopsPassedBy(c.origin), c.stops) << (c.origin == ActionOrigin::key ? "key" : "request");
  }
}

}  // namespace
}  // namespace yorl
