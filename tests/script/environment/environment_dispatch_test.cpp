// Admission of an actor's answer, the occupants it sees in its room and the context of its events.
#include <gtest/gtest.h>

#include <string>

#include "environment_test_support.h"

namespace yorl {
namespace {

using test::actorModule;
using test::EnvironmentFixture;
using test::kWaitForever;
using test::refusal;

// The text is a Lua table that the script evaluates when its handler runs, so ctx.actorId becomes
// whichever actor is asked. The room is pasted in unescaped: move("a\\tb") puts a backslash and a
// t into the script, and Lua turns them into a tab.
std::string move(const std::string& room, const std::string& extra = "") {
  return "{kind = 'actor_move', requestId = 'm', actorId = ctx.actorId, room = '" + room + "', stepMs = 1000" + extra +
         "}";
}

// Each call of startWith adds one more actor to the same environment and leaves it there, so the
// cases of a table share rooms and host settings but never an actor id.
class EnvironmentDispatch : public EnvironmentFixture {
 protected:
  // Starts an actor whose start answer is `effect` and returns the start's error ("" when admitted).
  std::string startWith(const std::string& effect, const std::string& room = "square",
                        EnvironmentBehavior behavior = EnvironmentBehavior::roaming, std::string id = "") {
    // A taken id would be refused at installation and hide the admission result, so unnamed actors
    // become actor1, actor2 and so on. A caller names the actor itself when the host's settings
    // depend on the id.
    if (id.empty()) id = "actor" + std::to_string(++count_);
    env().installActor(definition(id, addModule("m_" + id, actorModule({{"start", effect}})), room, behavior));
    // The start runs the script's start handler, and the effects it returns are judged within this
    // call. No tick is needed to see a refusal.
    const ScriptResult<bool> started = env().startActor(id);
    if (started.ok()) {
      EXPECT_EQ(state(id).lastError, "");
      return "";
    }
    // A refusal has to show the same text in the returned result and in the actor's state, and
    // must leave no activity waiting to complete.
    EXPECT_EQ(state(id).lastError, started.error);
    EXPECT_FALSE(state(id).activityPending);
    return started.error;
  }

