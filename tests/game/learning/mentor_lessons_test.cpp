// A mentor's lessons and gift: the rows, a lesson heard in any order, the gift handed over through the story step
// only where the mentor is present, and the help of every row.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/output.h"
#include "game/game.h"
#include "game/learning/learning_feature.h"
#include "game/learning/learning_fixture.h"

namespace yorl::test {
namespace {

using MentorLessons = QuizTown;

TEST_F(MentorLessons, TwoLessonsAndAGiftGiveThreeRowsAndEachLessonCanBeHeardAgain) {
  (void)talk("mira");
  EXPECT_EQ(game->menus().current(), "lesson:mira");
  EXPECT_EQ(game->menus().rows(),
            (std::vector<std::string>{"Lesson types", "Lesson status", "Inspect and accept Scope Lens"}));
  game->menus().select(1);
  game->takeOutputs();
  game->choose();
  const std::vector<GameOutput> outputs = game->takeOutputs();
  ASSERT_EQ(outputs.size(), 1U);
  EXPECT_EQ(outputs[0].text, "All about status.");
  EXPECT_EQ(outputs[0].cues, (std::vector<AudioEvent>{AudioEvent::NPCInteract}));
  EXPECT_EQ(pick(0), (std::vector<std::string>{"All about types."}));
  EXPECT_EQ(game->menus().current(), "lesson:mira");

  // Without a gift, only the lessons; a row past them is refused as stale.
  (void)talk("olga");
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Lesson eggs"}));
  EXPECT_THROW((void)learning().learningChoice("lesson:olga", 1), std::out_of_range);
}

TEST_F(MentorLessons, TheGiftIsHandedOverOnceWhereTheMentorIsPresent) {
  (void)talk("mira");
  EXPECT_EQ(pick(2), (std::vector<std::string>{"Mira: Mira says thanks.", "You receive Scope Lens ×1."}));
  EXPECT_EQ(held("scope_lens"), 1);
  EXPECT_TRUE(flagged("story:mira"));
  // The person stays a mentor: the content's record is untouched.
  EXPECT_EQ(actor("mira").role, "mentor");
  EXPECT_EQ(pick(2), (std::vector<std::string>{"Mira: Mira says thanks."}));
  EXPECT_EQ(held("scope_lens"), 1);

  // Elsewhere the lesson menu cannot hand anything over, and the gift stays available.
  game->state.flags.erase("story:mira");
  game->setCurrentRoom("lab");
  game->takeOutputs();
  EXPECT_TRUE(learning().learningChoice("lesson:mira", 2));
  EXPECT_EQ(texts(), (std::vector<std::string>{"That person is not available here right now."}));
  EXPECT_EQ(held("scope_lens"), 1);
  EXPECT_FALSE(flagged("story:mira"));
}

TEST_F(MentorLessons, TheHelpOfALessonAndOfTheGiftRow) {
  (void)talk("mira");
  EXPECT_EQ(helpAt(0), "All about types.");
  struct Case {
    std::string condition;
    bool received;
    std::string help;
  };
  const Case cases[] = {
      {"", false, "Sharpens the aim. You can accept this item here once."},
      {"flag:later", false, "Sharpens the aim. Talk to this person about when they can give you the item."},
      {"flag:later", true, "Sharpens the aim. You have already received this item here."},
  };
  for (const Case& c : cases) {
    database.story["mira"].condition = c.condition;
    if (c.received) game->state.flags.insert("story:mira");
    EXPECT_EQ(helpAt(2), c.help) << c.condition;
  }
  // A help text is plain: no cue sounds.
  game->takeOutputs();
  game->menuEntryHelp();
  for (const GameOutput& output : game->takeOutputs()) EXPECT_TRUE(output.cues.empty()) << output.text;
}

TEST_F(MentorLessons, TheGiftRowFollowsALanguageChange) {
  (void)talk("mira");
  game->menus().select(2);
  game->takeOutputs();
  game->language().setLanguage("de");
  EXPECT_EQ(game->menus().rows().back(), "Zielscope ansehen und annehmen");
  EXPECT_EQ(texts(), (std::vector<std::string>{"Zielscope ansehen und annehmen. 3 von 3"}));
}

}  // namespace
}  // namespace yorl::test
