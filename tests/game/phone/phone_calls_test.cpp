// Calls from saved contacts: active play, quiet time and wall-clock time between calls, three calls a day, the
// calendar set back, who calls first, the ring, and invitations that run out.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/base/action.h"
#include "game/base/output.h"
#include "game/game.h"
#include "game/links/battle_links.h"
#include "game/phone/phone_feature.h"
#include "game/phone/phone_fixture.h"

namespace yorl::test {
namespace {

const std::string kHikerCall =
    "Call from Hiker Jo. The grotto sang all night. Fancy another round? I will wait in route1 name for the next 24 "
    "hours. The invitation expires after that; I will call again no sooner than seven days later.";

class PhoneCalls : public PhoneWorld {
 protected:
  PhoneCalls() {
    game->state.map = "far";
    saveAndBeat("hiker");
    // The first tick only starts the phone clock.
    phone().phoneTick();
  }

  void saveAndBeat(const std::string& id) {
    game->state.flags.insert("phone_number:" + id);
    game->state.defeated.insert(id);
    setPhoneValue(game->state, "due:" + id, kStart);
  }

  // Ticks every `gap` seconds up to `limit` times; the tick that placed a call (counting from 1), else 0.
  int ticksUntilCall(std::int64_t gap, int limit) {
    for (int tick = 1; tick <= limit; ++tick) {
      now += gap;
      phone().phoneTick();
      if (!game->outputQueue().deferredSteps().empty()) return tick;
    }
    return 0;
  }

