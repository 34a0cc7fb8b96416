// Completing due activities: draws, walks, chat and remarks, scenes, observations, encounters and deadlines.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "environment_test_support.h"

namespace yorl {
namespace {

using test::actorModule;
using test::EnvironmentFixture;
using test::kWaitForever;

// An answer that reports the named context fields as a general chat with the key "probe".
std::string chatProbe(const std::vector<std::string>& fields) {
  // The result is Lua source for a table that a module can return. For the field "found" the
  // parameters end as {event = input, found = show(ctx.found)}, and the closing braces end first
  // the parameters, then the effect. Field names are pasted in unquoted, so each must be a plain
  // Lua name.
  std::string effect =
      "{kind = 'general_chat', requestId = 'probe', actorId = ctx.actorId, key = 'probe', "
      "parameters = {event = input";
  for (const std::string& field : fields) effect += ", " + field + " = show(ctx." + field + ")";
  return effect + "}}";
}

// The delay is pasted in as a Lua expression, so a literal such as "100" works as well as a
// context field such as "ctx.data_first".
std::string waitFor(const std::string& delay) { return "{kind = 'wait', requestId = 'w', delayMs = " + delay + "}"; }

class EnvironmentCompletion : public EnvironmentFixture {
 protected:
  // EXPECT_FALSE does not end the test, so the empty case needs its own return: back() on an empty
  // vector is undefined. A caller that then uses at("outcome") on the empty map gets an exception,
  // which gtest reports as a failure.
  std::map<std::string, std::string> lastProbe() {
    const auto probes = host.probes();
    EXPECT_FALSE(probes.empty());
    return probes.empty() ? std::map<std::string, std::string>{} : probes.back();
  }
};

// Minimum and maximum are both 5, so 5 is the one legal draw. The host supplies the number, and
// the environment has to check it before the script sees it.
TEST_F(EnvironmentCompletion, RandomDrawMustStayInRange) {
  const std::string drawer =
      actorModule({{"start", "{kind = 'random', requestId = 'r', minimum = 5, maximum = 5}"}}, {"requestId", "result"});
  host.draws = {5};
  addActor("lucky", "square", drawer);
  tickAt(0);
  EXPECT_EQ(lastProbe(),
            (std::map<std::string, std::string>{{"event", "random_result"}, {"requestId", "r"}, {"result", "5"}}));
  // The same module now gets 6, one above the maximum. The activity ends as a failure event for
  // the actor, with an empty requestId although the script had asked under 'r'.
  host.draws = {6};
  addActor("unlucky", "square", drawer);
  const std::vector<EnvironmentEvent> events = tickAt(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EnvironmentEventKind::failure);
  EXPECT_EQ(events[0].actorId, "unlucky");
  EXPECT_EQ(events[0].requestId, "");
  EXPECT_EQ(events[0].error, "Environment random result outside range");
}

// Three rooms lie on the way from square to harbor, so with stepMs = 1000 the steps fall due at
// 1000, 2000 and 3000. One movement event comes out per step.
TEST_F(EnvironmentCompletion, WalkTakesOneRoomPerDueTime) {
  addActor("roamer", "square",
           actorModule({{"start",
                         "{kind = 'actor_move', requestId = 'walk', actorId = ctx.actorId, "
                         "room = 'harbor', stepMs = 1000}"}},
                       {"outcome"}));
  const std::int64_t firstGeneration = state("roamer").generation;
  const char* const rooms[] = {"square", "market", "bridge", "harbor"};
  std::int64_t lastGeneration = firstGeneration;
  for (int step = 1; step <= 3; ++step) {
    // One millisecond before the step is due nothing may happen. This also proves that the next
    // step is timed from the previous one and that a tick does not run ahead.
    EXPECT_TRUE(tickAt(step * 1000 - 1).empty()) << step;
    const std::vector<EnvironmentEvent> events = tickAt(step * 1000);
    ASSERT_EQ(events.size(), 1u) << step;
    const EnvironmentEvent& event = events[0];
    EXPECT_EQ(event.kind, EnvironmentEventKind::movement);
    EXPECT_EQ(event.requestId, "walk");
    EXPECT_EQ(event.fromRoom, rooms[step - 1]);
    EXPECT_EQ(event.room, rooms[step]);
    // The generation must grow with each step, but the size of the increase is left open. The
    // revision is exact: it equals the number of steps taken.
    EXPECT_GT(event.actorGeneration, lastGeneration);
    EXPECT_EQ(event.actorRevision, step);
    lastGeneration = event.actorGeneration;
    // The script is called back once for the whole walk, after the last step. Steps one and two
    // yield events but no probe.
    EXPECT_EQ(host.probes().size(), step == 3 ? 1u : 0u) << step;
  }
  EXPECT_EQ(lastProbe().at("outcome"), "arrived");
  EXPECT_EQ(state("roamer").room, "harbor");
  EXPECT_EQ(state("roamer").generation, lastGeneration);
}

// Each of these walks ends on its first due time. An unreachable room gives "blocked" and the
// current room gives "arrived", both without a movement event. In next_room mode the walk towards
// harbor ends after one step, so there "arrived" does not mean that harbor was reached.
TEST_F(EnvironmentCompletion, WalkEndsBlockedOrArrivedWithoutMoving) {
  struct WalkCase {
    const char* name;
    std::string destination;
    std::string mode;
    std::size_t movements;
    const char* outcome;
  };
  const WalkCase cases[] = {
      {"nowhere to go", "nowhere", "destination", 0, "blocked"},
      {"already there", "square", "destination", 0, "arrived"},
      {"next room only", "harbor", "next_room", 1, "arrived"},
  };
  for (const WalkCase& c : cases) {
    // The host is kept from case to case, so its accepted effects and its clock are reset by hand.
    // Without that, lastProbe() could return the outcome of the case before.
    setLimits({});
    host.accepted.clear();
    host.clock = 0;
    addActor("roamer", "square",
             actorModule({{"start", "{kind = 'actor_move', requestId = 'walk', actorId = ctx.actorId, room = '" +
                                        c.destination + "', stepMs = 1000, mode = '" + c.mode + "'}"}},
                         {"outcome"}));
    const std::vector<EnvironmentEvent> events = tickAt(1000);
    EXPECT_EQ(events.size(), c.movements) << c.name;
    EXPECT_EQ(lastProbe().at("outcome"), c.outcome) << c.name;
  }
}

TEST_F(EnvironmentCompletion, WalkIsBlockedByAFullRoomOrAClosedExit) {
  EnvironmentLimits limits;
  // Ada takes one of the two places in the market, which leaves room for one walker. Both walkers
  // need to pass through it to reach the bridge, and both steps fall due at 1000.
  limits.roomCapacity = 2;
  setLimits(limits);
  env().updateParticipant(person("ada", "market"), EnvironmentUpdateKind::refresh);
  const std::string walker = actorModule(
      {{"start", "{kind = 'actor_move', requestId = 'walk', actorId = ctx.actorId, room = 'bridge', stepMs = 1000}"}},
      {"outcome", "actorRoom"});
  addActor("first", "square", walker);
  addActor("second", "square", walker);
  // The first walker takes the last place in the market; the second finds it full.
  std::vector<EnvironmentEvent> events = tickAt(1000);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].actorId, "first");
  EXPECT_EQ(lastProbe().at("outcome"), "blocked");
  EXPECT_EQ(lastProbe().at("actorRoom"), "square");

