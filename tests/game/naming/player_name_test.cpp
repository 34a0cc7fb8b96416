// The player's name: the sort key of names, the name rule, the journey introduction asked of a package module, the
// start of a new journey and how its name is applied, the name entry's help, and a journey on the shipped data.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/terms.h"
#include "game/links/name_text.h"
#include "game/links/script_links.h"
#include "game/naming/name_entry.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"
#include "script/environment/script_environment.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using test::PlayedGame;
using test::PlayedHarness;

// ---- the sort key and plain arguments ----

TEST(NameText, SortKeyFoldsUmlautsAndSharpSAndLowersAsciiOnly) {
  // The keys are exact bytes, so the pairs fix the whole folding: an umlaut becomes its bare
  // vowel, the small sharp s becomes "ss", A to Z become lower case, and other bytes pass through.
  // Two different names can share a key, as "Äpfel" and "apfel" do here, so a key orders names but
  // does not identify one.
  struct KeyCase {
    std::string name;
    std::string key;
  };
  // A hex escape in a C++ literal swallows each hex digit that follows it. "Straße" is therefore
  // split before its "e", which would otherwise be read as part of \x9F.
  const std::vector<KeyCase> cases = {
      {"Stra\xC3\x9F"
       "e",
       "strasse"},
      {"\xC3\x84pfel", "apfel"},
      {"apfel", "apfel"},
      {"\xC3\x84\xC3\x96\xC3\x9C", "aou"},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "aouss"},
      {"Mr. Mime", "mr. mime"},
      {"\xC3\x89mile", "\xC3\x89mile"},  // É stays, and so sorts after every ASCII letter
      {"\xE1\xBA\x9E"
       "X",
       "\xE1\xBA\x9E"
       "x"},  // the capital sharp s stays
      {"ZZ9 top", "zz9 top"},
      {"", ""},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(nameSortKey(c.name), c.key) << c.name;
  // std::string compares its chars as unsigned bytes, so the first byte of É, 0xC3, sorts after
  // "z", 0x7A, even where plain char is signed.
  EXPECT_LT(nameSortKey("zebra"), nameSortKey("\xC3\x89mile"));
  EXPECT_LT(nameSortKey(""), nameSortKey("a"));
}

TEST(NameText, TextArgumentRendersTheSameTextInEveryLanguage) {
  // The first list is the English catalog and the second the German one. Only German differs from
  // the source text, so the last check can tell a catalog lookup from a mere fallback to the
  // source.
  const Localization localization = test::catalogLocalization({{"greet", "Hello {name}"}}, {{"greet", "Hallo {name}"}});
  // The braces in the name must survive: a name is a value, and "{x}" inside it must not be taken
  // for another placeholder.
  const auto argument = textArgument("name", "\xC3\x84nne {x}");
  EXPECT_EQ(argument.first, "name");
  for (const char* language : {"en", "de"}) {
    EXPECT_EQ(argument.second.render(localization.fixedLanguage(language)), "\xC3\x84nne {x}") << language;
  }
  // The German rendering finds "Hallo {name}" by the key "greet" and then fills in the argument,
  // giving "Hallo Änne {x}".
  const LocalizedText greeting = localizedText("greet", "Hello {name}", {argument});
  EXPECT_EQ(greeting.render(localization.fixedLanguage("de")), "Hallo \xC3\x84nne {x}");
}

// ---- the player's name rule ----

TEST(PlayerName, StoredNameThenMultiplayerNameThenTheDefault) {
  struct NameCase {
    std::string player;
    std::string multiplayer;
    std::string expected;
  };
  // An empty string counts as no name at each step, so the search moves on: the second row skips
  // the empty player name and takes "Netrunner", and the third falls through to "Yorl".
  const std::vector<NameCase> cases = {
      {"Ada", "Netrunner", "Ada"},
      {"", "Netrunner", "Netrunner"},
      {"", "", "Yorl"},
      {"Ada", "", "Ada"},
  };
  // One game serves all cases. Each round therefore sets both names again, closes its rename and
  // drops the queued outputs before the next one starts.
  PlayedHarness harness;
  PlayedGame& game = *harness.game;
  for (const NameCase& c : cases) {
    game.state.playerName = c.player;
    game.state.multiplayerName = c.multiplayer;
    EXPECT_EQ(game.playerName(), c.expected) << c.player << "/" << c.multiplayer;
    // The rename starts from the same name.
    game.feature<NameEntryFeature>().startPlayerRename();
    EXPECT_EQ(game.feature<NameEntryFeature>().draft, c.expected);
    // No value stands for a cancelled dialog, in contrast to an empty string, which is an entered
    // value.
    game.feature<NameEntryFeature>().finishRename(std::nullopt);
    game.takeOutputs();
  }
}

