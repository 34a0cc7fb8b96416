// Descriptions of package characters and items, and the help rows that speak them. Over the fixture packages and,
// for the edge cases, the fixture with the package "echo_tales" added: its teller "echo_teller" stands in the fork,
// its texts exist only in English, it handles "mystic_water" (entry "listen") and its describe entry answers by the
// player's name ("Missing": a reference to a key nobody has, "Unknown": such a key itself, "Broken": a script error,
// "Looping": code that never ends).
// Expected: ready texts in the game's language, state none without running anything for base-world characters, the
// room's service asked instead while it serves the scripts, and the listed refusals.
#include "game/script/script_descriptions.h"
#include "game/base/key_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "core/localized_text.h"
#include "game/items/items_feature.h"
#include "game/links/script_links.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"
#include "game/world/world_feature.h"
#include "script/environment/script_environment.h"
#include "script/script_log.h"
#include "tests/game/room_questions_stub.h"

namespace yorl::test {
namespace {

// The sentence begins with the teller's name from the "echo_tales" catalog, so renaming
// "echo.teller.name" means changing this text and the German one in the log test. An error and an
// endless loop both end in this sentence; the log line is what tells them apart.
constexpr const char* kEchoStopped = "Echo Teller: The package code stopped. The session log names the cause.";

// A test picks the outcome by setting state.playerName before it asks for a description. The four
// mode names are checked before entryId, so a game with such a name would get that outcome for the
// item too. The purchase flag is turned into the words "yes" or "no" so that the finished text
// shows its value.
constexpr const char* kEchoSource = R"(-- Echo tales: the teller's description depends on the player's name.
local M = {}
function M.handle(input, ctx)
  return {}
end
function M.describe(ctx)
  local mode = ctx.playerName
  if mode == 'Missing' then return {key = 'echo.teller.about', parameters = {who = text_ref('echo.nowhere')}} end
  if mode == 'Unknown' then return {key = 'echo.nowhere'} end
  if mode == 'Broken' then error('the echo fades') end
  if mode == 'Looping' then while true do end end
  if ctx.entryId == 'listen' then
    local bought = 'no'
    if ctx.purchaseCommitted then bought = 'yes' end
    return {key = 'echo.item.about', parameters = {entry = ctx.entryId, bought = bought}}
  end
  return {key = 'echo.teller.about', parameters = {who = ctx.host}}
end
return M
)";

nlohmann::json echoMessage(const std::string& text) {
  // The array is built explicitly because a bare {text} would not dependably become a one-element
  // array. The one form repeats the source, since these messages are English and none of them
  // counts anything.
  return {{"source", text}, {"forms", nlohmann::json::array({text})}};
}

// The database is built on the first call and then shared by the tests, which is possible because
// it is const and the tests change only their own game. The static also keeps the returned
// reference valid until the program ends.
const Database& echoFixtureDatabase() {
  static const Database database = loadEditedFixtureDatabase([](nlohmann::json& set) {
    // The JSON library reads a braced list of string-keyed pairs as an object, so lists are marked
    // with json::array. Leaving "de" out of the catalogs is what the test of the German game
    // relies on. The "listen" entry of "mystic_water" reaches the module as ctx.entryId and shows
    // up in its text.
    nlohmann::json runtime = {
        {"schema", 1},
        {"id", "echo_tales"},
        {"api", "8.4.0"},
        {"source", kEchoSource},
        {"declarations",
         {{"actors", nlohmann::json::array(
                         {{{"actor", {{"id", "echo_teller"}, {"kind", "npc"}, {"x", 2}, {"y", 4}}},
                           {"room", "fork"},
                           {"interaction", true},
                           {"texts", {{"name", "echo.teller.name"}, {"short_description", "echo.teller.about"}}},
                           {"services", nlohmann::json::array()}}})},
          {"item_interactions", {{"mystic_water", {{"entry", "listen"}}}}}}},
        {"catalogs",
         {{"en",
           {{"schema", 1},
            {"pluralRule", "one-other"},
            {"domain", "script-echo-tales"},
            {"language", "en"},
            {"messages",
             {{"echo.teller.name", echoMessage("Echo Teller")},
              {"echo.teller.about", echoMessage("{who} repeats every word.")},
              {"echo.item.about", echoMessage("The water hums of {entry}; bought: {bought}.")}}}}}}},
        {"environment", nlohmann::json::array()},
        {"dailyRewards", nlohmann::json::array()}};
    // The package is appended to those already in the set, so "fork_caller" and "echo_teller" can
    // be described in one game and "fork_tales" stays available for the registration checks.
    set["packages"].push_back({{"revision", std::string(64, '3')}, {"runtime", std::move(runtime)}});
  });
  return database;
}

// A game on a new journey in the given room.
struct DescriptionGame {
  // This member must stay declared before `game`, which is a reference into it, because members
  // are initialised in declaration order. A copy of this struct would still refer to the first
  // one's game, so tests build it in place.
  FixtureGame fixture;
  PlayedGame& game = fixture.played;

