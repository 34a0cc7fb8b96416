// Scenario: the window over the shipped data whose packages' code stops. The journey's opening never ends its
// introduction: New game by keys, this device, the empty first slot, in English and German; the village green's
// module cannot be read: a journey in play while the window ticks. Expected: the refusal names the room the journey
// begins in and is said whole, the start menu's words that follow it waiting behind it in speech until the player's
// next key cuts in again; the unreadable package stops alone, logged as its own, and the step goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/session_log.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "window_test_support.h"

namespace yorl {
namespace {

// The shipped package bootstrap with `from` in the named package's source replaced by `to`.
std::string changedBootstrap(const std::string& package, const std::string& from, const std::string& to) {
  std::ifstream in(std::filesystem::path(ORVANE_DATA_DIR) / "script_packages.json", std::ios::binary);
  nlohmann::json bootstrap = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
  for (nlohmann::json& entry : bootstrap["registry"]["packages"]) {
    nlohmann::json& runtime = entry["runtime"];
    if (runtime["id"] != package) continue;
    std::string source = runtime["source"];
    source.replace(source.find(from), from.size(), to);
    runtime["source"] = source;
  }
  return bootstrap.dump();
}

struct SpokenLine {
  std::string text;
  bool interrupt;
  bool operator==(const SpokenLine&) const = default;
};

void PrintTo(const SpokenLine& line, std::ostream* out) {
  *out << (line.interrupt ? "[cuts in] " : "[queued] ") << line.text;
}

std::vector<SpokenLine> takeSpoken(test::WindowFixture& fixture) {
  std::vector<SpokenLine> spoken;
  for (const auto& item : fixture.reader->spoken) spoken.push_back({test::utf8(item.text), item.interrupt});
  fixture.reader->spoken.clear();
  return spoken;
}

struct JourneyWords {
  const char* language;
  const char* refusal;
};

void PrintTo(const JourneyWords& words, std::ostream* out) { *out << words.language; }

class StoppedJourneyWindow : public ::testing::TestWithParam<JourneyWords> {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
    fixture_.preferredLanguages = {GetParam().language};
    fixture_.scriptPackages =
        changedBootstrap("first_steps", "function M.describe(ctx)", "function M.describe(ctx) while true do end");
  }
  test::WindowFixture fixture_;
};

TEST_P(StoppedJourneyWindow, TheRefusalIsSaidWholeBeforeTheStartMenu) {
  WindowFace& frame = fixture_.open();
  const std::vector<SpokenLine> opening = takeSpoken(fixture_);
  ASSERT_EQ(opening.size(), 1U);
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  ASSERT_TRUE(test::answerWithThisDevice(fixture_));
  (void)takeSpoken(fixture_);
  fixture_.press(key::kReturn);
  EXPECT_EQ(takeSpoken(fixture_), (std::vector<SpokenLine>{{GetParam().refusal, true}}));
  ASSERT_TRUE(frame.parts().screen().atStartScreen);

  // The start menu the failed journey left speaks with the window's next refresh, behind the refusal.
  frame.refresh();
  EXPECT_EQ(takeSpoken(fixture_), (std::vector<SpokenLine>{{opening.front().text, false}}));
  // The player's own key cuts in as ever.
  fixture_.press(key::kDown);
  const std::vector<SpokenLine> moved = takeSpoken(fixture_);
  ASSERT_FALSE(moved.empty());
  EXPECT_TRUE(moved.front().interrupt) << moved.front().text;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, StoppedJourneyWindow,
    ::testing::Values(
        JourneyWords{"en", "Action unavailable: Your Home: The package code stopped. The session log names the cause."},
        JourneyWords{"de",
                     "Aktion nicht verfügbar: Dein Zuhause: Der Paketcode wurde angehalten. Das "
                     "Sitzungsprotokoll nennt die Ursache."}),
    [](const ::testing::TestParamInfo<JourneyWords>& info) { return info.param.language; });

// The green's environment package whose code cannot be read stops alone: the window's step goes on for the others,
// nothing of it is said in the room the journey begins in (its characters are told where they stand), and its cause
// is logged as its own once per journey instead of as a failure of the whole step.
TEST(StoppedEnvironmentWindow, AnUnreadablePackageStopsAloneAndTheStepGoesOn) {
  if (!test::haveDisplay()) GTEST_SKIP() << "no display";
  ASSERT_TRUE(test::toolkitReady());
  test::WindowFixture fixture;
  fixture.shippedData = true;
  fixture.scriptPackages = changedBootstrap("village_green", "local M = {}", "local M = {} )");
  const std::filesystem::path diagnostics = fixture.temp.path() / "diagnostics";
  SessionLog::open(diagnostics);
  WindowFace& frame = fixture.open();
  const auto logged = [&](const std::string& words) {
    return test::countOf(test::readFile(diagnostics / SessionLog::fileName()), words);
  };
  std::size_t firstJourney = 0;
  for (int journey = 0; journey < 2; ++journey) {
    SCOPED_TRACE(journey);
    frame.parts().newGame();
    frame.parts().screen().atStartScreen = false;
    frame.refresh();
    (void)fixture.takeSpoken();
    for (int tick = 0; tick < 20; ++tick) frame.tick();
    EXPECT_EQ(fixture.takeSpoken(), std::vector<std::string>{});
    EXPECT_EQ(logged(" ENVIRONMENT ERROR: "), 0U);
    // Each of the package's characters once, told afresh by a new journey.
    const std::size_t stopped = logged(" PACKAGE CODE STOPPED: village_green: ");
    if (journey == 0) {
      EXPECT_GT(stopped, 0U);
      firstJourney = stopped;
    } else {
      EXPECT_EQ(stopped, 2 * firstJourney);
    }
  }
}

}  // namespace
}  // namespace yorl