  // The exits are read again for each step, so a route that was open at the start can end halfway.
  // The walker then stays where it has got to, the market, and is not sent back to the square.
  host.exits["market"] = {"square"};  // the way on closes behind the first walker
  events = tickAt(2000);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(lastProbe().at("outcome"), "blocked");
  EXPECT_EQ(lastProbe().at("actorRoom"), "market");
}

TEST_F(EnvironmentCompletion, GeneralChatIsRateLimitedPerActorAndChannel) {
  host.chatters = {"crier", "herald"};
  // Chats when its first wait ends, reports the outcome, then chats again after its gap.
  const std::string chatter = actorModule({{"start", waitFor("ctx.data_first")},
                                           {"timer_result",
                                            "{kind = 'general_chat', requestId = 'c', "
                                            "actorId = ctx.actorId, key = 'news'}"},
                                           {"remark_result", waitFor("ctx.data_gap")}},
                                          {"outcome", "actorId"});
  // Times are in milliseconds, and the limits are tested one below and exactly on the bound. The
  // crier first chats at 100. With a gap of 59999 its next chat comes too early, with 60000 it
  // passes. A herald at 5099 is 4999 after the crier and is refused, while at 5100 the difference
  // is 5000 and it is sent.
  struct ChatCase {
    const char* name;
    std::int64_t crierGap;
    std::int64_t heraldFirst;  // 0: no herald
    std::vector<std::string> outcomes;
  };
  const ChatCase cases[] = {
      {"own gap 59999", 59999, 0, {"crier sent", "crier rate_limited"}},
      {"own gap 60000", 60000, 0, {"crier sent", "crier sent"}},
      {"channel gap 4999", 3600000, 5099, {"crier sent", "herald rate_limited"}},
      {"channel gap 5000", 3600000, 5100, {"crier sent", "herald sent"}},
  };
  for (const ChatCase& c : cases) {
    setLimits({});
    host.accepted.clear();
    host.clock = 0;
    const std::string module = addModule("chatter", chatter);
    const auto install = [&](const std::string& id, std::int64_t first, std::int64_t gap) {
      EnvironmentActorDefinition s = definition(id, module, "square");
      // The script reads these two values as ctx.data_first and ctx.data_gap, which lets one
      // module serve both actors and all cases.
      s.authoredData = {{"data_first", first}, {"data_gap", gap}};
      env().installActor(s);
      EXPECT_TRUE(env().startActor(id).ok());
    };
    install("crier", 100, c.crierGap);
    // The herald's gap of 3600000 keeps it from chatting a second time within the case. The
    // channel cases give the crier the same gap, so that its own limit plays no part there.
    if (c.heraldFirst > 0) install("herald", c.heraldFirst, 3600000);
    tickAt(100);
    // The second tick lands exactly on the second chat: the herald's first one if there is a
    // herald, otherwise 100 plus the crier's gap, for example 60099 in the first case.
    tickAt(c.heraldFirst > 0 ? c.heraldFirst : 100 + c.crierGap);
    std::vector<std::string> outcomes;
    for (const auto& probe : host.probes()) outcomes.push_back(probe.at("actorId") + " " + probe.at("outcome"));
    EXPECT_EQ(outcomes, c.outcomes) << c.name;
  }
}

