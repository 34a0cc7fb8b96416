// The learning quiz in play: greetings, the learning card's text and rewards by score, asking, answering and the
// order of questions and answers drawn from the random source, back out of the answer menus, the help of every
// menu, a change of language and the way back through the party feature.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/output.h"
#include "game/game.h"
#include "game/learning/learning_feature.h"
#include "game/learning/learning_fixture.h"

namespace yorl::test {
namespace {

using QuizPlay = QuizTown;

const std::string kNoSubtraction =
    " Wrong answers do not subtract points. Questions you have already solved do not count again.";

TEST_F(QuizPlay, TheFirstTalkSpeaksTheDialogueAndLaterTalksTheShortGreeting) {
  EXPECT_EQ(talk("jonas"), (std::vector<std::string>{"Jonas: Jonas says hello.", "Mixed questions. 1 of 7"}));
  EXPECT_TRUE(flagged("quiz:introduced"));
  EXPECT_EQ(game->menus().current(), "quiztopics");
  EXPECT_EQ(game->menus().rows(),
            (std::vector<std::string>{"Mixed questions", "Types", "Battles and stats", "Friendship and evolution",
                                      "Day Care and Eggs", "Travel and menus", "Learning card and rewards"}));
  game->menus().close();
  game->takeOutputs();
  game->interact(actor("jonas"));
  const std::vector<GameOutput> outputs = game->takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(outputs[0].text, "Jonas: Fancy a quick question? Your learning card is ready.");
  EXPECT_EQ(outputs[0].cues, (std::vector<AudioEvent>{AudioEvent::NPCInteract}));
  runSteps();
  EXPECT_EQ(game->menus().current(), "quiztopics");

  // A mentor always speaks the dialogue and leaves the card alone; other persons are not the quiz's.
  game->state.flags.clear();
  EXPECT_EQ(talk("mira"), (std::vector<std::string>{"Mira: Mira says hello.", "Lesson types. 1 of 3"}));
  EXPECT_FALSE(flagged("quiz:introduced"));
  EXPECT_FALSE(learning().learningInteraction(character("ann", "story", "Ann")));
}

TEST_F(QuizPlay, TheLearningCardNamesTheNextRewardOrThatAllWereEarned) {
  struct Case {
    int solved;
    std::string text;
  };
  const Case cases[] = {
      {0,
       "Correct answers on your learning card: 0. You need 3 more new successes for the next reward: 2 × Berry at "
       "3 successes." +
           kNoSubtraction},
      // One success short is singular.
      {2,
       "Correct answers on your learning card: 2. You need 1 more new success for the next reward: 2 × Berry at "
       "3 successes." +
           kNoSubtraction},
      // Before the reward of 3 is given, the next one is the row of 8.
      {3,
       "Correct answers on your learning card: 3. You need 5 more new successes for the next reward: 3 × Zire "
       "Ball at 8 successes." +
           kNoSubtraction},
      {59,
       "Correct answers on your learning card: 59. You need 1 more new success for the next reward: 1 × Rare "
       "Candy at 60 successes." +
           kNoSubtraction},
      {60,
       "Correct answers on your learning card: 60. You have earned all the rewards. You can keep practising "
       "without a stake."},
      {70,
       "Correct answers on your learning card: 70. You have earned all the rewards. You can keep practising "
       "without a stake."},
  };
  for (const Case& c : cases) {
    game->state.flags.clear();
    solve(c.solved);
    // A question the content no longer has counts for nothing.
    game->state.flags.insert("quiz:correct:retired");
    EXPECT_EQ(quizScore(game->toolbox()), c.solved);
    EXPECT_EQ(quizProgressText(game->toolbox()), c.text) << c.solved;
  }
}

TEST_F(QuizPlay, RewardsAreGivenOnceAtTheirScoresInTableOrder) {
  struct Case {
    int solved;
    std::vector<std::string> given;
    std::vector<std::string> rewardFlags;
  };
  const std::string reached = "Your learning card has reached ";
  const Case cases[] = {
      {2, {}, {}},
      {3, {"Your learning card has reached 3 successes! Here is your reward for the journey: 2 × Berry."}, {"3"}},
      // An old save with ten successes and no reward flags gets both rewards at the next talk, in order.
      {10,
       {"Your learning card has reached 3 successes! Here is your reward for the journey: 2 × Berry.",
        "Your learning card has reached 8 successes! Here is your reward for the journey: 3 × Zire Ball."},
       {"3", "8"}},
      {60,
       {reached + "3 successes! Here is your reward for the journey: 2 × Berry.",
        reached + "8 successes! Here is your reward for the journey: 3 × Zire Ball.",
        reached + "15 successes! Here is your reward for the journey: 2 × Potion.",
        reached + "25 successes! Here is your reward for the journey: 2 × Gold Berry.",
        reached + "40 successes! Here is your reward for the journey: 3 × Great Ball.",
        reached + "60 successes! Here is your reward for the journey: 1 × Rare Candy."},
       {"3", "8", "15", "25", "40", "60"}},
  };
  for (const Case& c : cases) {
    game->state.flags = {"quiz:introduced"};
    game->state.inventory.clear();
    solve(c.solved);
    std::vector<std::string> expected{"Jonas: Fancy a quick question? Your learning card is ready."};
    expected.insert(expected.end(), c.given.begin(), c.given.end());
    expected.push_back("Mixed questions. 1 of 7");
    EXPECT_EQ(talk("jonas"), expected) << c.solved;
    std::vector<std::string> flags;
    for (const char* score : {"3", "8", "15", "25", "40", "60"}) {
      if (flagged(std::string("quiz:reward:") + score)) flags.push_back(score);
    }
    EXPECT_EQ(flags, c.rewardFlags) << c.solved;
    EXPECT_EQ(held("berry"), c.solved >= 3 ? 2 : 0) << c.solved;
    EXPECT_EQ(held("ball"), c.solved >= 8 ? 3 : 0) << c.solved;
    // Given once: the next talk gives nothing more.
    game->menus().close();
    EXPECT_EQ(talk("jonas").size(), 2U) << c.solved;
  }
}

TEST_F(QuizPlay, ARewardThatWouldOverfillTheBagWaitsForALaterTalk) {
  game->state.flags.insert("quiz:introduced");
  solve(3);
  game->state.inventory["berry"] = 9999;
  EXPECT_EQ(talk("jonas"), (std::vector<std::string>{
                               "Jonas: Fancy a quick question? Your learning card is ready.",
                               "Your learning card has reached 3 successes, but your Bag has no room for 2 × Berry. "
                               "Make room and talk to a quiz person again to receive it.",
                               "Mixed questions. 1 of 7"}));
  EXPECT_EQ(held("berry"), 9999);
  EXPECT_FALSE(flagged("quiz:reward:3"));

  game->state.inventory["berry"] = 9998;
  game->menus().close();
  EXPECT_EQ(talk("jonas")[1],
            "Your learning card has reached 3 successes, but your Bag has no room for 2 × Berry. "
            "Make room and talk to a quiz person again to receive it.");
  game->state.inventory["berry"] = 9997;
  game->menus().close();
  EXPECT_EQ(talk("jonas")[1],
            "Your learning card has reached 3 successes! Here is your reward for the journey: "
            "2 × Berry.");
  EXPECT_EQ(held("berry"), 9999);
  EXPECT_TRUE(flagged("quiz:reward:3"));
}

TEST_F(QuizPlay, TheThirdNewSuccessPaysTheFirstRewardThenOffersWhatComesNext) {
  solve(2);
  (void)talk("jonas");
  // Types: the unsolved questions come first, and the lower bound draws the first of them.
  EXPECT_EQ(pick(1), (std::vector<std::string>{"Prompt t2?", "t2 a1. 1 of 4"}));
  EXPECT_EQ(asked().id, "t2");
  game->menus().select(rightRow());
  game->takeOutputs();
  game->choose();
  std::vector<GameOutput> outputs = game->takeOutputs();
  ASSERT_EQ(outputs.size(), 2U);
  EXPECT_EQ(outputs[0].text, "Correct! A new success on your learning card. Because t2.");
  EXPECT_EQ(outputs[0].cues, (std::vector<AudioEvent>{AudioEvent::MenuConfirm}));
  EXPECT_EQ(outputs[1].text,
            "Your learning card has reached 3 successes! Here is your reward for the journey: 2 × Berry.");
  EXPECT_EQ(outputs[1].cues, (std::vector<AudioEvent>{AudioEvent::ItemPickup}));
  EXPECT_TRUE(game->menus().current().empty());
  runSteps();
  EXPECT_EQ(texts(), (std::vector<std::string>{"Another question. 1 of 3"}));
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Another question", "Change topic", "Finish for today"}));
  EXPECT_EQ(held("berry"), 2);
  EXPECT_TRUE(flagged("quiz:seen:t2"));
  EXPECT_TRUE(flagged("quiz:correct:t2"));
  EXPECT_TRUE(flagged("quiz:reward:3"));

  // Another question of the same topic, then a change of topic, then the farewell.
  EXPECT_EQ(pick(0), (std::vector<std::string>{"Prompt t3?", "t3 a1. 1 of 4"}));
  (void)pick(rightRow());
  EXPECT_EQ(pick(1), (std::vector<std::string>{"Mixed questions. 1 of 7"}));
  EXPECT_EQ(game->menus().current(), "quiztopics");
  (void)pick(1);
  (void)pick(0);
  game->takeOutputs();
  game->menus().select(2);
  game->choose();
  outputs = game->takeOutputs();
  ASSERT_EQ(outputs.size(), 1U);
  EXPECT_EQ(outputs[0].text, "See you next time. Your learning card will be kept.");
  EXPECT_EQ(outputs[0].cues, (std::vector<AudioEvent>{AudioEvent::MenuCancel}));
  EXPECT_TRUE(game->menus().current().empty());
  EXPECT_EQ(quizScore(game->toolbox()), 4);
}

TEST_F(QuizPlay, RepeatedAndWrongAnswersEarnNothing) {
  struct Case {
    bool solvedBefore;
    bool answerRight;
    std::string result;
    AudioEvent cue;
  };
  const Case cases[] = {
      {true, true, "Correct! You have already solved this question. Because b0.", AudioEvent::MenuConfirm},
      {false, false, "Not quite. The right answer is: b0 a0. Because b0.", AudioEvent::NPCInteract},
      {true, false, "Not quite. The right answer is: b0 a0. Because b0.", AudioEvent::NPCInteract},
  };
  for (const Case& c : cases) {
    // One or two of the card's questions solved before, a reward one or two away; b1 and b2 seen in this cycle,
    // so b0 is asked.
    game->state.flags = {"quiz:introduced", "quiz:seen:b1", "quiz:seen:b2", "quiz:correct:t0"};
    if (c.solvedBefore) game->state.flags.insert("quiz:correct:b0");
    game->state.inventory.clear();
    game->menus().close();
    (void)talk("jonas");
    (void)pick(2);
    ASSERT_EQ(asked().id, "b0");
    const int row = c.answerRight ? rightRow() : (rightRow() + 1) % 4;
    game->menus().select(row);
    game->takeOutputs();
    game->choose();
    const std::vector<GameOutput> outputs = game->takeOutputs();
    ASSERT_EQ(outputs.size(), 1U);
    EXPECT_EQ(outputs[0].text, c.result);
    EXPECT_EQ(outputs[0].cues, (std::vector<AudioEvent>{c.cue}));
    EXPECT_TRUE(flagged("quiz:seen:b0"));
    EXPECT_EQ(flagged("quiz:correct:b0"), c.solvedBefore);
    EXPECT_EQ(held("berry"), 0);
    EXPECT_FALSE(flagged("quiz:reward:3"));
  }
}

TEST_F(QuizPlay, ACategoryAskedThroughStartsANewCycleWithItsUnsolvedQuestionFirst) {
  game->state.flags = {"quiz:introduced", "quiz:seen:b0",    "quiz:seen:b1", "quiz:seen:b2",
                       "quiz:correct:b0", "quiz:correct:b2", "quiz:seen:t5"};
  (void)talk("jonas");
  EXPECT_EQ(pick(2)[0], "Prompt b1?");
  // Only the category's own flags were cleared.
  EXPECT_FALSE(flagged("quiz:seen:b0"));
  EXPECT_FALSE(flagged("quiz:seen:b1"));
  EXPECT_FALSE(flagged("quiz:seen:b2"));
  EXPECT_TRUE(flagged("quiz:seen:t5"));
  (void)pick((rightRow() + 1) % 4);
  // The solved ones follow, now that none is unsolved among the unseen.
  EXPECT_EQ(pick(0)[0], "Prompt b0?");
  (void)pick(rightRow());
  EXPECT_EQ(pick(0)[0], "Prompt b2?");
  (void)pick(rightRow());
  // The cycle is through again: b1, still unsolved, comes first.
  EXPECT_EQ(pick(0)[0], "Prompt b1?");
}

TEST_F(QuizPlay, BackFromTheAnswerMenusReturnsToTheTopicsAndMarksNothing) {
  (void)talk("jonas");
  (void)pick(2);
  ASSERT_EQ(asked().id, "b0");
  game->takeOutputs();
  game->action(Action::Back);
  EXPECT_EQ(game->menus().current(), "quiztopics");
  EXPECT_FALSE(flagged("quiz:seen:b0"));
  // Left with back, the question comes again.
  EXPECT_EQ(pick(2)[0], "Prompt b0?");
  (void)pick(0);
  ASSERT_EQ(game->menus().current(), "quiznext");
  game->action(Action::Back);
  EXPECT_EQ(game->menus().current(), "quiztopics");
  // The topics close as any menu does; so do the lessons.
  game->takeOutputs();
  game->action(Action::Back);
  EXPECT_TRUE(game->menus().current().empty());
  EXPECT_EQ(texts(), (std::vector<std::string>{"Back.", "town name."}));
  (void)talk("mira");
  game->action(Action::Back);
  EXPECT_TRUE(game->menus().current().empty());
}

TEST_F(QuizPlay, EveryDrawGoesThroughTheRandomSourceInItsOrder) {
  struct Case {
    int topic;
    std::vector<std::int32_t> values;
    std::string prompt;
    std::vector<std::string> rows;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
  };
  const Case cases[] = {
      // The lower bound throughout: the first candidate, answers 1, 2, 3 and 0.
      {1, {}, "Prompt t0?", {"t0 a1", "t0 a2", "t0 a3", "t0 a0"}, {{0, 69}, {0, 3}, {0, 2}, {0, 1}}},
      {1, {4, 2, 1, 0}, "Prompt t4?", {"t4 a3", "t4 a0", "t4 a1", "t4 a2"}, {{0, 69}, {0, 3}, {0, 2}, {0, 1}}},
      {1, {0, 3, 2, 1}, "Prompt t0?", {"t0 a0", "t0 a1", "t0 a2", "t0 a3"}, {{0, 69}, {0, 3}, {0, 2}, {0, 1}}},
      // Mixed questions draw the category first, among those with questions in topic order.
      {0, {1}, "Prompt b0?", {"b0 a1", "b0 a2", "b0 a3", "b0 a0"}, {{0, 1}, {0, 2}, {0, 3}, {0, 2}, {0, 1}}},
      {0, {0, 9}, "Prompt t9?", {"t9 a1", "t9 a2", "t9 a3", "t9 a0"}, {{0, 1}, {0, 69}, {0, 3}, {0, 2}, {0, 1}}},
  };
  for (const Case& c : cases) {
    game->menus().close();
    (void)talk("jonas");
    random.values.assign(c.values.begin(), c.values.end());
    random.ranges.clear();
    EXPECT_EQ(pick(c.topic)[0], c.prompt);
    EXPECT_EQ(game->menus().rows(), c.rows) << c.prompt;
    EXPECT_EQ(random.ranges, c.ranges) << c.prompt;
  }
  // Mixed questions stay mixed: the next question draws its category again.
  random.values = {1};
  random.ranges.clear();
  (void)pick(0);
  (void)pick(0);
  ASSERT_FALSE(random.ranges.empty());
  EXPECT_EQ(random.ranges.front(), (std::pair<std::int32_t, std::int32_t>{0, 1}));
  EXPECT_TRUE(learning().quizCategory.empty());
}

TEST_F(QuizPlay, TopicsWithoutQuestionsAndTheCardRow) {
  (void)talk("jonas");
  random.ranges.clear();
  EXPECT_EQ(pick(3),
            (std::vector<std::string>{"There are no questions ready for this topic.", "Mixed questions. 1 of 7"}));
  EXPECT_EQ(game->menus().current(), "quiztopics");
  solve(2);
  EXPECT_EQ(pick(6), (std::vector<std::string>{quizProgressText(game->toolbox())}));
  EXPECT_EQ(game->menus().current(), "quiztopics");
  EXPECT_EQ(game->menus().selection(), 6);
  // Without any question, mixed questions open the topics again and say nothing else.
  database.quiz.clear();
  EXPECT_EQ(pick(0), (std::vector<std::string>{"Mixed questions. 1 of 7"}));
  EXPECT_TRUE(random.ranges.empty());
}

TEST_F(QuizPlay, TheHelpOfEveryQuizMenu) {
  solve(1);
  (void)talk("jonas");
  EXPECT_EQ(helpAt(1),
            "Types. One question with four possible answers, without a time limit or a stake. Each new "
            "correct answer counts at every quiz location. B or Escape leaves the selection.");
  EXPECT_EQ(helpAt(6), quizProgressText(game->toolbox()));
  (void)pick(2);
  EXPECT_EQ(helpAt(2), "Prompt b0? Your selection: b0 a3.");
  (void)pick(0);
  EXPECT_EQ(helpAt(1), "Change topic. " + quizProgressText(game->toolbox()));
  // Help speaks without a cue and changes nothing.
  EXPECT_EQ(game->menus().current(), "quiznext");
}

TEST_F(QuizPlay, ALanguageChangeRendersTheOpenQuizMenuAgain) {
  (void)talk("jonas");
  game->menus().select(6);
  game->takeOutputs();
  game->language().setLanguage("de");
  EXPECT_EQ(game->menus().rows().back(), "Lernkarte und Belohnungen");
  EXPECT_EQ(game->menus().selection(), 6);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Lernkarte und Belohnungen. 7 von 7"}));
  game->language().setLanguage("en");
  (void)pick(1);
  const std::vector<std::string> rows = game->menus().rows();
  game->language().setLanguage("de");
  // The answers keep their order.
  EXPECT_EQ(game->menus().rows(), rows);
  EXPECT_EQ(texts(), (std::vector<std::string>{"t0 a1. 1 von 4"}));
  // Not a learning menu: nothing to render.
  game->menus().markOpen("room");
  EXPECT_FALSE(learning().refreshLearningMenu());
}

TEST_F(QuizPlay, TheMenusBelongToTheLearningFeatureAndStaleOnesAreRefused) {
  for (const char* id : {"quiztopics", "quizanswer:3", "quiznext", "lesson:mira"}) {
    EXPECT_EQ(game->featureOwning(id), &learning()) << id;
  }
  // Leaving the answer menus through the party feature's way out opens the topics.
  game->feature<PartyOperations>().leaveQuiz();
  EXPECT_EQ(game->menus().current(), "quiztopics");
  for (const char* id : {"quizanswer:73", "quizanswer:", "quizanswer:x1", "quizanswer:-1", "lesson:nobody"}) {
    EXPECT_THROW((void)learning().learningMenuRows(id), std::out_of_range) << id;
    EXPECT_THROW((void)learning().learningChoice(id, 0), std::out_of_range) << id;
  }
  EXPECT_THROW((void)learning().learningChoice("quiztopics", 7), std::out_of_range);
  EXPECT_TRUE(learning().learningMenuRows("room").empty());
  EXPECT_FALSE(learning().learningChoice("room", 0));
}

}  // namespace
}  // namespace yorl::test
