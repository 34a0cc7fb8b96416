// Notice Keeper Greta on the shipped world by keys: her greeting, then her weekday list once it is heard, and Escape
// from it, one level back to the room list on her row, in English and German.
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
  std::string greeting;
  std::string today;
  std::string gretaRow;
  std::string back;
  std::string halt;
};

const std::map<std::string, Words> kWords = {
    {"en",
     {"Notice Keeper Greta", "Notice Keeper Greta: Every week has its days. Ask me which events are held on which day!",
      "Monday, today. 1 of 7", "Notice Keeper Greta. 2 of 4", "Back.", "Dawnvale Halt."}},
    {"de",
     {"Aushangwärterin Greta",
      "Aushangwärterin Greta: Jede Woche hat ihre Tage. Frag mich, welche Veranstaltungen an welchem Tag stattfinden!",
      "Montag, heute. 1 von 7", "Aushangwärterin Greta. 2 von 4", "Zurück.", "Haltestelle Morgenau."}},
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
  // She greets first; the week opens once her words are heard, on today.
  std::vector<test::Heard> heard = player.talkTo(words.greta);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].text, words.greeting);
  EXPECT_NE(game.menus().current(), "calendar");
  heard = player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "calendar");
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().text, words.today);
  // A day read first, then Escape: one level back, not out of every menu.
  (void)player.chooseAt(2);
  heard = player.press(Action::Back);
  EXPECT_EQ(game.menus().current(), "room");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].text, words.gretaRow);
  // From the room list Escape leaves for the room, which it names.
  heard = player.press(Action::Back);
  EXPECT_TRUE(game.menus().current().empty());
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].text, words.back);
  EXPECT_EQ(heard[1].text, words.halt);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedCalendar, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
