// The quiz builder: the generated type, matchup and species questions, and the checks of the whole quiz,
// the mentors' lessons and the reward items.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalog_files.h"
#include "content/database.h"
#include "content/tables/quiz_builder.h"
#include "content/tables_fixture.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using tablestest::errorOf;

// The position in this list is the type's number in the content and in the question ids: 4 is
// grass, 7 is poison, 13 is ghost. Reordering it would give the wrong names to the numbers used
// below.
const std::vector<std::string> kTypeNames{"normal",   "fire",   "water",  "electric", "grass",   "ice",
                                          "fighting", "poison", "ground", "flying",   "psychic", "bug",
                                          "rock",     "ghost",  "dragon", "dark",     "steel",   "mystery"};

// English names for every type and the species, capitalised so that each renders as itself.
testing::CatalogTexts termTexts(const std::vector<std::int32_t>& species) {
  testing::CatalogTexts texts;
  for (const std::string& type : kTypeNames) {
    std::string name = type;
    // Works on plain lower-case letters only, which all the names above begin with: 'f' becomes
    // 'F' and "fire" becomes "Fire".
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    texts.emplace_back("terms.type." + type, name);
  }
  for (const std::int32_t number : species) {
    // Species 19 becomes "Species 19", the name expected in the rendered prompt below.
    texts.emplace_back("terms.species." + std::to_string(number), "Species " + std::to_string(number));
  }
  return texts;
}

// Seedlet (grass and poison) and Nibbrat (normal), the reward items, catalogs in English and German.
struct QuizWorld {
  // Declared before the database, so the folder is created first and removed last.
  testing::TempFolder folder;
  Database database;

  // Both species are added whatever the last argument says. Leaving a number out of it yields a
  // species without a name, which one of the tests needs.
  explicit QuizWorld(const testing::CatalogTexts& extraEnglish = {}, const testing::CatalogTexts& german = {},
                     const std::vector<std::int32_t>& named = {1, 19}) {
    testing::CatalogTexts english = termTexts(named);
    english.insert(english.end(), extraEnglish.begin(), extraEnglish.end());
    // The catalogs must be written before the localization is loaded from the same folder.
    testing::writeCatalogs(folder, english, german);
    database.localization = testing::loadedLocalization(folder);
    tablestest::addSpecies(database, 1);
    tablestest::addSpecies(database, 19);
    // Only species 1 gets types here. Species 19 keeps the defaults, type 0 and no second type,
    // which is why it is shown as Normal.
    Species& seedlet = database.species.at(1);
    seedlet.firstType = 4;
    seedlet.secondType = 7;
    // The second type number is not enough by itself, since 0 would be a valid type; this flag
    // says that it counts.
    seedlet.hasSecondType = true;
    // Each of the reward items must exist, or populateQuiz refuses the whole quiz.
    tablestest::addItems(database, {"berry", "ball", "potion", "goldberry", "greatball", "rare_candy"});
  }
};

// The result refers to an element of database.quiz, so it must not be kept across a change to that
// list. A missing id throws, which fails the test with the id in the message.
const QuizQuestion& question(const Database& database, const std::string& id) {
  for (const QuizQuestion& record : database.quiz) {
    if (record.id == id) return record;
  }
  throw std::logic_error("no question " + id);
}

std::vector<std::string> answersIn(const QuizQuestion& record, const Localization& localization) {
  std::vector<std::string> texts;
  // Answers are rendered at the time of the call, so the texts follow the localization that is
  // passed in.
  for (const LocalizedText& answer : record.answers) texts.push_back(answer.render(localization));
  return texts;
}

