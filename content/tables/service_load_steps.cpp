// The load steps from the lesson tables to the town service and exploration tables, in the order the load runs them.
#include "content/database_load.h"
#include "content/tables/contact_tables.h"
#include "content/tables/content_loader.h"
#include "content/tables/lesson_tables.h"
#include "content/tables/quiz_builder.h"

namespace yorl {

void ContentLoad::lessonQuizAndContactTables() {
  // The text builders exist only after the English view, so they are asked for first. Each table is released
  // before the next one is read.
  const WorldTextKeys& texts = worldTexts();
  loadLessons(database_, readPipeTable(file("lesson_ids.txt")), *english_);
  QuizAnswerIds answers = loadQuizAnswerIds(readPipeTable(file("quiz_answer_ids.txt")));
  loadQuiz(database_, readPipeTable(file("quiz.txt")), std::move(answers), texts);
  loadBroadcasts(database_, readPipeTable(file("broadcasts.txt")));
  loadContacts(database_, readPipeTable(file("contacts.txt")));
  loadArenas(database_, readPipeTable(file("arenas.txt")));
  loadTransits(database_, readPipeTable(file("transits.txt")));
}

void ContentLoad::quizBuilder() { populateQuiz(database_); }

void ContentLoad::endgameSets() { database_.applyEndgameSets(); }

void ContentLoad::serviceAndExplorationTables() { loadContentData(database_, dataFolder_); }

}  // namespace yorl