TEST_F(EnvironmentCompletion, WithdrawnChatCapabilityFailsTheActor) {
  host.chatters = {"crier"};
  addActor("crier", "square",
           actorModule({{"start", "{kind = 'general_chat', requestId = 'c', actorId = ctx.actorId, key = 'news'}"}}));
  // The chat was requested while the crier still had the capability, and it is lost before the
  // tick. The environment asks again on completion and fails the actor, where a rate limit would
  // have given the script an outcome to handle.
  host.chatters.clear();
  const std::vector<EnvironmentEvent> events = tickAt(0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].error, "General chat capability denied");
}

// The script remembers the generation it observed and sends it back with the remark. If the
// participant has changed by then, the remark must not be delivered, even though the id still
// matches and ada is still in the square.
TEST_F(EnvironmentCompletion, RemarkFindsItsTargetByGeneration) {
  EnvironmentLimits limits;
  limits.maxActivationsPerTick = 1;  // so that the world can change between admission and completion
  host.chatters = {"greeter"};
  for (const bool changed : {false, true}) {
    setLimits(limits);
    host.accepted.clear();
    host.clock = 0;
    EnvironmentParticipant ada = person("ada", "square");
    env().updateParticipant(ada, EnvironmentUpdateKind::refresh);
    addActor(
        "greeter", "square",
        actorModule({{"start", "{kind = 'observe_participant', requestId = 'o', index = 1}"},
                     {"participant_result",
                      "{kind = 'room_remark', requestId = 'hi', actorId = ctx.actorId, "
                      "targetId = ctx.participantId, targetGeneration = ctx.participantGeneration, "
                      "key = 'greet'}"},
                     {"remark_result", chatProbe({"outcome", "lastRemarkTarget", "lastRemarkKey", "lastRemarkMs"})}}));
    EXPECT_TRUE(tickAt(10).empty());  // the observation completes; the remark is admitted
    if (changed) {
      // A new display name alone is enough to make the observed generation stale.
      ada.displayName = std::string("Ada L.");
      env().updateParticipant(ada, EnvironmentUpdateKind::refresh);
    }
    const std::vector<EnvironmentEvent> events = tickAt(20);
    // A remark that is not sent leaves no trace in the actor's memory: target and key stay empty
    // and the time stays -1. A sent one records 20, the time of completion, not 10, when it was
    // requested.
    const std::map<std::string, std::string> expected =
        changed ? std::map<std::string, std::string>{{"event", "remark_result"},
                                                     {"outcome", "unavailable"},
                                                     {"lastRemarkTarget", ""},
                                                     {"lastRemarkKey", ""},
                                                     {"lastRemarkMs", "-1"}}
                : std::map<std::string, std::string>{{"event", "remark_result"},
                                                     {"outcome", "sent"},
                                                     {"lastRemarkTarget", "ada"},
                                                     {"lastRemarkKey", "greet"},
                                                     {"lastRemarkMs", "20"}};
    EXPECT_EQ(lastProbe(), expected) << changed;
    ASSERT_EQ(events.size(), changed ? 0u : 1u);
    if (!changed) {
      EXPECT_EQ(events[0].kind, EnvironmentEventKind::chat);
      EXPECT_EQ(events[0].scope, 0);
      EXPECT_EQ(events[0].participantId, "ada");
      EXPECT_EQ(events[0].message.key, "greet");
    }
  }
}

