// Actor phases and the tick: start and stop, dormancy, rotation under the budget, the clock rule, hostile modules.
#include <gtest/gtest.h>

#include <string>

#include "environment_test_support.h"

namespace yorl {
namespace {

using test::actorModule;
using test::EnvironmentFixture;
using test::kWaitForever;
using test::refusal;

// Waits 1000 ms again and again; each completion is one activation.
const std::string kTicker = actorModule({{"start", "{kind = 'wait', requestId = 'w', delayMs = 1000}"},
                                         {"timer_result", "{kind = 'wait', requestId = 'w', delayMs = 1000}"}});

// Keeps the order and any repeats of the events, so comparing the result with a list of ids checks
// who reported, how often and in what order.
std::vector<std::string> actorsOf(const std::vector<EnvironmentEvent>& events) {
  std::vector<std::string> ids;
  for (const EnvironmentEvent& event : events) ids.push_back(event.actorId);
  return ids;
}

class EnvironmentTick : public EnvironmentFixture {};

TEST_F(EnvironmentTick, StartStopAndRestart) {
  EXPECT_EQ(env().startActor("nobody").error, "Unknown environment actor");
  addActor("keeper", "square", actorModule({{"start", kWaitForever}}));
  EXPECT_TRUE(state("keeper").running);
  EXPECT_TRUE(state("keeper").activityPending);
  EXPECT_EQ(env().startActor("keeper").error, "Environment actor already started");
  // Stopping also drops the pending wait, so the later start begins from the module's start
  // handler and not from an old request.
  env().stopActor("keeper");
  EXPECT_FALSE(state("keeper").running);
  EXPECT_FALSE(state("keeper").activityPending);
  EXPECT_TRUE(env().startActor("keeper").ok());
  env().stopActor("unknown");  // never fails

  // This tick makes 5 the latest time seen, which the start at 4 below is measured against.
  host.clock = 5;
  EXPECT_TRUE(tickAt(5).empty());
  // The actor has to be stopped first, since a start while it runs is answered with "already
  // started" before the clock matters here.
  env().stopActor("keeper");
  host.clock = 4;
  EXPECT_EQ(env().startActor("keeper").error, "Environment clock moved backwards");
  EXPECT_FALSE(state("keeper").running);
  // -1 is also earlier than 5, yet the error is the one for an invalid clock: the range check
  // comes before the check for going backwards.
  host.clock = -1;
  EXPECT_EQ(env().startActor("keeper").error, "Invalid environment clock");
  EXPECT_EQ(state("keeper").lastError, "Invalid environment clock");
  host.clock = 6;
  EXPECT_TRUE(env().startActor("keeper").ok());
  // A successful start clears the error that the refused one left behind.
  EXPECT_EQ(state("keeper").lastError, "");
}

TEST_F(EnvironmentTick, StationaryActorSleepsUntilAPlayerIsInItsRoom) {
  host.absentToday.clear();
  // The statue shares the bard's room from the start, so the bard staying asleep below shows that
  // an npc does not wake it.
  env().updateParticipant(person("statue", "square", 1, EnvironmentParticipantKind::npc),
                          EnvironmentUpdateKind::arrive);
  addActor("bard", "square", actorModule({{"start", kWaitForever}}), EnvironmentBehavior::stationary);
  EXPECT_FALSE(state("bard").running);
  EXPECT_FALSE(state("bard").activityPending);

  EnvironmentParticipant ada = person("ada", "square");
  ada.available = false;  // availability does not matter for waking
  env().updateParticipant(ada, EnvironmentUpdateKind::arrive);
  tickAt(10);
  EXPECT_TRUE(state("bard").running);
  EXPECT_TRUE(state("bard").activityPending);

  // Leaving takes effect in the update itself: the checks below run without a tick in between, and
  // the pending wait goes together with the running flag.
  ada.room = "market";
  ada.sequence = 2;
  env().updateParticipant(ada, EnvironmentUpdateKind::arrive);
  EXPECT_FALSE(state("bard").running);
  EXPECT_FALSE(state("bard").activityPending);
}

TEST_F(EnvironmentTick, BudgetOfOneServesActorsInRotation) {
  EnvironmentLimits limits;
  limits.maxActivationsPerTick = 1;
  setLimits(limits);
  // Pacers step between the square and the market every 100 ms, so each always has a step due and every
  // served actor shows as one movement event.
  const std::string step =
      "{kind = 'actor_move', requestId = 'm', actorId = ctx.actorId, stepMs = 100, "
      "room = (ctx.actorRoom == 'square' and 'market' or 'square')}";
  const std::string pacer = actorModule({{"start", step}, {"move_result", step}});
  // Added out of order on purpose: the expected a, b, c shows that the rotation goes by id and not
  // by the order of adding.
  for (const char* id : {"b", "a", "c"}) addActor(id, "square", pacer);
  std::vector<std::string> served;
  // Seven ticks with a budget of one give seven events, two full rounds and then a. Pacers passed
  // over in a tick stay due and are served later.
  for (std::int64_t ms = 100; ms <= 700; ms += 100) {
    for (const std::string& id : actorsOf(tickAt(ms))) served.push_back(id);
  }
  EXPECT_EQ(served, (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "a"}));