// ---- a package set with a journey introduction module ----

// A package "tale" whose module answers each stage; the fixture's catalog holds the package's texts.
struct JourneyFixture {
  // These maps hold the words the tests expect to hear. The constructor adds the package's texts
  // to them and only then builds the localization from both.
  test::Messages english = test::englishMessages();
  test::Messages german = test::germanMessages();
  // The harness owns the game and the database that carries the package registry, so references
  // from game() are good only while the fixture lives.
  std::unique_ptr<PlayedHarness> harness;

  // Each key serves as its own source and its single form: "tale.prompt" gets source "tale.prompt"
  // and forms ["tale.prompt"]. Hearing a key instead of a sentence in a test would thus mean that
  // the text came from here and not from the game's catalogs.
  static Json catalog(const char* language, std::initializer_list<std::string> keys) {
    // Started as an object so that an empty key list gives {} and not null.
    Json messages = Json::object();
    for (const std::string& key : keys) {
      messages[key] = Json::object({{"source", key}, {"forms", Json::array({key})}});
    }
    // The complete catalog form the game's texts are loaded from.
    return Json::object({{"schema", 1},
                         {"pluralRule", "one-other"},
                         {"domain", "script-tale"},
                         {"language", language},
                         {"messages", std::move(messages)}});
  }

  // The package set: one package whose module source is given, declaring three texts.
  static std::shared_ptr<const scriptPackages::PackageRegistry> registry(const std::string& source) {
    // The host lists what a package may refer to: one room, one species and the single text key
    // "terms.species.1". The stage module names that key as the partner; the fault case asks for
    // "terms.species.25", which is not listed here.
    Json host = Json::object({{"baseWorld", "brindle"},
                              {"rooms", Json::array({"home"})},
                              {"items", Json::array()},
                              {"audio", Json::array()},
                              {"music", Json::array()},
                              {"textKeys", Json::array({"terms.species.1"})},
                              {"clientCapabilities", Json::array()},
                              {"baseActors", Json::array()},
                              {"ordinaryRooms", Json::array({"home"})},
                              {"stableRooms", Json::array()},
                              {"roomBounds", Json::object({{"home", Json::array({4, 4})}})},
                              {"roomExits", Json::object({{"home", Json::array({"", "", "", "", "", "", ""})}})},
                              {"directedExits", Json::array()},
                              {"ordinaryExits", Json::array()},
                              {"species", Json::array({1})},
                              {"basePhysicalActors", Json::array()}});
    const Json emptySet = Json::object({{"schema", 1}, {"baseWorld", "brindle"}, {"packages", Json::array()}});
    // The contract read here is what readPackageSet checks the package set against below. Its API
    // version, 8.4.0, is the one the package's runtime states, and the same base world name stands
    // in the host and in both sets.
    const auto contract = scriptPackages::loadBootstrap(
        Json::object({{"schema", 1}, {"host", host}, {"registry", emptySet}}).dump(), ScriptApiVersion{8, 4, 0},
        [](std::int32_t, std::int32_t, std::string_view) { return false; });
    Json runtime = Json::object();
    runtime["schema"] = 1;
    runtime["id"] = "tale";
    runtime["api"] = "8.4.0";
    runtime["source"] = source;
    // The package announces that it answers the journey introduction, and lists the one foreign
    // text that its answers may refer to.
    runtime["declarations"] =
        Json::object({{"journey_introduction", true}, {"text_dependencies", Json::array({"terms.species.1"})}});
    // A named initializer_list keeps its strings alive for its whole scope, so both catalog calls
    // can read it. "tale.unlisted" is declared here like the others, which lets a test reach the
    // case of a declared key that the game cannot render.
    const std::initializer_list<std::string> keys = {"tale.prompt", "tale.welcome", "tale.ready", "tale.unlisted"};
    runtime["catalogs"] = Json::object({{"en", catalog("en", keys)}, {"de", catalog("de", keys)}});
    runtime["environment"] = Json::array();
    runtime["dailyRewards"] = Json::array();
    // The runtime is moved into the package, so it must be complete by this point and is not used
    // afterwards.
    const Json package = Json::object({{"revision", std::string(64, 'a')}, {"runtime", std::move(runtime)}});
    const Json set = Json::object({{"schema", 1}, {"baseWorld", "brindle"}, {"packages", Json::array({package})}});
    return scriptPackages::readPackageSet(set.dump(), contract, scriptPackages::PackageRepresentation::executable);
  }

