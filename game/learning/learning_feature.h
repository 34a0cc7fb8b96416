// The learning quiz and the mentors: a quiz person asks four-answer questions on a topic the player picks and keeps
// the learning card with its rewards; a mentor gives short lessons and may hand over one gift.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/links/learning_links.h"

namespace yorl {

class Database;
struct Actor;
struct LessonEntry;
struct QuizQuestion;

// The learning card's score: the questions of the content answered right at least once. Flags of questions the
// content no longer has count for nothing.
std::int32_t quizScore(const Toolbox& tools);
// The learning card: the score, then the next reward and how far away it is, or that every reward was earned.
std::string quizProgressText(const Toolbox& tools);

// Owns "quiztopics", "quizanswer:" + question index, "quiznext" and "lesson:" + person id. The conversation lives in
// the menu identifiers, the chosen topic and the answer order; the card lives in the "quiz:" progress flags.
class LearningFeature final : public Feature, public QuizConversations {
 public:
  explicit LearningFeature(FeatureContext& context) : tools_(context.tools), links_(context.links) {}
  LearningFeature(const LearningFeature&) = delete;
  LearningFeature& operator=(const LearningFeature&) = delete;

  std::span<const MenuIdPattern> menuIds() const override;
  bool interact(const Actor& actor) override { return learningInteraction(actor); }
  bool choose(const std::string& menuId, int row) override { return learningChoice(menuId, row); }
  bool help(const std::string& menuId, int row) override { return learningHelp(menuId, row); }
  bool back(const std::string& menuId) override { return learningBack(menuId); }

  // Persons with the role "quiz" or "mentor": the greeting, then the topics or the lessons.
  bool learningInteraction(const Actor& actor);
  // The four menus above; std::out_of_range for an identifier or a row the current content did not build.
  bool learningChoice(const std::string& menuId, int row);
  bool learningHelp(const std::string& menuId, int row);
  // Back from the answer menu and from "quiznext" returns to the topics; the other menus are left to the core.
  bool learningBack(const std::string& menuId);
  // Renders the open learning menu again in the game's language and speaks its focused row; false, changing
  // nothing, when the open menu is not one of them.
  bool refreshLearningMenu();
  // The rows of a learning menu in the game's language; empty for any other identifier. std::out_of_range for a
  // question index outside the content or a person without lessons.
  std::vector<std::string> learningMenuRows(const std::string& menuId) const;

  void openQuizTopics();
  // Picks and asks the next question of the chosen topic; its answers follow as a menu.
  void quizQuestion();
  // Gives every card reward reached and not received yet, in ascending score.
  void grantQuizRewards();
  // Leaving the answer menu or the menu after an answer: the topics again, on the topic the question came from.
  void leaveQuiz() override;

  // The category of the topic picked; empty for mixed questions. Kept by a new game and by a load.
  std::string quizCategory;
  // Row k of the answer menu shows answer quizAnswerOrder[k] of the question.
  std::array<std::int32_t, 4> quizAnswerOrder{0, 1, 2, 3};

 private:
  // quiz_play.cpp
  void chooseTopic(int row);
  void answer(std::size_t question, int row);
  void chooseNext(int row);
  // lessons.cpp
  void openLessons(const std::string& person);
  void chooseLesson(const std::string& person, int row);
  std::string lessonHelp(const std::string& person, int row) const;
  // The person's gift: the story step named after them, when it hands over an item.
  bool hasGift(const std::string& person) const;

  // Opens a learning menu on its rows, rendered again whenever the language changes while it is open.
  void openLearningMenu(const std::string& menuId);
  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const;
  void say(const std::string& spoken) const;

  Toolbox tools_;
  Links links_;
  // The language renderer of the learning menu opened last (0 before any); released when the next one opens.
  std::uint64_t renderer_ = 0;
};

// The question index a "quizanswer:" identifier carries; std::out_of_range for anything but a decimal index of the
// content's question list.
std::size_t quizAnswerIndex(const Database& database, const std::string& menuId);
// The lessons of a person; std::out_of_range for a person without lessons.
const std::vector<LessonEntry>& mentorLessons(const Database& database, const std::string& person);

}  // namespace yorl
