// Playing the learning quiz: the topic picked, the next question drawn with its answer order, the answer judged and
// the learning card with its rewards.
#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "content/database.h"
#include "content/tables/quiz_builder.h"
#include "core/random.h"
#include "game/base/output_queue.h"
#include "game/base/terms.h"
#include "game/learning/learning_feature.h"
#include "game/links/items_links.h"

namespace yorl {

namespace {

// Runs quiz rounds whose lasting record is a set of string flags in the game state, keyed by
// question id or reward score. Choosing a topic stores its category; a question is then drawn, its
// four answers shuffled and the answer menu queued behind the prompt. Judging an answer relies on
// the shuffle kept since that draw, so the two must come in this order. It sets the flags first,
// then grants rewards, because the score is counted from those flags. The menu queued afterwards
// leads to another question of the same topic, to the topics or to a farewell.
std::string seenFlag(const QuizQuestion& question) { return "quiz:seen:" + question.id; }
std::string correctFlag(const QuizQuestion& question) { return "quiz:correct:" + question.id; }
std::string rewardFlag(const QuizReward& reward) { return "quiz:reward:" + std::to_string(reward.score); }

// One draw of the game's random source: an index into a list of count entries.
std::size_t drawIndex(Random& random, std::size_t count) {
  // Both bounds are inclusive, so 3 entries give an index from 0 to 2. The count must be at least
  // 1: an empty list would ask for the range 0 to -1, which is why the callers turn away empty
  // lists first.
  return static_cast<std::size_t>(random.nextInRange(0, static_cast<std::int32_t>(count) - 1));
}

}  // namespace

// The score is counted afresh from the flags on each call, so there is no separate counter to keep
// in step. A flag whose question id is not in the database adds nothing.
std::int32_t quizScore(const Toolbox& tools) {
  const std::set<std::string>& flags = tools.state.flags;
  return static_cast<std::int32_t>(
      std::count_if(tools.database.quiz.begin(), tools.database.quiz.end(),
                    [&flags](const QuizQuestion& question) { return flags.contains(correctFlag(question)); }));
}

std::string quizProgressText(const Toolbox& tools) {
  const std::int32_t score = quizScore(tools);
  std::string progress = tools.localize("quiz.progress", "Correct answers on your learning card: {count}. ",
                                        {{"count", std::to_string(score)}});
  // Taking the first reward above the score as the next one relies on quizRewards being sorted by
  // rising score. With a score of 7 and the next reward at 10, the text asks for 3 more successes.
  const auto next = std::find_if(quizRewards.begin(), quizRewards.end(),
                                 [score](const QuizReward& reward) { return reward.score > score; });
  if (next == quizRewards.end()) {
    return progress + tools.localize("quiz.all_rewards",
                                     "You have earned all the rewards. You can keep practising without a stake.");
  }
  // One success short is "1 more new success" (German "1 neuer Erfolg"), more are plural.
  return progress +
         tools.localization.countedText(
             "quiz.next_reward",
             "You need {count} more new success for the next reward: {quantity} × {item} at {score} successes. Wrong "
             "answers do not subtract points. Questions you have already solved do not count again.",
             "You need {count} more new successes for the next reward: {quantity} × {item} at {score} successes. "
             "Wrong answers do not subtract points. Questions you have already solved do not count again.",
             static_cast<std::uint64_t>(next->score - score),
             {{"quantity", std::to_string(next->quantity)},
              {"item", localizedItemName(tools.localization, next->item)},
              {"score", std::to_string(next->score)}});
}

// The row after the last topic reads out the progress; rows before it are topics, whose categories
// sit at the same index in quizTopicCategories.
void LearningFeature::chooseTopic(int row) {
  if (static_cast<std::size_t>(row) == quizTopics.size()) {
    say(quizProgressText(tools_));
    return;
  }
  quizCategory = quizTopicCategories.at(static_cast<std::size_t>(row));
  quizQuestion();
}

void LearningFeature::quizQuestion() {
  const std::vector<QuizQuestion>& questions = tools_.database.quiz;
  Random& random = tools_.random;
  // The draw works on a copy, so a mixed quiz keeps quizCategory empty and the next question can
  // come from another category.
  std::string category = quizCategory;
  if (category.empty()) {
    // Mixed questions: a category with questions, drawn anew for every question.
    std::vector<std::string> offered;
    // Starts at 1 to leave out entry 0, so only the entries after it can be drawn as a category.
    for (std::size_t topic = 1; topic < quizTopicCategories.size(); ++topic) {
      const std::string& candidate = quizTopicCategories[topic];
      if (std::any_of(questions.begin(), questions.end(),
                      [&candidate](const QuizQuestion& question) { return question.category == candidate; })) {
        offered.push_back(candidate);
      }
    }
    if (offered.empty()) {
      openQuizTopics();
      return;
    }
    category = offered[drawIndex(random, offered.size())];
  }
  std::vector<std::size_t> pool;
  for (std::size_t index = 0; index < questions.size(); ++index) {
    if (questions[index].category == category) pool.push_back(index);
  }
  if (pool.empty()) {
    say(text("quiz.empty", "There are no questions ready for this topic."));
    openQuizTopics();
    return;
  }
  std::set<std::string>& flags = tools_.state.flags;
  std::vector<std::size_t> unseen;
  std::copy_if(pool.begin(), pool.end(), std::back_inserter(unseen),
               [&](std::size_t index) { return !flags.contains(seenFlag(questions[index])); });
  // The reset must come before the unsolved filter, which would otherwise have nothing to work on.
  // Correct flags stay, so solved questions remain solved in the new cycle.
  if (unseen.empty()) {
    // Every question of the category was asked in this cycle: a new cycle begins, other categories keep theirs.
    for (const std::size_t index : pool) flags.erase(seenFlag(questions[index]));
    unseen = pool;
  }
  std::vector<std::size_t> unsolved;
  std::copy_if(unseen.begin(), unseen.end(), std::back_inserter(unsolved),
               [&](std::size_t index) { return !flags.contains(correctFlag(questions[index])); });
  // Unsolved questions go first: with three unseen questions of which one is unsolved, that one is
  // certain to come. Solved ones return only when no unseen question is unsolved.
  const std::vector<std::size_t>& candidates = unsolved.empty() ? unseen : unsolved;
  const std::size_t chosen = candidates[drawIndex(random, candidates.size())];

  quizAnswerOrder = {0, 1, 2, 3};
  // Swaps each place from the last down with a random place up to and including itself, which
  // makes every order equally likely. The entry at a row is the original index of the answer shown
  // there.
  for (std::int32_t last = 3; last >= 1; --last) {
    std::swap(quizAnswerOrder[static_cast<std::size_t>(last)],
              quizAnswerOrder[static_cast<std::size_t>(random.nextInRange(0, last))]);
  }
  // Only an answer marks the question as seen: one left with back may come again.
  say(questions[chosen].prompt.render(tools_.localization));
  // The index is captured by value because the step may run after this method has returned.
  tools_.queueStep([this, chosen] { openLearningMenu("quizanswer:" + std::to_string(chosen)); });
  // Escape on the question goes where Escape on its answers goes: back to the topics.
  tools_.outputs.escapeLeadsTo([this] { leaveQuiz(); });
}

void LearningFeature::answer(std::size_t index, int row) {
  const QuizQuestion& question = tools_.database.quiz.at(index);
  tools_.menus.close();
  tools_.menus.clearRows();
  std::set<std::string>& flags = tools_.state.flags;
  flags.insert(seenFlag(question));
  // Translates the row back to the original answer: with the order 2, 0, 3, 1 and correct answer
  // 3, row 2 is right.
  const bool right = quizAnswerOrder.at(static_cast<std::size_t>(row)) == question.correctAnswer;
  std::string outcome;
  if (right) {
    // The insertion succeeds only the first time, so solving a question again changes the praise
    // but not the score.
    outcome = flags.insert(correctFlag(question)).second
                  ? text("quiz.correct_new", "Correct! A new success on your learning card.")
                  : text("quiz.correct_repeat", "Correct! You have already solved this question.");
  } else {
    outcome =
        text("quiz.incorrect", "Not quite. The right answer is: {answer}.",
             {{"answer",
               question.answers.at(static_cast<std::size_t>(question.correctAnswer)).render(tools_.localization)}});
  }
  // Taken before the result is presented, so that the difference below covers the result and any
  // reward messages: from 1 output to 3 gives 2.
  const std::size_t before = tools_.outputs.outputs().size();
  tools_.present(text("quiz.result", "{outcome} {explanation}",
                      {{"outcome", outcome}, {"explanation", question.explanation.render(tools_.localization)}}),
                 right ? AudioEvent::MenuConfirm : AudioEvent::NPCInteract, true);
  // Needs the correct flag already set, and runs after the result so that rewards are heard behind
  // it.
  grantQuizRewards();
  tools_.queueStep([this] { openLearningMenu("quiznext"); });
  // Escape on the answer's words (and on a reward after them) goes where Escape on the menu after them goes.
  tools_.outputs.escapeLeadsTo([this] { leaveQuiz(); }, static_cast<int>(tools_.outputs.outputs().size() - before));
}

void LearningFeature::chooseNext(int row) {
  if (row == 0) {
    quizQuestion();
  } else if (row == 1) {
    openQuizTopics();
  } else {
    tools_.menus.close();
    tools_.menus.clearRows();
    tools_.present(text("quiz.farewell", "See you next time. Your learning card will be kept."), AudioEvent::MenuCancel,
                   true);
  }
}

void LearningFeature::grantQuizRewards() {
  State& state = tools_.state;
  for (const QuizReward& reward : quizRewards) {
    // Skips rather than stops, so one pass can grant several rewards, and one that is waiting for
    // room does not hold up the others.
    if (quizScore(tools_) < reward.score || state.flags.contains(rewardFlag(reward))) continue;
    const std::map<std::string, std::string> arguments{{"score", std::to_string(reward.score)},
                                                       {"quantity", std::to_string(reward.quantity)},
                                                       {"item", localizedItemName(tools_.localization, reward.item)}};
    // A Bag count past its limit would make the save unreadable: the reward waits, unflagged, for a later talk.
    if (links_.get<BagCapacity>().bagRoomFor(reward.item) < reward.quantity) {
      say(text("quiz.reward_no_room",
               "Your learning card has reached {score} successes, but your Bag has no room for {quantity} × {item}. "
               "Make room and talk to a quiz person again to receive it.",
               arguments));
      continue;
    }
    // The flag is what prevents a second grant, so it is set together with the Bag count and only
    // once the whole quantity fits.
    state.flags.insert(rewardFlag(reward));
    state.inventory[reward.item] += reward.quantity;
    tools_.present(text("quiz.reward",
                        "Your learning card has reached {score} successes! Here is your reward for the journey: "
                        "{quantity} × {item}.",
                        arguments),
                   AudioEvent::ItemPickup, true);
  }
}

}  // namespace yorl