  // A game over the test database with that registry; the catalogs know the package's texts except
  // "tale.unlisted", which the package declares but no catalog of the game holds.
  explicit JourneyFixture(const std::string& describe) {
    // The placeholders must carry the parameter names that the module sends: {name} in two texts
    // and {partner} in the last.
    english["tale.prompt"] = "What do they call you?";
    english["tale.welcome"] = "Welcome, {name}!";
    english["tale.ready"] = "Off you go, {name}, with {partner}.";
    german["tale.prompt"] = "Wie nennt man dich?";
    german["tale.welcome"] = "Willkommen, {name}!";
    german["tale.ready"] = "Los geht's, {name}, mit {partner}.";
    harness = std::make_unique<PlayedHarness>();
    // The argument is pasted as the body of M.describe, so it has to be Lua statements and not a
    // bare value: "return {key = 'tale.unlisted'}" makes a complete function. Its text is not
    // checked before the registry is built from it.
    harness->database.packageRegistry =
        registry("local M = {}\nfunction M.handle(input, ctx) return {} end\nfunction M.describe(ctx)\n" + describe +
                 "\nend\nreturn M\n");
    // The game reads its packages through the offline view, built again over the new registry.
    harness->game->installOfflinePackageView();
    harness->game->localization = test::catalogLocalization(english, german);
    // The new game starts once registry, package view and texts are all in place. Its outputs are
    // then dropped, so the first outputs a test takes come from its own steps.
    harness->game->newGame();
    harness->game->takeOutputs();
  }

  PlayedGame& game() { return *harness->game; }
};

// Answers every stage with its own text.
const char* const kStageModule =
    "  if ctx.journeyStage == 'prompt' then return {key = 'tale.prompt'} end\n"
    "  if ctx.journeyStage == 'welcome' then return {key = 'tale.welcome', parameters = {name = ctx.playerName}} end\n"
    "  return {key = 'tale.ready', parameters = {name = ctx.playerName, partner = text_ref('terms.species.1')}}";

TEST(JourneyIntroduction, StagesAnswerFromTheModuleRegisteredOnce) {
  JourneyFixture fixture(kStageModule);
  PlayedGame& game = fixture.game();
  // The module reads this name through ctx.playerName in the welcome and ready stages.
  game.state.playerName = "Kai";
  struct StageCase {
    const char* stage;
    std::string english;
  };
  // For "ready" the module returns the key "tale.ready" with name "Kai" and a reference to
  // "terms.species.1". The reference is rendered as the species name, which gives "Off you go,
  // Kai, with Seedling."
  const std::vector<StageCase> cases = {
      {"prompt", "What do they call you?"},
      {"welcome", "Welcome, Kai!"},
      {"ready", "Off you go, Kai, with Seedling."},
  };
  for (const StageCase& c : cases) {
    const std::optional<LocalizedMessage> message = game.feature<NameEntryFeature>().journeyIntroduction(c.stage);
    // ASSERT leaves the test here, so the next line never dereferences an empty optional.
    ASSERT_TRUE(message.has_value()) << c.stage;
    EXPECT_EQ(game.localization.format(*message), c.english);
  }
  EXPECT_TRUE(game.feature<ScriptEnvironmentSteps>().scriptEnvironment().runtime().hasModule("tale"));
  // Comparing addresses shows that both calls return the same environment, in which the module
  // stays registered, and not a new one per call.
  EXPECT_EQ(&game.feature<ScriptEnvironmentSteps>().scriptEnvironment(),
            &game.feature<ScriptEnvironmentSteps>().scriptEnvironment());

  // Stage names must match exactly, including case: "Prompt" is refused although "prompt" is
  // known.
  for (const char* stage : {"", "Prompt", "goodbye"}) {
    // A try block takes the place of EXPECT_THROW because the message is compared too. ADD_FAILURE
    // marks the case as failed if no exception came.
    try {
      (void)game.feature<NameEntryFeature>().journeyIntroduction(stage);
      ADD_FAILURE() << "accepted " << stage;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Unknown journey introduction stage");
    }
  }
}

