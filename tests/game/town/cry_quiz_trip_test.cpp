// The cry quiz on the shipped world, by keys in English and German: the acoustician in Dawnvale opens his menu after
// his words, a question plays the cry of a party member and offers the written answer, which names that member's
// species; three Backs leave the quiz with the party, the bag and the money as they were.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/neighbour_rules.h"
#include "game/shipped_player.h"
#include "game/town/cry_quiz_feature.h"

namespace yorl {
namespace {

using test::Heard;

struct QuizTexts {
  std::string language;
  std::string host;
  std::string startRow;
  std::vector<std::string> questionRows;
  // The written answer for each party member, in party order.
  std::vector<std::string> answers;
};

void PrintTo(const QuizTexts& texts, std::ostream* out) { *out << texts.language; }

class CryQuizTrip : public ::testing::TestWithParam<QuizTexts> {
 protected:
  CryQuizTrip() : trip(GetParam().language) {
    test::PlayedGame& game = trip.played;
    game.state.party = {createZevuduz(*game.database, 143, 30, nullptr, kContentTrainerId),
                        createZevuduz(*game.database, 7, 30, nullptr, kContentTrainerId)};
    game.setCurrentRoom("public_morgenau_5");
    trip.leaveMenus();
    (void)game.takeOutputs();
  }

  // Confirms every text that waits; the last text heard.
  std::string confirmWaiting(std::vector<Heard> heard) {
    for (int guard = 0; guard < 20 && trip.played.outputQueue().waiting(); ++guard) heard = trip.press(Action::Confirm);
    return heard.empty() ? std::string() : heard.back().text;
  }

  test::ShippedPlayer trip;
};

TEST_P(CryQuizTrip, TheWrittenAnswerNamesTheMemberWhoseCryPlayed) {
  const QuizTexts& expected = GetParam();
  test::PlayedGame& game = trip.played;
  const State before = game.state;

  EXPECT_EQ(confirmWaiting(trip.talkTo(expected.host)).rfind(expected.startRow, 0), 0U);
  ASSERT_EQ(game.menus().current(), "cryquiz");
  const std::vector<Heard> question = trip.choose(expected.startRow);
  ASSERT_FALSE(question.empty());
  const CryQuizFeature& quiz = game.feature<CryQuizFeature>();
  ASSERT_GE(quiz.currentIndex(), 0);
  const Zevuduz& asked = quiz.quizList().at(static_cast<std::size_t>(quiz.currentIndex()));
  EXPECT_EQ(question.front().sounds, std::vector<std::string>{cryCueKeyFor(asked.species, isShiny(asked))});
  (void)confirmWaiting(question);
  ASSERT_EQ(game.menus().current(), "cryquiz_question");
  ASSERT_GE(game.menus().rows().size(), expected.questionRows.size());
  EXPECT_EQ(std::vector<std::string>(game.menus().rows().begin(),
                                     game.menus().rows().begin() + static_cast<long>(expected.questionRows.size())),
            expected.questionRows);

  const std::vector<Heard> answer = trip.choose(expected.questionRows[1]);
  ASSERT_EQ(answer.size(), 1U);
  const std::size_t member = asked.species == 143 ? 0 : 1;
  EXPECT_EQ(answer.front().text, expected.answers[member]);

  for (int press = 0; press < 3; ++press) (void)trip.press(Action::Back);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(game.state.party, before.party);
  EXPECT_EQ(game.state.inventory, before.inventory);
  EXPECT_EQ(game.state.money, before.money);
}

INSTANTIATE_TEST_SUITE_P(Languages, CryQuizTrip,
                         ::testing::Values(QuizTexts{"en",
                                                     "Acoustician Benedikt",
                                                     "Identify three cries",
                                                     {"Repeat cry", "Read the answer"},
                                                     {"This is Slumbear’s cry.", "This is Shellpup’s cry."}},
                                           QuizTexts{"de",
                                                     "Akustiker Benedikt",
                                                     "Drei Rufe zuordnen",
                                                     {"Ruf wiederholen", "Textliche Zuordnung lesen"},
                                                     {"Dieser Ruf gehört zu Schlafbär.",
                                                      "Dieser Ruf gehört zu Panzerling."}}),
                         [](const ::testing::TestParamInfo<QuizTexts>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
