// The language switches of the game and the registry of menu language renderers: which switch advances the
// generation and re-renders the open menu, the order of the refresh, and the handles of the renderers.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "game/played_harness.h"

namespace yorl {
namespace {

// Switches the language of a running game and checks which menu renderers run, what is spoken and
// how far the generation counts. A renderer is registered for a menu id, which yields a handle,
// and takes effect once that handle is activated. A language switch then calls the renderer bound
// to the open menu, or rebuilds an open table first and leaves the menu beneath it until the table
// closes. Counters captured by the renderers show each call.
class MenuLanguageSwitches : public ::testing::Test {
 protected:
  test::PlayedHarness harness;
  test::PlayedGame& game = *harness.game;
  // Raised by the renderer of openCountedList. Every test has its own fixture, so it starts at 0.
  int renders = 0;

  void SetUp() override { game.takeOutputs(); }

  // Opens "list" with a renderer bound to it that counts its calls.
  void openCountedList() {
    // Registering alone binds nothing; the handle has to be activated before a switch reaches the
    // renderer. The outputs of the opening are dropped so that later checks see only what the
    // switch says.
    const std::uint64_t handle = game.menus().registerLanguageRenderer("list", [this] { ++renders; }, {}, {});
    game.menus().activateLanguageRenderer(handle);
    game.menus().open("list", {"a", "b"});
    game.takeOutputs();
  }
};

// Catches only the named error type; a different exception passes through and fails the test. If
// the call returns normally, the text given back matches none of the expected messages.
template <typename Error>
std::string thrownMessage(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return "nothing thrown";
}

TEST_F(MenuLanguageSwitches, LanguageSwitchesAdvanceTheGenerationAndReRenderOnlyWhenTheLanguageChanges) {
  struct Case {
    const char* name;
    const char* preferenceBefore;
    std::vector<std::string> systemBefore;
    // Either a preference to set or, when empty, the system list to hand over.
    std::string preference;
    std::vector<std::string> system;
    // Renders and generation step are separate because they can differ: going from "de" to "auto"
    // on a German system changes the preference, so the generation moves by 1, but the language
    // stays and nothing is rendered.
    int renders;
    std::uint64_t generationStep;
    // Empty when the switch is accepted. A refused switch must leave language, generation and menu
    // as they were.
    std::string error;
    const char* languageAfter;
  };
  // One more than the hundred entries that are accepted; the case with exactly 100 stands beside
  // it in the table.
  const std::vector<std::string> tooMany(101, "de_DE");
  // Under "auto" the system list decides: "de_AT" gives German, and an empty list gives English. A
  // fixed preference ignores the list, so "de_DE" under "en" changes nothing.
  const std::vector<Case> cases = {
      {"English to German", "en", {}, "de", {}, 1, 1, "", "de"},
      {"German to English", "de", {}, "en", {}, 1, 1, "", "en"},
      {"the same preference again", "en", {}, "en", {}, 0, 0, "", "en"},
      {"German to automatic on a German system", "de", {"de_DE"}, "auto", {}, 0, 1, "", "de"},
      {"English to automatic on an English system", "en", {"en_US", "de"}, "auto", {}, 0, 1, "", "en"},
      {"automatic on a German system to English", "auto", {"de_AT"}, "en", {}, 1, 1, "", "en"},
      {"an unsupported preference", "en", {}, "fr", {}, 0, 0, "Unsupported language preference", "en"},
      {"a German system under automatic", "auto", {"en"}, "", {"de_DE", "en"}, 1, 1, "", "de"},
      {"a new list of the same language", "auto", {"de"}, "", {"de_CH", "fr"}, 0, 0, "", "de"},
      {"a German system under a fixed English", "en", {"en"}, "", {"de_DE"}, 0, 0, "", "en"},
      {"no system language any more", "auto", {"de"}, "", {}, 1, 1, "", "en"},
      {"a hundred languages", "auto", {"en"}, "", std::vector<std::string>(100, "de"), 1, 1, "", "de"},
      {"more than a hundred languages", "auto", {"en"}, "", tooMany, 0, 0, "Too many preferred languages", "en"},
  };
  for (const Case& c : cases) {
    // A new game for each case, so that neither the preference nor the bound renderer of one case
    // reaches the next.
    test::PlayedHarness each;
    test::PlayedGame& g = *each.game;
    // The starting state is written straight into the localization, before a renderer is bound, so
    // it cannot add to the calls counted below.
    g.localization.setPreferredLanguages(c.systemBefore);
    g.localization.setLanguagePreference(c.preferenceBefore);
    int calls = 0;
    g.menus().activateLanguageRenderer(g.menus().registerLanguageRenderer("list", [&calls] { ++calls; }, {}, {}));
    // Opening does not call the renderer: the cases that expect 0 calls count from here without a
    // reset.
    g.menus().open("list", {"a"});
    // The generation is compared as a difference, so the step does not depend on where the count
    // stood.
    const std::uint64_t before = g.language().menuLanguageGeneration();
    std::string error;
    try {
      // An empty preference selects the system list, even when that list is empty too, as in the
      // case without any system language.
      if (!c.preference.empty()) {
        g.language().setLanguage(c.preference);
      } else {
        g.language().setLanguagePreferences(c.system);
      }
    } catch (const std::invalid_argument& thrown) {
      error = thrown.what();
    }
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(calls, c.renders) << c.name;
    EXPECT_EQ(g.language().menuLanguageGeneration() - before, c.generationStep) << c.name;
    EXPECT_EQ(g.localization.language(), c.languageAfter) << c.name;
  }
}

TEST_F(MenuLanguageSwitches, TheGenerationStartsAtZeroAndCountsEverySwitch) {
  EXPECT_EQ(game.language().menuLanguageGeneration(), 0u);
  game.language().setLanguage("de");
  game.language().setLanguage("en");
  // Going to "auto" counts as a switch because the preference changes, whatever language results
  // from it.
  game.language().setLanguage("auto");
  EXPECT_EQ(game.language().menuLanguageGeneration(), 3u);
}

TEST_F(MenuLanguageSwitches, SwitchingWithAMenuOpenSpeaksItsFocusedRowOnceInTheNewLanguage) {
  game.menus().openLocalized(
      "newgame", {localizedText("menu.new", "New game", {}), localizedText("session.load", "Load game", {})});
  game.menus().moveSelection(1);
  game.takeOutputs();
  // The switch itself renders and speaks: both rows are replaced, the focus stays on row 1, and
  // one text is queued.
  game.language().setLanguage("de");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Neues Spiel", "Spiel laden"}));
  EXPECT_EQ(game.menus().selection(), 1);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Spiel laden. 2 von 2"});
  // Setting the preference already in force is no switch, so the row is not repeated.
  game.language().setLanguage("de");
  EXPECT_TRUE(game.takeOutputs().empty());
}

TEST_F(MenuLanguageSwitches, AnOpenTableIsBuiltAgainAndTheMenuUnderneathWaitsUntilTheTableCloses) {
  openCountedList();
  int builds = 0;
  // The builder fetches its header through localize on every call, so building the table again is
  // what translates it.
  game.table().openTableView([this, &builds] {
    ++builds;
    TableData table;
    table.columnHeaders = {game.localize("menu.new", "New game")};
    table.rows = {{"x"}};
    return table;
  });
  // An open table takes the place of the current menu under the id "details", so "list" is not the
  // open menu during the switch.
  ASSERT_EQ(game.menus().current(), "details");
  // Only the difference counts, so the test does not depend on how often opening calls the
  // builder.
  const int buildsAtOpening = builds;
  game.takeOutputs();
  game.language().setLanguage("de");
  EXPECT_EQ(builds, buildsAtOpening + 1);
  // The bound renderer of "list" must not run yet, as its menu lies beneath the table.
  EXPECT_EQ(renders, 0);
  const std::vector<std::string> texts = harness.takeTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("Neues Spiel"), std::string::npos) << texts[0];
  // Back to the menu underneath: it follows the language of the moment.
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "list");
  // The render put off during the switch is made up for once, on the return.
  EXPECT_EQ(renders, 1);
}

