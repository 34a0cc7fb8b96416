// Scenario: the shipped world whose journey opening (first_steps) and five Willowgrove packages (feed_stall,
// parcel_post, lake_fishers, market_days, village_green) have code that stops: each entry that runs either never ends
// or raises an error of its own. Actions: a new journey begun, each package's character or object talked to
// where it stands, the player in the green and in Osier Lane while the environment ticks for seconds; in English and
// German. Expected: the player hears "{name}: The package code stopped. The session log names the cause." whole,
// naming the place of the journey or whoever's code stopped, in the player's language, once; the script log holds the
// package and the script layer's cause once, however many ticks go by; everything else stays quiet. A package whose
// code cannot even be read (the environment's village_green, a market stall's) stops alone: another package's
// character talks as in the shipped world.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "core/localized_text.h"
#include "game/core_screens.h"
#include "game/links/naming_links.h"
#include "game/links/script_links.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"
#include "game/shipped_world.h"
#include "game/world/world_feature.h"
#include "script/packages/package_registry.h"
#include "script/script_log.h"

namespace yorl::test {
namespace {

// How a package's code stops, and the script layer's words for it.
enum class Stop { loop, error };

const char* causeOf(Stop stop) {
  return stop == Stop::loop ? "Script instruction limit exceeded" : "Script reported an error";
}

constexpr const char* kOpening = "first_steps";

// Where each package's code stops as soon as it runs: the entry (a function's first line) and how.
constexpr struct {
  const char* package;
  const char* entry;
  Stop stop;
} kStops[] = {
    {kOpening, "function M.describe(ctx)", Stop::loop},
    {kOpening, "function M.handle(input, ctx)", Stop::error},
    {"feed_stall", "function M.handle(input, ctx)", Stop::loop},
    {"feed_stall", "function M.describe(ctx)", Stop::loop},
    {"parcel_post", "function M.handle(input, ctx)", Stop::loop},
    {"parcel_post", "function M.describe(ctx)", Stop::loop},
    {"lake_fishers", "function M.handle(input, ctx)", Stop::error},
    {"lake_fishers", "function M.describe(ctx)", Stop::error},
    {"market_days", "function M.handle(input, ctx)", Stop::error},
    {"market_days", "function M.describe(ctx)", Stop::error},
    // The crier's and the weavers' own parts of the environment, and whatever talks or describes.
    {"village_green", "local function crier(input, ctx)", Stop::loop},
    {"village_green", "local function weavers(input, ctx)", Stop::error},
    {"village_green", "local function talk(input, ctx)", Stop::loop},
    {"village_green", "function M.describe(ctx)", Stop::loop},
};

// The shipped database with each package's source as `edit` leaves it.
Database shippedWorldWith(const std::function<void(const std::string& package, std::string& source)>& edit) {
  std::ifstream in(std::string(ORVANE_DATA_DIR) + "/script_packages.json", std::ios::binary);
  nlohmann::json registry = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {})).at("registry");
  for (nlohmann::json& package : registry.at("packages")) {
    nlohmann::json& runtime = package.at("runtime");
    std::string source = runtime.at("source");
    edit(runtime.at("id"), source);
    runtime["source"] = source;
  }
  Database database = shippedWorld().copy();
  database.packageRegistry = scriptPackages::readPackageSet(registry.dump(), *database.hostContract,
                                                            scriptPackages::PackageRepresentation::executable);
  return database;
}

// The shipped database whose packages above stop where the table says.
Database loadStoppedWorld() {
  std::size_t edited = 0;
  Database database = shippedWorldWith([&edited](const std::string& package, std::string& source) {
    for (const auto& stop : kStops) {
      if (package != stop.package) continue;
      const std::size_t at = source.find(stop.entry);
      if (at == std::string::npos) throw std::logic_error(std::string("No ") + stop.entry + " in " + stop.package);
      source.insert(at + std::string_view(stop.entry).size(),
                    stop.stop == Stop::loop ? "\n  while true do end" : "\n  error('stopped on purpose')");
      ++edited;
    }
  });
  if (edited != std::size(kStops)) throw std::logic_error("A stopped package is not shipped");
  return database;
}

const Database& stoppedWorld() {
  static const Database database = loadStoppedWorld();
  return database;
}