TEST(JourneyIntroduction, WithoutAModuleThereIsNoText) {
  PlayedHarness harness;
  // A known stage with no module to answer it is an ordinary result, an empty optional and not an
  // error. Callers then use their own texts.
  for (const char* stage : {"prompt", "welcome", "ready"}) {
    EXPECT_FALSE(harness.game->feature<NameEntryFeature>().journeyIntroduction(stage).has_value()) << stage;
  }
  harness.database.packageRegistry = scriptPackages::emptyPackageSet();
  harness.game->installOfflinePackageView();
  EXPECT_FALSE(harness.game->feature<NameEntryFeature>().journeyIntroduction("prompt").has_value());
  // The stage name is checked even when there is no module, so an unknown stage throws where a
  // known one gives no text.
  EXPECT_THROW((void)harness.game->feature<NameEntryFeature>().journeyIntroduction("later"), std::invalid_argument);
}

TEST(JourneyIntroduction, FaultyAnswersAndModulesAreRefused) {
  struct FaultCase {
    const char* name;
    std::string describe;
    std::string error;
    // Tells the two kinds of fault apart: true for an answer that cannot be used as a text, false
    // for a module that itself stopped with an error.
    bool invalidArgument;
  };
  const std::vector<FaultCase> cases = {
      {"key the catalogs lack", "return {key = 'tale.unlisted'}", "Invalid journey introduction text", true},
      {"key no package declares", "return {key = 'menu.new'}", "Invalid journey introduction text", true},
      {"reference to an unknown text",
       "return {key = 'tale.ready', parameters = {name = 'x', partner = text_ref('terms.species.25')}}",
       "Invalid journey introduction text", true},
      // The player hears which room's journey stopped; the script layer's own words are the log's.
      {"module that fails", "error('the tale is lost')",
       "Home: The package code stopped. The session log names the cause.", false},
  };
  for (const FaultCase& c : cases) {
    // The module's source is fixed when the fixture is built, so each case needs its own.
    JourneyFixture fixture(c.describe);
    // std::invalid_argument derives from std::logic_error and not from std::runtime_error, so the
    // two handlers never overlap and the one reached shows which type was thrown.
    try {
      (void)fixture.game().feature<NameEntryFeature>().journeyIntroduction("prompt");
      ADD_FAILURE() << c.name << " accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_TRUE(c.invalidArgument) << c.name;
      EXPECT_EQ(std::string(error.what()), c.error) << c.name;
    } catch (const std::runtime_error& error) {
      EXPECT_FALSE(c.invalidArgument) << c.name;
      EXPECT_EQ(std::string(error.what()), c.error) << c.name;
    }
  }
}

// ---- the start of a journey ----

