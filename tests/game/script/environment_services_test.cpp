// The game's script environment and its services over a planted package set: installation once, routes over a
// long lane of rooms, movement, messages, scenes, schedules, name texts, encounters, the clock and random draws.
//
// Fixture: a host contract with the lane "lane0" … "lane66" (ordinary exits both ways between neighbours) and an
// elder standing in lane0; packages "roamers" (general chat), "keepers" and "criers"; environment actors "walker"
// (roaming over lane0 … lane65, encounter species 25 at levels 5 to 9, scenes in lane1), "keeper" (stationary in
// lane0, scheduled on Mondays), "courier" (stationary, character only in the package view) and "ghost" (no
// character anywhere); the world listener "herald".
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/links/script_links.h"
#include "game/played_harness.h"
#include "game/script/environment_services.h"
#include "game/script/package_view.h"
#include "game/script/script_feature.h"
#include "game/world/world_feature.h"
#include "script/environment/script_environment.h"
#include "script/packages/package_test_support.h"
#include "script/script_runtime.h"

namespace yorl {
namespace {

using scriptPackages::EnvironmentActorDeclaration;
using scriptPackages::EnvironmentIdentity;
using scriptPackages::EnvironmentRemarkDeclaration;
using scriptPackages::EnvironmentSceneDeclaration;
using scriptPackages::PackageEntry;
using scriptPackages::PackageHostContract;
using scriptPackages::PackageRegistry;
using scriptPackages::SceneTurnDeclaration;
using scriptPackages::ScheduleDeclaration;
using scriptPackages::WorldListenerDeclaration;
using scriptPackages::WorldMessageDeclaration;
using scriptPackages::testing::RegistryUnderConstruction;
using test::KeptGame;
using test::PlayedGame;

// One room more than kWalkerArea. The lane runs from lane0 to lane66 while the walker's area ends
// at lane65, so lane66 is a real room with ordinary exits that the walker may still not enter. The
// route and movement cases that name room 66 depend on this difference of one.
constexpr int kLaneRooms = 67;
constexpr int kWalkerArea = 66;
// The three planted packages share this source, so it has to load as a complete module. handle
// returns an empty table, which keeps the module's own behaviour out of what the tests check.
const char* const kModule =
    "local M = {}\nfunction M.handle(input, ctx) return {} end\nfunction M.describe(ctx) return {key = 'x'} end\n"
    "return M\n";

std::string lane(int index) { return "lane" + std::to_string(index); }

// Builds the lane as a plain line: slot 2 leads to the lower neighbour and slot 3 to the higher
// one. The two ends have a single exit each, so lane0 has no slot 2 and lane66 no slot 3.
PackageHostContract laneContract() {
  PackageHostContract contract;
  for (int i = 0; i < kLaneRooms; ++i) {
    contract.rooms.insert(lane(i));
    contract.ordinaryRooms.insert(lane(i));
    scriptPackages::RoomExits exits;
    if (i > 0) exits[2] = lane(i - 1);
    if (i + 1 < kLaneRooms) exits[3] = lane(i + 1);
    contract.roomExits[lane(i)] = exits;
    // Each pair of neighbours is entered once, from its lower room, and in both directions. For i
    // = 0 that gives lane0 to lane1 and lane1 to lane0; the last room adds nothing, as there is no
    // lane67.
    if (i + 1 < kLaneRooms) {
      contract.ordinaryExits.insert({lane(i), lane(i + 1)});
      contract.ordinaryExits.insert({lane(i + 1), lane(i)});
    }
  }
  // The elder is known through the contract alone and has no identity in the planted registry.
  // NameTexts uses its name key to show that names of host characters are accepted too.
  contract.basePhysicalActors.push_back({"elder", "elder", "lane0", "host.elder.name", ""});
  return contract;
}

// What a test may vary in the planted set. Without courierMetadata the courier keeps its actor
// declaration but loses its identity record. keeperWeekdays is a string of digits, one for each
// permitted day, from 0 for Monday to 6 for Sunday; an empty string permits no day.
struct PlantedSet {
  bool courierMetadata = true;
  std::string keeperWeekdays = "0";
};

// Strings go through text() and arrays through write.list(), because temporaries such as lane(i)
// end with their statement while the declarations go on into the returned registry. A declaration
// that pointed straight at a temporary would be left dangling.
std::shared_ptr<const PackageRegistry> plantedRegistry(const PlantedSet& options) {
  RegistryUnderConstruction planted;
  scriptPackages::PackageRegistryWriter& write = planted.write;
  const auto text = [&planted](std::string_view value) { return planted.text(value); };
  const auto list = [&write](std::vector<std::string_view> values) { return write.list(std::move(values)); };
  // The flag decides general chat for every speaker of the package: the walker (roamers) and the
  // herald (criers) may chat, the keeper (keepers) may not.
  for (const auto& [id, chat] : {std::pair{"roamers", true}, {"keepers", false}, {"criers", true}}) {
    PackageEntry entry;
    entry.id = text(id);
    entry.source = text(kModule);
    entry.apiVersion = ScriptApiVersion{8, 4, 0};
    entry.generalChat = chat;
    entry.revision = text(std::string(64, 'a'));
    write.add(entry);
  }
  // The one package text declared as a key. It may stand as a message parameter, which the
  // "registry text" case checks against the undeclared roamers.unknown, yet it does not count as a
  // name text.
  write.declareTextKey("roamers.known");

  std::vector<std::string_view> area;
  for (int i = 0; i < kWalkerArea; ++i) area.push_back(text(lane(i)));
  EnvironmentActorDeclaration walker;
  walker.actor = text("walker");
  walker.package = text("roamers");
  walker.spawn = area.front();
  walker.area = list(area);
  // The walker's only remark, with exactly one parameter called name. The message cases vary
  // around it by leaving the parameter out, renaming it or adding a second one.
  walker.remarks = write.list(std::vector<EnvironmentRemarkDeclaration>{{text("roamers.greet"), list({text("name")})}});
  const auto turns =
      write.list(std::vector<SceneTurnDeclaration>{{text("walker"), text("roamers.obs"), 1200, text("")}});
  // scene_b belongs to lane2 and stands between the two scenes of lane1 on purpose. Numbering
  // within a room must skip it, so scene_c, third in this list, becomes data_scene2 in lane1.
  walker.scenes = write.list(std::vector<EnvironmentSceneDeclaration>{
      {walker.actor, text("lane1"), text("scene_a"), list({text("walker")}), turns},
      {walker.actor, text("lane2"), text("scene_b"), list({text("walker")}), turns},
      {walker.actor, text("lane1"), text("scene_c"), list({text("walker")}), turns}});
  walker.participantArrivals = true;
  walker.encounterSpecies = 25;
  walker.encounterMinLevel = 5;
  walker.encounterMaxLevel = 9;
  write.add(walker);

  // These three stay in lane0, which is also their whole area. They set no encounter fields, no
  // remarks and no scenes, so the tests can use the keeper as an actor that is declared but has
  // nothing to offer.
  for (const char* id : {"keeper", "courier", "ghost"}) {
    EnvironmentActorDeclaration stationary;
    stationary.actor = text(id);
    stationary.package = text(std::string(id) == "keeper" ? "keepers" : "roamers");
    stationary.spawn = text("lane0");
    stationary.area = list({stationary.spawn});
    stationary.stationary = 1;
    write.add(stationary);
  }
  // The ghost gets an identity as well. When installation passes it over, the reason can therefore
  // only be its lacking character, not lacking metadata; the courier without metadata is the
  // opposite case.
  for (const char* id : {"walker", "keeper", "courier", "ghost"}) {
    if (std::string(id) == "courier" && !options.courierMetadata) continue;
    write.add(
        EnvironmentIdentity{text(id), text(id), text("lane0"), text(std::string("npc.") + id + ".name"), text("")});
  }
  // Only the keeper has a schedule. The walker has none and must be admitted on any day, even when
  // the calendar cannot be read.
  write.add(
      ScheduleDeclaration{text("keeper"), text("keepers"), text("lane0"), text(""), text(options.keeperWeekdays)});

  WorldListenerDeclaration herald;
  herald.id = text("herald");
  herald.package = text("criers");
  herald.event = text("player_joined");
  herald.speaker = text("criers.speaker");
  herald.messages =
      write.list(std::vector<WorldMessageDeclaration>{{text("criers.hello"), std::span<const std::string_view>()}});
  write.add(herald);
  // Ownership of the finished registry moves out of the local builder, and from here on it is
  // shared as const.
  return std::shared_ptr<const PackageRegistry>(std::move(planted.registry));
}

// A game over the planted set: walker and keeper are characters of the content, courier only of the package view.
struct EnvironmentFixture {
  // The order of the members matters: database and random are constructed before the game that is
  // built over them and destroyed after it. game points into kept and is valid only as long as
  // kept is.
  Database database;
  test::ScriptedRandom random;
  std::unique_ptr<KeptGame> kept;
  PlayedGame* game = nullptr;