TEST_F(MenuLanguageSwitches, AMenuWithoutABoundRendererIsLeftAlone) {
  game.menus().open("plain", {"one", "two"});
  game.takeOutputs();
  // A renderer of the menu id that was registered but never activated does not render it either.
  int calls = 0;
  // The handle is dropped on purpose: without activation there is no binding, so neither the rows
  // nor the queue change.
  game.menus().registerLanguageRenderer("plain", [&calls] { ++calls; }, {}, {});
  game.language().setLanguage("de");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(game.takeOutputs().empty());
  // The generation belongs to the language, not to the menu, and advances even though nothing
  // could be rendered.
  EXPECT_EQ(game.language().menuLanguageGeneration(), 1u);
}

TEST_F(MenuLanguageSwitches, ARefreshThatBindsANewRendererToItsMenuRunsToItsEnd) {
  // The running refresh releases itself by binding the menu anew; it must not run on from a released record.
  std::string seen;
  // The string lives inside the renderer's closure. Binding "list" anew releases that record while
  // the closure is still running, so the refresh has to keep the function alive until it returns;
  // otherwise the read of text after the binding would touch a destroyed string.
  const std::uint64_t handle = game.menus().registerLanguageRenderer(
      "list",
      [this, &seen, text = std::string("kept after release")] {
        game.menus().bindRenderer("list", [] { return std::vector<std::string>{"fresh"}; });
        seen = text;
      },
      {}, {});
  game.menus().activateLanguageRenderer(handle);
  game.menus().open("list", {"old"});
  game.language().setLanguage("de");
  EXPECT_EQ(seen, "kept after release");
  EXPECT_NE(game.menus().menuRenderers().at("list"), handle);
  // The second switch goes to the renderer bound during the first one, which puts "fresh" in place
  // of "old".
  game.language().setLanguage("en");
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{"fresh"});
}