TEST(StartJourney, ProposedNamesAndTheEntryWithoutAModule) {
  struct ProposalCase {
    std::string proposed;
    std::string draft;
  };
  // A proposal that meets the rule becomes the draft unchanged, otherwise the default name does.
  // Lengths 24 and 25 mark the limit; blanks alone and a tab inside are refused. " Mira" keeps its
  // leading blank, since trimming happens when the name is confirmed.
  const std::vector<ProposalCase> cases = {
      {"", "Yorl"},
      {"Mira", "Mira"},
      {"   ", "Yorl"},
      {" Mira", " Mira"},
      {std::string(24, 'x'), std::string(24, 'x')},
      {std::string(25, 'x'), "Yorl"},
      {"Mi\tra", "Yorl"},
      {"\xC3\x84nne", "\xC3\x84nne"},
  };
  for (const ProposalCase& c : cases) {
    PlayedHarness harness;
    PlayedGame& game = *harness.game;
    // Old values are planted first, a name, a party of two and a waiting action, so that the
    // checks below can tell what the reset clears from what it keeps.
    game.state.playerName = "Old";
    game.state.party.resize(2);
    game.flow().deferredFrameAction = Action::Load;
    game.takeOutputs();
    game.feature<NameEntryFeature>().startJourney(c.proposed);
    // The reset's greeting is not spoken: only the entry's first row is.
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Begin journey as " + c.draft + ". 1 of 6"});
    EXPECT_TRUE(game.state.party.empty());
    // The proposed name lives only in the draft for now; the player's name stays empty until
    // finishRename accepts a value.
    EXPECT_TRUE(game.state.playerName.empty());
    EXPECT_EQ(game.flow().deferredFrameAction, Action::Load) << "the waiting follow-up is kept for the journey's start";
    // The action is still deferred and has not yet become a kept request. That handover takes
    // place when the journey begins.
    EXPECT_FALSE(game.keptRequests().pending().has_value());
    ASSERT_EQ(game.menus().current(), "nickname");
    EXPECT_EQ(game.feature<NameEntryFeature>().draft, c.draft);
    EXPECT_EQ(game.menus().rows()[0], "Begin journey as " + c.draft);
    EXPECT_EQ(game.feature<NameEntryFeature>().nameEntryPrompt(), "Your new name (1 to 24 characters):");
    EXPECT_TRUE(game.feature<NameEntryFeature>().returnMenu.empty());
  }
}

TEST(StartJourney, ModuleTextsFrameTheEntryAndTheJourneyBegins) {
  JourneyFixture fixture(kStageModule);
  PlayedGame& game = fixture.game();
  // Followed through the whole start: it waits here during the name entry and must turn up as the
  // pending kept request at the end.
  game.flow().deferredFrameAction = Action::Load;
  game.feature<NameEntryFeature>().startJourney("Kai");
  // Set between start and finish, so that finishRename meets an existing save name.
  game.state.saveName = "Slot";
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_FALSE(outputs.empty());
  // "Kai" is only a draft at this point and the reset has emptied the player's name, so the module
  // is given the default, "Yorl".
  EXPECT_EQ(outputs[0].text, "Welcome, Yorl!") << "the welcome is asked before the name is chosen";
  ASSERT_EQ(game.menus().current(), "nickname");
  // The module's prompt stage replaces the usual "Your new name (1 to 24 characters):".
  EXPECT_EQ(game.feature<NameEntryFeature>().nameEntryPrompt(), "What do they call you?");
  EXPECT_EQ(game.feature<NameEntryFeature>().nameEntryTitle(), "Your name");

  game.feature<NameEntryFeature>().finishRename("Kai");
  const std::vector<GameOutput> begun = game.takeOutputs();
  // Exactly two outputs in this order: the module's ready text, now with the chosen name, and then
  // the room with whoever is present.
  ASSERT_EQ(begun.size(), 2U);
  EXPECT_EQ(begun[0].text, "Off you go, Kai, with Seedling.");
  EXPECT_EQ(begun[1].text, game.feature<WorldOperations>().roomDescription(game.state.map, false) +
                               game.feature<WorldOperations>().presenceText());
  EXPECT_EQ(game.state.playerName, "Kai");
  EXPECT_EQ(game.state.saveName, "Slot") << "a save name already given is kept";
  EXPECT_TRUE(game.menus().current().empty());
  // The module's prompt belongs to this entry alone. With it gone, a later player rename shows the
  // usual prompt again, as the help test checks.
  EXPECT_FALSE(game.feature<NameEntryFeature>().journeyPrompt.has_value());
  EXPECT_EQ(game.keptRequests().pending(), Action::Load);
  EXPECT_FALSE(game.flow().deferredFrameAction.has_value());
}

