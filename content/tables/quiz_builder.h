// The learning quiz builder run by the content load: the generated type, matchup and species questions, the
// checks of every question, and the fixed topic and reward tables of the quiz.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/localized_text.h"

namespace yorl {

class Database;

struct QuizReward {
  std::int32_t score = 0;
  std::string item;
  std::int32_t quantity = 0;
};

// Row 0 is the mixed topic; rows 1 to 5 name the five question categories.
extern const std::array<LocalizedText, 6> quizTopics;
extern const std::array<std::string, 6> quizTopicCategories;
// In ascending score.
extern const std::array<QuizReward, 6> quizRewards;

// Appends the generated questions to the quiz of "quiz.txt", then checks every question in English and
// German, the lessons of every mentor and the reward items.
void populateQuiz(Database& database);

}  // namespace yorl