  explicit DescriptionGame(const Database& database, const std::string& room = "fork") : fixture(database) {
    game.newGame();
    // The room is set after newGame so that the requested one stays, and the speech gathered up to
    // here is dropped so that a test sees just what it causes itself.
    game.state.map = room;
    (void)game.takeOutputs();
  }

  const Actor& actor(const std::string& id) const {
    const Actor* found = game.findFeature<WorldFeature>()->findActor(id);
    // A mistyped id ends the test with a message naming it instead of a null dereference.
    if (found == nullptr) throw std::logic_error("No such character: " + id);
    return *found;
  }
  // Registration is the trace that a description was tried in this game rather than asked of the
  // room, so tests read it before and after a call. The module goes by its package's id.
  bool registered(const std::string& module) {
    return game.feature<ScriptEnvironmentSteps>().scriptEnvironment().runtime().hasModule(module);
  }

  // The room's hooks: the check answers `serving`; the service, when installed, records and answers pending.
  std::vector<scriptProtocol::DescriptionTarget> asked;
  // Both hooks are replaced on a call, so one test can move between serving with a service,
  // serving without one and not serving. `asked` is not cleared here, which lets a test prove that
  // a later step added no question.
  void serveRemotely(bool serving, bool withService) {
    // The flag is captured by value because the hook runs after this function has returned.
    test::roomQuestions(game).scriptsServed = [serving] { return serving; };
    // Without this reset, a service installed by an earlier call would survive a call with
    // withService false.
    test::roomQuestions(game).description = nullptr;
    if (withService) {
      // The hook keeps a pointer to this object, so the object must stay where it is while the
      // hook is installed.
      test::roomQuestions(game).description = [this](const scriptProtocol::DescriptionTarget& target) {
        asked.push_back(target);
        return ScriptDescriptionResult{ScriptDescriptionState::pending, ""};
      };
    }
  }

  // Earlier outputs are thrown away first, then the texts of the help are joined without a
  // separator. An empty result therefore means that the help said nothing.
  std::string spokenHelp() {
    (void)game.takeOutputs();
    game.menuEntryHelp();
    std::string said;
    for (const GameOutput& output : game.takeOutputs()) said += output.text;
    return said;
  }
};

// The caller names the exception type, so a check covers both type and message. An exception of an
// unrelated type passes through and fails the test, and a call that does not throw gives "no
// error", which matches none of the expected messages.
template <class Error>
std::string descriptionErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}

// The first content character of the room that no package declares.
const Actor& baseWorldCharacter(const DescriptionGame& described, const std::string& room) {
  for (const Actor& actor : described.game.database->maps.at(room).actors) {
    if (described.game.findFeature<ScriptFeature>()->packageRegistry().findActor(actor.id) == nullptr) return actor;
  }
  throw std::logic_error("No base-world character in " + room);
}

// The service is installed in both passes, yet `asked` stays empty even when the room serves the
// scripts. The question whether a package declares the character must therefore be settled before
// the room is asked.
TEST(ScriptDescriptions, ABaseWorldCharacterHasNothingToSayAndRunsNoModule) {
  for (const bool serving : {false, true}) {
    DescriptionGame described(echoFixtureDatabase(), "morgenau");
    described.serveRemotely(serving, true);
    const Actor& base = baseWorldCharacter(described, "morgenau");
    EXPECT_EQ(described.game.findFeature<ScriptFeature>()->describeScriptTarget(base), ScriptDescriptionResult{})
        << serving;
    EXPECT_TRUE(described.asked.empty()) << serving;
    EXPECT_FALSE(described.registered("echo_tales")) << serving;
    EXPECT_FALSE(described.registered("fork_tales")) << serving;
  }
}