  // The registry, the contract and the characters are put into the database before the game is
  // constructed from it. The game's time is a fixed value, so no test depends on the real clock.
  explicit EnvironmentFixture(const PlantedSet& options = {}) {
    test::fillDatabase(database);
    database.packageRegistry = plantedRegistry(options);
    database.hostContract = std::make_shared<PackageHostContract>(laneContract());
    for (const char* id : {"walker", "keeper"}) {
      Actor actor;
      actor.id = id;
      database.maps["lane0"].id = "lane0";
      database.maps["lane0"].actors.push_back(actor);
    }
    random.values = {0x1234, 0xABCD};
    kept = std::make_unique<KeptGame>(database, random, nullptr, nullptr, [] { return std::int64_t{1700000000}; });
    game = &kept->played;
    // The view is copied, extended and put back instead of being changed in place. The courier
    // thus exists in the package view but in no map of the content. This is early enough, since
    // characters are installed at the first scriptEnvironment() call, which the tests make later.
    auto view = std::make_shared<ScriptPackageView>(*game->findFeature<ScriptFeature>()->offlinePackageView);
    view->actors["courier"].id = "courier";
    game->findFeature<ScriptFeature>()->offlinePackageView = view;
  }

  const PackageRegistry& registry() const { return *database.packageRegistry; }
  const PackageHostContract& contract() const { return *database.hostContract; }
};

// Keeps the order of actorStates(). The tests compare whole lists, so they also fix that order:
// courier, keeper, walker, which is not the order of declaration.
std::vector<std::string> installedIds(const ScriptEnvironment& environment) {
  std::vector<std::string> ids;
  for (const auto& state : environment.actorStates()) ids.push_back(state.id);
  return ids;
}

TEST(ScriptEnvironmentServices, FirstCallInstallsCharactersOnceAndLaterCallsAddNothing) {
  EnvironmentFixture fixture;
  ScriptEnvironment& environment = fixture.game->feature<ScriptEnvironmentSteps>().scriptEnvironment();
  for (const char* module : {"roamers", "keepers", "criers"}) {
    EXPECT_TRUE(environment.runtime().hasModule(module)) << module;
  }
  // The ghost has no character anywhere and is passed over without failing.
  EXPECT_EQ(installedIds(environment), (std::vector<std::string>{"courier", "keeper", "walker"}));
  const auto walker = environment.actorState("walker");
  ASSERT_TRUE(walker.has_value());
  EXPECT_EQ(walker->module, "roamers");
  EXPECT_EQ(walker->room, "lane0");
  EXPECT_EQ(walker->behavior, EnvironmentBehavior::roaming);
  EXPECT_EQ(std::get<ScriptTextRef>(walker->displayName).key, "npc.walker.name");
  EXPECT_EQ(environment.actorState("keeper")->behavior, EnvironmentBehavior::stationary);
  // Kept for comparison after the second call, so that the check covers the walker's own state and
  // not just the list of ids.
  const std::int64_t walkerGeneration = walker->generation;

  // A second registration or installation would be refused as a duplicate, so a quiet second call proves neither.
  EXPECT_EQ(&fixture.game->feature<ScriptEnvironmentSteps>().scriptEnvironment(), &environment);
  EXPECT_EQ(installedIds(environment), (std::vector<std::string>{"courier", "keeper", "walker"}));
  EXPECT_EQ(environment.actorState("walker")->generation, walkerGeneration);
}

// The courier has a character in the package view, so it cannot be skipped like the ghost, and the
// missing identity has to stop the installation. Only std::runtime_error is caught:
// std::invalid_argument is a logic_error and would fail the test.
TEST(ScriptEnvironmentServices, CharacterWithoutMetadataIsRefused) {
  EnvironmentFixture fixture(PlantedSet{.courierMetadata = false});
  try {
    fixture.game->feature<ScriptEnvironmentSteps>().scriptEnvironment();
    FAIL() << "expected a refusal";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Missing environment actor metadata");
  }
}

TEST(ScriptEnvironmentServices, ModuleRegistrationRefusals) {
  EnvironmentFixture fixture;
  ScriptRuntime& runtime = fixture.game->feature<ScriptEnvironmentSteps>().scriptEnvironment().runtime();
  // The inner handler checks the message and then throws the exception on, because EXPECT_THROW
  // must still see it to pass.
  EXPECT_THROW(
      {
        try {
          registerEnvironmentModule(runtime, fixture.registry(), "absent");
        } catch (const std::invalid_argument& error) {
          EXPECT_STREQ(error.what(), "Missing environment package");
          throw;
        }
      },
      std::invalid_argument);

  // A second registry whose only package holds source that does not parse. The wording of the
  // error is left open and only has to be non-empty. What counts is that the failed registration
  // leaves no module called broken in the runtime.
  RegistryUnderConstruction broken;
  PackageEntry entry;
  entry.id = broken.text("broken");
  entry.source = broken.text("this is not a module (");
  entry.apiVersion = ScriptApiVersion{8, 4, 0};
  broken.write.add(entry);
  try {
    registerEnvironmentModule(runtime, *broken.registry, "broken");
    FAIL() << "expected a refusal";
  } catch (const std::invalid_argument& error) {
    EXPECT_FALSE(std::string(error.what()).empty());
  }
  EXPECT_FALSE(runtime.hasModule("broken"));
  // A module already held is left alone, even when the registry lacks its package.
  EXPECT_NO_THROW(registerEnvironmentModule(runtime, *broken.registry, "roamers"));
}

// Three ways to reset must have the same effect. The services are made once, before the first
// reset, and go on answering afterwards, so now() has to read the game's current clock and not a
// value taken when they were made.
TEST(ScriptEnvironmentServices, ResetEmptiesTheEnvironmentAndReturnsTheClockToZero) {
  EnvironmentFixture fixture;
  PlayedGame& game = *fixture.game;
  const EnvironmentServices services = makeEnvironmentServices(game.featureContext());
  struct ResetCase {
    const char* name;
    void (*reset)(PlayedGame&);
  };
  const std::vector<ResetCase> cases = {
      {"resetScriptState", [](PlayedGame& g) { g.feature<ScriptEnvironmentSteps>().resetScriptState(); }},
      {"newGame", [](PlayedGame& g) { g.newGame(); }},
      {"applyState", [](PlayedGame& g) { g.applyState(State()); }},
  };
  for (const ResetCase& c : cases) {
    ScriptEnvironment& environment = game.feature<ScriptEnvironmentSteps>().scriptEnvironment();
    // The clock and both world flags are set by hand to values a fresh game does not have. Without
    // this the checks after the reset would pass even if the reset did nothing.
    game.findFeature<ScriptFeature>()->environmentClock = 5000;
    // The feature is fetched by its WorldOperations interface, while the flags are members of
    // WorldFeature. The cast gives a null pointer if another class answers, and the assertion ends
    // the test before the pointer is used.
    auto* world = dynamic_cast<WorldFeature*>(&game.feature<WorldOperations>());
    ASSERT_NE(world, nullptr);
    world->environmentStarted = true;
    world->environmentSuspended = true;
    EXPECT_EQ(services.now(), 5000) << c.name;

    c.reset(game);
    EXPECT_EQ(services.now(), 0) << c.name;
    EXPECT_TRUE(environment.actorStates().empty()) << c.name;
    EXPECT_FALSE(world->environmentStarted) << c.name;
    EXPECT_FALSE(world->environmentSuspended) << c.name;
    // The environment and its modules stay; the next call installs the characters again.
    EXPECT_TRUE(environment.runtime().hasModule("roamers")) << c.name;
    EXPECT_EQ(&game.feature<ScriptEnvironmentSteps>().scriptEnvironment(), &environment) << c.name;
    EXPECT_EQ(installedIds(environment).size(), 3U) << c.name;
  }
}

TEST(ScriptEnvironmentServices, RandomDrawsComeFromTheGamesRandomSource) {
  EnvironmentFixture fixture;
  const EnvironmentServices services = makeEnvironmentServices(fixture.game->featureContext());
  // Starts an empty log, so that the comparison of whole lists below sees these two draws alone.
  // It shows that both bounds reach the game's source unchanged, negative ones included.
  fixture.random.ranges.clear();
  fixture.random.values = {7, -3};
  EXPECT_EQ(services.randomInt(1, 10), 7);
  EXPECT_EQ(services.randomInt(-5, 5), -3);
  EXPECT_EQ(fixture.random.ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 10}, {-5, 5}}));
}

