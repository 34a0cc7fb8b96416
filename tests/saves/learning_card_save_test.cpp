// The learning card on the shipped world is kept by a save: its successes, the questions seen in the current cycle
// and the rewards given, so that a loaded game neither counts nor pays anything twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "content/database.h"
#include "game/base/mersenne_random.h"
#include "game/learning/learning_feature.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"
#include "shipped_save_game.h"

namespace yorl {
namespace {

TEST(LearningCardSave, TheCardItsCycleAndItsRewardsSurviveSavingAndLoading) {
  MersenneRandom random(5);
  std::unique_ptr<test::HeldGame> game = test::shippedSavableGame(random);
  LearningFeature& learning = *game->findFeature<LearningFeature>();
  // Three questions of the types topic answered right through the quiz itself.
  learning.quizCategory = "types";
  for (int answered = 0; answered < 3; ++answered) {
    learning.quizQuestion();
    test::runDeferredSteps(*game);
    const std::string id = game->menus().current();
    const QuizQuestion& question = test::shippedWorld().quiz.at(quizAnswerIndex(*game->database, id));
    int right = 0;
    while (learning.quizAnswerOrder[static_cast<std::size_t>(right)] != question.correctAnswer) ++right;
    ASSERT_TRUE(learning.learningChoice(id, right));
  }
  ASSERT_EQ(quizScore(game->toolbox()), 3);
  ASSERT_EQ(game->state.bagCount("berry"), 2);
  // The quiz is left: the menu after the answer was never opened.
  game->outputQueue().clearSteps();
  game->featureContext().coreMenus.leaveMenu();
  game->menus().clear();
  (void)game->takeOutputs();

  std::ostringstream out;
  test::writeSave(game->whole(), out);
  MersenneRandom otherRandom(6);
  std::unique_ptr<test::HeldGame> loaded = test::shippedSavableGame(otherRandom);
  std::istringstream in(out.str());
  test::readSave(loaded->whole(), in);
  EXPECT_EQ(quizScore(loaded->toolbox()), 3);
  EXPECT_TRUE(
      quizProgressText(loaded->toolbox()).starts_with("Correct answers on your learning card: 3. You need 5 more"));
  EXPECT_TRUE(loaded->state.flags.contains("quiz:reward:3"));
  EXPECT_EQ(loaded->state.bagCount("berry"), 2);
  std::size_t seen = 0;
  for (const std::string& flag : loaded->state.flags) seen += flag.starts_with("quiz:seen:") ? 1 : 0;
  EXPECT_EQ(seen, 3U);
  // Nothing is paid twice after the load.
  loaded->findFeature<LearningFeature>()->grantQuizRewards();
  EXPECT_EQ(loaded->state.bagCount("berry"), 2);
}

}  // namespace
}  // namespace yorl
