// Scenario on the shipped data folder: a new game walks and talks through the first rooms by actions alone.
// Covers: walking by direction with arrival texts, talking to every person of the lab through the room screen,
// and the closed way south while the party is empty.
// Actions: new game in "home" → Down → Right (the lab) → O and Confirm on each person → Left → Down.
// End state: the player stands in Dawnvale; the way south answered "Visit Professor Ziva first. …".
#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"
#include "game/world/world_feature.h"

namespace yorl::test {
namespace {

class WalkingScenario : public ::testing::Test {
 protected:
  WalkingScenario() : kept(shippedWorld(), random) {
    game.localization.setLanguagePreference("en");
    game.newGame();
    game.outputQueue().setWaiting(false);
    game.takeOutputs();
  }

  // Fires the action and returns what was said, confirming every text that waits.
  std::vector<std::string> fire(Action action) {
    game.action(action);
    std::vector<std::string> spoken;
    for (int guard = 0; guard < 20; ++guard) {
      for (const GameOutput& output : game.takeOutputs()) {
        if (!output.text.empty()) spoken.push_back(output.text);
      }
      if (!game.outputQueue().waiting()) break;
      game.action(Action::Confirm);
    }
    return spoken;
  }

  ScriptedRandom random;
  KeptGame kept;
  PlayedGame& game = kept.played;
};

TEST_F(WalkingScenario, HomeToTheLabAndBack) {
  const std::vector<std::string> square = fire(Action::KeyDown);
  ASSERT_EQ(game.state.map, "morgenau");
  ASSERT_FALSE(square.empty());
  EXPECT_TRUE(square[0].starts_with("Dawnvale. The village square is busy.")) << square[0];

  const std::vector<std::string> lab = fire(Action::KeyRight);
  ASSERT_EQ(game.state.map, "lab");
  ASSERT_FALSE(lab.empty());
  EXPECT_TRUE(lab[0].starts_with("Ziva’s Laboratory. Shelves full of notes")) << lab[0];
  EXPECT_TRUE(game.state.flags.contains("visited:lab"));

  // Every person of the lab answers; the rival has no partner to face yet.
  auto& world = dynamic_cast<WorldFeature&>(game.feature<WorldOperations>());
  world.refreshRoomEntries();
  std::vector<std::string> people;
  for (const RoomMenuEntry& entry : world.roomEntries()) {
    if (entry.kind == 0) people.push_back(entry.id);
  }
  ASSERT_FALSE(people.empty());
  std::map<std::string, std::vector<std::string>> replies;
  for (const std::string& id : people) {
    fire(Action::Status);
    ASSERT_EQ(game.menus().current(), "room");
    const auto& entries = world.roomEntries();
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const RoomMenuEntry& entry) { return entry.id == id; });
    ASSERT_NE(found, entries.end()) << id;
    game.menus().select(static_cast<std::int32_t>(found - entries.begin()));
    replies[id] = fire(Action::Confirm);
  }
  // Ziva's introduction waits; confirmed, it opens the choice of a first partner.
  ASSERT_EQ(replies["prof_ziva"].size(), 2U);
  EXPECT_EQ(replies["prof_ziva"][0].rfind("Professor Ziva: Welcome to my laboratory, ", 0), 0U);
  EXPECT_EQ(replies["prof_ziva"][1].rfind("Seedlet, Grass and Poison. ", 0), 0U);
  // His last words closed the room's list: the place is said after them.
  EXPECT_EQ(replies["rival_voduz_0"],
            (std::vector<std::string>{"Voduz: No partner, no battle! Go and see Ziva first.", "Ziva’s Laboratory."}));
  EXPECT_TRUE(game.state.party.empty());
  EXPECT_FALSE(game.battleRunning());
  // The assistant's research menu follows his words; leaving it shows the lab's list, and leaving that the lab.
  EXPECT_EQ(replies["lab_aide_timo"].back(), "Read the task and observations. 1 of 3");
  EXPECT_EQ(game.menus().current(), "research");
  fire(Action::Back);
  EXPECT_EQ(game.menus().current(), "room");
  fire(Action::Back);

  fire(Action::KeyLeft);
  ASSERT_EQ(game.state.map, "morgenau");
  EXPECT_EQ(fire(Action::KeyDown),
            std::vector<std::string>{"Visit Professor Ziva first. From Dawnvale, go right to the lab."});
  EXPECT_EQ(game.state.map, "morgenau");
}

}  // namespace
}  // namespace yorl::test
