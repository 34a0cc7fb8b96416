// The cry quiz: the quiz list from the party, the drawn order of the questions, answers, the score, the comparison
// menu and its way back; the game state never changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/cry_design.h"
#include "game/town/cry_quiz_feature.h"
#include "game/town/town_bench.h"

namespace yorl {
namespace {

using Texts = std::vector<std::string>;

// A new talk leads back to the quiz's first menu even while a round is running, so start() can be
// called repeatedly within one test. It returns only the texts of the pick, not those of the
// greeting.
class CryQuiz : public test::PastimeTownBench {
 protected:
  // Starts "Identify three cries" from a fresh talk.
  Texts start() {
    talk("benedikt");
    return pick(0);
  }
};

TEST_F(CryQuiz, ThreeQuestionsAnsweredThenTheScore) {
  // Species 25 appears twice but gets one entry, under its first member. The quiz list is
  // therefore Zap at index 0, Seedling at 1 and Emberling at 2.
  game->state.party = {test::townMember(25, "Zap"), test::townMember(1), test::townMember(25), test::townMember(4)};
  const State before = game->state;
  // Question 1 draws 0..2 (2); questions 2 and 3 draw 0..1, skipping the previous slot.
  random.values = {2, 0, 1};
  // Empties the record of draws so that the comparison near the end sees this round's three alone.
  random.ranges.clear();
  EXPECT_EQ(talk("benedikt"), (Texts{"Benedikt: Benedikt says hello.", "Identify three cries. 1 of 3"}));
  // Chooses the row by hand instead of using pick(), which returns texts only; the cry is found in
  // the sounds of the raw output.
  game->takeOutputs();
  game->menus().select(0);
  game->choose();
  std::vector<GameOutput> said = game->takeOutputs();
  ASSERT_EQ(said.size(), 1U);
  EXPECT_EQ(said[0].text, "Which Dizirud in your party makes this cry?");
  EXPECT_EQ(said[0].sounds, Texts{"cry.4"});
  // The question menu opens in a deferred step, so its rows can be read only after the steps have
  // run.
  runSteps();
  texts();
  // Three actions come first, so the answer for list index i is row 3 + i as long as every species
  // is offered, and End round follows the last answer.
  EXPECT_EQ(game->menus().rows(), (Texts{"Repeat cry", "Read the answer", "Compare party cries", "Sparkmouse – Zap",
                                         "Seedling", "Emberling", "End round"}));
  EXPECT_EQ(quiz().currentIndex(), 2);
  // Right answer, then a second answer before the result menu opens changes nothing.
  game->menus().select(5);
  game->choose();
  EXPECT_EQ(texts(), (Texts{"Correct. You heard Emberling."}));
  // The question menu is still the open one until the deferred step runs, so a quick second press
  // reaches it and has to be ignored.
  game->menus().select(3);
  game->choose();
  EXPECT_TRUE(texts().empty());
  runSteps();
  EXPECT_EQ(game->menus().current(), "cryquiz_result");
  EXPECT_EQ(game->menus().rows(), (Texts{"Hear next cry", "Finish practice"}));
  pick(0);
  EXPECT_EQ(quiz().currentIndex(), 0);
  // Row 4 is Seedling at index 1, while the cry was that of index 0, so this answer does not
  // score.
  EXPECT_EQ(pick(4), (Texts{"That was a different cry. You heard Sparkmouse.", "Hear next cry. 1 of 2"}));
  pick(0);
  // The previous index 0 is left out, so the candidates are 1 and 2, and draw 1 takes the second
  // of them.
  EXPECT_EQ(quiz().currentIndex(), 2);
  // Reading the answer first still lets the right answer count.
  EXPECT_EQ(pick(1), (Texts{"This is Emberling’s cry."}));
  // Questions 1 and 3 were right, which makes the score 2. After the third answer the result menu
  // offers the score instead of another cry.
  EXPECT_EQ(pick(5), (Texts{"Correct. You heard Emberling.", "Read result. 1 of 2"}));
  EXPECT_EQ(random.ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 2}, {0, 1}, {0, 1}}));
  EXPECT_EQ(pick(0), (Texts{"Three cries identified: 2 correct answers. Thanks for practicing with me!",
                            "Identify three cries. 1 of 3"}));
  EXPECT_EQ(game->state.party, before.party);
  EXPECT_EQ(game->state.flags, before.flags);
  EXPECT_EQ(game->state.inventory, before.inventory);
  EXPECT_EQ(game->state.money, before.money);
}

