// Headless play of the atlas, its guidance, the train and a trainer who stops the player on the shipped first region
// by Game actions alone, in English and in German.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/key_table.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"
#include "game/world/world_feature.h"

namespace yorl::test {
namespace {

// Every draw gives its upper bound, so no step meets a wild Zevuduz.
class AtlasScenarioRandom final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t, std::int32_t hi) override { return hi; }
};

constexpr int kAtlasEnter = key::kReturn;
constexpr int kAtlasDown = key::kDown;

struct AtlasPress {
  int key;
  std::vector<std::string> english;
  std::vector<std::string> german;
};

// From Dawnvale: the atlas, its towns list, Echoford marked, then the guidance key.
const std::vector<AtlasPress> kAtlasToEchoford = {
    {'K', {"Nearby destinations. 1 of 9"}, {"Ziele in der Nähe. 1 von 9"}},
    {kAtlasDown, {"Current location. 2 of 9"}, {"Aktueller Standort. 2 von 9"}},
    {kAtlasDown, {"Personal destinations. 3 of 9"}, {"Eigene Ziele. 3 von 9"}},
    {kAtlasDown, {"Towns and the League. 4 of 9"}, {"Städte und Liga. 4 von 9"}},
    {kAtlasEnter, {"Dawnvale. 1 of 2"}, {"Morgenau. 1 von 2"}},
    {kAtlasDown, {"Echoford. 2 of 2"}, {"Klangfurt. 2 von 2"}},
    {kAtlasEnter, {"Echoford: Mark as destination. 1 of 2"}, {"Klangfurt: Als Ziel markieren. 1 von 2"}},
    {kAtlasEnter, {"Destination: Echoford. 1 down.", "Dawnvale."}, {"Ziel: Klangfurt. 1 runter.", "Morgenau."}},
    {'V', {"1 down."}, {"1 runter."}},
};

// From the lab before the first duel: the rival there battles only when talked to, so the guidance leads on.
const std::vector<AtlasPress> kAtlasFromTheLab = {
    {'K', {"Nearby destinations. 1 of 9"}, {"Ziele in der Nähe. 1 von 9"}},
    {kAtlasDown, {"Current location. 2 of 9"}, {"Aktueller Standort. 2 von 9"}},
    {kAtlasDown, {"Personal destinations. 3 of 9"}, {"Eigene Ziele. 3 von 9"}},
    {kAtlasDown, {"Towns and the League. 4 of 9"}, {"Städte und Liga. 4 von 9"}},
    {kAtlasEnter, {"Dawnvale. 1 of 2"}, {"Morgenau. 1 von 2"}},
    {kAtlasEnter, {"Dawnvale: Mark as destination. 1 of 2"}, {"Morgenau: Als Ziel markieren. 1 von 2"}},
    {kAtlasEnter,
     {"Destination: Dawnvale. 1 left.", "Ziva’s Laboratory."},
     {"Ziel: Morgenau. 1 links.", "Zivas Labor."}},
    {'V', {"1 left."}, {"1 links."}},
};

// At Dawnvale Halt: the attendant, the station menu, and the ride to Echoford Station.
const std::vector<AtlasPress> kAtlasTrainRide = {
    {'O', {"Halt Attendant Rosi. 1 of 4"}, {"Schaffnerin Rosi. 1 von 4"}},
    {kAtlasEnter,
     {"Halt Attendant Rosi: The Valley Line runs to Echoford. Shall I punch your ticket?",
      "Travel to Echoford Station. 1 of 2"},
     {"Schaffnerin Rosi: Die Tallinie fährt nach Klangfurt. Soll ich deine Fahrkarte knipsen?",
      "Fahrt zum Bahnhof Klangfurt. 1 von 2"}},
    {kAtlasEnter,
     {"The Valley Line leaves Dawnvale.", "The train rattles through the Echo Hills.",
      "The train arrives in Echoford. Echoford Station. A small station hall with a ticket window and a clock that "
      "chimes every hour. Here: Station Cat Pip, Station Master Karl."},
     {"Die Tallinie verlässt Morgenau.", "Der Zug rattert durch die Klanghügel.",
      "Der Zug erreicht Klangfurt. Bahnhof Klangfurt. Eine kleine Bahnhofshalle mit einem Fahrkartenschalter und einer "
      "Uhr, die jede Stunde schlägt. Hier sind: Bahnhofskatze Pip, Bahnhofsvorsteher Karl."}},
};

class AtlasScenario : public ::testing::TestWithParam<const char*> {
 protected:
  AtlasScenario() : kept_(shippedWorld(), random_) {
    game_.localization.setLanguagePreference(GetParam());
    game_.newGame();
    game_.state.clockMode = 2;
  }

  bool german() const { return std::string(GetParam()) == "de"; }

  std::vector<std::string> heard() {
    std::vector<std::string> texts;
    for (const GameOutput& output : game_.takeOutputs()) {
      if (!output.text.empty()) texts.push_back(output.text);
    }
    return texts;
  }

