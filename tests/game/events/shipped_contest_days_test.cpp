// The contest days on the shipped world by keys, in English and German: Contest Judge Kai (Tuesday and Thursday) and
// Partner Judge Mila (Wednesday and Friday) greet with whether today is a contest day, and entering on another day
// names the one next contest day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

// The spoken texts, empty ones left out.
std::vector<std::string> spoken(const std::vector<test::Heard>& heard) {
  std::vector<std::string> texts;
  for (const test::Heard& one : heard) {
    if (!one.text.empty()) texts.push_back(one.text);
  }
  return texts;
}

TEST(ShippedContestDays, TheJudgesNameTheNextContestDay) {
  struct Case {
    const char* language;
    const char* room;
    const char* judge;
    // 0 Monday to 6 Sunday.
    std::int32_t weekday;
    std::string greeting;
    // What the entry row (row 0) answers.
    std::string entry;
  };
  const char* const kai =
      "Contest Judge Kai: I judge the catching contest. Bring me the finest bug Dizirud from the tall grass.";
  const char* const mila =
      "Partner Judge Mila: Welcome to the partner contest! Show me how well you and your partner work together.";
  const std::string kaiOff = std::string(kai) + " There is no contest today. It is held on Tuesday and Thursday.";
  const std::string milaOff = std::string(mila) + " There is no contest today. It is held on Wednesday and Friday.";
  const std::string milaNext = "The official attempt is unavailable today. The next contest is on ";
  const Case cases[] = {
      {"en", "fork", "Contest Judge Kai", 0, kaiOff, "The next opportunity is on Tuesday."},
      {"en", "fork", "Contest Judge Kai", 2, kaiOff, "The next opportunity is on Thursday."},
      {"en", "fork", "Contest Judge Kai", 4, kaiOff, "The next opportunity is on Tuesday."},
      {"en", "morgenau_halt", "Partner Judge Mila", 0, milaOff,
       milaNext + "Wednesday. You can choose a practice round at any time."},
      {"en", "morgenau_halt", "Partner Judge Mila", 5, milaOff,
       milaNext + "Wednesday. You can choose a practice round at any time."},
      {"de", "fork", "Schiedsrichter Kai", 4,
       "Schiedsrichter Kai: Ich bin Schiedsrichter beim Fangwettbewerb. Bring mir das prächtigste Käfer-Dizirud aus "
       "dem hohen Gras. Heute ist kein Wettbewerb. Er findet am Dienstag und Donnerstag statt.",
       "Die nächste Gelegenheit ist am Dienstag."},
      {"de", "morgenau_halt", "Partnerrichterin Mila", 3,
       "Partnerrichterin Mila: Willkommen zum Partnerwettbewerb! Zeig mir, wie gut du und dein Partner "
       "zusammenarbeiten. Heute ist kein Wettbewerb. Er findet am Mittwoch und Freitag statt.",
       "Der offizielle Versuch ist heute nicht verfügbar. Der nächste Wettbewerb ist am Freitag. Eine Übungsrunde "
       "kannst du jederzeit wählen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.judge + " on weekday " + std::to_string(c.weekday));
    test::ShippedPlayer player(c.language);
    test::PlayedGame& game = player.played;
    game.featureContext().coreSettings.setWeekdayOverride(c.weekday + 1);
    game.setCurrentRoom(c.room);
    (void)game.takeOutputs();
    EXPECT_EQ(spoken(player.talkTo(c.judge)), std::vector<std::string>{c.greeting});
    // The entry menu opens once the greeting is heard.
    (void)player.press(Action::Confirm);
    ASSERT_TRUE(game.menus().current().starts_with("event:")) << game.menus().current();
    EXPECT_EQ(spoken(player.chooseAt(0)), std::vector<std::string>{c.entry});
    EXPECT_FALSE(game.battleRunning());
  }
}

// On a contest day the greeting says so, and Mila's official attempt opens the choice of a partner.
TEST(ShippedContestDays, OnAContestDayTheGreetingSaysSo) {
  test::ShippedPlayer player("en");
  test::PlayedGame& game = player.played;
  game.state.party = {createZevuduz(*game.database, 7, 20, nullptr, kContentTrainerId)};
  game.featureContext().coreSettings.setWeekdayOverride(3);  // Wednesday
  game.setCurrentRoom("morgenau_halt");
  (void)game.takeOutputs();
  EXPECT_EQ(spoken(player.talkTo("Partner Judge Mila")),
            std::vector<std::string>{"Partner Judge Mila: Welcome to the partner contest! Show me how well you and "
                                     "your partner work together. The contest is held today."});
  (void)player.press(Action::Confirm);
  (void)player.chooseAt(0);
  EXPECT_EQ(game.menus().current(), "partnerpick");
}

}  // namespace
}  // namespace yorl
