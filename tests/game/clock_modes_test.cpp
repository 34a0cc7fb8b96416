// The hour that counts, the clock text, setting a clock mode, the debug time menu and the time in seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>

#include "game/played_harness.h"
#include "tests/game/room_questions_stub.h"

namespace yorl {
namespace {

// The game's clock sources: an online period (installed when set), a clock mode and an hour source standing in
// for the local clock.
struct Sources {
  // Without a value no online source is installed at all. That differs from an installed source
  // that answers nothing, which the first test sets up by hand.
  std::optional<std::int64_t> online;
  // 0 follows the local clock, 1 fixes morning, 2 day and 3 night.
  std::int32_t mode = 0;
  std::optional<std::int32_t> hour;
};

class ClockModes : public ::testing::Test {
 protected:
  test::PlayedHarness harness;
  // Bound to the harness's game, so it has to be declared after the harness: members are
  // initialized in the order of their declaration.
  test::PlayedGame& game = *harness.game;

  void SetUp() override { game.takeOutputs(); }

  // Puts all three sources into a known state. Each is cleared or overwritten first, so a source
  // from the previous case cannot decide the next one.
  void install(const Sources& sources) {
    test::roomQuestions(game).phase = nullptr;
    if (sources.online) test::roomQuestions(game).phase = [online = sources.online] { return online; };
    game.state.clockMode = sources.mode;
    game.clockFeeds().hourClock = nullptr;
    // The hour is copied into the lambda, since the Sources object may be a temporary that is gone
    // when the clock asks.
    if (sources.hour) game.clockFeeds().hourClock = [hour = *sources.hour] { return hour; };
  }

  std::vector<std::string> texts() { return harness.takeTexts(); }
};

TEST_F(ClockModes, TheFirstSourceThatAnswersDecidesTheHourAndPeriod) {
  struct Case {
    const char* name;
    Sources sources;
    std::int32_t hour;
    std::int32_t period;
  };
  // The online period comes first, then a fixed mode, then the local hour. Online periods repeat
  // every three: 4 gives 1, 5 gives 2, and -1 wraps to 2, where the plain C++ remainder would stay
  // -1. Online and fixed periods report a set hour: 7 for morning, 12 for day, 22 for night. A
  // local hour is kept as it is, with morning from 4, day from 10 and night from 20.
  const Case cases[] = {
      {"online period 0", {0, 3, 5}, 7, 0},
      {"online period 4 is its second phase", {4, 0, 9}, 12, 1},
      {"online period 5 overrides fixed morning", {5, 1, 9}, 22, 2},
      {"online period overrides fixed day", {2, 2, std::nullopt}, 22, 2},
      {"negative online period", {-1, 0, 9}, 22, 2},
      {"fixed morning", {std::nullopt, 1, 23}, 7, 0},
      {"fixed day at any hour", {std::nullopt, 2, 23}, 12, 1},
      {"fixed night", {std::nullopt, 3, 9}, 22, 2},
      {"19:59 is day", {std::nullopt, 0, 19}, 19, 1},
      {"20:00 is night", {std::nullopt, 0, 20}, 20, 2},
      {"03:59 is night", {std::nullopt, 0, 3}, 3, 2},
      {"04:00 is morning", {std::nullopt, 0, 4}, 4, 0},
      {"10:00 is day", {std::nullopt, 0, 10}, 10, 1},
  };
  for (const Case& c : cases) {
    install(c.sources);
    EXPECT_EQ(game.clock().hour(), c.hour) << c.name;
    EXPECT_EQ(game.clock().dayPeriod(), c.period) << c.name;
  }
  // An installed online source that answers no period leaves the clock mode in charge.
  install({std::nullopt, 2, 3});
  test::roomQuestions(game).phase = [] { return std::optional<std::int64_t>(); };
  EXPECT_EQ(game.clock().hour(), 12);
  // Without any source the computer's own clock counts.
  install({});
  const std::int32_t local = game.clock().hour();
  EXPECT_GE(local, 0);
  EXPECT_LE(local, 23);
}

TEST_F(ClockModes, TheClockTextNamesTheSourceAndThePeriod) {
  struct Case {
    Sources sources;
    std::string text;
  };
  // The first row has an online period beside a fixed night. The text must name the source that
  // decided the hour, so it says "synchronized online" and "day".
  const Case cases[] = {
      {{1, 3, 3}, "Time of day: day, synchronized online. Each phase lasts three hours."},
      {{std::nullopt, 2, 3}, "Time of day: day, fixed."},
      {{std::nullopt, 1, 23}, "Time of day: morning, fixed."},
      {{std::nullopt, 3, 12}, "Time of day: night, fixed."},
      {{std::nullopt, 0, 21}, "Time of day: night, using the local clock."},
      // Evening hours are called day.
      {{std::nullopt, 0, 18}, "Time of day: day, using the local clock."},
  };
  for (const Case& c : cases) {
    install(c.sources);
    EXPECT_EQ(game.featureContext().coreSettings.clockModeText(), c.text);
  }

  // The sentence and the period name are separate catalog entries. Both have to come from the
  // active language, or the text would mix German and English.
  game.localization = test::catalogLocalization(
      {{"time.fixed_result", "Time of day: {period}, fixed."}, {"time.night", "night"}},
      {{"time.fixed_result", "Tageszeit: {period}, fest eingestellt."}, {"time.night", "Nacht"}}, "de");
  install({std::nullopt, 3, 12});
  EXPECT_EQ(game.featureContext().coreSettings.clockModeText(), "Tageszeit: Nacht, fest eingestellt.");
}

TEST_F(ClockModes, SettingAModeSpeaksItAndAnUnknownModeChangesNothing) {
  install({std::nullopt, 0, 21});
  // The local hour 21 would be night, so hearing "day" shows that the new mode is in force before
  // its text is made.
  game.featureContext().coreSettings.setClockMode(2);
  EXPECT_EQ(game.state.clockMode, 2);
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Time of day: day, fixed.");
  EXPECT_TRUE(outputs[0].cues.empty());

  // The nearest values outside the modes 0 to 3. The mode must still be 2 afterwards and nothing
  // may be spoken.
  for (const std::int32_t bad : {4, -1}) {
    try {
      game.featureContext().coreSettings.setClockMode(bad);
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Invalid clock mode");
    }
    EXPECT_EQ(game.state.clockMode, 2) << bad;
    EXPECT_TRUE(game.takeOutputs().empty()) << bad;
  }
}

TEST_F(ClockModes, TheTimeMenuIsForDebugModeAndSpeaksTheActiveModeFirst) {
  game.state.clockMode = 2;
  // The action goes through the normal dispatch, where debug mode decides whether it opens
  // anything. Outside it the action is ignored silently.
  game.featureContext().core.dispatch(Action::TimeMenu);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_TRUE(game.takeOutputs().empty());

  game.debugMode = true;
  game.featureContext().core.dispatch(Action::TimeMenu);
  EXPECT_EQ(game.menus().current(), "time");
  // The rows stand in the order of the modes, so a row's index is the mode it sets. Mode 2
  // therefore marks and selects the third row, spoken as "3 of 4" because positions are counted
  // from 1.
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"Use the local clock", "Set morning", "Set daytime, selected", "Set night"}));
  EXPECT_EQ(game.menus().selection(), 2);
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Set daytime, selected. 3 of 4");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuMove});
}