TEST_F(MenuLanguageSwitches, RendererHandlesStartAtOneAndAreNeverReused) {
  const std::uint64_t first = game.menus().registerLanguageRenderer("a", [] {}, {}, {});
  const std::uint64_t second = game.menus().registerLanguageRenderer("b", [] {}, {}, {});
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 2u);
  // Releasing handle 1 does not free its number: the next registration gets 3. An old handle can
  // therefore never come to mean a newer renderer.
  game.menus().releaseLanguageRenderer(first);
  EXPECT_EQ(game.menus().registerLanguageRenderer("a", [] {}, {}, {}), 3u);

  // Refused registrations take no handle.
  EXPECT_EQ(thrownMessage<std::invalid_argument>([this] { game.menus().registerLanguageRenderer("", [] {}, {}, {}); }),
            "Invalid menu language renderer");
  EXPECT_EQ(
      thrownMessage<std::invalid_argument>([this] { game.menus().registerLanguageRenderer("a", nullptr, {}, {}); }),
      "Invalid menu language renderer");
  // The two refusals before this used up no number, so 4 follows 3.
  EXPECT_EQ(game.menus().registerLanguageRenderer("a", [] {}, {}, {}), 4u);

  EXPECT_EQ(thrownMessage<std::invalid_argument>([this, first] { game.menus().activateLanguageRenderer(first); }),
            "Unknown menu language renderer");
  // Renderers for "a" were registered but none was activated, and the failed activation leaves no
  // binding behind either.
  EXPECT_FALSE(game.menus().menuRenderers().contains("a"));
}

TEST_F(MenuLanguageSwitches, TwoRenderersOfOneMenuAndADoubleRelease) {
  // Records which renderer ran, not just how often, since two of them share one menu.
  std::vector<int> calls;
  const std::uint64_t first = game.menus().registerLanguageRenderer("list", [&calls] { calls.push_back(1); }, {}, {});
  const std::uint64_t second = game.menus().registerLanguageRenderer("list", [&calls] { calls.push_back(2); }, {}, {});
  // Both records exist at once, but a menu has one binding, and the later activation replaces the
  // earlier.
  game.menus().activateLanguageRenderer(first);
  game.menus().activateLanguageRenderer(second);
  EXPECT_EQ(game.menus().menuRenderers().at("list"), second);
  game.menus().open("list", {"a"});

  // Releasing the first leaves the binding to the second.
  game.menus().releaseLanguageRenderer(first);
  EXPECT_EQ(game.menus().menuRenderers().at("list"), second);
  // Runs the refresh without a language switch, so only the binding decides who is called.
  game.language().refreshMenuLanguage();
  EXPECT_EQ(calls, std::vector<int>{2});

  // Activating a released handle fails and keeps the binding.
  EXPECT_THROW(game.menus().activateLanguageRenderer(first), std::invalid_argument);
  EXPECT_EQ(game.menus().menuRenderers().at("list"), second);

  // Releasing the bound renderer removes the binding with it; the first one does not step in,
  // having been released already.
  game.menus().releaseLanguageRenderer(second);
  EXPECT_FALSE(game.menus().menuRenderers().contains("list"));
  EXPECT_EQ(game.menus().findLanguageRenderer(second), nullptr);
  // Releasing a handle a second time does nothing, and the refresh after it finds no renderer to
  // call: the list still holds the single 2.
  game.menus().releaseLanguageRenderer(second);
  game.menus().releaseLanguageRenderer(first);
  game.language().refreshMenuLanguage();
  EXPECT_EQ(calls, std::vector<int>{2});
  // Double releases do not disturb the numbering: two handles were given, so the third is 3.
  EXPECT_EQ(game.menus().registerLanguageRenderer("list", [] {}, {}, {}), 3u);
}

TEST_F(MenuLanguageSwitches, TheEntryKindAndHorizontalKeysOfTheBoundRendererAnswerForTheOpenMenu) {
  // The third argument answers for a row of the menu, the fourth for the sideways keys. Only row 1
  // has an entry here, so an answer for the wrong row would be noticed.
  const std::uint64_t handle = game.menus().registerLanguageRenderer(
      "list", [] {},
      [](std::uint64_t row) -> std::optional<MenuZevuduzEntry> {
        if (row != 1) return std::nullopt;
        return MenuZevuduzEntry{25, false, true};
      },
      [] { return 1; });
  game.menus().open("list", {"a", "b"});
  // Registered but not bound: no kind, the sideways keys belong to the frame.
  game.menus().select(1);
  EXPECT_FALSE(game.keys().focusedZevuduzEntry().has_value());
  EXPECT_FALSE(game.keys().menuUsesHorizontalKeys());
  // The answers are looked up through the binding at the time of asking, so they change with the
  // activation, without the menu being opened again.
  game.menus().activateLanguageRenderer(handle);
  EXPECT_EQ(game.keys().focusedZevuduzEntry(), (MenuZevuduzEntry{25, false, true}));
  EXPECT_TRUE(game.keys().menuUsesHorizontalKeys());
  // On row 0 the bound renderer is asked again and returns no entry, so the answer follows the
  // focus.
  game.menus().select(0);
  EXPECT_FALSE(game.keys().focusedZevuduzEntry().has_value());
}

}  // namespace
}  // namespace yorl