// A route leaves out the start and includes the destination, and the limit counts the same rooms.
// From lane0 to lane65 there are 65, so limit 64 gives no route and limit 65 does. Room 66 fails
// as start and as destination even with limit 1024, because it lies outside the walker's area.
TEST(ScriptEnvironmentServices, RoutesStayInsideTheAreaAndTheLimit) {
  EnvironmentFixture fixture;
  const EnvironmentServices services = makeEnvironmentServices(fixture.game->featureContext());
  struct RouteCase {
    const char* actor;
    int from;
    int to;
    std::uint64_t limit;
    std::optional<std::size_t> rooms;
  };
  const std::vector<RouteCase> cases = {
      {"walker", 0, 64, 64, 64},
      {"walker", 0, 65, 64, std::nullopt},
      {"walker", 0, 65, 65, 65},
      {"walker", 65, 0, 64, std::nullopt},
      {"walker", 0, 66, 1024, std::nullopt},
      {"walker", 66, 65, 1024, std::nullopt},
      {"walker", 3, 1, 64, 2},
      {"keeper", 0, 1, 64, std::nullopt},
      {"nobody", 0, 1, 64, std::nullopt},
  };
  for (const RouteCase& c : cases) {
    const std::string label = std::string(c.actor) + " " + lane(c.from) + "->" + lane(c.to);
    const auto route = services.route(c.actor, lane(c.from), lane(c.to), c.limit);
    // An assertion, as the lines below read c.rooms and the route without a further check. Cases
    // that expect no route end at the continue.
    ASSERT_EQ(route.has_value(), c.rooms.has_value()) << label;
    if (!route) continue;
    ASSERT_EQ(route->size(), *c.rooms) << label;
    // The expected rooms are counted from the start in the direction of travel. For 3 to 1 the
    // step is -1, so the route must read lane2, lane1.
    const int step = c.to > c.from ? 1 : -1;
    for (std::size_t i = 0; i < route->size(); ++i) {
      EXPECT_EQ((*route)[i], lane(c.from + step * static_cast<int>(i + 1))) << label;
    }
  }
}