  void confirmWaiting(std::vector<std::string>& spoken) {
    for (int guard = 0; game_.outputQueue().waiting() && guard < 20; ++guard) {
      game_.action(actionOfKey(kAtlasEnter));
      for (std::string& text : heard()) spoken.push_back(std::move(text));
    }
  }

  // Restores the player with one partner in a room, everything spoken so far confirmed.
  void standIn(const std::string& room) {
    State moved = game_.state;
    if (moved.party.empty()) moved.party.push_back(createZevuduz(shippedWorld(), 1, 5, nullptr, 65535));
    moved.map = room;
    moved.x = 3;
    moved.y = 2;
    game_.restoreState(moved);
    std::vector<std::string> spoken = heard();
    confirmWaiting(spoken);
  }

  void play(const std::vector<AtlasPress>& presses) {
    for (std::size_t n = 0; n < presses.size(); ++n) {
      game_.action(actionOfKey(presses[n].key));
      std::vector<std::string> spoken = heard();
      confirmWaiting(spoken);
      EXPECT_EQ(spoken, german() ? presses[n].german : presses[n].english) << "press " << n;
    }
  }

  AtlasScenarioRandom random_;
  KeptGame kept_;
  PlayedGame& game_ = kept_.played;
};

// Covers: the atlas's towns list, marking a town and the guidance toward it; the attendant at Dawnvale Halt and the
// train to Echoford Station.
// Actions: a new game, restored with one partner in Dawnvale → K → Down ×3 → Enter (towns) → Down → Enter →
// Enter (mark) → V. Restored at Dawnvale Halt → O → Enter (the attendant) → Enter (travel).
// End state: Echoford is the destination until the ride; the player stands in Echoford Station at x 3, y 2, the
// station visited, with two steps free of wild encounters; every spoken text is the expected one.
TEST_P(AtlasScenario, MarkEchofordThenRideTheValleyLine) {
  std::vector<std::string> started = heard();
  confirmWaiting(started);
  standIn("morgenau");
  play(kAtlasToEchoford);
  EXPECT_TRUE(game_.state.flags.contains("nav:klang"));
  EXPECT_TRUE(game_.menus().current().empty());
  standIn("morgenau_halt");
  play(kAtlasTrainRide);
  EXPECT_EQ(game_.state.map, "klang_station");
  EXPECT_EQ(game_.state.x, 3);
  EXPECT_EQ(game_.state.y, 2);
  EXPECT_TRUE(game_.state.flags.contains("visited:klang_station"));
  EXPECT_EQ(game_.feature<WorldFeature>().encounterGrace, 2);
  EXPECT_TRUE(game_.state.flags.contains("nav:klang"));
}

// Covers: guidance out of the lab while the rival there has not battled yet.
// Actions: a new game, restored with one partner in the lab → K → Down ×3 → Enter (towns) → Enter → Enter (mark) → V.
// End state: Dawnvale is the destination, the player is still in the lab, no battle runs and no menu is open.
TEST_P(AtlasScenario, GuidanceLeadsOutOfTheLabPastTheWaitingRival) {
  std::vector<std::string> started = heard();
  confirmWaiting(started);
  standIn("lab");
  play(kAtlasFromTheLab);
  EXPECT_EQ(game_.feature<WorldFeature>().navigationTarget(), "morgenau");
  EXPECT_EQ(game_.state.map, "lab");
  EXPECT_FALSE(game_.battleRunning());
  EXPECT_TRUE(game_.menus().current().empty());
}

// Covers: a trainer who challenges on sight. Wayguard Finn stops the step down into the checkpoint with a line that
// waits; confirming it starts his battle.
// Actions: a new game, restored with one partner on the hillside above the checkpoint → Down → Enter.
// End state: the player stands at the checkpoint in Finn's battle.
TEST_P(AtlasScenario, WayguardFinnStopsTheStepIntoTheCheckpoint) {
  std::vector<std::string> started = heard();
  confirmWaiting(started);
  standIn("klang_reise13");
  game_.action(actionOfKey(kAtlasDown));
  const std::vector<std::string> spoken = heard();
  EXPECT_EQ(game_.state.map, "klang_reise14");
  ASSERT_FALSE(spoken.empty());
  EXPECT_EQ(spoken.back(), german() ? "Wegwache Finn: Halt! Niemand kommt am Wachposten vorbei, ohne mir zu zeigen, "
                                      "was sein Team kann."
                                    : "Wayguard Finn: Halt! Nobody passes the checkpoint without showing me what "
                                      "their team can do.");
  EXPECT_TRUE(game_.outputQueue().waiting());
  EXPECT_FALSE(game_.battleRunning());
  for (int guard = 0; game_.outputQueue().waiting() && !game_.battleRunning() && guard < 20; ++guard) {
    game_.action(actionOfKey(kAtlasEnter));
    heard();
  }
  EXPECT_TRUE(game_.battleRunning());
  EXPECT_EQ(game_.state.map, "klang_reise14");
}

INSTANTIATE_TEST_SUITE_P(Languages, AtlasScenario, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl::test
