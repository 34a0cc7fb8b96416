// The pastime menu of a story character: an option's answer, its repeat answer once its flag is set, its own sound,
// and the menu that stays open.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/world_bench.h"

namespace yorl::test {
namespace {

class Pastimes : public SmallWorldBench {
 protected:
  Pastimes() {
    Pastime talk;
    talk.label = LocalizedText("Talk");
    talk.description = LocalizedText("Tell Mama about your journey.");
    talk.response = LocalizedText("Mama listens.");
    talk.repeatResponse = LocalizedText("Mama smiles again.");
    talk.fifthText = "memory";
    talk.flag = "pastime:talk";
    Pastime cook;
    cook.label = LocalizedText("Cook");
    cook.response = LocalizedText("The soup tastes wonderful.");
    Pastime sing;
    sing.label = LocalizedText("Sing");
    sing.response = LocalizedText("You sing together.");
    sing.flag = "pastime:sing";
    database.pastimes["mama"] = {talk, cook, sing};
  }

  // Opens the menu as a character would and confirms the row.
  std::vector<GameOutput> choose(int row) {
    if (menus().current() != "pastime:mama") {
      menus().openLocalized("pastime:mama", {LocalizedText("Talk"), LocalizedText("Cook"), LocalizedText("Sing")});
    }
    menus().select(row);
    takeOutputs();
    bench.choose(row);
    return takeOutputs();
  }
};

TEST_F(Pastimes, AnOptionAnswersThenRepeatsItsOtherAnswer) {
  struct Case {
    int row;
    std::string said;
    std::vector<std::string> sounds;
  };
  // Talk has a repeat answer and a sound; Cook neither nor a flag; Sing a flag without a repeat answer.
  const Case cases[] = {{0, "Mama listens.", {"memory"}},      {0, "Mama smiles again.", {"memory"}},
                        {1, "The soup tastes wonderful.", {}}, {1, "The soup tastes wonderful.", {}},
                        {2, "You sing together.", {}},         {2, "You sing together.", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    const std::vector<GameOutput> outputs = choose(c.row);
    ASSERT_EQ(outputs.size(), 1U);
    EXPECT_EQ(outputs[0].text, c.said);
    EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
    EXPECT_EQ(outputs[0].sounds, c.sounds);
    EXPECT_EQ(menus().current(), "pastime:mama");
  }
  EXPECT_TRUE(state().flags.contains("pastime:talk"));
  EXPECT_TRUE(state().flags.contains("pastime:sing"));
}

TEST_F(Pastimes, AFlagSetBeforeGivesTheRepeatAnswerAtOnce) {
  state().flags.insert("pastime:talk");
  EXPECT_EQ(choose(0).at(0).text, "Mama smiles again.");
}

TEST_F(Pastimes, TheHelpOfARowDescribesItsOption) {
  menus().openLocalized("pastime:mama", {LocalizedText("Talk"), LocalizedText("Cook"), LocalizedText("Sing")});
  takeOutputs();
  EXPECT_TRUE(world().help("pastime:mama", 0));
  EXPECT_EQ(texts(), std::vector<std::string>{"Tell Mama about your journey."});
  EXPECT_FALSE(state().flags.contains("pastime:talk"));
}

TEST_F(Pastimes, AnUnknownCharacterOrARowBeyondTheOptionsIsAnError) {
  EXPECT_THROW(world().choosePastime("nobody", 0), std::out_of_range);
  EXPECT_THROW(world().choosePastime("mama", 3), std::out_of_range);
  EXPECT_THROW(world().choosePastime("mama", -1), std::out_of_range);
  EXPECT_FALSE(state().flags.contains("pastime:talk"));
}

}  // namespace
}  // namespace yorl::test