TEST(ScriptEnvironmentServices, TopologyIsBuiltOnceWithoutTransit) {
  PackageHostContract contract = laneContract();
  // A transit exit is planted before the index is built. Lane0 must still show -1, meaning no
  // link, under Direction::none, so the jump to lane40 stays out of the routes.
  contract.roomExits["lane0"][scriptPackages::kTransitExitSlot] = "lane40";
  LazyEnvironmentTopology holder;
  const RouteRoomIndex& first = holder.get(contract);
  EXPECT_EQ(first.rooms.size(), static_cast<std::size_t>(kLaneRooms));
  const auto lane0 = static_cast<std::size_t>(first.indexOf.at("lane0"));
  EXPECT_EQ(first.links[lane0][static_cast<std::size_t>(Direction::none)], -1);
  // Emptying the contract after the first call must not matter: get hands back the object it
  // already holds. Changes to a contract therefore have to be made before the first get.
  contract.roomExits.clear();
  EXPECT_EQ(&holder.get(contract), &first);
}

TEST(ScriptEnvironmentServices, MovementNeedsARoamingActorAndAnOrdinaryStepInItsArea) {
  EnvironmentFixture fixture;
  const EnvironmentServices services = makeEnvironmentServices(fixture.game->featureContext());
  struct MoveCase {
    const char* actor;
    int from;
    int to;
    bool allowed;
  };
  // Each refusal has its own reason: staying in lane0 is no step, lane0 to lane2 has no direct
  // exit, and lane65 to lane66 is an ordinary exit that leaves the area. The keeper is stationary,
  // and nobody is not declared.
  const std::vector<MoveCase> cases = {
      {"walker", 0, 1, true},    {"walker", 1, 0, true},  {"walker", 0, 0, false}, {"walker", 0, 2, false},
      {"walker", 65, 66, false}, {"keeper", 0, 1, false}, {"nobody", 0, 1, false},
  };
  for (const MoveCase& c : cases) {
    EXPECT_EQ(services.canMove(c.actor, lane(c.from), lane(c.to)), c.allowed)
        << c.actor << " " << c.from << "->" << c.to;
  }
}