// With two species, leaving out the previous one leaves a single candidate, so the first draw
// settles the whole order: 0, 1, 0 or 1, 0, 1.
TEST_F(CryQuiz, TwoSpeciesAlternateOverTheThreeQuestions) {
  for (const std::int32_t firstDraw : {0, 1}) {
    random.values = {firstDraw};
    start();
    std::vector<std::int32_t> asked{quiz().currentIndex()};
    // Counts from 1 because start() has already asked the first question.
    for (int question = 1; question < 3; ++question) {
      pick(3);
      pick(0);
      asked.push_back(quiz().currentIndex());
    }
    EXPECT_EQ(asked, (std::vector<std::int32_t>{firstDraw, 1 - firstDraw, firstDraw}));
    // The first species every time: two right answers when it was drawn first, else one.
    pick(3);
    const std::string score = firstDraw == 0 ? "2 correct answers" : "1 correct answer";
    EXPECT_EQ(pick(0).front(), "Three cries identified: " + score + ". Thanks for practicing with me!");
  }
}

// A crowded content (eighty forms a Seedling may grow into, each alike in body and type) leaves some cries too alike
// to keep apart: a question never offers two of them, and the one heard is always offered.
TEST_F(CryQuiz, NoQuestionOffersTwoCriesTooAlike) {
  // The forms are copies of species 1 under new numbers and names, and each is also entered as an
  // evolution of species 1.
  for (std::int32_t number = 500; number < 580; ++number) {
    Species form = database.species.at(1);
    form.name = "Twin" + std::to_string(number);
    database.species[number] = form;
    database.evolutions[1].push_back(Evolution{"level", "", number, 20});
    messages["terms.species." + std::to_string(number)] = form.name;
  }
  // The catalog is built from the messages, so it has to be made anew after the names were added,
  // and then handed to the bench.
  database.localization = Localization();
  database.localization.addCatalog({{"game", {test::catalogDocument("en", messages, messages)}}});
  bench.setLocalization(database.localization);
  const std::map<std::int32_t, CryDesign> designs = cryDesigns(database);
  std::int32_t first = 0;
  std::int32_t twin = 0;
  // Looks for the first pair below the bound instead of naming one, so the test does not depend on
  // which cries turn out alike. Zero can mean "none found" because the numbers start at 500; a
  // found pair ends both loops.
  for (std::int32_t a = 500; a < 580 && twin == 0; ++a) {
    for (std::int32_t b = a + 1; b < 580 && twin == 0; ++b) {
      if (cryDistance(cryTraits(designs.at(a), false), cryTraits(designs.at(b), false)) < kCryDistanceBound) {
        first = a;
        twin = b;
      }
    }
  }
  // Without such a pair the checks below would prove nothing.
  ASSERT_NE(twin, 0) << "the crowd left no two cries too alike";
  game->state.party = {test::townMember(first), test::townMember(twin), test::townMember(25, "Zap")};
  // The first question asks for the first form, the next two draw the others.
  random.values = {0, 0, 1};
  std::vector<std::string> offered;
  for (int question = 0; question < 3; ++question) {
    // The first pass starts the round; later passes answer with the first offered row and move on.
    // Whether the answer is right does not matter here.
    question == 0 ? start() : (pick(3), pick(0));
    const Texts rows = game->menus().rows();
    const std::string heard = "Twin" + std::to_string(quiz().quizList()[quiz().currentIndex()].species);
    SCOPED_TRACE(::testing::PrintToString(rows));
    const bool both = std::count_if(rows.begin(), rows.end(), [&](const std::string& row) {
                        return row == "Twin" + std::to_string(first) || row == "Twin" + std::to_string(twin);
                      }) == 2;
    EXPECT_FALSE(both) << "two cries too alike in one question";
    // Index 2 is species 25, for which the "Twin" name built above matches no row; its own row is
    // checked below instead.
    if (quiz().currentIndex() != 2) {
      EXPECT_NE(std::find(rows.begin(), rows.end(), heard), rows.end());
    }
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Sparkmouse – Zap"), rows.end());
  }
  // The comparison still plays every cry of the party.
  pick(2);
  EXPECT_EQ(game->menus().rows(),
            (Texts{"Twin" + std::to_string(first), "Twin" + std::to_string(twin), "Sparkmouse – Zap"}));
}

