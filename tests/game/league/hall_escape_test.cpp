// Escape in the shipped Hall of Fame after a League victory, by keys, in English and German: from the historian's
// records, from her words before them, and from a visiting professor's words and menu, Escape returns to the room
// list on the row of the person the player talked to, and a second Escape leaves the list, naming the Hall.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/game.h"
#include "game/heard.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

struct HallWords {
  std::string almaRow;
  std::string jorunnRow;
  std::string back;
  std::string hall;
};

const std::map<std::string, HallWords> kHallWords = {
    {"en", {"Historian Alma. 1 of 11", "Visiting Professor Jorunn. 2 of 11", "Back.", "Hall of Fame."}},
    {"de", {"Chronistin Alma. 1 von 11", "Gastprofessorin Jorunn. 2 von 11", "Zurück.", "Ruhmeshalle."}},
};

std::vector<std::string> hallTexts(const std::vector<test::Heard>& heard) {
  std::vector<std::string> said;
  for (const test::Heard& one : heard) {
    if (!one.text.empty()) said.push_back(one.text);
  }
  return said;
}

struct HallTalk {
  const char* name;
  // The room list's row of the person.
  std::int32_t row;
  // Enters after the first words, before Escape.
  int enters;
  // Where the talk stands when Escape is pressed: a menu, or none while words wait.
  const char* menu;
};

const HallTalk kHallTalks[] = {
    {"HistoriansWords", 0, 0, ""},     {"HistoriansRecords", 0, 1, "hallrecords"}, {"ProfessorsFirstWords", 1, 0, ""},
    {"ProfessorsLastWords", 1, 1, ""}, {"ProfessorsMenu", 1, 2, "giftstory"},
};

class HallEscape : public ::testing::TestWithParam<const char*> {};

TEST_P(HallEscape, EscapeReturnsToTheRowOfThePersonTalkedTo) {
  const HallWords& words = kHallWords.at(GetParam());
  for (const HallTalk& talk : kHallTalks) {
    SCOPED_TRACE(talk.name);
    test::ShippedPlayer player(GetParam());
    Game& game = player.game;
    // Champion with one winning team in the Hall; the professors wait for the League's last opponent beaten.
    State state = game.state;
    state.party = {createZevuduz(*player.played.database, 2, 50, nullptr, kContentTrainerId)};
    state.map = "hall";
    state.flags.insert(R"(hall:v1:1 "20240513" 1 2 50 "" 0)");
    for (const char* beaten :
         {"trainer_league1", "trainer_league2", "trainer_league3", "trainer_champion", "trainer_league_voduz"}) {
      state.defeated.insert(beaten);
    }
    game.restoreState(state);
    (void)game.takeOutputs();
    (void)player.press(Action::Confirm);
    ASSERT_EQ(game.menus().current(), "room");
    (void)player.chooseAt(talk.row);
    for (int press = 0; press < talk.enters; ++press) (void)player.press(Action::Confirm);
    ASSERT_EQ(game.menus().current(), talk.menu);
    ASSERT_EQ(game.outputQueue().waiting(), std::string(talk.menu).empty());

    const std::string row = talk.row == 0 ? words.almaRow : words.jorunnRow;
    EXPECT_EQ(hallTexts(player.press(Action::Back)), std::vector<std::string>{row});
    EXPECT_EQ(game.menus().current(), "room");
    EXPECT_EQ(game.menus().selection(), talk.row);
    EXPECT_FALSE(game.outputQueue().waiting());
    EXPECT_TRUE(game.outputQueue().deferredSteps().empty()) << "what the talk had still to say is dropped";
    EXPECT_EQ(hallTexts(player.press(Action::Back)), (std::vector<std::string>{words.back, words.hall}));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, HallEscape, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