  // After the actor served last, a stopped one is passed over and the rotation wraps.
  env().stopActor("b");
  // The last one served was a, so b would be next. With b stopped, 800 goes to c, 900 wraps to a,
  // and 1000 and 1100 repeat that.
  served.clear();
  for (std::int64_t ms = 800; ms <= 1100; ms += 100) {
    for (const std::string& id : actorsOf(tickAt(ms))) served.push_back(id);
  }
  EXPECT_EQ(served, (std::vector<std::string>{"c", "a", "c", "a"}));
}

TEST_F(EnvironmentTick, TickWithoutActorsChangesNothing) {
  EXPECT_TRUE(tickAt(0).empty());
  // A negative time is refused even with no actor to serve, and here as an exception, whereas
  // startActor returns its error in the result.
  EXPECT_EQ(refusal([&] { tickAt(-1); }), "Invalid environment clock");
}

TEST_F(EnvironmentTick, ClockRunningBackwardsFailsExactlyTheBusyActors) {
  addActor("busy1", "square", kTicker);
  // The empty start answer leaves this actor running with nothing pending, which is why the clock
  // fault below passes it by.
  addActor("idle", "square", actorModule({{"start", ""}}));
  addActor("busy2", "market", kTicker);
  tickAt(500);
  // One millisecond back is enough. The waits of 1000 ms are not due at 500, so both tickers are
  // still pending, and they fail although they are in different rooms.
  const std::vector<EnvironmentEvent> events = tickAt(499);
  ASSERT_EQ(actorsOf(events), (std::vector<std::string>{"busy1", "busy2"}));
  for (const EnvironmentEvent& event : events) {
    EXPECT_EQ(event.kind, EnvironmentEventKind::failure);
    EXPECT_EQ(event.error, "Environment clock moved backwards");
  }
  EXPECT_TRUE(state("idle").running);
  EXPECT_EQ(state("busy1").lastError, "Environment clock moved backwards");
  // The next tick takes the new time as its base.
  EXPECT_TRUE(tickAt(499).empty());
  env().stopActor("busy1");
  // 499 equals the new base and equal times are accepted; measured against the old base of 500
  // this start would be refused.
  host.clock = 499;
  EXPECT_TRUE(env().startActor("busy1").ok());
}

TEST_F(EnvironmentTick, HostileModulesFailOnlyThemselves) {
  // The endless loop sits in timer_result, so the start succeeds and the failure happens inside
  // the tick at 100, next to the other actors.
  const std::string endless = actorModule({{"start", "{kind = 'wait', requestId = 'w', delayMs = 100}"},
                                           {"timer_result", "(function() while true do end end)()"}});
  const std::string bomb =
      actorModule({{"start", "{kind = 'wait', requestId = 'w', delayMs = 100}"},
                   {"timer_result", "(function() local s = 'x' while true do s = s .. s end end)()"}});
  addActor("endless", "square", endless);
  addActor("bomb", "square", bomb);
  addActor("steady", "square", kTicker);
  const std::vector<EnvironmentEvent> events = tickAt(100);
  // Events come in id order, bomb before endless although it was added later; the indexes below
  // rely on that.
  ASSERT_EQ(actorsOf(events), (std::vector<std::string>{"bomb", "endless"}));
  EXPECT_EQ(events[0].error, "not enough memory");  // strings have a length limit
  EXPECT_EQ(events[1].error, "Script instruction limit exceeded");
  EXPECT_TRUE(state("steady").running);
  // The empty result also shows that the two failed actors do not report a second time.
  EXPECT_TRUE(tickAt(1000).empty());  // the steady ticker goes on
  EXPECT_TRUE(state("steady").activityPending);
}

TEST_F(EnvironmentTick, ThrowingServiceFailsOnlyItsActor) {
  // The move is only requested once the wait of 100 ms ends, so the route service is first asked,
  // and throws, during a tick.
  const std::string walker = actorModule({{"start", "{kind = 'wait', requestId = 'w', delayMs = 100}"},
                                          {"timer_result",
                                           "{kind = 'actor_move', requestId = 'm', "
                                           "actorId = ctx.actorId, room = 'market', stepMs = 100}"}});
  addActor("walker", "square", walker);
  addActor("steady", "square", kTicker);
  // With 1 the service's own message reaches the event; with 2, further down, the event carries a
  // fixed text instead.
  host.canMoveFailure = 1;
  std::vector<EnvironmentEvent> events = tickAt(100);
  ASSERT_EQ(actorsOf(events), std::vector<std::string>{"walker"});
  EXPECT_EQ(events[0].error, "route service down");
  EXPECT_TRUE(state("steady").running);

  // The restarted walker waits 100 ms again, so the tick at 200 reaches the move request a second
  // time.
  env().stopActor("walker");
  ASSERT_TRUE(env().startActor("walker").ok());
  host.canMoveFailure = 2;
  events = tickAt(200);
  ASSERT_EQ(actorsOf(events), std::vector<std::string>{"walker"});
  EXPECT_EQ(events[0].error, "Unknown environment service failure");
}

}  // namespace
}  // namespace yorl