TEST_F(ClockModes, ChoosingARowSetsItsModeAndMarksItOnlyInDebugMode) {
  install({std::nullopt, 0, 9});
  game.debugMode = true;
  game.featureContext().coreMenus.openTimeMenu();
  EXPECT_EQ(game.menus().selection(), 0);
  EXPECT_EQ(game.menus().rows()[0], "Use the local clock, selected");
  // Drops the line spoken on opening, so the next check sees only what the choice says.
  game.takeOutputs();

  // Moving the selection this way speaks nothing by itself; the last part of this test relies on
  // that when it expects no output at all.
  game.menus().select(3);
  game.choose();
  EXPECT_EQ(game.state.clockMode, 3);
  EXPECT_EQ(game.menus().current(), "time");
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"Use the local clock", "Set morning", "Set daytime", "Set night, selected"}));
  // After a choice the menu stays open with its rows rebuilt. The newly marked row is spoken
  // first, the confirmation of the mode second.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Set night, selected. 4 of 4", "Time of day: night, fixed."}));

  game.menus().select(0);
  game.choose();
  EXPECT_EQ(game.state.clockMode, 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Use the local clock, selected. 1 of 4",
                                               "Time of day: morning, using the local clock."}));

  // Outside debug mode a "time" menu, however it was opened, changes nothing.
  game.debugMode = false;
  // The debug check is made again when a row is chosen, not only on opening. Row 1 would set
  // morning, but the mode and the marked row stay as they were.
  game.menus().select(1);
  game.choose();
  EXPECT_EQ(game.state.clockMode, 0);
  EXPECT_EQ(game.menus().rows()[0], "Use the local clock, selected");
  EXPECT_TRUE(game.takeOutputs().empty());
}

TEST_F(ClockModes, TheTimeMenuRowsFollowTheLanguage) {
  // The mark is a template around the translated row name, so the row needs both entries: the
  // German name is put into the German "{entry}, ausgewählt".
  game.localization = test::catalogLocalization(
      {{"time.menu.day", "Set daytime"}, {"settings.entry.selected", "{entry}, selected"}},
      {{"time.menu.day", "Tag einstellen"}, {"settings.entry.selected", "{entry}, ausgewählt"}}, "de");
  game.debugMode = true;
  game.state.clockMode = 2;
  game.featureContext().coreMenus.openTimeMenu();
  EXPECT_EQ(game.menus().rows()[2], "Tag einstellen, ausgewählt");
}

TEST(CurrentTime, TheTimeSourceElseTheSystemClockInWholeSeconds) {
  test::PlayedHarness harness;
  // The harness supplies a fixed time source, which makes this value exact.
  EXPECT_EQ(harness.game->clock().unixTime(), 1700000000);
  harness.game->clockFeeds().secondsClock = nullptr;
  const auto seconds = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  // The system clock moves on during the test, so the game's time is held between a reading before
  // it and one after it. Equality with a single reading could fail when a second passes in
  // between.
  const std::int64_t before = seconds();
  const std::int64_t now = harness.game->clock().unixTime();
  EXPECT_GE(now, before);
  EXPECT_LE(now, seconds());
}

}  // namespace
}  // namespace yorl
