// What the learning group offers the other feature groups: leaving the quiz, which the party's back rules ask for.
#pragma once

namespace yorl {

class QuizConversations {
 public:
  virtual ~QuizConversations() = default;
  // Leaving the answer menu or the menu after an answer: the quiz topics again.
  virtual void leaveQuiz() = 0;
};

}  // namespace yorl