TEST(ScriptEnvironmentServices, MessagesMustMatchTheSpeakersDeclaration) {
  EnvironmentFixture fixture;
  const EnvironmentServices services = makeEnvironmentServices(fixture.game->featureContext());
  const auto message = [](std::string key, std::map<std::string, ScriptParameter> parameters) {
    ScriptMessage made;
    made.key = std::move(key);
    made.parameters = std::move(parameters);
    return made;
  };
  struct MessageCase {
    const char* name;
    const char* speaker;
    ScriptMessage message;
    bool allowed;
  };
  // A message passes when its key is declared for that speaker, its parameter names match the
  // declaration exactly, and each text reference names a known text. Plain strings such as Kai are
  // taken without a lookup. A key declared for the herald does not help the walker.
  const std::vector<MessageCase> cases = {
      {"plain text", "walker", message("roamers.greet", {{"name", std::string("Kai")}}), true},
      {"species name", "walker", message("roamers.greet", {{"name", ScriptTextRef{"terms.species.25"}}}), true},
      {"actor name", "walker", message("roamers.greet", {{"name", ScriptTextRef{"npc.keeper.name"}}}), true},
      {"registry text", "walker", message("roamers.greet", {{"name", ScriptTextRef{"roamers.known"}}}), true},
      {"unknown text", "walker", message("roamers.greet", {{"name", ScriptTextRef{"roamers.unknown"}}}), false},
      {"one parameter more", "walker",
       message("roamers.greet", {{"name", std::string("Kai")}, {"mood", std::string("glad")}}), false},
      {"other parameter", "walker", message("roamers.greet", {{"mood", std::string("glad")}}), false},
      {"parameter missing", "walker", message("roamers.greet", {}), false},
      {"undeclared key", "walker", message("roamers.other", {{"name", std::string("Kai")}}), false},
      {"listener message", "herald", message("criers.hello", {}), true},
      {"listener's message from an actor", "walker", message("criers.hello", {}), false},
      {"unknown speaker", "nobody", message("roamers.greet", {{"name", std::string("Kai")}}), false},
  };
  for (const MessageCase& c : cases) EXPECT_EQ(services.acceptMessage(c.speaker, c.message), c.allowed) << c.name;
}