TEST(QuizBuilder, GeneratedQuestions) {
  QuizWorld world;
  populateQuiz(world.database);
  const Database& database = world.database;
  const Localization& english = database.localization;
  // 17 type questions, 17 times 17 matchups and one question for each of the two species. The
  // fixed positions read next depend on this count, hence ASSERT.
  ASSERT_EQ(database.quiz.size(), 17U + 289U + 2U);
  EXPECT_EQ(database.quiz[0].id, "type_0");
  EXPECT_EQ(database.quiz[17].id, "matchup_0_0");
  // The first number of a matchup id is the attacking type, and it runs fastest. Matchup a_d thus
  // sits at 17 + 17 * d + a: 1_0 at 18, and the species questions begin after 16_16 at 305.
  EXPECT_EQ(database.quiz[18].id, "matchup_1_0");
  EXPECT_EQ(database.quiz[306].id, "species_type_1");

  const QuizQuestion& normal = question(database, "type_0");
  // Fighting, the one answer that is super effective against Normal, stands first, and the other
  // three are types that are not.
  EXPECT_EQ(answersIn(normal, english), (std::vector<std::string>{"Fighting", "Normal", "Fire", "Water"}));
  EXPECT_EQ(normal.correctAnswer, 0);
  EXPECT_EQ(normal.category, "types");
  EXPECT_EQ(normal.topic.render(english), "Types");
  EXPECT_EQ(normal.prompt.render(english),
            "Your opponent has only the Normal type. Which of these move types is super effective?");
  const QuizQuestion& grass = question(database, "type_4");
  EXPECT_EQ(answersIn(grass, english), (std::vector<std::string>{"Bug", "Fighting", "Ground", "Psychic"}));
  // Five types beat Grass, but just one of them, Bug, is among the answers; offering a second
  // would make two answers right. The explanation names all five.
  EXPECT_NE(grass.explanation.render(english).find("only Grass: Fire, Ice, Poison, Flying, Bug."), std::string::npos);

  // The right answer's index gives the strength of the hit: 0 for no effect, 1 for half damage, 2
  // for ordinary damage and 3 for double. Normal against Ghost is 0, Fire against Water 1, Normal
  // against Normal 2 and Fire against Grass 3.
  EXPECT_EQ(question(database, "matchup_0_13").correctAnswer, 0);
  EXPECT_EQ(question(database, "matchup_10_15").correctAnswer, 0);
  EXPECT_EQ(question(database, "matchup_1_4").correctAnswer, 3);
  EXPECT_EQ(question(database, "matchup_1_2").correctAnswer, 1);
  EXPECT_EQ(question(database, "matchup_0_0").correctAnswer, 2);
  const QuizQuestion& fighting = question(database, "matchup_6_0");
  // The four matchup answers keep their places in each question. "No effect" is therefore first
  // here too, although Fighting deals double damage to Normal.
  EXPECT_EQ(fighting.answers[0].render(english), "No effect because of the type");
  EXPECT_EQ(fighting.explanation.render(english),
            "Fighting against Normal: This move type pays off here: it deals double damage. This applies to ordinary "
            "damaging moves; fixed-damage moves are an exception.");

  EXPECT_EQ(answersIn(question(database, "species_type_1"), english),
            (std::vector<std::string>{"Grass and Poison", "Normal", "Water", "Psychic"}));
  // The wrong answers come from a fixed series: Normal, Water, Psychic, then Fire. Species 1 uses
  // the first three. For species 19 Normal is the right answer, so it is passed over as a wrong
  // one and Fire moves up.
  EXPECT_EQ(answersIn(question(database, "species_type_19"), english),
            (std::vector<std::string>{"Normal", "Water", "Psychic", "Fire"}));
  EXPECT_EQ(question(database, "species_type_19").prompt.render(english), "Which battle types does Species 19 have?");
}

// The answer to a species question names one type or two, and the shipped texts say so: "has the Normal type",
// "hat die Typen Pflanze und Gift", never "hat den Typ Pflanze und Gift".
TEST(QuizBuilder, TheSpeciesExplanationSaysTypeForOneAndTypesForTwo) {
  QuizWorld world;
  // Replaced by a new object so that the shipped catalogs are not mixed with the test's own
  // "Species 1" names.
  world.database.localization = Localization();
  world.database.localization.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
  populateQuiz(world.database);
  // Two copies, each with its own language, let one filled quiz be read in both. This works
  // because a question keeps its texts unrendered until asked.
  Localization german = world.database.localization;
  german.setLanguagePreference("de");
  Localization english = world.database.localization;
  english.setLanguagePreference("en");
  const struct {
    const char* id;
    // A reference to one of the two copies above, which must outlive the table.
    const Localization& language;
    const char* opening;
  } cases[] = {
      {"species_type_1", german, "Keimling hat die Typen Pflanze und Gift. "},
      {"species_type_19", german, "Nagerlein hat den Typ Normal. "},
      {"species_type_1", english, "Seedlet has the Grass and Poison types. "},
      {"species_type_19", english, "Nibbrat has the Normal type. "},
  };
  for (const auto& c : cases) {
    const std::string explanation = question(world.database, c.id).explanation.render(c.language);
    // Only the opening is compared, since the explanation goes on after it; the full text is
    // printed on failure.
    EXPECT_TRUE(explanation.starts_with(c.opening)) << explanation;
  }
}

QuizQuestion tableQuestion(const std::string& id, std::int32_t correct, const std::string& category) {
  QuizQuestion record;
  record.id = id;
  // The text keys do not depend on the id passed in. A case can thus change the id, index or
  // category and still have valid texts, so the refusal is due to that one value.
  const std::string prefix = "world.quiz.q.";
  record.topic = localizedText(prefix + "topic", "", {});
  record.prompt = localizedText(prefix + "prompt", "", {});
  for (std::size_t i = 0; i < 4; ++i) {
    record.answers[i] = localizedText(prefix + "answer." + std::to_string(i), "", {});
  }
  record.correctAnswer = correct;
  record.explanation = localizedText(prefix + "explanation", "", {});
  record.category = category;
  return record;
}

