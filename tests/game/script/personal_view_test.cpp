// The player's personal views over the fixture's "lantern_watch" package: when a view is computed again, the answers it
// refuses, what new game, load and another room do to it, the rules for entries a room session stores, staleness of
// journal entries, and the world asking it whether the keeper is here. Values come from a test provider that adds
// the room to entries a test chooses, so a test can steer the module's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/script/fixture_packages.h"
#include "game/script/package_view.h"
#include "game/script/personal_view.h"
#include "game/script/script_context.h"
#include "game/script/script_feature.h"
#include "game/world/world_feature.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_revisions.h"
#include "script/packages/package_test_support.h"
#include "tests/game/room_questions_stub.h"

namespace yorl::test {
namespace {

constexpr const char* kLanternModule = "lantern_watch";
constexpr const char* kLanternKeeper = "lantern_keeper";
constexpr const char* kLanternGuard = "lantern_guard";
constexpr const char* kLanternPorter = "lantern_porter";
constexpr const char* kLanternJournal = "lantern_log";

std::string personalViewRefusal(const std::function<void()>& action) {
  try {
    action();
    return "";
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
}

class PersonalViewTest : public ::testing::Test {
 public:
  PersonalViewTest() : game(fixture.played), scripts(*game.findFeature<ScriptFeature>()) {
    game.state.map = "rest";
    scripts.personalViewValuesProvider = [this](const std::string& package) {
      ++valueCalls;
      if (valuesFail) throw std::runtime_error("values unavailable");
      EXPECT_EQ(package, kLanternModule);
      ScriptContext values = extra;
      values["currentRoom"] = game.state.map;
      return values;
    };
  }

  bool keeperVisible() const { return scripts.personalActorVisible(kLanternKeeper); }
  bool hasEntry() const { return scripts.personalViews().contains(kLanternModule); }
  std::uint64_t computations() const { return scripts.personalViewComputations(); }

  // A stored entry that matches the current state, room and values.
  PersonalViewEntry matchingEntry(bool remote) {
    PersonalViewEntry entry;
    entry.stateGeneration = game.flow().stateGeneration;
    entry.values = scripts.personalViewValues(kLanternModule);
    entry.actors = {{kLanternKeeper, true}};
    entry.journal[kLanternJournal].message.key = "lantern.journal.waiting";
    entry.room = game.state.map;
    entry.remote = remote;
    return entry;
  }

  FixtureGame fixture;
  PlayedGame& game;
  ScriptFeature& scripts;
  ScriptContext extra;
  bool valuesFail = false;
  int valueCalls = 0;
};

TEST_F(PersonalViewTest, TheFixtureDeclaresOneViewOverTheKeeperAndItsJournal) {
  const auto& registry = game.findFeature<ScriptFeature>()->packageRegistry();
  ASSERT_EQ(registry.personalViews().size(), 1U);
  const auto* declaration = registry.findPersonalView(kLanternModule);
  ASSERT_NE(declaration, nullptr);
  EXPECT_EQ(std::vector<std::string_view>(declaration->visibleActors.begin(), declaration->visibleActors.end()),
            (std::vector<std::string_view>{kLanternKeeper, kLanternGuard}));
  EXPECT_EQ(std::vector<std::string_view>(declaration->journals.begin(), declaration->journals.end()),
            std::vector<std::string_view>{kLanternJournal});
  EXPECT_TRUE(registry.findActor(kLanternKeeper)->personalVisibility);
  EXPECT_FALSE(registry.findActor(kLanternPorter)->personalVisibility);
  for (const std::string language : {"en", "de"}) {
    const Localization texts = game.localization.fixedLanguage(language);
    EXPECT_TRUE(texts.hasMessage("lantern.journal.waiting")) << language;
    EXPECT_TRUE(texts.hasMessage("lantern.keeper.name")) << language;
  }
}

TEST_F(PersonalViewTest, AViewIsComputedAgainOnlyWhenTheGenerationOrTheValuesChange) {
  EXPECT_FALSE(keeperVisible());
  scripts.refreshPersonalView();
  EXPECT_EQ(computations(), 1U);
  ASSERT_TRUE(hasEntry());
  const PersonalViewEntry& entry = scripts.personalViews().at(kLanternModule);
  EXPECT_EQ(entry.stateGeneration, game.flow().stateGeneration);
  EXPECT_EQ(entry.room, "rest");
  EXPECT_FALSE(entry.remote);
  EXPECT_EQ(entry.actors, (std::map<std::string, bool>{{kLanternKeeper, true}, {kLanternGuard, true}}));
  EXPECT_TRUE(keeperVisible());

  // Unchanged values: the values are computed, the script does not run.
  const int callsBefore = valueCalls;
  scripts.refreshPersonalView();
  scripts.refreshPersonalView();
  EXPECT_EQ(computations(), 1U);
  EXPECT_EQ(valueCalls, callsBefore + 2);

  // Other values: computed again, and the new answer is kept.
  extra["keeperHidden"] = true;
  EXPECT_FALSE(keeperVisible());  // the stored values no longer match
  scripts.refreshPersonalView();
  EXPECT_EQ(computations(), 2U);
  EXPECT_EQ(scripts.personalViews().at(kLanternModule).actors.at(kLanternKeeper), false);
  EXPECT_FALSE(keeperVisible());
  extra.erase("keeperHidden");
  scripts.refreshPersonalView();
  EXPECT_EQ(computations(), 3U);
  EXPECT_TRUE(keeperVisible());

  // A remote entry with the same values is replaced by one computed here.
  scripts.storePersonalView(kLanternModule, matchingEntry(true));
  scripts.refreshPersonalView();
  EXPECT_EQ(computations(), 4U);
  EXPECT_FALSE(scripts.personalViews().at(kLanternModule).remote);

  // A loaded state computes it again under the new generation, through the load's own refresh.
  const std::uint64_t generation = game.flow().stateGeneration;
  game.restoreState(game.state);
  EXPECT_EQ(game.flow().stateGeneration, generation + 1);
  EXPECT_EQ(computations(), 5U);
  EXPECT_EQ(scripts.personalViews().at(kLanternModule).stateGeneration, generation + 1);
}

TEST_F(PersonalViewTest, ARefusedAnswerRemovesTheEntry) {
  struct Case {
    const char* label;
    std::function<void(PersonalViewTest&)> spoil;
  };
  const std::vector<Case> cases = {
      {"one character too many", [](PersonalViewTest& t) { t.extra["reportPorter"] = true; }},
      {"journal key missing from the catalogs",
       [](PersonalViewTest& t) { t.extra["journalKey"] = std::string("lantern.journal.missing"); }},
      {"text reference to a missing message",
       [](PersonalViewTest& t) { t.extra["keeperRef"] = std::string("lantern.nobody"); }},
      {"values that cannot be computed", [](PersonalViewTest& t) { t.valuesFail = true; }},
  };
  for (const Case& c : cases) {
    extra.clear();
    valuesFail = false;
    scripts.refreshPersonalView();
    ASSERT_TRUE(hasEntry()) << c.label;
    c.spoil(*this);
    scripts.refreshPersonalView();
    EXPECT_FALSE(hasEntry()) << c.label;
    EXPECT_FALSE(keeperVisible()) << c.label;
    EXPECT_FALSE(scripts.personalJournalEntry(kLanternJournal).has_value()) << c.label;
    EXPECT_TRUE(scripts.isPersonalJournalEntryStale(kLanternJournal)) << c.label;
    EXPECT_TRUE(scripts.personalActorVisible(kLanternPorter)) << c.label;  // never personal
  }
  // A later refresh with good values brings the view back.
  extra.clear();
  valuesFail = false;
  scripts.refreshPersonalView();
  EXPECT_TRUE(keeperVisible());
}

TEST_F(PersonalViewTest, TheCheckNamesWhatTheAnswerBreaks) {
  const auto& declaration = *game.findFeature<ScriptFeature>()->packageRegistry().findPersonalView(kLanternModule);
  PersonalView good;
  good.actors = {{kLanternKeeper, false}, {kLanternGuard, true}};
  good.journal[kLanternJournal].message.key = "lantern.journal.waiting";
  good.journal[kLanternJournal].message.parameters["keeper"] = ScriptTextRef{"lantern.keeper.name"};
  good.journal[kLanternJournal].message.parameters["plain"] = std::string("not a key");
  EXPECT_EQ(personalViewRefusal([&] { checkPersonalView(declaration, good, game.localization); }), "");

  struct Case {
    const char* label;
    std::function<void(PersonalView&)> spoil;
    const char* refusal;
  };
  const std::vector<Case> cases = {
      {"extra character", [](PersonalView& v) { v.actors[kLanternPorter] = true; }, "Incomplete personal view"},
      {"no journal", [](PersonalView& v) { v.journal.clear(); }, "Incomplete personal view"},
      {"other character",
       [](PersonalView& v) {
         v.actors.erase(kLanternGuard);
         v.actors[kLanternPorter] = true;
       },
       "Unexpected personal actor"},
      {"other journal",
       [](PersonalView& v) {
         v.journal["other_log"] = v.journal.at(kLanternJournal);
         v.journal.erase(kLanternJournal);
       },
       "Unexpected personal journal entry"},
      {"unknown key", [](PersonalView& v) { v.journal.at(kLanternJournal).message.key = "lantern.unknown"; },
       "Unexpected personal journal entry"},
      {"unknown reference",
       [](PersonalView& v) {
         v.journal.at(kLanternJournal).message.parameters["keeper"] = ScriptTextRef{"lantern.unknown"};
       },
       "Unexpected personal journal entry"},
  };
  for (const Case& c : cases) {
    PersonalView view = good;
    c.spoil(view);
    EXPECT_EQ(personalViewRefusal([&] { checkPersonalView(declaration, view, game.localization); }), c.refusal)
        << c.label;
  }
}

TEST_F(PersonalViewTest, UndeclaredConditionObservationsAreDroppedAndDeclaredOnesRequired) {
  ScriptContext values = {{"condition_stray", true}, {"conditional", true}, {"currentRoom", std::string("rest")}};
  readConditionObservations(game.findFeature<ScriptFeature>()->packageRegistry(), values, kLanternModule);
  EXPECT_EQ(values, (ScriptContext{{"conditional", true}, {"currentRoom", std::string("rest")}}));

  scriptPackages::testing::RegistryUnderConstruction planted;
  planted.write.add(scriptPackages::ConditionDeclaration{"harbor", "night", "hour:20:24"});
  struct Case {
    ScriptContext values;
    const char* refusal;
  };
  const std::vector<Case> cases = {
      {{{"condition_night", true}}, ""},
      {{{"condition_night", false}, {"condition_day", true}}, ""},
      {{}, "Missing or invalid condition observation"},
      {{{"condition_night", std::int64_t{1}}}, "Missing or invalid condition observation"},
  };
  for (const Case& c : cases) {
    ScriptContext copy = c.values;
    EXPECT_EQ(personalViewRefusal([&] { readConditionObservations(*planted.registry, copy, "harbor"); }), c.refusal);
    EXPECT_FALSE(copy.contains("condition_day"));
  }
}

TEST_F(PersonalViewTest, AfterANewGameOrALoadTheKeeperWaitsForTheNextRefresh) {
  scripts.refreshPersonalView();
  ASSERT_TRUE(keeperVisible());

  const State saved = game.state;
  game.newGame();
  game.state.map = "rest";
  EXPECT_FALSE(hasEntry());
  EXPECT_FALSE(keeperVisible());
  EXPECT_FALSE(scripts.personalJournalEntry(kLanternJournal).has_value());
  scripts.refreshPersonalView();
  EXPECT_TRUE(keeperVisible());

  // The load's own refresh cannot compute the view; the old one is not used under the new generation.
  valuesFail = true;
  game.restoreState(saved);
  valuesFail = false;
  EXPECT_FALSE(hasEntry());
  EXPECT_FALSE(keeperVisible());
  scripts.refreshPersonalView();
  EXPECT_TRUE(keeperVisible());

  // An entry of an older generation that is still in the cache is never read.
  PersonalViewEntry older = matchingEntry(false);
  --older.stateGeneration;
  scripts.storePersonalView(kLanternModule, older);
  EXPECT_FALSE(keeperVisible());
  EXPECT_FALSE(scripts.personalJournalEntry(kLanternJournal).has_value());
  EXPECT_TRUE(scripts.isPersonalJournalEntryStale(kLanternJournal));
}

TEST_F(PersonalViewTest, AnotherRoomHidesTheKeeperUntilTheViewIsComputedThere) {
  scripts.refreshPersonalView();
  ASSERT_TRUE(keeperVisible());
  game.state.map = "fork";
  EXPECT_FALSE(keeperVisible());
  scripts.refreshPersonalView();
  EXPECT_TRUE(keeperVisible());
  EXPECT_EQ(scripts.personalViews().at(kLanternModule).room, "fork");

  // Equal values but another room: the room alone refuses the entry.
  PersonalViewEntry elsewhere = matchingEntry(false);
  elsewhere.room = "rest";
  scripts.storePersonalView(kLanternModule, elsewhere);
  EXPECT_FALSE(keeperVisible());
}

TEST_F(PersonalViewTest, RemoteEntriesCountOnlyWhileTheRoomServerAnswersForTheModule) {
  struct Case {
    const char* label;
    bool remoteEntry;
    std::optional<bool> environment;  // none: the room session gives no answer (as no session)
    std::optional<bool> module;       // none: no answer for the module
    bool visible;
  };
  const std::vector<Case> cases = {
      {"local, single player", false, std::nullopt, std::nullopt, true},
      {"remote, single player", true, std::nullopt, std::nullopt, false},
      {"local, room not authority", false, false, std::nullopt, true},
      {"remote, room not authority", true, false, true, false},
      {"remote, no module test", true, true, std::nullopt, false},
      {"remote, module not answered", true, true, false, false},
      {"remote, module answered", true, true, true, true},
      {"local, room authority", false, true, true, false},
  };
  RoomQuestionsStub& room = roomQuestions(game);
  for (const Case& c : cases) {
    room.scriptsServed = nullptr;
    room.moduleServed = nullptr;
    scripts.storePersonalView(kLanternModule, matchingEntry(c.remoteEntry));
    if (c.environment) room.scriptsServed = [answer = *c.environment] { return answer; };
    if (c.module) {
      room.moduleServed = [answer = *c.module](const std::string& module) {
        return answer && module == kLanternModule;
      };
    }
    EXPECT_EQ(keeperVisible(), c.visible) << c.label;
    // The journal ignores the remote flag; it asks only whether the room answers for the module while it is the
    // authority.
    const bool journalReadable = !c.environment.value_or(false) || c.module.value_or(false);
    EXPECT_EQ(scripts.personalJournalEntry(kLanternJournal).has_value(), journalReadable) << c.label;
    EXPECT_EQ(scripts.isPersonalJournalEntryStale(kLanternJournal), !journalReadable) << c.label;
  }

  // While the room server is the authority a refresh changes nothing, not even a local entry that no longer matches.
  room.scriptsServed = [] { return true; };
  room.moduleServed = nullptr;
  PersonalViewEntry outdated = matchingEntry(false);
  outdated.values["currentRoom"] = std::string("fork");
  scripts.storePersonalView(kLanternModule, outdated);
  const std::uint64_t before = computations();
  scripts.refreshPersonalView();
  EXPECT_EQ(computations(), before);
  EXPECT_EQ(scripts.personalViews().at(kLanternModule), outdated);
  scripts.removePersonalView(kLanternModule);
  EXPECT_FALSE(hasEntry());
}

TEST_F(PersonalViewTest, AJournalEntryOutlivesItsValuesButIsThenStale) {
  EXPECT_FALSE(scripts.personalJournalEntry(kLanternJournal).has_value());
  EXPECT_TRUE(scripts.isPersonalJournalEntryStale(kLanternJournal));
  scripts.refreshPersonalView();
  const auto entry = scripts.personalJournalEntry(kLanternJournal);
  ASSERT_TRUE(entry.has_value());
  EXPECT_TRUE(entry->recorded);
  EXPECT_FALSE(entry->completed);
  EXPECT_EQ(entry->message.key, "lantern.journal.waiting");
  EXPECT_EQ(std::get<ScriptTextRef>(entry->message.parameters.at("keeper")).key, "lantern.keeper.name");
  EXPECT_FALSE(scripts.isPersonalJournalEntryStale(kLanternJournal));

  // Other values (here another room): still read, but stale until computed again.
  game.state.map = "fork";
  EXPECT_TRUE(scripts.personalJournalEntry(kLanternJournal).has_value());
  EXPECT_TRUE(scripts.isPersonalJournalEntryStale(kLanternJournal));
  valuesFail = true;
  EXPECT_TRUE(scripts.isPersonalJournalEntryStale(kLanternJournal));
  valuesFail = false;
  scripts.refreshPersonalView();
  EXPECT_FALSE(scripts.isPersonalJournalEntryStale(kLanternJournal));

  // A journal id no package declares: none, and never stale.
  EXPECT_FALSE(scripts.personalJournalEntry("lantern_other").has_value());
  EXPECT_FALSE(scripts.isPersonalJournalEntryStale("lantern_other"));
  EXPECT_FALSE(scripts.personalJournalEntry(kLanternKeeper).has_value());
}

TEST_F(PersonalViewTest, TheWorldAsksThePersonalViewWhetherTheKeeperIsHere) {
  const WorldFeature& world = *game.findFeature<WorldFeature>();
  const auto here = [&] {
    std::vector<std::string> ids;
    for (const Actor* actor : world.actorsHere()) ids.push_back(actor->id);
    return ids;
  };
  const auto contains = [](const std::vector<std::string>& ids, const char* id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  // Before any view: the porter stands there, the keeper only for a caller that skips the personal view.
  EXPECT_TRUE(contains(here(), kLanternPorter));
  EXPECT_FALSE(contains(here(), kLanternKeeper));
  EXPECT_EQ(world.actorHere(kLanternKeeper, false), nullptr);
  EXPECT_NE(world.actorHere(kLanternKeeper, true), nullptr);
  EXPECT_FALSE(game.findFeature<ScriptFeature>()->personalActorVisible(kLanternKeeper));

  scripts.refreshPersonalView();
  EXPECT_TRUE(contains(here(), kLanternKeeper));
  EXPECT_NE(world.actorHere(kLanternKeeper, false), nullptr);

  extra["keeperHidden"] = true;
  scripts.refreshPersonalView();
  EXPECT_FALSE(contains(here(), kLanternKeeper));
  EXPECT_TRUE(contains(here(), kLanternPorter));
  EXPECT_NE(world.actorHere(kLanternKeeper, true), nullptr);
  // A character the packages do not declare is not the personal view's business.
  EXPECT_TRUE(game.findFeature<ScriptFeature>()->personalActorVisible("nobody_declared"));
}

TEST_F(PersonalViewTest, EveryActionRefreshesAndDroppingARoomProjectionDiscardsTheViews) {
  game.action(Action::DescribeLocation);
  EXPECT_EQ(computations(), 1U);
  EXPECT_TRUE(keeperVisible());

  // The same package set as a room's projection restarts nothing, so the view stays; dropping it discards it.
  const auto& offline = *game.findFeature<ScriptFeature>()->offlinePackageView->registry;
  const auto projection = scriptPackages::readPackageSet(
      scriptPackages::clientProjection(offline, scriptPackages::PackageRepresentation::clientProjection),
      game.findFeature<ScriptFeature>()->packageHostContract(),
      scriptPackages::PackageRepresentation::clientProjection);
  game.installOnlinePackageProjection(projection);
  EXPECT_TRUE(hasEntry());
  game.dropOnlinePackageProjection();
  EXPECT_FALSE(hasEntry());
  EXPECT_FALSE(keeperVisible());
}

}  // namespace
}  // namespace yorl::test