TEST(ScriptDescriptions, TheModuleIsRegisteredOnFirstUseOnly) {
  DescriptionGame described(echoFixtureDatabase());
  PlayedGame& game = described.game;
  ASSERT_FALSE(described.registered("fork_tales"));
  const ScriptDescriptionResult expected{ScriptDescriptionState::ready, "An angler resting by the signpost."};
  EXPECT_EQ(game.findFeature<ScriptFeature>()->describeScriptTarget(described.actor("fork_caller")), expected);
  ASSERT_TRUE(described.registered("fork_tales"));
  // The stored size is a second witness: were the module stored again, the number would be
  // expected to grow, even if the text came out the same.
  const std::uint64_t stored = game.feature<ScriptEnvironmentSteps>().scriptEnvironment().runtime().storedBytes();
  // A second registration would be refused as a duplicate; the second description simply runs.
  EXPECT_EQ(game.findFeature<ScriptFeature>()->describeScriptTarget(described.actor("fork_caller")), expected);
  EXPECT_EQ(game.feature<ScriptEnvironmentSteps>().scriptEnvironment().runtime().storedBytes(), stored);

  // The module is already registered here, so this shows that the language is applied when a
  // description is made and not fixed at registration.
  game.localization.setLanguagePreference("de");
  EXPECT_EQ(game.findFeature<ScriptFeature>()->describeScriptTarget(described.actor("fork_caller")).text,
            "Ein Angler, der am Wegweiser rastet.");
}

// The sentence and the name filled into {who} both come from the English catalog, so the result is
// wholly English although the game is set to German.
TEST(ScriptDescriptions, AnEnglishOnlyTextIsFormattedInEnglishInAGermanGame) {
  DescriptionGame described(echoFixtureDatabase());
  described.game.localization.setLanguagePreference("de");
  EXPECT_EQ(described.game.findFeature<ScriptFeature>()->describeScriptTarget(described.actor("echo_teller")),
            (ScriptDescriptionResult{ScriptDescriptionState::ready, "Echo Teller repeats every word."}));
}

TEST(ScriptDescriptions, UnknownKeysAndFailingModulesAreRefused) {
  // A row fills exactly one of the two message columns, and the filled one also selects the
  // exception type. A key that cannot be resolved is an invalid_argument, while code that stopped
  // is a runtime_error.
  const struct {
    const char* player;
    const char* invalidArgument;
    const char* runtimeError;
  } cases[] = {
      {"Missing", "Unknown script description reference", nullptr},
      {"Unknown", "Unknown script description reference", nullptr},
      {"Broken", nullptr, kEchoStopped},
      {"Looping", nullptr, kEchoStopped},
  };
  for (const auto& test : cases) {
    // A fresh game for each case keeps the registration check below meaningful, since a module
    // registered by an earlier case would otherwise satisfy it.
    DescriptionGame described(echoFixtureDatabase());
    described.game.state.playerName = test.player;
    const auto describe = [&] {
      (void)described.game.findFeature<ScriptFeature>()->describeScriptTarget(described.actor("echo_teller"));
    };
    if (test.invalidArgument != nullptr) {
      EXPECT_EQ(descriptionErrorOf<std::invalid_argument>(describe), test.invalidArgument) << test.player;
    } else {
      EXPECT_EQ(descriptionErrorOf<std::runtime_error>(describe), test.runtimeError) << test.player;
    }
    // The module registered for the attempt stays registered.
    EXPECT_TRUE(described.registered("echo_tales")) << test.player;
  }
}

// Package code that stops (its instruction limit, its own error) is told in the player's language and names the
// character whose code stopped; the script layer's own words go to the log.
TEST(ScriptDescriptions, StoppedPackageCodeNamesWhoStoppedInThePlayersLanguage) {
  // The list is static so that the lambda can reach it without a capture.
  static std::vector<std::string> logged;
  setScriptLog([](std::string_view line) { logged.emplace_back(line); });
  const struct {
    const char* player;
    const char* cause;
  } modes[] = {{"Looping", "PACKAGE CODE STOPPED: echo_tales: Script instruction limit exceeded"},
               {"Broken", "PACKAGE CODE STOPPED: echo_tales: Script reported an error"}};
  const std::pair<const char*, const char*> languages[] = {
      {"en", kEchoStopped},
      {"de", "Echo Teller: Der Paketcode wurde angehalten. Das Sitzungsprotokoll nennt die Ursache."}};
  for (const auto& mode : modes) {
    for (const auto& [language, sentence] : languages) {
      SCOPED_TRACE(std::string(mode.player) + ", " + language);
      // Clearing here stops a line logged in the English pass from satisfying the search in the
      // German one. The expected cause is the same in both, as the log does not follow the
      // player's language.
      logged.clear();
      DescriptionGame described(echoFixtureDatabase());
      described.game.localization.setLanguagePreference(language);
      described.game.state.playerName = mode.player;
      try {
        (void)described.game.findFeature<ScriptFeature>()->describeScriptTarget(described.actor("echo_teller"));
        ADD_FAILURE() << "described";
      } catch (const std::exception& error) {
        // The sentence is rendered from the caught exception with the game's localization, so the
        // same failure reads differently in the two languages while the teller's name stays "Echo
        // Teller".
        EXPECT_EQ(exceptionText(error).render(described.game.localization), sentence);
      }
      EXPECT_NE(std::find(logged.begin(), logged.end(), mode.cause), logged.end());
    }
  }
  // The handler is global, so it is removed before other tests run. The checks above record a
  // failure and carry on, so they do not skip this line.
  setScriptLog(nullptr);
}

