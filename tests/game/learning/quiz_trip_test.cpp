// Quizmaster Jonas and Teacher Mira in Echoford on the shipped world by keys, in English and German: three questions
// of the types topic answered right pay two berries, the card row tells the score, Mira's lesson and her gift. And
// every generated question of the shipped content offers four different answers in both languages.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/tables/quiz_builder.h"
#include "game/heard.h"
#include "game/learning/learning_feature.h"
#include "game/shipped_player.h"
#include "game/shipped_world.h"

namespace yorl {
namespace {

using test::Heard;

// Plays the quiz and lesson conversations by key presses, once for each language, and compares
// what is heard with a table of expected sentences. The fixture starts a shipped player in the
// language of the test parameter and places it in klang_south. From there each step talks, chooses
// a row or presses Back, and gathers the lines that its checks read. The steps of a trip build on
// each other: the score row is checked after three right answers, and a menu must be open before a
// row of it is chosen. The last test needs no player and walks through the shipped questions
// directly.
struct QuizTripWords {
  std::string jonas;
  std::string mira;
  // Mira's greeting asks only what her menu offers: a lesson (and her gift), no quiz.
  std::string miraGreeting;
  std::string greeting;
  std::string types;
  std::string correct;
  std::string reward;
  // Compared only as the beginning of a line, so the German entry can stop after "3 × " and leave
  // out the name of the item.
  std::string card;
  std::string lesson;
  std::string lessonText;
  std::string giftRow;
  std::string gift;
  // The topic row together with its spoken position. It proves where the focus landed, which the
  // menu name alone would not show.
  std::string typesRow;
};

// The entries are filled by position and every field is a string, so their order must follow the
// struct. Two swapped texts would still compile and only show up as failed checks.
const std::map<std::string, QuizTripWords> kQuizTripWords = {
    {"en",
     {"Quizmaster Jonas", "Teacher Mira",
      "Teacher Mira: Knowledge wins battles before they start. Shall I teach you something?",
      "Quizmaster Jonas: Four answers, one is right! Pick a topic and test what you know.", "Types",
      "Correct! A new success on your learning card. ",
      "Your learning card has reached 3 successes! Here is your reward for the journey: 2 × Berry.",
      "Correct answers on your learning card: 3. You need 5 more new successes for the next reward: 3 × Zire Ball at 8 "
      "successes.",
      "Types", "Every Dizirud has one or two types. A move is strong or weak depending on the type of the one it hits.",
      "Inspect and accept Scope Lens", "You receive Scope Lens ×1.", "Types. 2 of 7"}},
    {"de",
     {"Quizmeister Jonas", "Lehrerin Mira",
      "Lehrerin Mira: Wissen gewinnt Kämpfe, bevor sie beginnen. Soll ich dir etwas beibringen?",
      "Quizmeister Jonas: Vier Antworten, eine ist richtig! Wähle ein Thema und prüfe dein Wissen.", "Typen",
      "Richtig! Ein neuer Erfolg auf deiner Lernkarte. ",
      "Deine Lernkarte hat 3 Erfolge erreicht! Hier ist deine Belohnung für die Reise: 2 × Beere.",
      "Richtige Antworten auf deiner Lernkarte: 3. Dir fehlen noch 5 neue Erfolge bis zur nächsten Belohnung: 3 × ",
      "Typen", "Jedes Dizirud hat einen oder zwei ", "Zielfernrohr ansehen und annehmen",
      "Du erhältst Zielfernrohr ×1.", "Typen. 2 von 7"}},
};

// A line may go on after the expected text and still match, so a sentence followed by another one
// in the same output is found by its first part.
bool heardLineStarting(const std::vector<Heard>& heard, const std::string& start) {
  for (const Heard& line : heard) {
    if (line.text.starts_with(start)) return true;
  }
  return false;
}

// Serves the failure messages: it shows every line heard, one below the other, when an expected
// one is absent.
std::string everythingHeard(const std::vector<Heard>& heard) {
  std::string all;
  for (const Heard& line : heard) all += line.text + "\n";
  return all;
}

class QuizTrip : public ::testing::TestWithParam<const char*> {
 protected:
  // Must stay above the reference to its played game, because members are initialized in the order
  // of their declaration.
  test::ShippedPlayer player{GetParam()};
  test::PlayedGame& game = player.played;
  // Throws for a language without an entry, so each value passed to the suite below needs its own
  // row in the table.
  const QuizTripWords& words = kQuizTripWords.at(GetParam());

