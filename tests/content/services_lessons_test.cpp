// The lesson, quiz answer, quiz question and habitat broadcast tables: rows to records, and each refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/tables/lesson_tables.h"
#include "content/tables_fixture.h"

namespace yorl {
namespace {

using tablestest::errorOf;
using tablestest::pipeRows;
using tablestest::Texts;

// Feeds rows of four tables to their loaders and checks both the records they leave in a Database
// and the exact message of each refusal. Catalog keys are built first, since lesson and quiz rows
// carry identities and the loaders look up the texts under keys made from them. Quiz data goes
// through two loaders in order: loadQuizAnswerIds turns the answer rows into identities, which
// loadQuiz then matches to the question rows. Broadcast rows are checked against the rooms,
// encounters and swarm profiles that broadcastContent sets up. Refusal cases each get a new
// Database, so no record carries over from one case to the next.
std::vector<std::string> lessonKeys() {
  return {"world.lessons.types.basics.label", "world.lessons.types.basics.text", "world.lessons.types.more.label",
          "world.lessons.types.more.text",    "world.lessons.eggs.basics.label", "world.lessons.eggs.basics.text"};
}

TEST(LessonTables, LessonsLoadUnderTheirLesson) {
  Database database;
  const Texts texts(lessonKeys());
  loadLessons(database, pipeRows({"types|basics|", "types|more", "eggs|basics"}), texts.english());
  ASSERT_EQ(database.lessons.size(), 2U);
  ASSERT_EQ(database.lessons.at("types").size(), 2U);
  EXPECT_EQ(database.lessons.at("types")[1].labelKey, "world.lessons.types.more.label");
  EXPECT_EQ(database.lessons.at("types")[1].textKey, "world.lessons.types.more.text");
  EXPECT_EQ(database.lessons.at("eggs")[0].labelKey, "world.lessons.eggs.basics.label");
}

TEST(LessonTables, LessonRefusals) {
  const Texts texts(lessonKeys());
  // A lesson row is two filled columns. A third column may exist only if it is empty: the test
  // above loads types|basics| while types|basics|x is refused here. For an unknown lesson the
  // label key is the one reported, not the text key. An identity with a space is refused as a bad
  // context, not as a missing text.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"types||"}, "Invalid lesson columns or identity"},
      {{"types"}, "Invalid lesson columns or identity"},
      {{"types|basics|x"}, "Invalid lesson columns or identity"},
      {{"types|basics", "types|basics"}, "Duplicate lesson identity"},
      {{"types|missing"}, "Missing English lesson/quiz text: world.lessons.types.missing.label"},
      {{"types|bad key"}, "Invalid world text context"},
  };
  for (const auto& [lines, message] : cases) {
    Database database;
    Table rows;
    for (const std::string& line : lines) {
      rows.push_back(split(line, '|'));
    }
    EXPECT_EQ(errorOf([&] { loadLessons(database, rows, texts.english()); }), message) << lines[0];
  }
}

// Gives seven keys for each of q1 and q2, 14 in all. No key exists for q9 or for an answer e, and
// two of the refusals below rest on that.
std::vector<std::string> quizKeys() {
  std::vector<std::string> keys;
  for (const std::string question : {"q1", "q2"}) {
    const std::string prefix = "world.quiz." + question + ".";
    for (const std::string suffix :
         {"topic", "prompt", "explanation", "answer.a", "answer.b", "answer.c", "answer.d"}) {
      keys.push_back(prefix + suffix);
    }
  }
  return keys;
}

TEST(LessonTables, QuizQuestionsTakeTheirAnswerRows) {
  Database database;
  const Texts texts(quizKeys());
  QuizAnswerIds answers = loadQuizAnswerIds(pipeRows({"q1|a|b|c|d", "q2|d|c|b|a"}));
  // Each row has ten columns: the answer number is the eighth and the category the tenth. The x in
  // the second column of q1 has no effect on the topic, which still comes from the catalog.
  loadQuiz(database, pipeRows({"q1|x||||||2||types", "q2|||||||||battle_stats"}), answers, texts.keys());
  ASSERT_EQ(database.quiz.size(), 2U);
  const QuizQuestion& first = database.quiz[0];
  EXPECT_EQ(first.id, "q1");
  EXPECT_EQ(texts.render(first.topic), "world.quiz.q1.topic");
  EXPECT_EQ(texts.render(first.prompt), "world.quiz.q1.prompt");
  EXPECT_EQ(texts.render(first.answers[3]), "world.quiz.q1.answer.d");
  EXPECT_EQ(texts.render(first.explanation), "world.quiz.q1.explanation");
  EXPECT_EQ(first.correctAnswer, 2);
  EXPECT_EQ(first.category, "types");
  // An empty answer column stores 0; answers follow the order of their answer row.
  EXPECT_EQ(database.quiz[1].correctAnswer, 0);
  // The row q2|d|c|b|a puts d first, so answers[0] is answer.d, while q1|a|b|c|d has answer.d at
  // answers[3].
  EXPECT_EQ(texts.render(database.quiz[1].answers[0]), "world.quiz.q2.answer.d");
}

TEST(LessonTables, QuizRefusals) {
  const Texts texts(quizKeys());
  struct Case {
    std::vector<std::string> answerLines;
    std::vector<std::string> quizLines;
    std::string message;
  };
  // The first four cases have no quiz rows, so the fault lies in the answer rows alone: a
  // repeated, absent or blank answer, or a repeated question. In the orphan case q2 has answers
  // but no question row. The row q1|||||||1|types has nine columns instead of ten, and
  // q1|||||||1|| has ten with an empty category. A repeated question row gets the same message as
  // these two.
  const std::vector<Case> cases{
      {{"q1|a|b|c|a"}, {}, "Invalid quiz answer identities"},
      {{"q1|a|b|c"}, {}, "Invalid quiz answer identities"},
      {{"q1|a||c|d"}, {}, "Invalid quiz answer identities"},
      {{"q1|a|b|c|d", "q1|a|b|c|d"}, {}, "Duplicate quiz answer identities"},
      {{"q1|a|b|c|d", "q2|a|b|c|d"}, {"q1|||||||1||types"}, "Orphaned quiz answer identities"},
      {{"q1|a|b|c|d"}, {"q1|||||||1|types"}, "Invalid quiz columns or missing answer identities"},
      {{"q1|a|b|c|d"}, {"q1|||||||1||"}, "Invalid quiz columns or missing answer identities"},
      {{"q1|a|b|c|d"}, {"q1|||||||1||types", "q1|||||||1||types"}, "Invalid quiz columns or missing answer identities"},
      {{"q9|a|b|c|d"}, {"q9|||||||1||types"}, "Missing English lesson/quiz text: world.quiz.q9.topic"},
      {{"q1|a|b|c|e"}, {"q1|||||||1||types"}, "Missing English lesson/quiz text: world.quiz.q1.answer.e"},
  };
  for (const Case& c : cases) {
    Database database;
    Table answerRows;
    Table quizRows;
    for (const std::string& line : c.answerLines) answerRows.push_back(split(line, '|'));
    for (const std::string& line : c.quizLines) quizRows.push_back(split(line, '|'));
    EXPECT_EQ(errorOf([&] { loadQuiz(database, quizRows, loadQuizAnswerIds(answerRows), texts.keys()); }), c.message)
        << c.message;
  }
}

// A lake room with wild Beaverlet and a swarm profile whose surfing lists hold Quakling.
Database broadcastContent() {
  Database database;
  tablestest::addSpecies(database, 399);
  tablestest::addSpecies(database, 54);
  tablestest::addSpecies(database, 129);
  Map& lake = tablestest::addRoom(database, "lake");
  lake.encounters.push_back(EncounterSlot{399, 2, 4, 10});
  tablestest::addRoom(database, "town");
  WaterProfile swarm;
  // Species 54 is found only here, so it is in the lake's water and still refused in a broadcast,
  // while 129 in the old_rod list is accepted.
  swarm["surfing"][1].push_back(WaterEncounterSlot{54, 20, 30, 100});
  swarm["old_rod"][2].push_back(WaterEncounterSlot{129, 5, 10, 100});
  database.waterPopulations["lake_swarm"] = swarm;
  // This link obliges the lake to have a broadcast: with it in place, a table without rows is
  // refused.
  database.waterSwarmProfiles["lake"] = "lake_swarm";
  return database;
}

TEST(LessonTables, BroadcastsNameSpeciesOfTheHabitat) {
  // 399 comes from the lake's own encounters and 129 from the old_rod list of its swarm. Each
  // needs its own Database, because a second broadcast for the same room is refused.
  for (const std::string species : {"399", "129"}) {
    Database database = broadcastContent();
    loadBroadcasts(database, pipeRows({"lake|" + species + "|swarm news"}));
    EXPECT_EQ(database.broadcasts.at("lake").species, std::stoi(species));
    EXPECT_EQ(database.broadcasts.at("lake").text, "swarm news");
  }
}

TEST(LessonTables, BroadcastRefusals) {
  // The message names the room even when the species is at fault, as with 25, which is not in this
  // world. The town exists but has no encounters or swarm, so even 399 is refused there.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"lake|54"}, "Invalid habitat broadcast lake"},  // only in the surfing lists
      {{"cave|399"}, "Invalid habitat broadcast cave"}, {{"lake|25"}, "Invalid habitat broadcast lake"},
      {{"lake|"}, "Invalid habitat broadcast lake"},    {{"lake|399", "lake|129"}, "Invalid habitat broadcast lake"},
      {{"town|399"}, "Invalid habitat broadcast town"}, {{}, "Water swarm without broadcast: lake"},
  };
  for (const auto& [lines, message] : cases) {
    Database database = broadcastContent();
    Table rows;
    for (const std::string& line : lines) rows.push_back(split(line, '|'));
    // The message labels a failure here because one case has no lines, and lines[0] would then
    // read past the end of an empty vector.
    EXPECT_EQ(errorOf([&] { loadBroadcasts(database, rows); }), message) << message;
  }
}

}  // namespace
}  // namespace yorl