 private:
  // GoogleTest builds a new fixture for each test, so the numbering begins again at actor1 in each
  // one.
  int count_ = 0;
};

// A refusal is compared by its exact text, so a case also fails when the right effect is refused
// by the wrong rule.
TEST_F(EnvironmentDispatch, AdmitsOnlyEnvironmentRequestsThatPassTheirRules) {
  // Both ids may chat, so a later refusal for chatter1 can come only from its message. In the
  // table the actors have generated ids, and naming chatter1 in the effect does not lend them its
  // permission.
  host.chatters = {"chatter1", "chatter2"};
  host.refusedKeys = {"rude"};
  // An empty text means that the start was admitted.
  struct AdmissionCase {
    const char* name;
    std::string effect;
    const char* text;
  };
  // Pairs of cases fix the limits: a wait of 99 is refused and 100 admitted, observe index 256 is
  // admitted and 257 refused. Index 256 passes although the room holds far fewer occupants, so
  // admission checks the range alone. A move to an unknown room is likewise no start error. The
  // encounter with delay 9999 fails on its bounds and the one with 10000 on its capability, which
  // shows that bounds are checked first.
  const AdmissionCase cases[] = {
      {"two effects", kWaitForever + ", " + kWaitForever, "Environment accepts one effect per event"},
      {"message", "{kind = 'message', key = 'hello'}", "Effect belongs to another script owner"},
      {"shop", "{kind = 'shop', requestId = 's', sourceId = 'x', action = 'buy'}",
       "Effect belongs to another script owner"},
      {"wait 99", "{kind = 'wait', requestId = 'w', delayMs = 99}", "Environment delay outside budget"},
      {"wait 3600001", "{kind = 'wait', requestId = 'w', delayMs = 3600001}", "Environment delay outside budget"},
      {"wait 100", "{kind = 'wait', requestId = 'w', delayMs = 100}", ""},
      {"move of another", "{kind = 'actor_move', requestId = 'm', actorId = 'x', room = 'market', stepMs = 1000}",
       "Invalid environment move owner"},
      {"move to a bad room", move("a\\tb"), "Invalid environment move owner"},
      {"move too fast", "{kind = 'actor_move', requestId = 'm', actorId = ctx.actorId, room = 'market', stepMs = 1}",
       "Environment delay outside budget"},
      {"move along the lane", move("mill"), ""},
      {"move without route", move("nowhere"), ""},
      {"move to where it stands", move("square"), ""},
      {"encounter outside notice",
       "{kind = 'personal_encounter', requestId = 'e', targetId = 'ada', targetGeneration = 1, species = 25, "
       "level = 5, delayMs = 10000, cooldownMs = 300000}",
       "Personal encounter capability denied"},
      {"encounter delay 9999",
       "{kind = 'personal_encounter', requestId = 'e', targetId = 'ada', targetGeneration = 1, species = 25, "
       "level = 5, delayMs = 9999, cooldownMs = 300000}",
       "Invalid personal encounter bounds"},
      {"observe 0", "{kind = 'observe_participant', requestId = 'o', index = 0}", "Invalid participant index"},
      {"observe 257", "{kind = 'observe_participant', requestId = 'o', index = 257}", "Invalid participant index"},
      {"observe 256", "{kind = 'observe_participant', requestId = 'o', index = 256}", ""},
      {"remark by another",
       "{kind = 'room_remark', requestId = 'r', actorId = 'x', targetId = 'ada', targetGeneration = 1, key = 'hi'}",
       "Invalid environment remark"},
      {"remark to a bad target",
       "{kind = 'room_remark', requestId = 'r', actorId = ctx.actorId, targetId = 'a\\tb', targetGeneration = 1, "
       "key = 'hi'}",
       "Invalid environment remark"},
      {"refused remark",
       "{kind = 'room_remark', requestId = 'r', actorId = ctx.actorId, targetId = 'ada', targetGeneration = 1, "
       "key = 'rude'}",
       "Invalid environment remark"},
      {"bad scene id", "{kind = 'room_scene', requestId = 's', sceneId = '" + std::string(161, 's') + "'}",
       "Invalid room scene ID"},
      {"chat without capability", "{kind = 'general_chat', requestId = 'c', actorId = ctx.actorId, key = 'hi'}",
       "General chat capability denied"},
      {"chat for another", "{kind = 'general_chat', requestId = 'c', actorId = 'chatter1', key = 'hi'}",
       "General chat capability denied"},
      {"random", "{kind = 'random', requestId = 'r', minimum = 1, maximum = 6}", ""},
      {"close", "{kind = 'close'}", ""},
  };
  for (const AdmissionCase& c : cases) EXPECT_EQ(startWith(c.effect), c.text) << c.name;
  // Two actors that may chat: one with a refused message, one with an accepted one.
  const std::string chat = "{kind = 'general_chat', requestId = 'c', actorId = ctx.actorId, key = ";
  // A refused key gives the same text as a missing permission, so the text alone does not tell the
  // two apart. chatter2 differs only in its key and is admitted.
  EXPECT_EQ(startWith(chat + "'rude'}", "square", EnvironmentBehavior::roaming, "chatter1"),
            "General chat capability denied");
  EXPECT_EQ(startWith(chat + "'hi'}", "square", EnvironmentBehavior::roaming, "chatter2"), "");
  EXPECT_EQ(startWith(move("market"), "square", EnvironmentBehavior::stationary), "");  // dormant: not asked
  // A player in the tower makes a stationary actor there active. Its start handler is then really
  // asked, and the same move that went unjudged in the empty square is refused.
  env().updateParticipant(person("ada", "tower"), EnvironmentUpdateKind::refresh);
  EXPECT_EQ(startWith(move("market"), "tower", EnvironmentBehavior::stationary), "Stationary scene owner cannot move");
}

// A route lists the rooms after the one where the actor stands and ends with the destination. The
// host supplies it, and the environment checks its length, its end and each step.
TEST_F(EnvironmentDispatch, CheckedRoutesBoundedByPathRooms) {
  EnvironmentLimits limits;
  // With a limit of 2, market and bridge just fit, while market, bridge and harbor are one room
  // too many.
  limits.maxPathRooms = 2;
  setLimits(limits);
  struct RouteCase {
    const char* name;
    std::vector<std::string> route;
    std::string destination;
    const char* text;
  };
  // Each route breaks one rule. The route of bridge alone ends in the right room but has no direct
  // exit from the square, so it fails on the edge and not on the endpoint. An empty route is valid
  // only when the destination is the actor's own room.
  const RouteCase cases[] = {
      {"two rooms", {"market", "bridge"}, "bridge", ""},
      {"three rooms", {"market", "bridge", "harbor"}, "harbor", "Environment path limit exceeded"},
      {"wrong end", {"market"}, "bridge", "Invalid environment route endpoint"},
      {"empty elsewhere", {}, "bridge", "Invalid environment route endpoint"},
      {"empty here", {}, "square", ""},
      {"no exit", {"bridge"}, "bridge", "Invalid environment route edge"},
      {"repeated room", {"square", "market"}, "market", "Invalid environment route edge"},
      {"bad room", {"a\tb", "market"}, "market", "Invalid environment route edge"},
  };
  for (const RouteCase& c : cases) {
    // The function ignores both rooms it is asked about, so the environment receives the case's
    // route whatever the map says. It refers to an element of cases, which outlives the loop.
    host.routeOverride = [&c](std::string_view, std::string_view) {
      return std::optional<std::vector<std::string>>(c.route);
    };
    // A new actor starts in the square on each pass, so the first edge is checked from there.
    EXPECT_EQ(startWith(move(c.destination)), c.text) << c.name;
  }
}

// The watcher asks for the second occupant, which tests the order, the filter and the count from a
// single probe.
TEST_F(EnvironmentDispatch, OccupantsAreSortedAndFilteredByVisibility) {
  // The host's absence applies to both kinds of occupant: ghost is a participant and sleeper an
  // installed actor.
  host.absentToday = {"ghost", "sleeper"};
  const std::string watcher = actorModule({{"start", "{kind = 'observe_participant', requestId = 'o', index = 2}"}},
                                          {"participantCount", "participantId"});
  // b comes in before aa on purpose. In order of insertion the second occupant would be aa, in
  // order of id it is b.
  env().updateParticipant(person("b", "square"), EnvironmentUpdateKind::refresh);
  env().updateParticipant(person("aa", "square"), EnvironmentUpdateKind::refresh);
  EnvironmentParticipant away = person("away", "square");
  // An unavailable participant keeps its place in the room but is not listed to scripts.
  away.available = false;
  env().updateParticipant(away, EnvironmentUpdateKind::refresh);
  env().updateParticipant(person("ghost", "square", 1, EnvironmentParticipantKind::npc),
                          EnvironmentUpdateKind::refresh);
  env().updateParticipant(person("elsewhere", "market"), EnvironmentUpdateKind::refresh);
  // This roaming actor is never started and therefore not listed. The line also registers the
  // module that statue and sleeper use by name, so it has to come before them.
  env().installActor(definition("installed", addModule("idle", actorModule({{"start", kWaitForever}})), "square"));
  env().installActor(definition("statue", "idle", "square", EnvironmentBehavior::stationary));   // dormant counts
  env().installActor(definition("sleeper", "idle", "square", EnvironmentBehavior::stationary));  // absent today
  // The watcher's id sorts before the others. If it saw itself, the count would be 4 and the
  // second occupant aa.
  addActor("a", "square", watcher);
  tickAt(0);
  const auto probe = host.probes().back();
  EXPECT_EQ(probe.at("event"), "participant_result");
  EXPECT_EQ(probe.at("participantCount"), "3");  // aa, b, statue
  EXPECT_EQ(probe.at("participantId"), "b");
}

TEST_F(EnvironmentDispatch, ContextCarriesAuthoredDataAndFixedEntries) {
  // This entry comes from the host at the start, while data_story below is part of the definition.
  // The script finds both in the same context.
  host.extraData["teller"] = {{"data_mood", std::string("calm")}};
  const std::string teller = actorModule({}, {"data_story", "data_mood", "actorId", "actorRoom", "actorGeneration",
                                              "participantCount", "nowMs", "lastRemarkTarget", "lastRemarkKey",
                                              "lastRemarkMs", "arrivalActive", "arrivalParticipantId", "lastSceneId"});
  EnvironmentActorDefinition s = definition("teller", addModule("teller", teller), "harbor");
  s.authoredData = {{"data_story", std::string("long")}};
  env().installActor(s);
  // The start reads the host's clock, so nowMs must be 77 in the probe.
  host.clock = 77;
  ASSERT_TRUE(env().startActor("teller").ok());
  const std::map<std::string, std::string> expected = {
      {"event", "start"},
      {"data_story", "long"},
      {"data_mood", "calm"},
      {"actorId", "teller"},
      {"actorRoom", "harbor"},
      {"actorGeneration", "1"},
      {"participantCount", "0"},
      {"nowMs", "77"},
      {"lastRemarkTarget", ""},
      {"lastRemarkKey", ""},
      {"lastRemarkMs", "-1"},
      {"arrivalActive", "false"},
      {"arrivalParticipantId", "nil"},
      {"lastSceneId", ""},
  };
  // The whole map is compared, so a field too many fails as well as a wrong value. Before any
  // arrival or remark the fields still exist, with false, nil, -1 or empty text.
  EXPECT_EQ(host.probes().back(), expected);

  // The host's data may not repeat the actor's own keys, and must be authored context itself.
  host.extraData["teller"] = {{"data_story", std::string("short")}};
  // The actor is still running from the first start and has to be stopped before it can be started
  // again. The refused start below needs no such stop before the next one.
  env().stopActor("teller");
  EXPECT_EQ(env().startActor("teller").error, "Conflicting environment metadata");
  // Host data follows the same prefix rule as authored data: mood without data_ is refused.
  host.extraData["teller"] = {{"mood", std::string("calm")}};
  EXPECT_EQ(env().startActor("teller").error, "Reserved environment context field");
}

TEST_F(EnvironmentDispatch, ArrivalAnswersAreLimitedToTheArrivalKinds) {
  struct ArrivalCase {
    const char* name;
    std::string answer;
    const char* text;
    bool running;
  };
  // The shop effect gets the arrival text here and not the one about another script owner, so the
  // arrival rule is applied first. A refused answer stops the actor with an error, and close stops
  // it without one.
  const ArrivalCase cases[] = {
      {"move", move("market"), "Effect unavailable during arrival notification", false},
      {"chat", "{kind = 'general_chat', requestId = 'c', actorId = ctx.actorId, key = 'hi'}",
       "Effect unavailable during arrival notification", false},
      {"shop", "{kind = 'shop', requestId = 's', sourceId = 'x', action = 'buy'}",
       "Effect unavailable during arrival notification", false},
      {"wait", "{kind = 'wait', requestId = 'w2', delayMs = 100}", "", true},
      {"nothing", "", "", true},
      {"close", "{kind = 'close'}", "", false},
  };
  for (const ArrivalCase& c : cases) {
    // A new environment lets each pass install watcher again and set the clock back to 0.
    setLimits({});
    // The watcher may chat, so the chat answer can be refused only because of the arrival notice.
    host.chatters = {"watcher"};
    host.accepted.clear();
    host.clock = 0;
    addActor(
        "watcher", "square",
        actorModule({{"start", "{kind = 'wait', requestId = 'w', delayMs = 5000}"}, {"participant_enter", c.answer}}),
        EnvironmentBehavior::roaming, true);
    env().updateParticipant(person("ada", "square"), EnvironmentUpdateKind::arrive);
    // The first wait is due at 5000, so at 100 the arrival notice is the only event to deliver.
    tickAt(100);
    EXPECT_EQ(state("watcher").lastError, c.text) << c.name;
    EXPECT_EQ(state("watcher").running, c.running) << c.name;
  }
  // With no answer the interrupted wait goes on with its old due time.
  setLimits({});
  host.clock = 0;
  addActor("watcher", "square",
           actorModule({{"start", "{kind = 'wait', requestId = 'w', delayMs = 5000}"}, {"participant_enter", ""}}),
           EnvironmentBehavior::roaming, true);
  env().updateParticipant(person("ada", "square"), EnvironmentUpdateKind::arrive);
  tickAt(100);
  // The notice was handled at 100. Had the wait been started anew there, it would be due at 5100,
  // but it has to end at 5000, and one tick earlier nothing may happen.
  EXPECT_TRUE(tickAt(4999).empty());
  EXPECT_TRUE(host.probes().empty());
  tickAt(5000);
  ASSERT_EQ(host.probes().size(), 1u);
  EXPECT_EQ(host.probes()[0].at("event"), "timer_result");
}

}  // namespace
}  // namespace yorl
