// Choosing a main-menu entry for the menu bar and the smoke test: by id, by German label, by rendered label.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/links/session_links.h"
#include "game/session/session_feature.h"
#include "game/settings/settings_feature.h"
#include "game/settings/settings_test_support.h"

namespace yorl {
namespace {

// What confirming the entry's row by hand leaves behind: the texts presented by the choice alone, the menu and the
// requested window action.
struct Outcome {
  std::vector<std::string> texts;
  std::string menu;
  std::optional<Action> requested;
};

Outcome outcomeOf(test::SettingsGame& fixture) {
  Outcome outcome;
  outcome.texts = fixture.texts();
  outcome.menu = fixture.game->menus().current();
  outcome.requested = fixture.game->keptRequests().pending();
  return outcome;
}

void expectSame(const Outcome& actual, const Outcome& expected, const std::string& name) {
  EXPECT_EQ(actual.texts, expected.texts) << name;
  EXPECT_EQ(actual.menu, expected.menu) << name;
  EXPECT_EQ(actual.requested, expected.requested) << name;
}

// Opens the menu that holds the entry, focuses it, drops the opening's texts and confirms.
Outcome confirmedByHand(const std::string& entry, const std::function<void(test::PlayedGame&)>& setup) {
  test::SettingsGame fixture;
  test::PlayedGame& game = *fixture.game;
  setup(game);
  game.findFeature<SettingsFeature>()->openMainMenu();
  auto ids = game.menus().menuEntryIds();
  if (std::find(ids.begin(), ids.end(), entry) == ids.end()) {
    game.findFeature<SettingsFeature>()->openMoreMenu();
    ids = game.menus().menuEntryIds();
  }
  const auto found = std::find(ids.begin(), ids.end(), entry);
  EXPECT_NE(found, ids.end()) << entry;
  game.menus().select(static_cast<std::int32_t>(found - ids.begin()));
  game.menus().clearHistory();
  game.takeOutputs();
  game.choose();
  return outcomeOf(fixture);
}

TEST(ChooseMainMenuEntry, OnlyTheChoiceIsHeard) {
  const auto plain = [](test::PlayedGame&) {};
  const auto withMultiplayer = [](test::PlayedGame& game) {
    game.feature<SessionMenuRecord>().menus().multiplayerEntry = true;
  };
  struct Case {
    const char* name;
    std::function<void(test::PlayedGame&)> setup;
    std::function<void(test::PlayedGame&)> choose;
    const char* entry;
  };
  const std::vector<Case> cases = {
      {"settings by id", plain, [](test::PlayedGame& g) { g.startScreen().chooseMainMenuEntry("settings"); },
       "settings"},
      {"save by id", plain, [](test::PlayedGame& g) { g.startScreen().chooseMainMenuEntry("save"); }, "save"},
      {"help by id, in the more menu", plain, [](test::PlayedGame& g) { g.startScreen().chooseMainMenuEntry("help"); },
       "help"},
      {"save by German label", plain, [](test::PlayedGame& g) { g.startScreen().chooseMainMenuByLabel("Speichern"); },
       "save"},
      {"party by German label", plain, [](test::PlayedGame& g) { g.startScreen().chooseMainMenuByLabel("Team"); },
       "team"},
      {"backups by German label", plain,
       [](test::PlayedGame& g) { g.startScreen().chooseMainMenuByLabel("Sicherungen wiederherstellen"); }, "backups"},
      {"settings by rendered label", plain,
       [](test::PlayedGame& g) { g.startScreen().chooseMainMenuByLabel("Settings"); }, "settings"},
      {"quit by rendered label, in the more menu", plain,
       [](test::PlayedGame& g) { g.startScreen().chooseMainMenuByLabel("Quit"); }, "quit"},
      {"multiplayer by rendered label", withMultiplayer,
       [](test::PlayedGame& g) { g.startScreen().chooseMainMenuByLabel("Multiplayer"); }, "multiplayer"},
  };
  for (const Case& c : cases) {
    test::SettingsGame fixture;
    c.setup(*fixture.game);
    c.choose(*fixture.game);
    expectSame(outcomeOf(fixture), confirmedByHand(c.entry, c.setup), c.name);
  }
}

// Entries the game does not offer are chosen by nobody: the more menu stays open and is heard, nothing is requested.
TEST(ChooseMainMenuEntry, AnEntryNotOfferedLeavesTheMoreMenuOpen) {
  const std::vector<std::function<void(test::PlayedGame&)>> attempts = {
      [](test::PlayedGame& g) { g.startScreen().chooseMainMenuEntry("debug"); },
      [](test::PlayedGame& g) { g.startScreen().chooseMainMenuByLabel("Debugmen\u00fc"); },
      [](test::PlayedGame& g) { g.startScreen().chooseMainMenuByLabel("Multiplayer"); },
      [](test::PlayedGame& g) { g.startScreen().chooseMainMenuByLabel("settings"); },
      [](test::PlayedGame& g) { g.startScreen().chooseMainMenuByLabel("Speicher"); },
  };
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    test::SettingsGame fixture;
    test::PlayedGame& game = *fixture.game;
    EXPECT_NO_THROW(attempts[i](game)) << i;
    EXPECT_EQ(game.menus().current(), "more") << i;
    EXPECT_FALSE(game.keptRequests().pending().has_value()) << i;
    EXPECT_FALSE(fixture.texts().empty()) << i;
  }
}

TEST(ChooseMainMenuEntry, TheDebugMenuIsFoundInTestMode) {
  test::SettingsGame fixture;
  fixture.game->debugMode = true;
  fixture.game->startScreen().chooseMainMenuByLabel("Debugmen\u00fc");
  expectSame(outcomeOf(fixture), confirmedByHand("debug", [](test::PlayedGame& g) { g.debugMode = true; }), "debug");
}

// A letter typed in a settings menu searches rows whose current values were brought up to date first, without a
// word of the rebuild: only the focused row is heard.
TEST(SettingsTypeAhead, TheRowsAreRebuiltSilentlyBeforeTheSearch) {
  test::SettingsGame fixture;
  test::PlayedGame& game = *fixture.game;
  game.findFeature<SettingsFeature>()->openGameSettingsMenu();
  ASSERT_EQ(game.menus().current(), "settings_game");
  const std::vector<std::string> before = game.menus().rows();
  game.menus().select(0);
  (void)fixture.texts();
  // Changed behind the menu's back, as the menu bar's switches do.
  game.state.flags.insert("ambient:disabled");
  game.state.flags.insert("setting:remember-moves");
  EXPECT_TRUE(game.keys().menuTypeAhead("t"));
  EXPECT_NE(game.menus().rows(), before);
  const std::vector<std::string> heard = fixture.texts();
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_EQ(heard[0].rfind(game.menus().rows()[static_cast<std::size_t>(game.menus().selection())], 0), 0U) << heard[0];
}

}  // namespace
}  // namespace yorl