// The two hatched members share species 25 and the Egg does not count, so one species is left
// where the quiz needs two. The comparison is content with one and lists it once, by its first
// member, which has no nickname.
TEST_F(CryQuiz, TooFewSpeciesAndNoHatchedMember) {
  Zevuduz egg = test::townMember(1);
  egg.eggSteps = 100;
  game->state.party = {test::townMember(25), test::townMember(25, "Zap"), egg};
  EXPECT_EQ(start(), (Texts{"For this quiz, your party needs at least two different Dizirud species that have "
                            "hatched.",
                            "Identify three cries. 1 of 3"}));
  EXPECT_EQ(game->menus().current(), "cryquiz");
  pick(1);
  EXPECT_EQ(game->menus().current(), "cryquiz_compare");
  EXPECT_EQ(game->menus().rows(), Texts{"Sparkmouse"});
  // With nothing hatched the comparison is refused as well, and the first menu stays open.
  game->state.party = {egg};
  talk("benedikt");
  EXPECT_EQ(pick(1), (Texts{"Your party has no Dizirud that have hatched yet."}));
  EXPECT_EQ(game->menus().current(), "cryquiz");
}

TEST_F(CryQuiz, BackFromTheComparisonReturnsWhereItWasOpened) {
  start();
  const std::int32_t asked = quiz().currentIndex();
  pick(2);
  EXPECT_EQ(game->menus().current(), "cryquiz_compare");
  game->takeOutputs();
  game->menus().select(1);
  game->choose();
  const std::vector<GameOutput> said = game->takeOutputs();
  ASSERT_EQ(said.size(), 1U);
  EXPECT_EQ(said[0].text, "Seedling. It sprouts.");
  EXPECT_EQ(said[0].sounds, Texts{"cry.1"});
  pressBack();
  EXPECT_EQ(game->menus().current(), "cryquiz_question");
  // Going back shows the same question again; no new cry is drawn.
  EXPECT_EQ(quiz().currentIndex(), asked);
  talk("benedikt");
  pick(1);
  pressBack();
  EXPECT_EQ(game->menus().current(), "cryquiz");
  pressBack();
  EXPECT_NE(game->menus().current(), "cryquiz");
  // Leaving the first menu also drops the list, so the next visit cannot work with an outdated
  // party.
  EXPECT_TRUE(quiz().quizList().empty());
}

TEST_F(CryQuiz, HelpAndMenuChecks) {
  start();
  struct Case {
    int row;
    std::string said;
  };
  // Only two species are listed here, so the answers are rows 3 and 4 and End round is row 5.
  const Case cases[] = {{0, "Plays the same cry again."},
                        {1, "Reveals which Dizirud makes this cry."},
                        {2, "Listen to the cries of your party Dizirud one by one."},
                        {3, "Chooses this Dizirud as your answer."},
                        {5, "Ends this round."}};
  for (const Case& c : cases) {
    // Throws away what is still queued, so that texts() returns the help alone.
    game->takeOutputs();
    EXPECT_TRUE(quiz().help("cryquiz_question", c.row));
    EXPECT_EQ(texts(), Texts{c.said}) << c.row;
  }
  pick(2);
  EXPECT_TRUE(quiz().help("cryquiz_compare", 0));
  EXPECT_EQ(texts(), Texts{"Sparkmouse. Confirm to play its original cry."});
  // The menu name has to be one of the quiz's own, and the row list must not be empty; each call
  // breaks one of these rules.
  EXPECT_THROW(quiz().openPastimeMenu("quiz", {LocalizedText("x")}), std::invalid_argument);
  EXPECT_THROW(quiz().openPastimeMenu("cryquiz", {}), std::invalid_argument);
  // Called in the middle of a round: the list, the current question (-1 for none) and the count of
  // questions asked must all go back together.
  quiz().reset();
  EXPECT_TRUE(quiz().quizList().empty());
  EXPECT_EQ(quiz().currentIndex(), -1);
  EXPECT_EQ(quiz().asked(), 0);
}

}  // namespace
}  // namespace yorl