TEST_F(EnvironmentCompletion, ObservationReportsTheOccupantOrNothing) {
  EnvironmentLimits limits;
  // With one activation per tick, tick 0 stops after the observation. The probe chat that answers
  // it is still waiting, so the participant_result probe is the last one.
  limits.maxActivationsPerTick = 1;
  setLimits(limits);
  EnvironmentParticipant ada = person("ada", "square");
  ada.teamKnown = true;
  // The third number of an entry comes back as the egg flag: the 1 in the second entry is expected
  // as team2Egg "true". The names reach the script as userdata, not as Lua strings.
  ada.team = {{25, 12, 0, ""}, {30, 1, 1, ""}};
  env().updateParticipant(ada, EnvironmentUpdateKind::refresh);
  addActor("watcher", "square",
           actorModule({{"start", "{kind = 'observe_participant', requestId = 'o', index = 1}"},
                        {"participant_result", chatProbe({"found", "participantId", "participantKind",
                                                          "participantName", "teamKnown", "teamCount", "team1Species",
                                                          "team1Level", "team1Name", "team2Egg", "team2Name"})}}));
  host.chatters = {"watcher"};
  tickAt(0);
  const std::map<std::string, std::string> seen = {
      {"event", "participant_result"},
      {"found", "true"},
      {"participantId", "ada"},
      {"participantKind", "player"},
      {"participantName", "ada"},
      {"teamKnown", "true"},
      {"teamCount", "2"},
      {"team1Species", "25"},
      {"team1Level", "12"},
      {"team1Name", "userdata"},
      {"team2Egg", "true"},
      {"team2Name", "userdata"},
  };
  EXPECT_EQ(lastProbe(), seen);

  // The restart runs "start" again and so requests a second observation while ada is still in the
  // square. She leaves before the tick, which shows that the occupant is looked up on completion,
  // not on request.
  env().stopActor("watcher");
  ASSERT_TRUE(env().startActor("watcher").ok());
  ada.room = "market";
  ada.sequence = 2;
  env().updateParticipant(ada, EnvironmentUpdateKind::refresh);
  tickAt(1);
  // With nobody there, found is false and the other participant fields are nil. Even teamKnown is
  // nil, so a script has to test found first.
  const std::map<std::string, std::string> gone = {
      {"event", "participant_result"}, {"found", "false"},   {"participantId", "nil"}, {"participantKind", "nil"},
      {"participantName", "nil"},      {"teamKnown", "nil"}, {"teamCount", "nil"},     {"team1Species", "nil"},
      {"team1Level", "nil"},           {"team1Name", "nil"}, {"team2Egg", "nil"},      {"team2Name", "nil"},
  };
  EXPECT_EQ(lastProbe(), gone);
}

