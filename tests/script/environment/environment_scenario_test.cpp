// Scenario: a roaming character walks three rooms, meets an arriving player, remarks and offers an encounter.
//
// Covers: walking by due times, the arrival notice, a remark to the arriving player, the encounter offer
// made from the arrival time and delivered only while the player is available, and its cooldown.
// Actions: a roamer in the square walks to the harbor; player "ada" arrives there; the tick runs on.
// End state: three movement events (the third with "arrived"), one remark to ada, one encounter offer
// event for ada once she is available again, and no second offer within the cooldown.
#include <gtest/gtest.h>

#include <string>

#include "environment_test_support.h"

namespace yorl {
namespace {

using test::actorModule;
using test::EnvironmentFixture;

const std::string kRoamer = actorModule({
    {"start", "{kind = 'actor_move', requestId = 'walk', actorId = ctx.actorId, room = 'harbor', stepMs = 1000}"},
    {"move_result", "{kind = 'wait', requestId = 'rest', delayMs = 600000}"},
    {"timer_result", "{kind = 'wait', requestId = 'rest', delayMs = 600000}"},
    {"participant_enter",
     "{kind = 'room_remark', requestId = 'hello', actorId = ctx.actorId, targetId = ctx.arrivalParticipantId, "
     "targetGeneration = ctx.arrivalParticipantGeneration, key = 'roamer.hello'}"},
    {"remark_result",
     "{kind = 'personal_encounter', requestId = 'meet', targetId = ctx.arrivalParticipantId, "
     "targetGeneration = ctx.arrivalParticipantGeneration, species = 25, level = 5, delayMs = 10000, "
     "cooldownMs = 300000}"},
    {"encounter_result", ""},
});

class EnvironmentScenario : public EnvironmentFixture {
 protected:
  // The player steps out to the bridge and comes back to the harbor at `ms`.
  void revisit(EnvironmentParticipant& player, std::int64_t ms) {
    for (const char* room : {"bridge", "harbor"}) {
      host.clock = ms;
      player.room = room;
      ++player.sequence;
      env().updateParticipant(player, EnvironmentUpdateKind::arrive);
    }
  }
};

TEST_F(EnvironmentScenario, RoamerMeetsAnArrivingPlayer) {
  host.encounterActors = {"roamer"};
  addActor("roamer", "square", kRoamer, EnvironmentBehavior::roaming, true);

  std::vector<std::string> walked;
  for (const std::int64_t ms : {1000, 2000, 3000}) {
    const std::vector<EnvironmentEvent> events = tickAt(ms);
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].kind, EnvironmentEventKind::movement);
    walked.push_back(events[0].room);
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"market", "bridge", "harbor"}));
  EXPECT_EQ(state("roamer").room, "harbor");
  EXPECT_TRUE(state("roamer").activityPending);  // resting after "arrived"

  // Ada arrives at 4000; the roamer greets her at the next tick.
  host.clock = 4000;
  EnvironmentParticipant ada = person("ada", "harbor");
  env().updateParticipant(ada, EnvironmentUpdateKind::arrive);
  std::vector<EnvironmentEvent> events = tickAt(4500);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EnvironmentEventKind::chat);
  EXPECT_EQ(events[0].scope, 0);
  EXPECT_EQ(events[0].participantId, "ada");
  EXPECT_EQ(events[0].message.key, "roamer.hello");

  // The offer is due 10000 ms after the arrival, not after the remark; ada is busy then.
  EXPECT_TRUE(tickAt(13999).empty());
  ada.available = false;
  ada.sequence = 2;
  // Ada is busy when the offer falls due: the offer goes and does not come back with her.
  env().updateParticipant(ada, EnvironmentUpdateKind::refresh);
  EXPECT_TRUE(tickAt(14000).empty());
  ada.available = true;
  ada.sequence = 3;
  env().updateParticipant(ada, EnvironmentUpdateKind::refresh);
  EXPECT_TRUE(tickAt(14001).empty());

  // A second visit: she leaves and comes back, and this time stays available.
  revisit(ada, 20000);
  events = tickAt(20000);
  ASSERT_EQ(events.size(), 1u);  // the remark
  EXPECT_TRUE(tickAt(29999).empty());
  events = tickAt(30000);
  ASSERT_EQ(events.size(), 1u);
  const EnvironmentEvent& offer = events[0];
  EXPECT_EQ(offer.kind, EnvironmentEventKind::encounterOffer);
  EXPECT_EQ(offer.actorId, "roamer");
  EXPECT_EQ(offer.requestId, "meet");
  EXPECT_EQ(offer.participantId, "ada");
  EXPECT_EQ(offer.participantNumber, 5);
  EXPECT_EQ(offer.species, 25);
  EXPECT_EQ(offer.level, 5);
  EXPECT_EQ(offer.room, "harbor");

  // Within the cooldown a third visit gets a remark but no offer.
  revisit(ada, 40000);
  EXPECT_EQ(tickAt(40000).size(), 1u);
  EXPECT_TRUE(tickAt(60000).empty());
  EXPECT_TRUE(state("roamer").running);
}

TEST_F(EnvironmentScenario, OfferDueWithTheBudgetSpentIsConsumedSilently) {
  EnvironmentLimits limits;
  limits.maxActivationsPerTick = 1;
  setLimits(limits);
  host.encounterActors = {"roamer"};
  addActor("roamer", "harbor", kRoamer, EnvironmentBehavior::roaming, true);
  addActor("ticker", "mill", test::actorModule({{"start", "{kind = 'wait', requestId = 'w', delayMs = 11000}"}}));
  host.routeOverride = [](std::string_view, std::string_view) { return std::optional<std::vector<std::string>>(); };
  tickAt(1000);  // the roamer's walk is blocked at once; it rests
  host.clock = 1000;
  EnvironmentParticipant ada = person("ada", "harbor");
  env().updateParticipant(ada, EnvironmentUpdateKind::arrive);
  for (std::int64_t ms = 1001; ms < 1010; ++ms) tickAt(ms);  // notice, remark, encounter: one a tick
  // At 12000 the ticker's wait takes the only activation; the due offer goes without an event.
  std::vector<EnvironmentEvent> events = tickAt(12000);
  EXPECT_TRUE(events.empty());
  // Its cooldown started all the same: a new visit gets no offer.
  revisit(ada, 13000);
  for (std::int64_t ms = 13000; ms < 13010; ++ms) tickAt(ms);
  for (const EnvironmentEvent& event : tickAt(23000)) EXPECT_NE(event.kind, EnvironmentEventKind::encounterOffer);
}

}  // namespace
}  // namespace yorl