TEST(ScriptEnvironmentServices, NameTexts) {
  EnvironmentFixture fixture;
  const EnvironmentServices services = makeEnvironmentServices(fixture.game->featureContext());
  struct NameCase {
    const char* key;
    bool accepted;
  };
  // A species number must be written in its plain decimal form: 025 and +25 are refused although a
  // lenient parser would read both as 25. The longest number does not fit into 32 bits and must be
  // refused without wrapping round to a valid species.
  const std::vector<NameCase> cases = {
      {"terms.zevuduz.egg", true},   {"terms.species.25", true},
      {"terms.species.025", false},  {"terms.species.+25", false},
      {"terms.species.0", false},    {"terms.species.", false},
      {"terms.species.9999", false}, {"terms.species.99999999999", false},
      {"host.elder.name", true},     {"npc.courier.name", true},
      {"roamers.known", false},      {"roamers.greet", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(services.textKnown(c.key), c.accepted) << c.key;
}

TEST(ScriptEnvironmentServices, SchedulesFollowTheCalendarOrTheTestWeekday) {
  struct ScheduleCase {
    const char* name;
    const char* actor;
    std::string weekdays;
    bool calendarFails;
    std::int32_t todayWeekday;
    std::int32_t weekdayOverride;
    bool allowed;
  };
  // Two numberings meet here. todayWeekday counts from 0 for Monday like the schedule's digits,
  // while weekdayOverride counts from 1 and uses 0 for not set. Override 1 therefore matches the
  // digit 0, and override 2 does not. When the calendar fails, a scheduled actor is refused even
  // with an override that would match.
  const std::vector<ScheduleCase> cases = {
      {"no schedule, calendar fails", "walker", "0", true, 0, 0, true},
      {"scheduled, calendar fails", "keeper", "0", true, 0, 0, false},
      {"scheduled, calendar fails, test weekday set", "keeper", "0", true, 0, 1, false},
      {"Monday today", "keeper", "0", false, 0, 0, true},
      {"Thursday today", "keeper", "0", false, 3, 0, false},
      {"test weekday 1 is Monday", "keeper", "0", false, 3, 1, true},
      {"test weekday 2 is Tuesday", "keeper", "0", false, 0, 2, false},
      {"Sunday in a longer list", "keeper", "246", false, 6, 0, true},
      {"empty day list", "keeper", "", false, 0, 0, false},
  };
  for (const ScheduleCase& c : cases) {
    EnvironmentFixture fixture(PlantedSet{.keeperWeekdays = c.weekdays});
    PlayedGame& game = *fixture.game;
    // Set while the calendar still answers: the confirmation names the weekday.
    game.featureContext().coreSettings.setWeekdayOverride(c.weekdayOverride);
    if (c.calendarFails) {
      game.clockFeeds().dayClock = []() -> CalendarDay { throw std::runtime_error("Kalender nicht verfügbar."); };
    } else {
      // 1 January 2024 was a Monday, so adding the weekday to the day of the month keeps date and
      // weekday consistent: weekday 3 gives Thursday, 4 January.
      game.clockFeeds().dayClock = [weekday = c.todayWeekday] { return CalendarDay{2024, 1, 1 + weekday, weekday}; };
    }
    EXPECT_EQ(makeEnvironmentServices(game.featureContext()).scheduledToday(c.actor), c.allowed) << c.name;
  }
}

TEST(ScriptEnvironmentServices, EncountersMatchTheDeclaredSpeciesAndLevels) {
  EnvironmentFixture fixture;
  const EnvironmentServices services = makeEnvironmentServices(fixture.game->featureContext());
  struct EncounterCase {
    const char* actor;
    std::int32_t species;
    std::int32_t level;
    bool matches;
  };
  // Both level bounds are inclusive: 5 and 9 match, 4 and 10 do not. The keeper declares no
  // encounter, and species 0 at level 0 is asked so that fields left unset cannot pass for a
  // match.
  const std::vector<EncounterCase> cases = {
      {"walker", 25, 5, true}, {"walker", 25, 9, true}, {"walker", 25, 4, false}, {"walker", 25, 10, false},
      {"walker", 1, 5, false}, {"keeper", 0, 5, false}, {"keeper", 0, 0, false},  {"nobody", 25, 5, false},
  };
  for (const EncounterCase& c : cases) {
    EXPECT_EQ(services.encounterAllowed(c.actor, c.species, c.level), c.matches)
        << c.actor << " " << c.species << " " << c.level;
  }
}

TEST(ScriptEnvironmentServices, ScenesOfTheActorInTheRoom) {
  EnvironmentFixture fixture;
  const EnvironmentServices services = makeEnvironmentServices(fixture.game->featureContext());
  // Scene numbers start at 1 and count only the scenes of the room asked for. A room without
  // scenes and an unknown actor both give a count of 0 instead of failing, so a script can always
  // read data_sceneCount.
  EXPECT_EQ(services.authoredData("walker", "lane1"), (ScriptContext{{"data_scene1", std::string("scene_a")},
                                                                     {"data_scene2", std::string("scene_c")},
                                                                     {"data_sceneCount", std::int64_t{2}}}));
  EXPECT_EQ(services.authoredData("walker", "lane5"), (ScriptContext{{"data_sceneCount", std::int64_t{0}}}));
  EXPECT_EQ(services.authoredData("nobody", "lane1"), (ScriptContext{{"data_sceneCount", std::int64_t{0}}}));

  const auto scene = services.sceneDefinition("walker", "lane1", "scene_a");
  ASSERT_TRUE(scene.has_value());
  EXPECT_EQ(scene->id, "scene_a");
  EXPECT_EQ(scene->cast, (std::vector<std::string>{"walker"}));
  ASSERT_EQ(scene->turns.size(), 1U);
  EXPECT_EQ(scene->turns[0].speaker, "walker");
  EXPECT_EQ(scene->turns[0].message.key, "roamers.obs");
  EXPECT_TRUE(scene->turns[0].message.parameters.empty());
  EXPECT_EQ(scene->turns[0].delayMs, 1200);
  // Actor, room and scene id must all fit together. Each of these three lookups changes one of
  // them and leaves the other two as in the successful one.
  EXPECT_FALSE(services.sceneDefinition("walker", "lane2", "scene_a").has_value());
  EXPECT_FALSE(services.sceneDefinition("keeper", "lane1", "scene_a").has_value());
  EXPECT_FALSE(services.sceneDefinition("walker", "lane1", "scene_z").has_value());
}

TEST(ScriptEnvironmentServices, ActorDataChatAndListeners) {
  EnvironmentFixture fixture;
  const EnvironmentServices services = makeEnvironmentServices(fixture.game->featureContext());
  const ScriptContext walker = environmentActorData(*fixture.registry().findEnvironmentActor("walker"));
  // Three encounter values, the area count and one entry for each room: 3 + 1 + 66 = 70. The exact
  // size also rules out extra keys. Room keys count from 1, so data_area1 is lane0 and data_area66
  // is lane65.
  EXPECT_EQ(walker.size(), static_cast<std::size_t>(3 + 1 + kWalkerArea));
  EXPECT_EQ(walker.at("data_encounterSpecies"), ScriptContextValue(std::int64_t{25}));
  EXPECT_EQ(walker.at("data_encounterMinLevel"), ScriptContextValue(std::int64_t{5}));
  EXPECT_EQ(walker.at("data_encounterMaxLevel"), ScriptContextValue(std::int64_t{9}));
  EXPECT_EQ(walker.at("data_areaCount"), ScriptContextValue(std::int64_t{kWalkerArea}));
  EXPECT_EQ(walker.at("data_area1"), ScriptContextValue(std::string("lane0")));
  EXPECT_EQ(walker.at("data_area66"), ScriptContextValue(std::string("lane65")));
  // The keeper's own area of one room is not reported either, so a script must not expect
  // data_areaCount for every actor.
  EXPECT_TRUE(environmentActorData(*fixture.registry().findEnvironmentActor("keeper")).empty());

  struct ChatCase {
    const char* speaker;
    bool allowed;
  };
  // The speaker may be an actor or a listener; the herald gets its permission through the package
  // criers. An id that is neither is refused.
  for (const ChatCase& c : std::vector<ChatCase>{{"walker", true}, {"keeper", false}, {"herald", true}, {"x", false}}) {
    EXPECT_EQ(services.generalChatAllowed(c.speaker), c.allowed) << c.speaker;
  }
  const auto listeners = services.worldListeners();
  ASSERT_EQ(listeners.size(), 1U);
  EXPECT_EQ(listeners[0].id, "herald");
  EXPECT_EQ(listeners[0].module, "criers");
  EXPECT_EQ(listeners[0].event, "player_joined");
  EXPECT_FALSE(services.actorBusy("walker"));
}

}  // namespace
}  // namespace yorl
