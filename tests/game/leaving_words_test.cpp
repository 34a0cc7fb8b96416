// What the shared answers say, in the shipped world by keys, English and German: a key refused while a message waits,
// an arrow at a table's edge and a key a table does not take, Escape that leaves for the room, Escape on a quiz's
// question or answer and on an empty list. Each case plays from a new journey placed in the room named; the end state
// is the words heard and where the focus stands.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/shipped_player.h"

namespace yorl::test {
namespace {

std::string spoken(const std::vector<Heard>& heard) {
  std::string all;
  for (const Heard& one : heard) {
    if (!one.text.empty()) all += (all.empty() ? "" : " / ") + one.text;
  }
  return all;
}

struct Words {
  std::string language;
  std::string refused, goOn, closeTable, firstColumn, lastColumn, lastRow, back;
  std::string kitchen, bellStreet, centerUpstairs, hollow, mixedQuestions, storyNotes;
  std::string mira, greta, otto, alrik, jonas;
};

const Words kEnglish{"en",
                     "A message is waiting. Press Enter to go on.",
                     "Press Enter to go on.",
                     "Close the table with Escape first.",
                     "First column. ",
                     "Last column. ",
                     "Last row. ",
                     "Back.",
                     "Family Kitchen.",
                     "Bell Street.",
                     "Center Upper Floor.",
                     "Mossy Hollow.",
                     "Mixed questions. 1 of 7",
                     "Story notes. 4 of 5",
                     "Teacher Mira",
                     "Move Reminder Greta",
                     "Move Deleter Otto",
                     "Hermit Alrik",
                     "Quizmaster Jonas"};
const Words kGerman{"de",
                    "Eine Meldung wartet. Mit Eingabe geht es weiter.",
                    "Mit Eingabe geht es weiter.",
                    "Schließe die Tabelle zuerst mit Escape.",
                    "Erste Spalte. ",
                    "Letzte Spalte. ",
                    "Letzte Zeile. ",
                    "Zurück.",
                    "Familienküche.",
                    "Glockengasse.",
                    "Center-Obergeschoss.",
                    "Moosmulde.",
                    "Gemischte Fragen. 1 von 7",
                    "Geschichtsnotizen. 4 von 5",
                    "Lehrerin Mira",
                    "Attackenerinnerin Greta",
                    "Attackenvergesser Otto",
                    "Einsiedler Alrik",
                    "Quizmeister Jonas"};

void PrintTo(const Words& words, std::ostream* out) { *out << words.language; }

class LeavingWords : public ::testing::TestWithParam<Words> {
 protected:
  const Words& words = GetParam();
  ShippedPlayer player{GetParam().language};

  // A journey with its first partner and the first badge (the hermit shows himself to badge holders only).
  void SetUp() override {
    player.played.state.party = {createZevuduz(*player.played.database, 1, 12, nullptr, 0)};
    player.played.state.flags.insert("badge_echo");
  }

