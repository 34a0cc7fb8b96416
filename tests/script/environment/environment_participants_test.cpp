// Participants: their checks, sequences, generations and arrival notices; and the world listeners' greetings.
#include <gtest/gtest.h>

#include <string>

#include "environment_test_support.h"

namespace yorl {
namespace {

using test::actorModule;
using test::EnvironmentFixture;
using test::refusal;

// Waits long; answers an arrival notice with a probe of what it sees of the arrival.
const std::string kWatcher = actorModule({{"start", test::kWaitForever}, {"timer_result", test::kWaitForever}},
                                         {"arrivalActive", "arrivalParticipantId", "arrivalParticipantGeneration",
                                          "arrivalParticipantIndex", "participantCount"});

// The watchers leave participant_enter without an answer of their own, and the module then sends a
// probe. Counting these probes counts the delivered notices.
class EnvironmentParticipants : public EnvironmentFixture {
 protected:
  // The probes a watcher sent when it was told of an arrival.
  std::size_t notices() {
    std::size_t count = 0;
    // Probes for other events, such as an expired wait, are in the same list and must not be
    // counted.
    for (const auto& probe : host.probes()) count += probe.at("event") == "participant_enter" ? 1 : 0;
    return count;
  }
};

// Each case changes a valid record of a player in one respect, and the exact text shows which rule
// refused it.
TEST_F(EnvironmentParticipants, RefusesBadRecordsWithTheirTexts) {
  struct RecordCase {
    const char* name;
    void (*change)(EnvironmentParticipant&);
    const char* text;
  };
  // A team needs teamKnown, but a known team may be empty: that means something other than a team
  // nobody knows. Six members are accepted and seven refused. The casts to 2 make enum values
  // outside the declared ones, which must be refused and not treated as one of the known kinds.
  const RecordCase cases[] = {
      {"empty id", [](EnvironmentParticipant& p) { p.id.clear(); }, "Invalid environment participant"},
      {"bad room", [](EnvironmentParticipant& p) { p.room = "a\tb"; }, "Invalid environment participant"},
      {"bad name", [](EnvironmentParticipant& p) { p.displayName = std::string(161, 'n'); },
       "Invalid environment participant"},
      {"sequence 0", [](EnvironmentParticipant& p) { p.sequence = 0; }, "Invalid environment participant"},
      {"keyed player", [](EnvironmentParticipant& p) { p.displayName = ScriptTextRef{"names.known"}; },
       "Player display names must be literal"},
      {"kind 2", [](EnvironmentParticipant& p) { p.kind = static_cast<EnvironmentParticipantKind>(2); },
       "Invalid participant kind"},
      {"seven members",
       [](EnvironmentParticipant& p) {
         // The team is marked as known, so only its size can be at fault.
         p.teamKnown = true;
         p.team.assign(7, {1, 5, 0, ""});
       },
       "Invalid participant team projection"},
      {"team not known",
       [](EnvironmentParticipant& p) {
         p.team.assign(1, {1, 5, 0, ""});
       },
       "Invalid participant team projection"},
      {"bad member",
       [](EnvironmentParticipant& p) {
         p.teamKnown = true;
         p.team.assign(1, {265, 5, 0, ""});
       },
       "Invalid participant team member"},
      {"known empty team", [](EnvironmentParticipant& p) { p.teamKnown = true; }, ""},
      {"six members",
       [](EnvironmentParticipant& p) {
         p.teamKnown = true;
         p.team.assign(6, {478, 100, 0, std::string(192, 'n')});
       },
       ""},
  };
  // The host knows this key, so the keyed name is refused because the record is a player's and not
  // because the key is missing.
  host.knownKeys.insert("names.known");
  for (const RecordCase& c : cases) {
    EnvironmentParticipant p = person("ada", "square");
    c.change(p);
    EXPECT_EQ(refusal([&] { env().updateParticipant(p, EnvironmentUpdateKind::refresh); }), c.text) << c.name;
    // An accepted record would stay with sequence 1, and the next case would then be an update of
    // it. Removing it makes each case a first appearance. After a refusal there is nothing to
    // remove.
    env().removeParticipant("ada");
  }
  EXPECT_EQ(refusal([&] { env().updateParticipant(person("ada", "square"), static_cast<EnvironmentUpdateKind>(2)); }),
            "Invalid participant update kind");
  // The record itself was valid, but an invalid update kind must not leave an entry behind.
  EXPECT_FALSE(env().participantState("ada").has_value());
}

// Both limits are 2, and the rooms are chosen so that each refusal has a single cause.
TEST_F(EnvironmentParticipants, CapacitiesAndActorIdsAreRefused) {
  EnvironmentLimits limits;
  limits.maxParticipants = 2;
  limits.roomCapacity = 2;
  setLimits(limits);
  addActor("keeper", "square", actorModule({{"start", ""}}));
  // The actor stands in the square and the record names the market, so the id conflicts across
  // rooms.
  EXPECT_EQ(refusal([&] { env().updateParticipant(person("keeper", "market"), EnvironmentUpdateKind::refresh); }),
            "Participant conflicts with actor");
  env().updateParticipant(person("ada", "square"), EnvironmentUpdateKind::refresh);
  // keeper and ada fill the square. Only one of two participants is present, so the room is what
  // refuses bo.
  EXPECT_EQ(refusal([&] { env().updateParticipant(person("bo", "square"), EnvironmentUpdateKind::refresh); }),
            "Environment room capacity");
  env().updateParticipant(person("bo", "market"), EnvironmentUpdateKind::refresh);
  // The tower is empty and the market still has one place, yet cy is refused for both: ada and bo
  // already use up the number of participants.
  EXPECT_EQ(refusal([&] { env().updateParticipant(person("cy", "tower"), EnvironmentUpdateKind::refresh); }),
            "Environment participant capacity");
  EXPECT_EQ(refusal([&] { env().updateParticipant(person("cy", "market"), EnvironmentUpdateKind::refresh); }),
            "Environment participant capacity");
  EXPECT_EQ(env().participantState("bo")->room, "market");
}

// The sequence orders the updates of one participant. A lower one is refused, an equal one is
// accepted if the record differs, and whether a notice follows depends on the update kind.
TEST_F(EnvironmentParticipants, SequencesDecideGenerationsAndNotices) {
  addActor("watcher", "square", kWatcher, EnvironmentBehavior::roaming, true);
  EnvironmentParticipant ada = person("ada", "square", 5);
  env().updateParticipant(ada, EnvironmentUpdateKind::arrive);
  tickAt(0);
  ASSERT_EQ(notices(), 1u);
  const std::string firstGeneration = host.probes().back().at("arrivalParticipantGeneration");

  // The same record and sequence again: nothing happens, not even a stamp.
  env().installActor(definition("marker1", "m_watcher", "tower"));
  env().updateParticipant(ada, EnvironmentUpdateKind::arrive);
  env().installActor(definition("marker2", "m_watcher", "tower"));
  // Each installation takes one stamp. The two markers have neighbouring generations, so the
  // repeated record between them took none.
  EXPECT_EQ(state("marker2").generation, state("marker1").generation + 1);
  EXPECT_EQ(env().participantState("ada")->sequence, 5);

  // An older sequence is stale and leaves the entry as it was.
  EnvironmentParticipant old = ada;
  old.sequence = 4;
  old.room = "market";
  // The sequence is checked before anything is stored, so the room stays the square although the
  // stale record names the market.
  EXPECT_EQ(refusal([&] { env().updateParticipant(old, EnvironmentUpdateKind::arrive); }), "Stale participant update");
  EXPECT_EQ(env().participantState("ada")->room, "square");

  // A refresh that moves the participant gives no notice; an arrive does.
  ada.room = "market";
  ada.sequence = 6;
  env().updateParticipant(ada, EnvironmentUpdateKind::refresh);
  ada.room = "square";
  ada.sequence = 7;
  // ada left with sequence 6 and is back with 7, both times by a refresh, so the watcher must not
  // be told.
  env().updateParticipant(ada, EnvironmentUpdateKind::refresh);
  tickAt(1);
  EXPECT_EQ(notices(), 1u);
  ada.room = "market";
  ada.sequence = 8;
  env().updateParticipant(ada, EnvironmentUpdateKind::refresh);
  ada.room = "square";
  env().updateParticipant(ada, EnvironmentUpdateKind::arrive);  // same sequence, new room
  tickAt(2);
  // Sequence 8 was already used for the market. The arrive with the same number still counts
  // because the room differs.
  ASSERT_EQ(notices(), 2u);
  // The new visit has its own generation, so a script can tell it from the first one.
  EXPECT_NE(host.probes().back().at("arrivalParticipantGeneration"), firstGeneration);
  // The index counts from 1, and ada is the only occupant listed to the watcher.
  EXPECT_EQ(host.probes().back().at("arrivalParticipantIndex"), "1");
  EXPECT_EQ(host.probes().back().at("participantCount"), "1");
}

// A notice stays deliverable for 10000 ms, but this window is moved into the range of permitted
// delays: a minimum of 20000 raises it to 20000, and a maximum of 5000 lowers it to 5000.
TEST_F(EnvironmentParticipants, NoticeWindowFollowsTheDelayBudget) {
  struct WindowCase {
    std::int32_t minDelay;
    std::int32_t maxDelay;
    std::int64_t window;
  };
  for (const WindowCase c :
       {WindowCase{100, 3600000, 10000}, WindowCase{20000, 3600000, 20000}, WindowCase{100, 5000, 5000}}) {
    // With a window of 10000 and an arrival at 1000, the tick at 10999 still delivers the notice
    // and the one at 11000 no longer does.
    for (const std::int64_t late : {0, 1}) {
      EnvironmentLimits limits;
      limits.minDelayMs = c.minDelay;
      limits.maxDelayMs = c.maxDelay;
      setLimits(limits);
      host.accepted.clear();
      host.clock = 1000;
      // The wait uses the longest permitted delay. With 5000 it ends at 6000, just at the late
      // tick, but its probe is a timer_result and does not count as a notice.
      const std::string wait = "{kind = 'wait', requestId = 'w', delayMs = " + std::to_string(c.maxDelay) + "}";
      addActor("watcher", "square", actorModule({{"start", wait}}, {"arrivalActive"}), EnvironmentBehavior::roaming,
               true);
      env().updateParticipant(person("ada", "square"), EnvironmentUpdateKind::arrive);
      tickAt(1000 + c.window - 1 + late);
      EXPECT_EQ(notices(), late == 0 ? 1u : 0u) << c.window << " late " << late;
    }
  }
}

// The two passes differ only in the refresh, so the pass without a change proves that the offer
// would otherwise have come due.
TEST_F(EnvironmentParticipants, ChangedAvailabilityRevisionDropsTheOffer) {
  for (const bool change : {false, true}) {
    setLimits({});
    host.clock = 0;
    // Without this permission the actor's encounter would be denied at the notice, and there would
    // be no offer to drop.
    host.encounterActors = {"roamer"};
    addActor("roamer", "square",
             actorModule({{"start", test::kWaitForever},
                          {"participant_enter",
                           "{kind = 'personal_encounter', requestId = 'e', targetId = ctx.arrivalParticipantId, "
                           "targetGeneration = ctx.arrivalParticipantGeneration, species = 25, level = 5, "
                           "delayMs = 10000, cooldownMs = 300000}"},
                          {"encounter_result", ""}}),
             EnvironmentBehavior::roaming, true);
    EnvironmentParticipant ada = person("ada", "square");
    env().updateParticipant(ada, EnvironmentUpdateKind::arrive);
    // The notice is delivered here and answered with an encounter delayed by 10000 ms, so the
    // offer is due at 10000.
    tickAt(0);
    if (change) {
      // The sequence stays the same and ada does not move. The new revision alone has to end the
      // offer.
      ada.availabilityRevision = 1;
      env().updateParticipant(ada, EnvironmentUpdateKind::refresh);
    }
    const std::vector<EnvironmentEvent> events = tickAt(10000);
    EXPECT_EQ(events.size(), change ? 0u : 1u);
  }
}

// Dropping a participant's encounters also takes back a notice that was not yet delivered, since
// its answer could open a new encounter. Actors without encounters must still get theirs.
TEST_F(EnvironmentParticipants, DroppingEncountersForgetsNoticesOfEncounterActorsOnly) {
  for (const bool encounterActor : {false, true}) {
    setLimits({});
    host.accepted.clear();
    host.clock = 0;
    EnvironmentActorDefinition s =
        definition("watcher", addModule("watcher", kWatcher), "square", EnvironmentBehavior::roaming, true);
    // This authored entry is the only difference between the passes, so it is what makes the
    // watcher an encounter actor here.
    if (encounterActor) s.authoredData["data_encounterSpecies"] = std::int64_t{25};
    env().installActor(s);
    ASSERT_TRUE(env().startActor("watcher").ok());
    host.busy = {"watcher"};  // the notice waits while the host is busy with the actor
    env().updateParticipant(person("ada", "square"), EnvironmentUpdateKind::arrive);
    tickAt(10);
    EXPECT_EQ(notices(), 0u);
    // An unknown participant is accepted and must not affect the notice for ada.
    env().dropParticipantEncounters("nobody");
    env().dropParticipantEncounters("ada");
    host.busy.clear();
    // The tick at 20 is well within the notice window, so a notice missing now was dropped and did
    // not expire.
    tickAt(20);
    EXPECT_EQ(notices(), encounterActor ? 0u : 1u) << encounterActor;
  }
}

TEST_F(EnvironmentParticipants, ArrivalOutOfSightKeepsTheNoticeWithoutAnIndex) {
  // The notice is answered with a wait of 100 ms, which keeps the visit in the actor's context.
  // The timer_result has no answer, so it sends the probe that is examined below.
  addActor(
      "watcher", "square",
      actorModule(
          {{"start", test::kWaitForever}, {"participant_enter", "{kind = 'wait', requestId = 'w', delayMs = 100}"}},
          {"arrivalActive", "arrivalParticipantId", "arrivalParticipantGeneration", "arrivalParticipantIndex"}),
      EnvironmentBehavior::roaming, true);
  EnvironmentParticipant ada = person("ada", "square");
  env().updateParticipant(ada, EnvironmentUpdateKind::arrive);
  tickAt(0);
  ada.available = false;  // same visit, no longer listed
  env().updateParticipant(ada, EnvironmentUpdateKind::refresh);
  tickAt(100);
  // The arrival is still active and still names ada, but index and generation are 0 because she is
  // not among the listed occupants. A script therefore has to check the index before it uses it.
  const std::map<std::string, std::string> expected = {
      {"event", "timer_result"},        {"arrivalActive", "true"},
      {"arrivalParticipantId", "ada"},  {"arrivalParticipantGeneration", "0"},
      {"arrivalParticipantIndex", "0"},
  };
  // Calling back() on an empty list would be undefined, so the test stops here if no probe came.
  ASSERT_FALSE(host.probes().empty());
  EXPECT_EQ(host.probes().back(), expected);
}

// The events of world listeners are returned directly by the call, without a tick and without
// installed actors. One failing listener must not keep the others from being asked.
TEST_F(EnvironmentParticipants, WorldListenersGreetJoiningPlayers) {
  const std::string greeter =
      addModule("greeter", actorModule({{"player_joined",
                                         "{kind = 'general_chat', requestId = 'hi', actorId = ctx.actorId, "
                                         "key = 'greet.hello', parameters = {name = ctx.participantName}}"}}));
  // An empty answer is permitted and gives no event at all, not even a failure.
  const std::string silent = addModule("silent", actorModule({{"player_joined", ""}}));
  const std::string twice = addModule("twice", actorModule({{"player_joined",
                                                             "{kind = 'wait', requestId = 'a', delayMs = 100}, "
                                                             "{kind = 'wait', requestId = 'b', delayMs = 100}"}}));
  const std::string failing = addModule("failing", actorModule({{"player_joined", "error('no')"}}));
  // A wait is an ordinary effect for an actor, but a world listener may answer only with general
  // chat.
  const std::string waiting =
      addModule("waiting", actorModule({{"player_joined", "{kind = 'wait', requestId = 'a', delayMs = 100}"}}));
  // unlicensed runs the same greeter module as crier but is not in this list, so its failure comes
  // from the permission alone.
  host.chatters = {"crier", "other"};
  host.listeners = {
      {"crier", greeter, "player_joined"},      {"mute", silent, "player_joined"},
      {"echo", twice, "player_joined"},         {"broken", failing, "player_joined"},
      {"lazy", waiting, "player_joined"},       {"wrongevent", greeter, "player_left"},
      {"nomodule", "missing", "player_joined"}, {"unlicensed", greeter, "player_joined"},
  };
  env().updateParticipant(person("Ada Lovelace", "square"), EnvironmentUpdateKind::arrive);
  env().updateParticipant(person("guard", "square", 1, EnvironmentParticipantKind::npc), EnvironmentUpdateKind::arrive);
  // A non-player is not greeted although it arrived in the same way, and an unknown id gives an
  // empty list and no error.
  EXPECT_TRUE(env().worldListenerEvents("guard").empty());
  EXPECT_TRUE(env().worldListenerEvents("nobody").empty());

  const std::vector<EnvironmentEvent> events = env().worldListenerEvents("Ada Lovelace");
  // Eight listeners were asked and mute said nothing, so one greeting and six failures remain.
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].kind, EnvironmentEventKind::chat);
  EXPECT_EQ(events[0].actorId, "crier");
  EXPECT_EQ(events[0].requestId, "hi");
  EXPECT_EQ(events[0].scope, 1);
  // The player's name travels as a parameter beside the message key and is not pasted into the
  // text.
  EXPECT_EQ(std::get<std::string>(events[0].message.parameters.at("name")), "Ada Lovelace");
  const std::pair<const char*, const char*> failures[] = {
      {"echo", "World listener accepts at most one effect"},
      {"broken", "Script reported an error"},
      {"lazy", "World listener general chat denied"},
      {"wrongevent", "Invalid world listener"},
      {"nomodule", "Invalid world listener"},
      {"unlicensed", "World listener general chat denied"},
  };
  // The failures follow in the order of the listeners. Event 0 is the greeting, so failure i is
  // event i + 1.
  for (std::size_t i = 0; i < std::size(failures); ++i) {
    EXPECT_EQ(events[i + 1].kind, EnvironmentEventKind::failure);
    EXPECT_EQ(events[i + 1].actorId, failures[i].first);
    EXPECT_EQ(events[i + 1].error, failures[i].second);
  }

  // An invalid clock is reported as a failure event of the listener and does not refuse the call.
  host.clock = -1;
  EXPECT_EQ(env().worldListenerEvents("Ada Lovelace")[0].error, "Invalid environment clock");
  // Too many listeners refuse the whole call. The clock is still -1 here, so the number is checked
  // before any listener is asked.
  host.listeners.assign(17, {"crier", greeter, "player_joined"});
  EXPECT_EQ(refusal([&] { env().worldListenerEvents("Ada Lovelace"); }), "World listener limit exceeded");
}

}  // namespace
}  // namespace yorl