  void SetUp() override {
    // The room is changed in a copy that is then restored as a whole, so the game takes it over
    // like a loaded state. The outputs this causes are dropped, and the first conversation is
    // heard alone.
    State state = game.state;
    state.map = "klang_south";
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  LearningFeature& learning() { return *game.findFeature<LearningFeature>(); }

  // Presses Confirm while a spoken text holds the game; everything heard.
  std::vector<Heard> acknowledge(std::vector<Heard> heard) {
    // Ten presses are the limit, so a text that never stops waiting ends in a failed check and not
    // in an endless loop. Lines heard earlier stay in front of the new ones.
    for (int guard = 0; guard < 10 && game.outputQueue().waiting(); ++guard) {
      const std::vector<Heard> more = player.press(Action::Confirm);
      heard.insert(heard.end(), more.begin(), more.end());
    }
    return heard;
  }

  // The row of the open answer menu with the right answer.
  std::int32_t rightRow() {
    // Needs an open answer menu, whose name leads to the index of the question. The answers are
    // shown in a changed order: with the order 2, 0, 3, 1 and the correct answer 0, the result is
    // row 1. It is -1 if no row holds the correct answer.
    const QuizQuestion& question =
        test::shippedWorld().quiz.at(quizAnswerIndex(*game.database, game.menus().current()));
    for (std::int32_t row = 0; row < 4; ++row) {
      if (learning().quizAnswerOrder[static_cast<std::size_t>(row)] == question.correctAnswer) return row;
    }
    return -1;
  }
};

TEST_P(QuizTrip, ThreeRightAnswersPayTheFirstRewardAndMiraTeachesAndGives) {
  std::vector<Heard> heard = acknowledge(player.talkTo(words.jonas));
  ASSERT_TRUE(heardLineStarting(heard, words.greeting)) << everythingHeard(heard);
  ASSERT_EQ(game.menus().current(), "quiztopics");
  EXPECT_TRUE(game.state.flags.contains("quiz:introduced"));

  heard = acknowledge(player.choose(words.types));
  // Every round expects a question of the chosen topic, answers it correctly and lands on the menu
  // that follows an answer.
  for (int answered = 0; answered < 3; ++answered) {
    ASSERT_TRUE(game.menus().current().starts_with("quizanswer:")) << everythingHeard(heard);
    EXPECT_EQ(test::shippedWorld().quiz.at(quizAnswerIndex(*game.database, game.menus().current())).category, "types");
    heard = acknowledge(player.chooseAt(rightRow()));
    EXPECT_TRUE(heardLineStarting(heard, words.correct)) << everythingHeard(heard);
    ASSERT_EQ(game.menus().current(), "quiznext") << everythingHeard(heard);
    // Row 0 asks for the next question. It is left out after the third answer, so that the lines
    // heard still contain the reward checked below.
    if (answered < 2) heard = acknowledge(player.chooseAt(0));
  }
  EXPECT_TRUE(heardLineStarting(heard, words.reward)) << everythingHeard(heard);
  EXPECT_EQ(player.count("berry"), 2);
  EXPECT_TRUE(game.state.flags.contains("quiz:reward:3"));
  EXPECT_EQ(quizScore(game.toolbox()), 3);

  // Row 1 of the menu after an answer leads back to the topics, where index 6 is the last of the
  // seven rows and reads out the learning card.
  heard = acknowledge(player.chooseAt(1));
  ASSERT_EQ(game.menus().current(), "quiztopics");
  heard = acknowledge(player.chooseAt(6));
  EXPECT_TRUE(heardLineStarting(heard, words.card)) << everythingHeard(heard);
  player.leaveMenus();

  heard = acknowledge(player.talkTo(words.mira));
  EXPECT_TRUE(anyHeard(heard, words.miraGreeting)) << everythingHeard(heard);
  ASSERT_EQ(game.menus().current(), "lesson:klang_teacher_mira") << everythingHeard(heard);
  EXPECT_EQ(game.menus().rows().size(), 4U);
  EXPECT_EQ(game.menus().rows().front(), words.lesson);
  EXPECT_EQ(game.menus().rows().back(), words.giftRow);
  heard = acknowledge(player.chooseAt(0));
  EXPECT_TRUE(heardLineStarting(heard, words.lessonText)) << everythingHeard(heard);
  // Index 3 is the last of the four rows. Choosing it right after the lesson relies on the lesson
  // menu still being there with the same rows.
  heard = acknowledge(player.chooseAt(3));
  EXPECT_TRUE(heardLineStarting(heard, words.gift)) << everythingHeard(heard);
  EXPECT_EQ(player.count("scope_lens"), 1);
  EXPECT_TRUE(game.state.flags.contains("story:klang_teacher_mira"));
}

// Escape from a question and from the menu after its answer goes back to the topic menu on the topic chosen, as the
// controls card says of every Back.
TEST_P(QuizTrip, EscapeFromAQuestionOrItsResultReturnsToItsTopic) {
  (void)acknowledge(player.talkTo(words.jonas));
  (void)acknowledge(player.choose(words.types));
  ASSERT_TRUE(game.menus().current().starts_with("quizanswer:"));
  // Back is pressed without confirming anything first, so the lines compared come from this key
  // alone.
  std::vector<Heard> heard = player.press(Action::Back);
  EXPECT_EQ(game.menus().current(), "quiztopics");
  EXPECT_TRUE(heardLineStarting(heard, words.typesRow)) << everythingHeard(heard);

  (void)acknowledge(player.choose(words.types));
  (void)acknowledge(player.chooseAt(rightRow()));
  ASSERT_EQ(game.menus().current(), "quiznext");
  heard = player.press(Action::Back);
  EXPECT_EQ(game.menus().current(), "quiztopics");
  EXPECT_TRUE(heardLineStarting(heard, words.typesRow)) << everythingHeard(heard);
}

INSTANTIATE_TEST_SUITE_P(Languages, QuizTrip, ::testing::Values("en", "de"));

TEST(ShippedQuiz, EveryQuestionOffersFourDifferentAnswersInBothLanguages) {
  const Database& database = test::shippedWorld();
  // A lower bound of 17 + 289 = 306 questions plus one for each species, so further questions can
  // be added without touching this line.
  ASSERT_GE(database.quiz.size(), 17U + 289U + database.species.size());
  std::size_t generated = 0;
  for (const char* language : {"en", "de"}) {
    // The language is set on a copy, because the shipped database is shared and constant.
    Localization localization = database.localization;
    localization.setLanguagePreference(language);
    for (const QuizQuestion& question : database.quiz) {
      // Equal texts collapse in the set: two answers that read the same leave three entries and
      // fail the count of four.
      std::set<std::string> answers;
      for (const LocalizedText& answer : question.answers) answers.insert(answer.render(localization));
      EXPECT_EQ(answers.size(), 4U) << question.id << " in " << language;
      // One blank answer beside three others would still count as four different texts, so it is
      // checked separately.
      EXPECT_FALSE(answers.contains("")) << question.id;
      if (question.id.starts_with("type_") || question.id.starts_with("matchup_")) ++generated;
    }
  }
  // The counter runs through both languages: 306 questions counted twice make 612.
  EXPECT_EQ(generated, 2U * (17U + 289U));
  // The German questions are German.
  Localization german = database.localization;
  german.setLanguagePreference("de");
  for (const QuizQuestion& question : database.quiz) {
    if (question.id != "matchup_1_4") continue;
    EXPECT_EQ(question.answers[3].render(german), "Doppelter Schaden wegen des Typs");
    EXPECT_EQ(question.prompt.render(german),
              "Du setzt eine Schadensattacke vom Typ Feuer ein. Dein Gegner hat nur den Typ Pflanze. Was bewirkt "
              "sein Typ?");
  }
}

}  // namespace
}  // namespace yorl