QuizQuestion emptyPrompt() {
  QuizQuestion record = tableQuestion("q", 0, "types");
  // Everything else stays valid, so this record passes the checks of id, index and category and is
  // stopped only by the check of the rendered texts.
  record.prompt = LocalizedText(std::string());
  return record;
}

// The four answers must differ from one another, because equal answers in a language are refused.
const testing::CatalogTexts kTableTexts{{"world.quiz.q.topic", "Topic"},        {"world.quiz.q.prompt", "Prompt?"},
                                        {"world.quiz.q.answer.0", "Zero"},      {"world.quiz.q.answer.1", "One"},
                                        {"world.quiz.q.answer.2", "Two"},       {"world.quiz.q.answer.3", "Three"},
                                        {"world.quiz.q.explanation", "Because"}};

TEST(QuizBuilder, TableQuestionsComeFirstAndAreChecked) {
  QuizWorld ok(kTableTexts);
  // Index 3 is the highest that is accepted for four answers.
  ok.database.quiz.push_back(tableQuestion("q", 3, "battle_stats"));
  populateQuiz(ok.database);
  // Generated questions are added behind those already in the list, so a table question keeps its
  // place.
  EXPECT_EQ(ok.database.quiz[0].id, "q");
  EXPECT_EQ(ok.database.quiz[1].id, "type_0");

  struct Case {
    QuizQuestion record;
    testing::CatalogTexts german;
    std::string error;
  };
  // type_3 is refused because a generated question will have that id. The indices 4 and -1 lie
  // just outside 0 to 3, and "cooking" is not a known category. The two cases with the word
  // "translated" in the message pass these checks and fail on their texts.
  const std::vector<Case> cases{
      {tableQuestion("type_3", 0, "types"), {}, "Invalid quiz question: type_3"},
      {tableQuestion("q", 4, "types"), {}, "Invalid quiz question: q"},
      {tableQuestion("q", -1, "types"), {}, "Invalid quiz question: q"},
      {tableQuestion("", 0, "types"), {}, "Invalid quiz question: "},
      {tableQuestion("q", 0, ""), {}, "Invalid quiz question: q"},
      {tableQuestion("q", 0, "cooking"), {}, "Invalid quiz question: q"},
      // German gives two answers the same text, though the English ones differ.
      {tableQuestion("q", 0, "types"),
       {{"world.quiz.q.answer.0", "Null"}, {"world.quiz.q.answer.1", "Null"}},
       "Invalid translated quiz question: q"},
      {emptyPrompt(), {}, "Invalid translated quiz question: q"},
  };
  for (const Case& c : cases) {
    // A new world for each case, since populateQuiz adds to the list it is given.
    QuizWorld world(kTableTexts, c.german);
    world.database.quiz.push_back(c.record);
    EXPECT_EQ(errorOf([&] { populateQuiz(world.database); }), c.error) << c.error;
  }
}

TEST(QuizBuilder, MentorsRewardsAndTerms) {
  QuizWorld mentors;
  tablestest::addRoom(mentors.database, "school");
  // A mentor without lessons stops the quiz from being filled, even though no question depends on
  // the mentor.
  tablestest::addActor(mentors.database, "school", "teacher", "mentor");
  EXPECT_EQ(errorOf([&] { populateQuiz(mentors.database); }), "Missing lessons: teacher");
  QuizWorld taught;
  tablestest::addRoom(taught.database, "school");
  tablestest::addActor(taught.database, "school", "teacher", "mentor");
  // These two keys are in none of the written catalogs and yet the call succeeds, so what is
  // checked here is that the mentor has a lesson, not that its texts exist.
  taught.database.lessons["teacher"].push_back(LessonEntry{"a.label", "a.text"});
  EXPECT_EQ(errorOf([&] { populateQuiz(taught.database); }), "");

  QuizWorld noCandy;
  noCandy.database.items.erase("rare_candy");
  EXPECT_EQ(errorOf([&] { populateQuiz(noCandy.database); }), "Missing quiz prize: rare_candy");

  // Species 19 exists but has no name, so building its question fails on the missing term, and the
  // error gives the full key.
  QuizWorld unnamed({}, {}, {1});
  EXPECT_EQ(errorOf([&] { populateQuiz(unnamed.database); }), "Unknown localized term: terms.species.19");

  EXPECT_EQ(quizTopicCategories[0], "");
  // Rendered without any catalog, so the topic must carry its English text itself.
  EXPECT_EQ(quizTopics[4].render(Localization()), "Day Care and Eggs");
  // The last reward is the item whose absence was refused above, at a score of 60.
  EXPECT_EQ(quizRewards.back().item, "rare_candy");
  EXPECT_EQ(quizRewards.back().score, 60);
}

}  // namespace
}  // namespace yorl