  void placeIn(const std::string& room) {
    player.played.setCurrentRoom(room);
    (void)player.played.takeOutputs();
  }
};

TEST_P(LeavingWords, KeysAMessageDoesNotTakeSayThatItWaits) {
  placeIn("home_kitchen");
  (void)player.talkTo("Mama Irmgard");
  ASSERT_TRUE(player.played.outputQueue().waiting());
  const std::string greeting = player.played.outputQueue().waitingText();
  for (const Action refused : {Action::Party, Action::MainMenu, Action::Bag, Action::MenuFirst, Action::Save}) {
    EXPECT_EQ(spoken(player.press(refused)), words.refused) << actionValue(refused);
    EXPECT_TRUE(player.played.outputQueue().waiting());
  }
  // An arrow reads the message again and says how it goes on.
  EXPECT_EQ(spoken(player.press(Action::KeyDown)), greeting + " / " + words.goOn);
}

TEST_P(LeavingWords, ATableSaysItsEdgesAndTheKeysItDoesNotTake) {
  // The trainer card: two columns, the data column focused on the first row.
  (void)player.press(Action::MainMenu);
  (void)player.press(Action::MenuLast);
  for (int up = 0; up < 5; ++up) (void)player.press(Action::KeyUp);
  (void)player.press(Action::Confirm);
  ASSERT_TRUE(player.played.tableViewOpen());
  EXPECT_TRUE(spoken(player.press(Action::KeyRight)).starts_with(words.lastColumn));
  (void)player.press(Action::KeyLeft);
  EXPECT_TRUE(spoken(player.press(Action::KeyLeft)).starts_with(words.firstColumn));
  std::string last;
  for (int down = 0; down < 12; ++down) last = spoken(player.press(Action::KeyDown));
  EXPECT_TRUE(last.starts_with(words.lastRow)) << last;
  // A key the table does not take, and a letter it does not search with, are refused in words.
  EXPECT_EQ(spoken(player.press(Action::MainMenu)), words.closeTable);
  EXPECT_TRUE(player.played.keys().menuLetterShortcut("t", false, false));
  const std::vector<GameOutput> letter = player.played.takeOutputs();
  ASSERT_EQ(letter.size(), 1u);
  EXPECT_EQ(letter.front().text, words.closeTable);
  EXPECT_TRUE(player.played.tableViewOpen());
}

TEST_P(LeavingWords, EscapeThatLeavesForTheRoomNamesIt) {
  placeIn("home_kitchen");
  for (const Action opened : {Action::Confirm, Action::Bag, Action::MainMenu, Action::Party, Action::Help}) {
    (void)player.press(opened);
    EXPECT_EQ(spoken(player.press(Action::Back)), words.back + " / " + words.kitchen) << actionValue(opened);
  }
  // The conversations that end with Escape on their menu: Teacher Mira's lessons, Greta's and Otto's services and
  // Alrik's tutoring.
  const struct {
    const char* room;
    const std::string& name;
    const std::string& place;
  } conversations[] = {{"klang_south", words.mira, words.bellStreet},
                       {"klang_center_upper", words.greta, words.centerUpstairs},
                       {"klang_center_upper", words.otto, words.centerUpstairs},
                       {"foxwood_hollow", words.alrik, words.hollow}};
  for (const auto& conversation : conversations) {
    placeIn(conversation.room);
    (void)player.talkTo(conversation.name);
    (void)confirmWaiting(player.played);
    ASSERT_FALSE(player.played.menus().current().empty()) << conversation.name;
    const std::string left = spoken(player.press(Action::Back));
    EXPECT_TRUE(left.ends_with(" / " + conversation.place)) << conversation.name << ": " << left;
    EXPECT_TRUE(player.played.menus().current().empty()) << conversation.name;
  }
}

TEST_P(LeavingWords, EscapeOnAQuizQuestionOrAnswerGoesBackToTheTopics) {
  placeIn("klang_south");
  (void)player.talkTo(words.jonas);
  (void)player.press(Action::Confirm);
  ASSERT_EQ(player.played.menus().current(), "quiztopics");
  // The question waits; Escape on it goes back to the topics.
  (void)player.press(Action::Confirm);
  ASSERT_TRUE(player.played.outputQueue().waiting());
  EXPECT_EQ(spoken(player.press(Action::Back)), words.mixedQuestions);
  EXPECT_EQ(player.played.menus().current(), "quiztopics");
  // So does Escape on the words after an answer.
  (void)player.press(Action::Confirm);
  (void)player.press(Action::Confirm);
  (void)player.press(Action::Confirm);
  ASSERT_TRUE(player.played.outputQueue().waiting());
  EXPECT_EQ(spoken(player.press(Action::Back)), words.mixedQuestions);
  EXPECT_EQ(player.played.menus().current(), "quiztopics");
}

TEST_P(LeavingWords, EscapeOnAnEmptyListGoesBackToItsRow) {
  (void)player.press(Action::MainMenu);
  (void)player.press(Action::MenuLast);
  for (int up = 0; up < 4; ++up) (void)player.press(Action::KeyUp);
  (void)player.press(Action::Confirm);
  ASSERT_EQ(player.played.menus().current(), "journal");
  for (int down = 0; down < 3; ++down) (void)player.press(Action::KeyDown);
  (void)player.press(Action::Confirm);
  ASSERT_TRUE(player.played.outputQueue().waiting());
  EXPECT_EQ(spoken(player.press(Action::Back)), words.storyNotes);
  EXPECT_EQ(player.played.menus().current(), "journal");
}

INSTANTIATE_TEST_SUITE_P(Languages, LeavingWords, ::testing::Values(kEnglish, kGerman),
                         [](const ::testing::TestParamInfo<Words>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl::test