TEST(StartJourney, AFailingIntroductionLeavesThePlayerAtTheStartMenu) {
  // This module gives the same unusable answer at every stage, so startJourney already fails on
  // the first one it asks for.
  JourneyFixture fixture("return {key = 'tale.unlisted'}");
  PlayedGame& game = fixture.game();
  game.state.party.resize(1);
  // The exception reaches the caller of startJourney, but only after the old journey was reset.
  // The state afterwards must still be one the player can go on from, which the checks below
  // describe.
  try {
    game.feature<NameEntryFeature>().startJourney("Kai");
    ADD_FAILURE() << "the journey started";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid journey introduction text");
  }
  EXPECT_TRUE(game.state.party.empty()) << "the reset happened";
  EXPECT_TRUE(game.screen().atStartScreen);
  EXPECT_NE(game.menus().current(), "nickname");
  EXPECT_FALSE(game.menus().current().empty());
  // Kind 0 is also what a cancelled journey leaves behind, so no half-opened name entry remains.
  EXPECT_EQ(game.feature<NameEntryFeature>().kind, 0);
}

TEST(StartJourney, AFailingReadyTextStillBeginsTheJourney) {
  // The prompt and welcome stages both succeed with the same text, so startJourney passes and the
  // error arises only inside finishRename, when the ready text is asked for.
  JourneyFixture fixture(
      "  if ctx.journeyStage == 'ready' then error('no ending') end\n"
      "  return {key = 'tale.prompt'}");
  PlayedGame& game = fixture.game();
  // With no save name set, the chosen name becomes the save name as well. " Kai " is trimmed
  // first, so both end up as "Kai".
  game.state.saveName.reset();
  game.feature<NameEntryFeature>().startJourney("");
  game.takeOutputs();
  game.feature<NameEntryFeature>().finishRename(" Kai ");
  const std::vector<GameOutput> outputs = game.takeOutputs();
  // The failure message takes the place of the ready text; the room description still follows it.
  ASSERT_EQ(outputs.size(), 2U);
  // Told in the game's words by the room the journey begins in; the script layer's own words are the log's.
  EXPECT_EQ(outputs[0].text, localizedRoomName(game.localization, game.state.map) +
                                 ": The package code stopped. The session log names the cause.");
  EXPECT_EQ(outputs[1].text, game.feature<WorldOperations>().roomDescription(game.state.map, false) +
                                 game.feature<WorldOperations>().presenceText());
  EXPECT_EQ(game.state.playerName, "Kai");
  EXPECT_EQ(game.state.saveName, "Kai");
  EXPECT_TRUE(game.menus().current().empty());
}

TEST(StartJourney, DialogValuesInTheJourneyAreTrimmedOrRefused) {
  struct ValueCase {
    // No value means the dialog was cancelled and leads back to the start menu. An empty string
    // was entered, so it is refused and the entry stays open.
    std::optional<std::string> value;
    std::string playerName;  // empty: the journey has not begun
    bool startMenu;
  };
  // Each Ä takes two bytes in UTF-8, so this name has 24 characters but 48 bytes. It must be
  // accepted, which shows that the limit counts characters; one more Ä makes 25 and is refused.
  const std::string umlauts24 = [] {
    std::string text;
    for (int i = 0; i < 24; ++i) text += "\xC3\x84";
    return text;
  }();
  // Only blanks are trimmed. A tab or line break at the edge makes the name invalid instead of
  // being cut off, and four blanks trim to nothing and count as empty.
  const std::vector<ValueCase> cases = {
      {"  Kai  ", "Kai", false},
      {umlauts24, umlauts24, false},
      {"\tKai", "", false},
      {"Kai\n", "", false},
      {"    ", "", false},
      {"", "", false},
      {umlauts24 + "\xC3\x84", "", false},
      {std::nullopt, "", true},
  };
  for (const ValueCase& c : cases) {
    PlayedHarness harness;
    PlayedGame& game = *harness.game;
    game.feature<NameEntryFeature>().startJourney("Mira");
    game.takeOutputs();
    game.feature<NameEntryFeature>().finishRename(c.value);
    const std::vector<std::string> texts = harness.takeTexts();
    const std::string label = c.value ? *c.value : "(cancel)";
    EXPECT_EQ(game.state.playerName, c.playerName) << label;
    if (!c.playerName.empty()) {
      EXPECT_TRUE(game.menus().current().empty()) << label;
    } else if (c.startMenu) {
      EXPECT_TRUE(game.screen().atStartScreen) << label;
      EXPECT_EQ(game.feature<NameEntryFeature>().kind, 0) << label;
    } else {
      ASSERT_FALSE(texts.empty()) << label;
      EXPECT_EQ(texts.back(), "Please enter a name with 1 to 24 visible characters.") << label;
      EXPECT_EQ(game.menus().current(), "nickname") << label;
      // A refused value does not replace the draft, so the player goes on from "Mira".
      EXPECT_EQ(game.feature<NameEntryFeature>().draft, "Mira") << label;
    }
  }
}