TEST(ScriptDescriptions, ItemsAreDescribedByTheirPackageWithoutACommittedPurchase) {
  DescriptionGame described(echoFixtureDatabase());
  PlayedGame& game = described.game;
  // The name is none of the four modes, so the module reaches its "listen" branch. There
  // purchaseCommitted is not set, and the text ends in "bought: no".
  EXPECT_EQ(game.findFeature<ScriptFeature>()->describeItemScript("mystic_water"),
            (ScriptDescriptionResult{ScriptDescriptionState::ready, "The water hums of listen; bought: no."}));
  EXPECT_EQ(game.findFeature<ScriptFeature>()->describeItemScript("fresh_water").text,
            "A shepherd leaning on a crooked staff.");
  // No package declares an interaction for "potion", so with the scripts run by the game itself
  // the request is refused.
  EXPECT_EQ(descriptionErrorOf<std::invalid_argument>(
                [&] { (void)game.findFeature<ScriptFeature>()->describeItemScript("potion"); }),
            "Missing item script");
}

TEST(ScriptDescriptions, WhileTheRoomServesTheScriptsItsServiceAnswers) {
  DescriptionGame described(echoFixtureDatabase());
  PlayedGame& game = described.game;
  described.serveRemotely(true, true);
  const ScriptDescriptionResult pending{ScriptDescriptionState::pending, ""};
  // This is the same "potion" that the game refuses when it runs the scripts itself, so the room
  // is asked before the local declarations are looked up.
  EXPECT_EQ(game.findFeature<ScriptFeature>()->describeScriptTarget(described.actor("fork_caller")), pending);
  // An item without an interaction declaration is the room's to judge.
  EXPECT_EQ(game.findFeature<ScriptFeature>()->describeItemScript("potion"), pending);
  EXPECT_EQ(described.asked, (std::vector<scriptProtocol::DescriptionTarget>{
                                 {scriptProtocol::DescriptionTarget::Kind::actor, "fork_caller"},
                                 {scriptProtocol::DescriptionTarget::Kind::item, "potion"}}));
  // Asking the room leaves the package's module unregistered in the game.
  EXPECT_FALSE(described.registered("fork_tales"));

  // With the room serving but no service installed, the call fails for actor and item alike; it
  // does not fall back to running the package locally.
  described.serveRemotely(true, false);
  for (const auto& describe : std::vector<std::function<void()>>{
           [&] { (void)game.findFeature<ScriptFeature>()->describeScriptTarget(described.actor("fork_caller")); },
           [&] { (void)game.findFeature<ScriptFeature>()->describeItemScript("potion"); }}) {
    EXPECT_EQ(descriptionErrorOf<std::runtime_error>(describe), "Remote description service unavailable");
  }

  // A room that does not serve the scripts now leaves them to the game.
  described.serveRemotely(false, true);
  EXPECT_EQ(game.findFeature<ScriptFeature>()->describeScriptTarget(described.actor("fork_caller")).state,
            ScriptDescriptionState::ready);
  // The count is still the two questions from the first part, so neither the failed calls nor the
  // local description reached the service.
  EXPECT_EQ(described.asked.size(), 2U);
}

