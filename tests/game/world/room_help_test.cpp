// The help of the room screen's rows on the shipped data: a character by its short description or its role, a guide,
// objects, a screen drawn for another room, and the train counter's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/key_table.h"
#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/shipped_world.h"

namespace yorl {
namespace {

class RoomHelp : public ::testing::Test {
 protected:
  RoomHelp()
      : random_(5),
        kept_(
            test::shippedWorld(), random_, [] { return 12; }, nullptr, [] { return std::int64_t{1700000000}; }) {
    game_.localization.setLanguagePreference("en");
    game_.newGame();
  }

  void enter(const std::string& room) {
    State state = game_.state;
    state.party = {createZevuduz(test::shippedWorld(), 1, 10, nullptr, kContentTrainerId)};
    state.map = room;
    game_.restoreState(state);
    game_.takeOutputs();
  }

  // The help of each row of the menu now open, in row order.
  std::vector<std::string> helpOfEachRow() {
    std::vector<std::string> said;
    for (std::size_t row = 0; row < game_.menus().rows().size(); ++row) {
      game_.menus().select(static_cast<std::int32_t>(row));
      game_.takeOutputs();
      game_.menuEntryHelp();
      std::string text;
      for (const GameOutput& output : game_.takeOutputs()) text += output.text;
      said.push_back(text);
    }
    return said;
  }

  MersenneRandom random_;
  test::KeptGame kept_;
  test::PlayedGame& game_ = kept_.played;
};

TEST_F(RoomHelp, CharactersByShortDescriptionOrRoleAndAScreenOfAnotherRoom) {
  enter("lab");
  game_.action(actionOfKey('O'));
  const std::vector<std::string> said = helpOfEachRow();
  ASSERT_GE(said.size(), 3U);
  EXPECT_EQ(said[0], "Professor Ziva. A calm researcher with ink on her fingers.");
  EXPECT_EQ(said[1],
            "Voduz. Your rival from the village, always in a hurry. Wants to challenge you to a Dizirud battle.");
  EXPECT_EQ(said[2].rfind("Assistant Timo. I run the research posts", 0), 0U) << said[2];
  // The screen was drawn for the laboratory; in another room its rows say nothing.
  game_.state.map = "morgenau";
  game_.menus().select(0);
  game_.takeOutputs();
  game_.menuEntryHelp();
  EXPECT_TRUE(game_.takeOutputs().empty());
}

TEST_F(RoomHelp, AGuideGivesItsAdviceAndObjectsTheirText) {
  enter("morgenau");
  game_.action(actionOfKey('O'));
  const std::vector<std::string> said = helpOfEachRow();
  ASSERT_EQ(said.size(), 3U);
  EXPECT_EQ(said[0].rfind("Old Man Hagen. ", 0), 0U) << said[0];
  EXPECT_GT(said[0].size(), std::string("Old Man Hagen. ").size());
  EXPECT_EQ(said[1].rfind("Village Map Board. ", 0), 0U) << said[1];
  EXPECT_EQ(said[2].rfind("Orchard tree. ", 0), 0U) << said[2];
}

TEST_F(RoomHelp, TheTrainCounterNamesItsDestinationAndItsRoute) {
  enter("morgenau_halt");
  game_.action(actionOfKey('O'));
  game_.menus().select(0);
  game_.action(actionOfKey(key::kReturn));
  while (game_.outputQueue().waiting()) game_.action(actionOfKey(key::kReturn));
  ASSERT_EQ(game_.menus().current(), "train:train_morgenau_klang");
  const std::vector<std::string> said = helpOfEachRow();
  ASSERT_EQ(said.size(), 2U);
  EXPECT_EQ(said[0].rfind("Travels to ", 0), 0U) << said[0];
  EXPECT_NE(said[0].find("The journey is free; your team stays together."), std::string::npos);
  EXPECT_FALSE(said[1].empty());
}

}  // namespace
}  // namespace yorl