  // Lets the call's queued step run, as the player's acknowledgement does.
  void hangUp() {
    runSteps();
    game->takeOutputs();
  }
};

TEST_F(PhoneCalls, ActivePlayOfShortGapsBringsTheFirstCall) {
  EXPECT_EQ(ticksUntilCall(11, 200), 0) << "gaps above ten seconds never count";
  EXPECT_EQ(phone().activePlaySeconds(), 0);
  EXPECT_EQ(ticksUntilCall(5, 100), 60);
  const std::vector<GameOutput> outputs = game->takeOutputs();
  ASSERT_EQ(outputs.size(), 1U);
  EXPECT_EQ(outputs[0].text, kHikerCall);
  EXPECT_TRUE(outputs[0].cues.empty());
  EXPECT_EQ(outputs[0].sounds, std::vector<std::string>{"phone.ring"});
  EXPECT_EQ(value("count"), 1);
  EXPECT_EQ(value("day"), 20240513);
  EXPECT_EQ(value("global"), now);
  EXPECT_EQ(value("quiet"), 0);
  EXPECT_EQ(value("due:hiker"), now + 604800);
  EXPECT_EQ(value("expires:hiker"), now + 86400);
  EXPECT_TRUE(game->state.flags.contains("phone_pending:hiker"));
  // The invitation brings the contact to its room whatever the day.
  day.weekday = 4;
  game->state.map = "route1";
  EXPECT_EQ(phone().contactRematchState("hiker"), ContactOutcome::Ready);
}

TEST_F(PhoneCalls, TheNextCallNeedsQuietPlayAndWallClockTimeAndTheSmallerIdCallsFirst) {
  saveAndBeat("angler");
  setPhoneValue(game->state, "due:hiker", kStart + 7200);
  setPhoneValue(game->state, "due:angler", kStart + 7200);
  now = kStart + 7200;
  phone().phoneTick();
  ASSERT_EQ(ticksUntilCall(5, 60), 60);
  EXPECT_TRUE(game->state.flags.contains("phone_pending:angler")) << "equal due times: the smaller id";
  EXPECT_FALSE(game->state.flags.contains("phone_pending:hiker"));
  hangUp();

  // Much wall-clock time without play does not do.
  now += 5000;
  phone().phoneTick();
  EXPECT_EQ(ticksUntilCall(10, 119), 0);
  EXPECT_EQ(value("quiet"), 1190);
  EXPECT_EQ(ticksUntilCall(10, 1), 1);
  EXPECT_EQ(game->takeOutputs().front().text, kHikerCall);
  EXPECT_EQ(value("count"), 2);
  hangUp();
  // Play alone does not do either: the quiet time stops at 1200 while the wall clock lags behind.
  setPhoneValue(game->state, "quiet", 1200);
  setPhoneValue(game->state, "due:angler", now);
  game->state.flags.erase("phone_pending:angler");
  EXPECT_EQ(ticksUntilCall(1, 1199), 0);
  EXPECT_EQ(value("quiet"), 1200);
  EXPECT_EQ(ticksUntilCall(1, 1), 1);
}

TEST_F(PhoneCalls, ThreeCallsADayAndNoneWhileTheCalendarIsBehind) {
  ASSERT_EQ(ticksUntilCall(5, 59), 0);
  setPhoneValue(game->state, "day", 20240513);
  setPhoneValue(game->state, "count", 3);
  EXPECT_EQ(ticksUntilCall(5, 50), 0) << "a fourth call on the same day";
  day = CalendarDay{2024, 5, 14, 1};
  EXPECT_EQ(ticksUntilCall(5, 1), 1);
  EXPECT_EQ(value("count"), 1);
  EXPECT_EQ(value("day"), 20240514);
  hangUp();

  // A stored day after today: the clock was set back.
  game->state.flags.erase("phone_pending:hiker");
  setPhoneValue(game->state, "due:hiker", kStart);
  setPhoneValue(game->state, "global", 0);
  setPhoneValue(game->state, "day", 20240601);
  EXPECT_EQ(ticksUntilCall(5, 300), 0);
  day = CalendarDay{2024, 6, 1, 5};
  EXPECT_EQ(ticksUntilCall(5, 1), 1);
}

TEST_F(PhoneCalls, OnlySavedBeatenContactsElsewhereCallAndOnlyWhenNothingElseGoesOn) {
  struct Case {
    const char* what;
    std::function<void(Game&)> setUp;
  };
  const std::vector<Case> cases = {
      {"standing in the contact's room", [](Game& g) { g.state.map = "route1"; }},
      {"never beaten", [](Game& g) { g.state.defeated.clear(); }},
      {"number not saved", [](Game& g) { g.state.flags.erase("phone_number:hiker"); }},
      {"not yet due", [](Game& g) { setPhoneValue(g.state, "due:hiker", kStart + 999999); }},
      {"a menu open", [](Game& g) { g.menus().open("team", {"First"}); }},
      {"a battle", [](Game& g) { g.battle.running = true; }},
      {"a step queued", [](Game& g) { g.outputQueue().queueStep([] {}); }},
      {"a message waiting", [](Game& g) { g.outputQueue().setWaiting(true); }},
      {"the start screen", [](Game& g) { g.screen().atStartScreen = true; }},
      {"a request to the window", [](Game& g) { g.requests().receive(Action::Load); }},
  };
  const State initial = game->state;
  for (const Case& c : cases) {
    game->state = initial;
    c.setUp(*game);
    int called = 0;
    for (int tick = 0; tick < 80; ++tick) {
      now += 5;
      phone().phoneTick();
      called += game->state.flags.contains("phone_pending:hiker") ? 1 : 0;
    }
    EXPECT_EQ(called, 0) << c.what;
    game->battle.running = false;
    game->outputQueue().clearSteps();
    game->outputQueue().setWaiting(false);
    game->screen().atStartScreen = false;
    game->keptRequests().withdraw();
    game->menus().close();
  }
}

TEST_F(PhoneCalls, InvitationsRunOutEvenWithAMenuOpenButNotDuringTheContactsBattle) {
  game->state.flags.insert("phone_pending:hiker");
  setPhoneValue(game->state, "expires:hiker", now + 20);
  game->state.flags.erase("phone_number:hiker");
  game->menus().open("team", {"First"});
  now += 19;
  phone().phoneTick();
  EXPECT_TRUE(game->state.flags.contains("phone_pending:hiker"));
  // The battle against that very contact keeps it.
  game->battle.running = true;
  game->battle.trainerId = "hiker";
  now += 100;
  phone().phoneTick();
  EXPECT_TRUE(game->state.flags.contains("phone_pending:hiker"));
  game->battle.trainerId = "someone";
  phone().phoneTick();
  EXPECT_FALSE(game->state.flags.contains("phone_pending:hiker"));
  EXPECT_EQ(value("due:hiker"), kStart + 20 + 604800);
}

TEST_F(PhoneCalls, DirectionActionsTickAndOtherActionsOnlyRestartTheClock) {
  game->takeOutputs();
  for (int tick = 0; tick < 59; ++tick) {
    now += 5;
    game->action(Action::KeyUp);
    game->takeOutputs();
  }
  EXPECT_EQ(phone().activePlaySeconds(), 295);
  // The time before any other action never counts.
  now += 5;
  game->action(Action::Repeat);
  game->takeOutputs();
  now += 5;
  game->action(Action::KeyUp);
  EXPECT_EQ(phone().activePlaySeconds(), 300);
  EXPECT_TRUE(game->state.flags.contains("phone_pending:hiker"));
}

// A call that rings on a step is spoken with the step at once and is the message that waits, not held behind the
// step until Enter; the next arrow reads the call again.
TEST_F(PhoneCalls, ACallThatRingsOnAStepIsSpokenAtOnce) {
  game->takeOutputs();
  for (int tick = 0; tick < 60 && !game->state.flags.contains("phone_pending:hiker"); ++tick) {
    now += 5;
    game->takeOutputs();
    game->action(Action::KeyUp);
  }
  ASSERT_TRUE(game->state.flags.contains("phone_pending:hiker"));
  std::vector<std::string> spoken;
  for (const GameOutput& output : game->takeOutputs()) {
    if (!output.text.empty()) spoken.push_back(output.text);
  }
  ASSERT_FALSE(spoken.empty());
  EXPECT_EQ(spoken.back(), kHikerCall);
  EXPECT_TRUE(game->outputQueue().waiting());
  EXPECT_EQ(game->outputQueue().waitingText(), kHikerCall);
  game->action(Action::KeyDown);
  const std::vector<GameOutput> reread = game->takeOutputs();
  ASSERT_FALSE(reread.empty());
  EXPECT_EQ(reread.front().text, kHikerCall);
}

}  // namespace
}  // namespace yorl::test
