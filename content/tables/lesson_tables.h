// Loaders of the lesson, quiz answer, quiz question and habitat broadcast tables.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "content/table_files.h"
#include "content/world_text_keys.h"
#include "core/localization.h"

namespace yorl {

class Database;

// Question to its four answer identifiers, in answer order; emptied as "quiz.txt" uses them.
using QuizAnswerIds = std::map<std::string, std::array<std::string, 4>>;

// "lesson_ids.txt": two non-empty columns, lesson and entry; both catalog keys checked in English.
void loadLessons(Database& database, const Table& rows, const Localization& english);
// "quiz_answer_ids.txt": a question and four different answer identifiers per row.
QuizAnswerIds loadQuizAnswerIds(const Table& rows);
// "quiz.txt": ten fields per row; every question uses its answer row exactly once.
void loadQuiz(Database& database, const Table& rows, QuizAnswerIds answers, const WorldTextKeys& texts);
// "broadcasts.txt": one species of the room's habitat per room; every swarm room needs one.
void loadBroadcasts(Database& database, const Table& rows);

}  // namespace yorl