// The lines the script layer writes while the object lives.
class ScriptLogLines {
 public:
  ScriptLogLines() {
    setScriptLog([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~ScriptLogLines() { setScriptLog(nullptr); }
  ScriptLogLines(const ScriptLogLines&) = delete;
  ScriptLogLines& operator=(const ScriptLogLines&) = delete;

  std::vector<std::string> lines;
};

std::vector<std::string> textsOf(const std::vector<GameOutput>& outputs) {
  std::vector<std::string> texts;
  for (const GameOutput& output : outputs) texts.push_back(output.text);
  return texts;
}

// What the player hears of the journey's start: the refusal the window says.
std::vector<std::string> beginJourney(PlayedGame& game) {
  try {
    game.feature<NameEntries>().startJourney("Kai");
  } catch (const std::exception& error) {
    return {exceptionText(error).render(game.localization)};
  }
  return {"the journey began"};
}

// What the player hears on talking to the character where it stands.
std::vector<std::string> talkTo(PlayedGame& game, const std::string& room, const std::string& actor) {
  game.setCurrentRoom(room);
  (void)game.takeOutputs();
  const Actor* here = game.findFeature<WorldFeature>()->actorHere(actor, false);
  if (here == nullptr) return {"no " + actor + " in " + room};
  EXPECT_TRUE(game.findFeature<ScriptFeature>()->scriptActorInteraction(*here, ""));
  return textsOf(game.takeOutputs());
}

// What the player hears standing in the room while the environment ticks every 100 ms for ten seconds from `from`,
// speech idle.
std::vector<std::string> standIn(PlayedGame& game, const std::string& room, std::uint64_t from = 1000) {
  game.setCurrentRoom(room);
  (void)game.takeOutputs();
  std::vector<std::string> heard;
  for (std::uint64_t now = from; now <= from + 10000; now += 100) {
    (void)game.feature<ScriptEnvironmentSteps>().tickScriptEnvironment(now, 2);
    for (std::string& text : textsOf(game.takeOutputs())) heard.push_back(std::move(text));
  }
  return heard;
}

TEST(PackageCodeStops, EachStoppedPackageIsToldByWhoseCodeStoppedInThePlayersLanguageAndLoggedOnce) {
  const struct {
    const char* what;
    const char* package;
    Stop stop;
    std::function<std::vector<std::string>(PlayedGame&)> play;
    const char* english;
    const char* german;
    // Whose code stops on the way before, logged once as well.
    std::vector<std::string> loggedBefore = {};
  } cases[] = {
      {"the journey's opening", kOpening, Stop::loop, beginJourney, "Your Home", "Dein Zuhause"},
      {"Professor Ziva", kOpening, Stop::error, [](PlayedGame& game) { return talkTo(game, "lab", "prof_ziva"); },
       "Professor Ziva", "Professorin Ziva"},
      {"the feed stall", "feed_stall", Stop::loop,
       [](PlayedGame& game) { return talkTo(game, "weiden_market", "feed_stall_britta"); }, "Feed Seller Britta",
       "Futterhändlerin Britta"},
      {"the parcel machine", "parcel_post", Stop::loop,
       [](PlayedGame& game) { return talkTo(game, "weiden_market", "parcel_machine"); }, "Parcel Machine",
       "Paketautomat"},
      {"the fisher", "lake_fishers", Stop::error,
       [](PlayedGame& game) { return talkTo(game, "weiden_market", "fisher_hinrich"); }, "Fisher Hinrich",
       "Fischer Hinrich"},
      {"the notice board", "market_days", Stop::error,
       [](PlayedGame& game) { return talkTo(game, "weiden_market", "market_notice_board"); }, "Market Notice Board",
       "Marktbrett"},
      // The crier's code stops as the environment starts him, and is told where he stands.
      {"the crier on the green", "village_green", Stop::loop, [](PlayedGame& game) { return standIn(game, "weiden"); },
       "Crier Jobst", "Ausrufer Jobst"},
      // The weaver's code stops when someone comes into her lane to hear her, as the player does from the market; the
      // crier stopped meanwhile on the green, and the player there would hear of him.
      {"the weaver in Osier Lane",
       "village_green",
       Stop::error,
       [](PlayedGame& game) {
         std::vector<std::string> heard = standIn(game, "weiden_market");
         for (std::string& line : standIn(game, "weiden_south", 12000)) heard.push_back(std::move(line));
         return heard;
       },
       "Weaver Resi",
       "Flechterin Resi",
       {"PACKAGE CODE STOPPED: village_green: Script instruction limit exceeded"}},
  };
  for (const auto& c : cases) {
    FixtureGame fixture(stoppedWorld());
    PlayedGame& game = fixture.played;
    // A new journey for each language: everything starts afresh, and stops again.
    for (const char* language : {"en", "de"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + language);
      game.localization.setLanguagePreference(language);
      game.newGame();
      (void)game.takeOutputs();
      const ScriptLogLines log;
      const std::string sentence =
          std::string(language) == "en"
              ? std::string(c.english) + ": The package code stopped. The session log names the cause."
              : std::string(c.german) + ": Der Paketcode wurde angehalten. Das Sitzungsprotokoll nennt die Ursache.";
      EXPECT_EQ(c.play(game), std::vector<std::string>{sentence});
      std::vector<std::string> expected = c.loggedBefore;
      expected.push_back("PACKAGE CODE STOPPED: " + std::string(c.package) + ": " + causeOf(c.stop));
      EXPECT_EQ(log.lines, expected);
      EXPECT_FALSE(game.findFeature<ScriptFeature>()->scriptInteractionActive());
    }
  }
}

// At the start menu no journey runs, and the characters wait for one: nothing of theirs is started, said or logged
// before any key. The journey begun, the player hears of the stopped character in its room.
TEST(PackageCodeStops, AtTheStartMenuNoCharacterStartsAndNothingIsSaid) {
  FixtureGame fixture(stoppedWorld());
  PlayedGame& game = fixture.played;
  const ScriptLogLines log;
  game.state.map = "weiden";
  game.startScreen().startMenu();
  (void)game.takeOutputs();
  for (std::uint64_t now = 1000; now <= 3000; now += 20) {
    EXPECT_FALSE(game.feature<ScriptEnvironmentSteps>().tickScriptEnvironment(now, 2)) << "at " << now;
    EXPECT_TRUE(game.takeOutputs().empty()) << "at " << now;
  }
  EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);

  game.newGame();
  (void)game.takeOutputs();
  EXPECT_EQ(standIn(game, "weiden"),
            std::vector<std::string>{"Crier Jobst: The package code stopped. The session log names the cause."});
  EXPECT_EQ(log.lines,
            std::vector<std::string>{"PACKAGE CODE STOPPED: village_green: Script instruction limit exceeded"});
}

// Code that cannot even be read stops its own package and no other: the environment's package (whose characters
// walk the green) or a market stall's with a syntax error, the fisher of another package talks as ever, and the broken
// package's own character tells whose code stopped, logged once.
TEST(PackageCodeStops, UnreadableCodeStopsOnlyItsOwnPackage) {
  const struct {
    const char* package;
    const char* room;
    const char* actor;
    const char* name;
  } cases[] = {
      {"village_green", "weiden", "market_carter_lotte", "Carter Lotte"},
      {"feed_stall", "weiden_market", "feed_stall_britta", "Feed Seller Britta"},
  };
  // What the fisher says in the world as shipped.
  std::vector<std::string> asShipped;
  {
    FixtureGame shipped(shippedWorld());
    shipped.played.newGame();
    asShipped = talkTo(shipped.played, "weiden_market", "fisher_hinrich");
    ASSERT_FALSE(asShipped.empty());
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.package);
    const Database world = shippedWorldWith([&c](const std::string& package, std::string& source) {
      if (package == c.package) source.insert(0, "local broken = = 1\n");
    });
    FixtureGame fixture(world);
    PlayedGame& game = fixture.played;
    game.newGame();
    (void)game.takeOutputs();
    ScriptLogLines log;
    // The environment goes on with whatever it could read: the crier of the broken green is told where he stands.
    const std::vector<std::string> green = standIn(game, "weiden");
    const std::string stopped = ": The package code stopped. The session log names the cause.";
    if (std::string(c.package) == "village_green") {
      EXPECT_EQ(green, std::vector<std::string>{"Crier Jobst" + stopped});
    } else {
      for (const std::string& line : green) EXPECT_EQ(line.find("package code"), std::string::npos) << line;
    }
    for (const std::string& line : log.lines) EXPECT_TRUE(line.starts_with("PACKAGE CODE STOPPED: village_green: "));
    log.lines.clear();

    EXPECT_EQ(talkTo(game, "weiden_market", "fisher_hinrich"), asShipped);
    EXPECT_TRUE(game.findFeature<ScriptFeature>()->scriptInteractionActive());
    game.findFeature<ScriptFeature>()->endScriptInteraction();
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);

    EXPECT_EQ(talkTo(game, c.room, c.actor), std::vector<std::string>{c.name + stopped});
    ASSERT_EQ(log.lines.size(), 1U) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(log.lines[0].starts_with("PACKAGE CODE STOPPED: " + std::string(c.package) + ": ")) << log.lines[0];
    EXPECT_FALSE(game.findFeature<ScriptFeature>()->scriptInteractionActive());
  }
}

}  // namespace
}  // namespace yorl::test
