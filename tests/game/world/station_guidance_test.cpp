// The guidance key at the shipped world's stations names the line the player boards there, in English and German:
// the Valley Line at Echoford Station and Dawnvale Halt, the Tide Express at the Kelpwick pier and the Brisalia
// landing, each with its attendant and the stop it runs to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/heard.h"
#include "game/shipped_player.h"

namespace yorl::test {
namespace {

TEST(StationGuidance, TheGuidanceKeyNamesTheLineOfTheStation) {
  struct Case {
    const char* language;
    const char* room;
    const char* destination;
    const char* said;
  };
  const Case cases[] = {
      {"en", "klang_station", "morgenau_halt",
       "Speak to Station Master Karl here and take the Valley Line to Dawnvale Halt."},
      {"en", "morgenau_halt", "klang_station",
       "Speak to Halt Attendant Rosi here and take the Valley Line to Echoford Station."},
      {"en", "tangwik_pier", "brisalia_pier",
       "Speak to Ferry Mate Swantje here and take the Tide Express to Brisalia Landing."},
      {"de", "klang_station", "morgenau_halt",
       "Sprich hier mit Bahnhofsvorsteher Karl und nimm die Tallinie zur Haltestelle Morgenau."},
      {"de", "morgenau_halt", "klang_station",
       "Sprich hier mit Schaffnerin Rosi und nimm die Tallinie zum Bahnhof Klangfurt."},
      {"de", "tangwik_pier", "brisalia_pier",
       "Sprich hier mit Fährmaatin Swantje und nimm den Tide Express zum Anleger Brisalia."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.room);
    ShippedPlayer player(c.language);
    player.played.state.flags.insert("intro_rival:done");
    player.played.setCurrentRoom(c.room);
    (void)player.played.takeOutputs();
    player.played.state.flags.insert(std::string("nav:") + c.destination);
    const std::vector<Heard> heard = player.press(Action::Guidance);
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard.front().text, c.said);
    EXPECT_EQ(player.played.state.map, c.room);
  }
}

}  // namespace
}  // namespace yorl::test
