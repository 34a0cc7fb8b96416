// Installing actors, their authored context, and replacing a package set all or nothing.
#include <gtest/gtest.h>

#include <string>

#include "environment_test_support.h"

namespace yorl {
namespace {

using test::actorModule;
using test::EnvironmentFixture;
using test::kApi;
using test::kGameBudgets;
using test::kWaitForever;
using test::refusal;

// The long wait keeps an actor running with an activity pending, so it causes no events of its own
// during a test.
const std::string kIdle = actorModule({{"start", kWaitForever}});
// The module registers without error and fails only when its start handler runs, which lets a
// replacement get as far as starting actors before it is refused.
const std::string kBrokenStart = actorModule({{"start", "error('no')"}});

// Replacement takes a complete new runtime, so the tests build one for each attempt and hand over
// its ownership.
class EnvironmentInstall : public EnvironmentFixture {
 protected:
  // A new runtime holding the given modules.
  std::unique_ptr<ScriptRuntime> runtimeWith(const std::vector<std::pair<std::string, std::string>>& modules,
                                             const ScriptBudgets& budgets = kGameBudgets) {
    // A replacement must have the same budgets as the running environment, so other budgets are
    // passed only where that refusal is tested.
    auto runtime = std::make_unique<ScriptRuntime>(budgets);
    // A module that fails to register is reported here. Otherwise it would show up later as a
    // misleading refusal for a missing module.
    for (const auto& [name, source] : modules) EXPECT_TRUE(runtime->registerModule(name, source, kApi).ok());
    return runtime;
  }
};

// Each case changes one thing in a definition that is otherwise valid, so the expected text
// belongs to that change alone.
TEST_F(EnvironmentInstall, RefusesBadActorsWithTheirTexts) {
  const std::string module = addModule("idle", kIdle);
  struct DefinitionCase {
    const char* name;
    void (*change)(EnvironmentActorDefinition&);
    const char* text;
  };
  // The limits are tested from both sides: 80 entries pass and 81 do not, a text of 2048 bytes
  // passes and one of 2049 does not. The prefix is data_ with its underscore, so the bare key
  // data_ is accepted while data and dataX are refused. Line feeds are allowed in an authored text
  // but not in a display name.
  const DefinitionCase cases[] = {
      {"bad id", [](EnvironmentActorDefinition& s) { s.id = std::string(161, 'x'); }, "Invalid environment actor"},
      {"bad room", [](EnvironmentActorDefinition& s) { s.room = ""; }, "Invalid environment actor"},
      {"bad name", [](EnvironmentActorDefinition& s) { s.displayName = std::string("a\nb"); },
       "Invalid environment actor"},
      {"unknown key", [](EnvironmentActorDefinition& s) { s.displayName = ScriptTextRef{"names.unknown"}; },
       "Invalid environment actor"},
      {"no module", [](EnvironmentActorDefinition& s) { s.module = "missing"; }, "Invalid environment actor"},
      {"81 entries",
       [](EnvironmentActorDefinition& s) {
         // The keys run from data_0 to data_80, which makes 81 different entries. Equal keys would
         // overwrite each other in the map and never reach the limit.
         for (int i = 0; i < 81; ++i) s.authoredData["data_" + std::to_string(i)] = true;
       },
       "Environment authored context limit"},
      {"80 entries",
       [](EnvironmentActorDefinition& s) {
         // data_0 to data_79 are exactly 80 entries.
         for (int i = 0; i < 80; ++i) s.authoredData["data_" + std::to_string(i)] = true;
       },
       ""},
      {"bare prefix", [](EnvironmentActorDefinition& s) { s.authoredData["data_"] = true; }, ""},
      {"four bytes", [](EnvironmentActorDefinition& s) { s.authoredData["data"] = true; },
       "Reserved environment context field"},
      {"other prefix", [](EnvironmentActorDefinition& s) { s.authoredData["dataX"] = true; },
       "Reserved environment context field"},
      {"bad key text", [](EnvironmentActorDefinition& s) { s.authoredData["data_\t"] = true; },
       "Reserved environment context field"},
      {"text 2048", [](EnvironmentActorDefinition& s) { s.authoredData["data_t"] = std::string(2048, 't'); }, ""},
      {"text 2049", [](EnvironmentActorDefinition& s) { s.authoredData["data_t"] = std::string(2049, 't'); },
       "Invalid authored context value"},
      {"text with LF", [](EnvironmentActorDefinition& s) { s.authoredData["data_t"] = std::string("a\nb"); }, ""},
      {"text with BOM", [](EnvironmentActorDefinition& s) { s.authoredData["data_t"] = std::string("\xEF\xBB\xBF"); },
       "Invalid authored context value"},
      {"behavior 2", [](EnvironmentActorDefinition& s) { s.behavior = 2; }, "Invalid environment behavior"},
      {"behavior -1", [](EnvironmentActorDefinition& s) { s.behavior = -1; }, "Invalid environment behavior"},
      {"stationary", [](EnvironmentActorDefinition& s) { s.behavior = 1; }, ""},
  };
  // All cases share the one registered module and the id keeper.
  for (const DefinitionCase& c : cases) {
    EnvironmentActorDefinition s = definition("keeper", module, "square");
    c.change(s);
    EXPECT_EQ(refusal([&] { env().installActor(s); }), c.text) << c.name;
    // After an accepted case the id is taken and would make the next case fail for that reason.
    // After a refused one there is nothing to remove, and the call changes nothing.
    env().removeActor("keeper");
  }
}

// Actors and participants share the capacity of a room and also one set of ids, while the limit on
// actors counts actors alone.
TEST_F(EnvironmentInstall, RefusesFullRoomsTakenIdsAndTooManyActors) {
  EnvironmentLimits limits;
  limits.maxActors = 3;
  limits.roomCapacity = 2;
  setLimits(limits);
  const std::string module = addModule("idle", kIdle);
  env().installActor(definition("a", module, "square"));
  // One actor and one player fill the square, whose capacity is 2.
  env().updateParticipant(person("ada", "square"), EnvironmentUpdateKind::refresh);
  const char* const conflict = "Environment actor capacity or identity conflict";
  EXPECT_EQ(refusal([&] { env().installActor(definition("b", module, "square")); }), conflict);
  // The market is empty, so this refusal comes only from the taken id. The next line does the same
  // with the id of a player.
  EXPECT_EQ(refusal([&] { env().installActor(definition("a", module, "market")); }), conflict);
  EXPECT_EQ(refusal([&] { env().installActor(definition("ada", module, "market")); }), conflict);
  env().installActor(definition("b", module, "market"));
  env().installActor(definition("c", module, "market"));
  // The tower is empty and the id is new, so only the limit of three actors can refuse this one.
  EXPECT_EQ(refusal([&] { env().installActor(definition("d", module, "tower")); }), conflict);
  EXPECT_EQ(env().actorStates().size(), 3u);
  // Installing does not start an actor.
  EXPECT_FALSE(state("c").running);
}

// Each case is refused at a different point, the last one only after new actors were being
// started. The same checks then follow each of them, because a replacement may not be applied in
// part.
TEST_F(EnvironmentInstall, ReplacementRefusalsLeaveEverythingAsItWas) {
  const std::string idle = addModule("idle", kIdle);
  addActor("keeper", "square", kIdle);  // module m_keeper
  env().updateParticipant(person("ada", "square"), EnvironmentUpdateKind::refresh);
  // The calls are std::function objects because they capture the fixture and the helpers below.
  struct ReplaceCase {
    const char* name;
    std::function<ScriptResult<bool>()> run;
    const char* text;
  };
  // The runtime has both modules with unchanged sources, so the retained keeper raises no
  // objection and each case fails for its own reason.
  auto same = [&] { return runtimeWith({{"idle", kIdle}, {"m_keeper", kIdle}}); };
  auto npc = [](const std::string& id, const std::string& room) {
    return person(id, room, 1, EnvironmentParticipantKind::npc);
  };
  // The ids n0, n1 and so on differ, so a large projection fails on a capacity and not as a
  // duplicate.
  auto manyNpcs = [&npc](int count, const std::string& room) {
    std::vector<EnvironmentParticipant> all;
    for (int i = 0; i < count; ++i) all.push_back(npc("n" + std::to_string(i), room));
    return all;
  };
  // Some cases also show the order of the checks. The 65 removals are all the same id, yet their
  // number is refused before the repetition, and so are the 4097 copies of one NPC. The 4096 NPCs
  // are too many only together with ada, 64 added actors only together with keeper, and 255 NPCs
  // in the square only together with both, which makes 257 occupants.
  const ReplaceCase cases[] = {
      {"no runtime", [&] { return env().replaceActors(nullptr, {}, {}, std::nullopt); },
       "Invalid environment replacement"},
      {"too many removals",
       [&] { return env().replaceActors(same(), std::vector<std::string>(65, "x"), {}, std::nullopt); },
       "Invalid environment replacement"},
      {"repeated removal",
       [&] {
         return env().replaceActors(same(), {"x", "x"}, {}, std::nullopt);
       },
       "Invalid environment removal"},
      {"bad removal", [&] { return env().replaceActors(same(), {""}, {}, std::nullopt); },
       "Invalid environment removal"},
      {"changed module",
       [&] {
         // keeper is neither removed nor added, so its module has to keep its source in the new
         // runtime.
         return env().replaceActors(runtimeWith({{"m_keeper", kBrokenStart}}), {}, {}, std::nullopt);
       },
       "Changed actor module requires retirement"},
      {"npc overflow",
       [&] { return env().replaceActors(same(), {}, {}, std::vector<EnvironmentParticipant>(4097, npc("n", "mill"))); },
       "Environment NPC capacity exceeded"},
      {"player in projection", [&] { return env().replaceActors(same(), {}, {}, std::vector{person("bo", "mill")}); },
       "Package projection contains a player"},
      {"npc named like a player", [&] { return env().replaceActors(same(), {}, {}, std::vector{npc("ada", "mill")}); },
       "Duplicate or player-conflicting NPC identity"},
      {"npc twice",
       [&] {
         return env().replaceActors(same(), {}, {}, std::vector{npc("n", "mill"), npc("n", "mill")});
       },
       "Duplicate or player-conflicting NPC identity"},
      {"bad npc", [&] { return env().replaceActors(same(), {}, {}, std::vector{npc("", "mill")}); },
       "Invalid environment participant"},
      {"npc named like an actor",
       [&] { return env().replaceActors(same(), {}, {}, std::vector{npc("keeper", "mill")}); },
       "Participant conflicts with retained actor"},
      {"added id taken",
       [&] { return env().replaceActors(same(), {}, {definition("keeper", "idle", "mill")}, std::nullopt); },
       "Environment replacement identity/module conflict"},
      {"added module missing",
       [&] { return env().replaceActors(same(), {}, {definition("new", "absent", "mill")}, std::nullopt); },
       "Environment replacement identity/module conflict"},
      {"bad added actor",
       [&] {
         EnvironmentActorDefinition bad = definition("new", "idle", "mill");
         // The id and the module are fine, so the definition gets past the identity check and
         // fails on its behavior.
         bad.behavior = 3;
         return env().replaceActors(same(), {}, {bad}, std::nullopt);
       },
       "Invalid environment behavior"},
      {"retained module missing",
       [&] {
         // For a retained actor a missing module counts as a changed one.
         return env().replaceActors(runtimeWith({{"idle", kIdle}}), {}, {}, std::nullopt);
       },
       "Changed actor module requires retirement"},
      {"participants overflow", [&] { return env().replaceActors(same(), {}, {}, manyNpcs(4096, "mill")); },
       "Environment participant capacity exceeded"},
      {"actors overflow",
       [&] {
         std::vector<EnvironmentActorDefinition> added;
         // The added ids are all different and their module exists, so nothing but their number is
         // wrong.
         for (int i = 0; i < 64; ++i) added.push_back(definition("x" + std::to_string(i), "idle", "mill"));
         return env().replaceActors(same(), {}, std::move(added), std::nullopt);
       },
       "Environment actor capacity exceeded"},
      {"room overflow", [&] { return env().replaceActors(same(), {}, {}, manyNpcs(255, "square")); },
       "Environment room capacity exceeded"},
      {"budgets differ",
       [&] {
         return env().replaceActors(runtimeWith({{"idle", kIdle}, {"m_keeper", kIdle}}, {1 << 20, 100000, 10000}), {},
                                    {}, std::nullopt);
       },
       "Environment module budgets differ"},
      {"failing start",
       [&] {
         // new has a working start and newer a failing one. The refusal has to undo the whole set,
         // including the actor that can start, the NPC and the added module.
         auto runtime = runtimeWith({{"idle", kIdle}, {"m_keeper", kIdle}, {"broken", kBrokenStart}});
         return env().replaceActors(std::move(runtime), {},
                                    {definition("new", "idle", "mill"), definition("newer", "broken", "mill")},
                                    std::vector{npc("n", "mill")});
       },
       "Script reported an error"},
  };
  const std::int64_t keeperGeneration = state("keeper").generation;
  for (const ReplaceCase& c : cases) {
    // The clock moves on before each attempt, so a failed start runs at a later time than the
    // environment has accepted so far.
    host.clock += 10;
    EXPECT_EQ(c.run().error, c.text) << c.name;
    // This is an assertion because the checks below read the state of keeper, the one actor that
    // should be left.
    ASSERT_EQ(env().actorStates().size(), 1u) << c.name;
    // An unchanged generation shows that keeper was neither reinstalled nor restarted.
    EXPECT_EQ(state("keeper").generation, keeperGeneration) << c.name;
    EXPECT_TRUE(state("keeper").running) << c.name;
    EXPECT_TRUE(env().participantState("ada").has_value()) << c.name;
    EXPECT_FALSE(env().participantState("n").has_value()) << c.name;
    EXPECT_TRUE(env().runtime().hasModule(idle)) << c.name;
    // The environment must still use its old runtime, which has no module of this name.
    EXPECT_FALSE(env().runtime().hasModule("broken")) << c.name;
  }
  // Nothing of the refused replacements was kept: not the stamps, nor the clock of the failed start.
  env().installActor(definition("later", idle, "tower"));
  // If keeper has generation 1, ada's entry used 2 and 3, and later gets 4. A stamp kept from a
  // refused replacement would make the number larger.
  EXPECT_EQ(state("later").generation, keeperGeneration + 3);  // after ada's two stamps
  // A start at 0 works only if the environment did not take over the later time of the failed
  // start.
  host.clock = 0;
  EXPECT_TRUE(env().startActor("later").ok());
}

// Players are not part of a package set, so ada has to survive each replacement here whatever the
// projection contains.
TEST_F(EnvironmentInstall, ReplacementSwapsModulesActorsAndNonPlayers) {
  const std::string idle = addModule("idle", kIdle);
  addActor("keeper", "square", kIdle);
  addActor("old", "market", kIdle);
  EnvironmentParticipant guard = person("guard", "square", 1, EnvironmentParticipantKind::npc);
  env().updateParticipant(guard, EnvironmentUpdateKind::refresh);
  env().updateParticipant(person("ada", "square"), EnvironmentUpdateKind::refresh);
  const std::int64_t keeperGeneration = state("keeper").generation;

  // A retained actor whose module changes must be retired; removing and adding it again works.
  const std::string changed = actorModule({{"start", "{kind = 'wait', requestId = 'x', delayMs = 100}"}});
  // The new runtime has another source for m_keeper, and keeper is not on the list of removals.
  // The unknown id missing is no error, as the successful call below shows.
  EXPECT_EQ(
      env()
          .replaceActors(runtimeWith({{"idle", kIdle}, {"m_keeper", changed}}), {"old", "missing"}, {}, std::nullopt)
          .error,
      "Changed actor module requires retirement");
  EnvironmentParticipant watchman = person("watchman", "tower", 3, EnvironmentParticipantKind::npc);
  // keeper is on both lists. Removals take effect before the added ids are checked, so its own old
  // entry does not block it.
  const ScriptResult<bool> result = env().replaceActors(
      runtimeWith({{"idle", kIdle}, {"m_keeper", changed}}), {"old", "missing", "keeper"},
      {definition("keeper", "m_keeper", "square"), definition("fresh", "idle", "mill")}, std::vector{guard, watchman});
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_FALSE(env().actorState("old").has_value());
  // The actor has the same id but is a new installation with a new stamp, so its generation must
  // have grown.
  EXPECT_GT(state("keeper").generation, keeperGeneration);
  EXPECT_TRUE(state("keeper").running);
  // A replacement starts the actors it adds. No separate call of startActor is needed.
  EXPECT_TRUE(state("fresh").running);
  // The projected record is stored with its own sequence, and does not begin again at 1.
  EXPECT_EQ(env().participantState("watchman")->sequence, 3);
  EXPECT_TRUE(env().participantState("ada").has_value());
  EXPECT_TRUE(env().runtime().hasModule("idle"));
  EXPECT_EQ(env().runtime().findModule("m_keeper")->source, changed);

  // An absent projection keeps the non-players as they are; an empty one removes them.
  ASSERT_TRUE(env().replaceActors(runtimeWith({{"idle", kIdle}, {"m_keeper", changed}}), {}, {}, std::nullopt).ok());
  EXPECT_TRUE(env().participantState("guard").has_value());
  ASSERT_TRUE(env()
                  .replaceActors(runtimeWith({{"idle", kIdle}, {"m_keeper", changed}}), {}, {},
                                 std::vector<EnvironmentParticipant>{})
                  .ok());
  EXPECT_FALSE(env().participantState("guard").has_value());
  // Even an empty projection removes non-players only.
  EXPECT_TRUE(env().participantState("ada").has_value());
}

TEST_F(EnvironmentInstall, UnchangedNonPlayerKeepsItsGenerations) {
  // A watcher sees the guard's generation; an unchanged projection keeps it, a changed one renews it.
  addActor("watcher", "square",
           actorModule({{"start", "{kind = 'observe_participant', requestId = 'o', index = 1}"}, {"remark_result", ""}},
                       {"participantGeneration"}));
  const EnvironmentParticipant guard = person("guard", "square", 1, EnvironmentParticipantKind::npc);
  // The helper replaces the package set with one projected NPC and returns the generation that a
  // script then sees for it.
  const auto observedAfter = [&](const EnvironmentParticipant& projected) {
    auto runtime = std::make_unique<ScriptRuntime>(kGameBudgets);
    // The source is read from the current runtime and registered unchanged, since the retained
    // watcher could not stay with another one.
    EXPECT_TRUE(runtime->registerModule("m_watcher", env().runtime().findModule("m_watcher")->source, kApi).ok());
    EXPECT_TRUE(env().replaceActors(std::move(runtime), {}, {}, std::vector{projected}).ok());
    // The watcher observes only in its start handler, so it has to be started again for a new
    // look.
    env().stopActor("watcher");
    EXPECT_TRUE(env().startActor("watcher").ok());
    // The observation is answered by an event, which this tick delivers without moving the clock.
    tickAt(host.clock);
    return host.probes().back().at("participantGeneration");
  };
  const std::string first = observedAfter(guard);
  EXPECT_EQ(observedAfter(guard), first);
  EnvironmentParticipant renamed = guard;
  // Only the name changes and the sequence stays 1, so the generation depends on the content of
  // the record and not just on its sequence.
  renamed.displayName = std::string("Captain");
  EXPECT_NE(observedAfter(renamed), first);
}

}  // namespace
}  // namespace yorl