// ---- help in the name entry ----

TEST(NameEntryHelp, PlayerModesSpeakThePromptAndTheDraftNicknamesTheRowAndTheDraft) {
  JourneyFixture fixture(kStageModule);
  PlayedGame& game = fixture.game();
  NameEntryFeature& naming = game.feature<NameEntryFeature>();
  game.feature<NameEntryFeature>().startJourney("Kai");
  game.takeOutputs();
  // The row makes no difference to help in the player modes: they speak the prompt and the draft,
  // even with another row selected.
  game.menus().select(2);
  EXPECT_TRUE(naming.help("nickname", 2));
  EXPECT_EQ(fixture.harness->takeTexts(), std::vector<std::string>{"What do they call you? Kai"});

  naming.finishRename("Kai");
  game.takeOutputs();
  game.state.playerName = "Kai";
  // From here the second player mode is tested. The journey's own prompt is gone, so the help
  // speaks the usual one, and it does so from the letters menu too.
  naming.startPlayerRename();
  game.takeOutputs();
  EXPECT_TRUE(naming.help("nickname_letters", 0));
  EXPECT_EQ(fixture.harness->takeTexts(), std::vector<std::string>{"Your new name (1 to 24 characters): Kai"});
  naming.finishRename(std::nullopt);
  game.takeOutputs();

  struct NicknameCase {
    std::string draft;
    int row;
    std::string spoken;
  };
  // For a nickname the help begins with the row's own text. An empty draft is spoken as "species
  // name", because saving it gives the creature that name.
  const std::vector<NicknameCase> cases = {
      {"Sprout", 2,
       "Add a character. Current draft: Sprout. Only Save name applies it. An empty name uses the species name."},
      {"", 0,
       "Save name: species name. Current draft: species name. Only Save name applies it. An empty name uses the "
       "species name."},
  };
  // Index 0 below refers to this party member, so it must exist and have a species before the
  // entry opens.
  game.state.party.resize(1);
  game.state.party[0].species = 1;
  for (const NicknameCase& c : cases) {
    // The entry's fields are set directly and openNameEntry then builds the menu from them, so
    // they have to be set before that call.
    naming.kind = 0;
    naming.index = 0;
    naming.draft = c.draft;
    naming.openNameEntry();
    game.takeOutputs();
    EXPECT_TRUE(naming.help("nickname", c.row));
    EXPECT_EQ(fixture.harness->takeTexts(), std::vector<std::string>{c.spoken});
  }
}

// ---- a journey on the shipped data ----

// Covers: a new journey signed out, the name entry's character menu and the journey's beginning, in English and
// German. Actions: start a journey with no name → add "B" and "e" → delete the last character → confirm the first
// row. End state: player name and save name "YorlB", no menu open, the home room described last.
struct ShippedJourney {
  // Selects the game's language and is also the suffix of the test's name.
  const char* language;
  const char* firstRow;
  const char* renamedRow;
};

class JourneyScenario : public ::testing::TestWithParam<ShippedJourney> {};