class EnvironmentScenes : public EnvironmentCompletion {
 protected:
  // All turns are spoken by "bard", whatever cast is passed, so a cast without "bard" makes a
  // faulty scene. The number of delays sets the number of turns, and an empty list gives a scene
  // with none.
  static EnvironmentSceneDefinition duet(std::vector<std::int32_t> delays, std::vector<std::string> cast = {"bard"}) {
    EnvironmentSceneDefinition scene{"duet", std::move(cast), {}};
    for (std::size_t i = 0; i < delays.size(); ++i) {
      scene.turns.push_back({"bard", ScriptMessage{"duet.line" + std::to_string(i), {}, std::nullopt}, delays[i]});
    }
    return scene;
  }

  // The script names the scene by id alone. Tests put the definition in host.scenes beforehand, or
  // leave it out on purpose.
  void startBard() {
    env().updateParticipant(person("ada", "square"), EnvironmentUpdateKind::refresh);
    addActor("bard", "square",
             actorModule({{"start", "{kind = 'room_scene', requestId = 's', sceneId = 'duet'}"}},
                         {"outcome", "lastSceneId"}),
             EnvironmentBehavior::stationary);
  }

  // This advances the clock to the given time as well as reading the events, so calls in a test
  // must go forward in time. Turns count from 0.
  std::vector<std::int64_t> turnsAt(std::int64_t ms) {
    std::vector<std::int64_t> turns;
    for (const EnvironmentEvent& event : tickAt(ms)) {
      EXPECT_EQ(event.kind, EnvironmentEventKind::sceneTurn);
      EXPECT_EQ(event.sceneId, "duet");
      turns.push_back(event.turn);
    }
    return turns;
  }
};

// A delay counts from its own turn to the next one: turn 0 plays at once, turn 1 at 1000 and turn
// 2 at 1000 + 1500 = 2500. The last delay, 2000, is not waited for, since the result arrives
// together with the last turn.
TEST_F(EnvironmentScenes, TurnsFollowTheirDelays) {
  host.scenes["duet"] = duet({1000, 1500, 2000});
  startBard();
  EXPECT_EQ(turnsAt(0), std::vector<std::int64_t>{0});
  EXPECT_TRUE(turnsAt(999).empty());
  EXPECT_EQ(turnsAt(1000), std::vector<std::int64_t>{1});
  EXPECT_TRUE(host.probes().empty());
  EXPECT_TRUE(turnsAt(2499).empty());
  EXPECT_EQ(turnsAt(2500), std::vector<std::int64_t>{2});
  EXPECT_EQ(lastProbe(), (std::map<std::string, std::string>{
                             {"event", "scene_result"}, {"outcome", "sent"}, {"lastSceneId", "duet"}}));
}

// The guard has no lines, yet the scene depends on it: the whole cast has to stay in the room.
// When it leaves, turn 1 is dropped and the script gets "unavailable", not a failure.
TEST_F(EnvironmentScenes, LeavingCastMemberEndsTheScene) {
  host.scenes["duet"] = duet({1000, 1000}, {"guard", "bard"});
  env().updateParticipant(person("guard", "square", 1, EnvironmentParticipantKind::npc),
                          EnvironmentUpdateKind::refresh);
  startBard();
  EXPECT_EQ(turnsAt(0), std::vector<std::int64_t>{0});
  env().updateParticipant(person("guard", "market", 2, EnvironmentParticipantKind::npc),
                          EnvironmentUpdateKind::refresh);
  EXPECT_TRUE(turnsAt(1000).empty());
  EXPECT_EQ(lastProbe().at("outcome"), "unavailable");
}

