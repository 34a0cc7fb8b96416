// Notice Keeper Greta on the shipped world by keys: her weekday list and Escape from it, one level back to the room
// list on her row, in English and German.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/heard.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

struct Words {
  std::string greta;
  std::string gretaRow;
  std::string back;
};

const std::map<std::string, Words> kWords = {
    {"en", {"Notice Keeper Greta", "Notice Keeper Greta. 2 of 4", "Back."}},
    {"de", {"Aushangwärterin Greta", "Aushangwärterin Greta. 2 von 4", "Zurück."}},
};

class ShippedCalendar : public ::testing::TestWithParam<const char*> {
 protected:
  ShippedCalendar() : player(GetParam()) {}
  test::ShippedPlayer player;
};

TEST_P(ShippedCalendar, EscapeFromTheWeekdaysGoesBackToTheRoomListOnGreta) {
  const Words& words = kWords.at(GetParam());
  test::PlayedGame& game = player.played;
  game.setCurrentRoom("morgenau_halt");
  (void)game.takeOutputs();
  (void)player.talkTo(words.greta);
  ASSERT_EQ(game.menus().current(), "calendar");
  // A day read first, then Escape: one level back, not out of every menu.
  (void)player.chooseAt(2);
  std::vector<test::Heard> heard = player.press(Action::Back);
  EXPECT_EQ(game.menus().current(), "room");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].text, words.gretaRow);
  // From the room list Escape leaves as before.
  heard = player.press(Action::Back);
  EXPECT_TRUE(game.menus().current().empty());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].text, words.back);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedCalendar, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