TEST(ScriptDescriptions, TheRoomHelpOfAPackageCharacterSpeaksItsDescription) {
  DescriptionGame described(sharedFixtureDatabase(), "morgenau");
  PlayedGame& game = described.game;
  game.action(actionOfKey('O'));
  ASSERT_EQ(game.menus().current(), "room");
  const auto& entries = game.findFeature<WorldFeature>()->roomEntries();
  std::optional<std::size_t> shepherd;
  std::optional<std::size_t> base;
  // The position in roomEntries is used below as the menu row, so the two must keep the same
  // order. If several base-world characters match, the last one is kept.
  for (std::size_t row = 0; row < entries.size(); ++row) {
    if (entries[row].kind != 0) continue;
    if (entries[row].id == "meadow_shepherd") shepherd = row;
    if (game.findFeature<ScriptFeature>()->packageRegistry().findActor(entries[row].id) == nullptr) base = row;
  }
  // Both rows must have been found before the optionals are dereferenced below.
  ASSERT_TRUE(shepherd && base);

  game.menus().select(static_cast<std::int32_t>(*shepherd));
  EXPECT_EQ(described.spokenHelp(), "A shepherd leaning on a crooked staff.");
  // While the room's server works on it, the row says nothing yet.
  described.serveRemotely(true, true);
  EXPECT_EQ(described.spokenHelp(), "");
  // A base-world character keeps its ordinary help.
  game.menus().select(static_cast<std::int32_t>(*base));
  const Actor& character = described.actor(entries[*base].id);
  // The room still serves the scripts at this point, so the ordinary help shows that a pending
  // answer silences package characters alone.
  EXPECT_EQ(described.spokenHelp(), game.findFeature<WorldFeature>()->characterHelpText(character));
}

// The room help keeps the room screen whatever the description does: code that stopped is told by whose it was, any
// other failure as a failed script.
TEST(ScriptDescriptions, AFailedDescriptionInTheRoomHelpSaysWhoStoppedOrThatTheConversationCannotContinue) {
  const std::pair<const char*, const char*> cases[] = {
      {"Broken", kEchoStopped},
      {"Looping", kEchoStopped},
      {"Missing", "This conversation cannot continue right now. Please visit again."},
  };
  for (const auto& [player, said] : cases) {
    DescriptionGame described(echoFixtureDatabase());
    PlayedGame& game = described.game;
    game.state.playerName = player;
    game.action(actionOfKey('O'));
    const auto& entries = game.findFeature<WorldFeature>()->roomEntries();
    for (std::size_t row = 0; row < entries.size(); ++row) {
      if (entries[row].id == "echo_teller") game.menus().select(static_cast<std::int32_t>(row));
    }
    // If the teller's row were missing, the selection would stay on another row and the help would
    // be judged for the wrong character.
    ASSERT_EQ(entries.at(static_cast<std::size_t>(game.menus().selection())).id, "echo_teller");
    EXPECT_EQ(described.spokenHelp(), said) << player;
    EXPECT_EQ(game.menus().current(), "room") << player;
  }
}

TEST(ScriptDescriptions, BagAndShopRowsOfAPackageItemSpeakItsDescription) {
  DescriptionGame described(echoFixtureDatabase());
  PlayedGame& game = described.game;
  const std::string ordinary = "Mystic Water. ";
  // The menus below are opened by hand with just a label, so the item's id has to come from this
  // list.
  game.findFeature<ItemsFeature>()->inventoryList = {"mystic_water"};
  for (const std::string menu : {"inventory", "shop"}) {
    game.menus().open(menu, {"Mystic Water"});
    game.menus().select(0);
    const std::string said = described.spokenHelp();
    // Searching backwards from position 0 can match only at the start, so this tests that the row
    // still opens with the item's own name.
    EXPECT_EQ(said.rfind(ordinary, 0), 0U) << menu << ": " << said;
    // In a shop the price and balance follow the package's words.
    const std::string package = " The water hums of listen; bought: no.";
    // The Bag row must end with the package's words, while the shop row must go on with " Price: "
    // right after them. The leading space in `package` checks that they are set apart from the
    // ordinary help.
    EXPECT_TRUE(menu == "shop" ? said.find(package + " Price: ") != std::string::npos : said.ends_with(package))
        << menu << ": " << said;
  }
  game.menus().open("itemaction:mystic_water", {"Use now"});
  game.menus().select(0);
  // In the item's action menu the description stands alone, without the item's name in front. The
  // item is named by the id after the colon in the menu's name.
  EXPECT_EQ(described.spokenHelp(), "The water hums of listen; bought: no.");

  // Pending descriptions add nothing.
  described.serveRemotely(true, true);
  EXPECT_EQ(described.spokenHelp(), "");
  game.menus().open("inventory", {"Mystic Water"});
  game.menus().select(0);
  // The Bag row stays silent until the package's words arrive.
  EXPECT_EQ(described.spokenHelp(), "");
}

}  // namespace
}  // namespace yorl::test