TEST_P(JourneyScenario, SignedOutJourneyNamedWithTheCharacterMenu) {
  const ShippedJourney& expected = GetParam();
  // Declared before the game that uses it: locals are destroyed in reverse order, so the random
  // source outlives the game.
  test::ScriptedRandom random;
  test::KeptGame kept(test::shippedWorld(), random);
  PlayedGame& game = kept.played;
  // The language is set before the journey starts so that the rows and texts are made in it.
  game.localization.setLanguagePreference(expected.language);
  game.state.saveName.reset();
  game.feature<NameEntryFeature>().startJourney("");
  ASSERT_EQ(game.menus().current(), "nickname");
  EXPECT_EQ(game.menus().rows()[0], expected.firstRow);
  // Clears the queue's waiting flag before the first confirm. The helper below clears it again
  // after each pick, so each one starts from the same state.
  game.outputQueue().setWaiting(false);
  game.takeOutputs();

  // Goes through the menu as a player would, selecting a row and confirming it, instead of calling
  // the feature's methods.
  const auto pick = [&game](int row) {
    game.menus().select(row);
    game.action(Action::Confirm);
    game.outputQueue().setWaiting(false);
  };
  pick(2);  // add a character
  ASSERT_EQ(game.menus().current(), "nickname_letters");
  pick(1);  // "B"
  // Choosing a letter returns to the entry's own menu, so the row that adds a character has to be
  // picked again for each letter.
  pick(2);
  // The letters menu lists A to Z in rows 0 to 25 and the small letters from row 26, so "e", the
  // fifth letter, is in row 26 + 4 = 30.
  pick(26 + 4);  // "e"
  ASSERT_EQ(game.feature<NameEntryFeature>().draft, "YorlBe");
  pick(3);  // delete the last character
  // The first row is rebuilt from the draft: after the deletion "YorlBe" is "YorlB" again.
  EXPECT_EQ(game.menus().rows()[0], expected.renamedRow);
  // Drops what the editing steps queued, so the outputs read further down come from confirming the
  // name alone.
  game.takeOutputs();
  pick(0);

  EXPECT_EQ(game.state.playerName, "YorlB");
  EXPECT_EQ(game.state.saveName, "YorlB");
  EXPECT_TRUE(game.menus().current().empty());
  std::vector<std::string> texts;
  for (const GameOutput& output : game.takeOutputs()) {
    // Outputs without text are left out, so that the last entry is the last thing spoken.
    if (!output.text.empty()) texts.push_back(output.text);
  }
  ASSERT_FALSE(texts.empty());
  const std::string room = game.feature<WorldOperations>().roomDescription("home", false);
  EXPECT_FALSE(room.empty());
  // The journey's first words name the room it begins in.
  EXPECT_EQ(texts.back(), game.currentRoomName() + ". " + room + game.feature<WorldOperations>().presenceText());
}

TEST(StartJourney, AnEmptyDraftAsksForANameInsteadOfOfferingAnEmptyOne) {
  struct EmptyCase {
    const char* language;
    const char* firstRow;
  };
  for (const EmptyCase& c : {EmptyCase{"en", "Begin journey: enter a name first"},
                             EmptyCase{"de", "Reise beginnen: gib zuerst einen Namen ein"}}) {
    // Adds the language to each failure message in this round, since both languages run in one
    // test.
    SCOPED_TRACE(c.language);
    test::ScriptedRandom random;
    test::KeptGame kept(test::shippedWorld(), random);
    PlayedGame& game = kept.played;
    game.localization.setLanguagePreference(c.language);
    game.feature<NameEntryFeature>().startJourney("");
    ASSERT_EQ(game.menus().current(), "nickname");
    game.outputQueue().setWaiting(false);
    game.menus().select(4);  // clear the name
    game.action(Action::Confirm);
    // The checks that follow mean something only if the clearing row really emptied the draft, so
    // the test stops here otherwise.
    ASSERT_TRUE(game.feature<NameEntryFeature>().draft.empty());
    EXPECT_EQ(game.menus().rows()[0], c.firstRow);
    game.outputQueue().setWaiting(false);
    // The first row stays selectable with an empty draft, but confirming it must change nothing:
    // no name is set, not even the default, and the entry stays open.
    game.menus().select(0);
    game.action(Action::Confirm);
    EXPECT_TRUE(game.state.playerName.empty()) << "the journey does not begin without a name";
    EXPECT_EQ(game.menus().current(), "nickname");
  }
}

// Each set of values becomes a test of its own, named after its language. GoogleTest requires
// these suffixes to be unique and free of blanks and dashes, which "en" and "de" are.
INSTANTIATE_TEST_SUITE_P(Languages, JourneyScenario,
                         ::testing::Values(ShippedJourney{"en", "Begin journey as Yorl", "Begin journey as YorlB"},
                                           ShippedJourney{"de", "Reise beginnen als Yorl", "Reise beginnen als YorlB"}),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace yorl