// No scene is registered under "duet". That counts as an ordinary outcome for the script, unlike
// the faulty definitions below, which fail the actor.
TEST_F(EnvironmentScenes, UnknownSceneIsUnavailable) {
  startBard();
  EXPECT_TRUE(turnsAt(0).empty());
  EXPECT_EQ(lastProbe().at("outcome"), "unavailable");
}

TEST_F(EnvironmentScenes, BadDefinitionsFailTheActor) {
  struct SceneCase {
    const char* name;
    EnvironmentSceneDefinition scene;
    const char* text;
  };
  EnvironmentSceneDefinition otherId = duet({1000});
  // The scene is still stored under "duet", so its own id no longer agrees with the key it is
  // looked up by.
  otherId.id = "solo";
  EnvironmentSceneDefinition withParameter = duet({1000});
  withParameter.turns[0].message.parameters["name"] = std::string("x");
  EnvironmentSceneDefinition foreignSpeaker = duet({1000});
  foreignSpeaker.turns[0].speaker = "ghost";
  // An empty text means that the scene is accepted. The 17 cast names are all "bard" and still
  // give the size error, so size is checked before repetition. "delay 999" sits on the second turn
  // but is reported at tick 0, so the whole definition is checked before the first turn plays.
  const SceneCase cases[] = {
      {"other id", otherId, "Invalid room scene definition"},
      {"no turns", duet({}), "Invalid room scene definition"},
      {"33 turns", duet(std::vector<std::int32_t>(33, 1000)), "Invalid room scene definition"},
      {"32 turns", duet(std::vector<std::int32_t>(32, 1000)), ""},
      {"no cast", duet({1000}, {}), "Invalid room scene cast size"},
      {"17 cast", duet({1000}, std::vector<std::string>(17, "bard")), "Invalid room scene cast size"},
      {"repeated cast", duet({1000}, {"bard", "bard"}), "Invalid room scene cast"},
      {"bad cast id", duet({1000}, {"bard", ""}), "Invalid room scene cast"},
      {"delay 999", duet({1000, 999}), "Invalid room scene turn"},
      {"delay 2001", duet({2001}), "Invalid room scene turn"},
      {"parameter", withParameter, "Invalid room scene turn"},
      {"foreign speaker", foreignSpeaker, "Invalid room scene turn"},
  };
  for (const SceneCase& c : cases) {
    setLimits({});
    host.clock = 0;
    host.scenes["duet"] = c.scene;
    startBard();
    tickAt(0);
    EXPECT_EQ(state("bard").lastError, c.text) << c.name;
  }
  // A definition that shrinks under a running scene leaves it without its next turn.
  setLimits({});
  host.scenes["duet"] = duet({1000, 1000});
  startBard();
  tickAt(0);
  // The shorter scene is valid in itself, but turn 0 has been played and turn 1 no longer exists.
  // The definition is read again for each turn, so the stored position has to be checked against
  // it.
  host.scenes["duet"] = duet({1000});
  tickAt(1000);
  EXPECT_EQ(state("bard").lastError, "Invalid room scene progress");
}

TEST_F(EnvironmentCompletion, DeadlineStopsAtTheSixtyFourBitBound) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // The wait of 100 ends exactly on the largest value, which is still a valid deadline. One
  // millisecond later the same wait would need kMax + 1.
  host.clock = kMax - 100;
  addActor("edge", "square", actorModule({{"start", waitFor("100")}}));
  EXPECT_TRUE(state("edge").activityPending);
  host.clock = kMax - 99;
  // The second actor reuses the module that was added for "edge". It is installed and started
  // directly because the test needs the error that startActor returns: the overflow is reported at
  // the start, not at a later tick.
  env().installActor(definition("over", "m_edge", "square"));
  EXPECT_EQ(env().startActor("over").error, "Environment deadline overflow");
}

}  // namespace
}  // namespace yorl
