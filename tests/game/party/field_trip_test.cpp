// Field moves on the shipped world, pressed as keys in English and German: a partner that knows Fly carries the
// player from the meadow to Echoford, chosen from its field moves; then in the Echo Grotto a partner that knows
// Flash lights up the miner's note, the one field-move spot of the shipped world, and the find goes to the Bag once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

using test::anyHeard;
using test::Heard;
using test::shippedWorld;

struct FieldTripTexts {
  std::string language;
  std::string useFieldMove;
  std::string fly;
  std::string echoford;
  std::string flownIn;
  std::string note;
  std::string noteFound;
  std::string explored;
};

void PrintTo(const FieldTripTexts& texts, std::ostream* out) { *out << texts.language; }

class FieldTrip : public ::testing::TestWithParam<FieldTripTexts> {};

Zevuduz partner(std::int32_t species, const std::string& name, const std::string& move) {
  Zevuduz zevuduz = createZevuduz(shippedWorld(), species, 30, nullptr, kContentTrainerId);
  zevuduz.nickname = name;
  zevuduz.moves.front() = {move, 15, 0, {}};
  return zevuduz;
}

TEST_P(FieldTrip, FlyToAVisitedTownThenOpenTheGrottoSpotByKeys) {
  const FieldTripTexts& expected = GetParam();
  test::ShippedPlayer player(expected.language);
  test::PlayedGame& game = player.played;
  game.state.map = "route1";
  game.state.flags.insert("visited:klang");
  game.state.party = {partner(18, "Pip", "fly"), partner(25, "Lumi", "flash")};

  (void)player.press(Action::Party);
  ASSERT_EQ(game.menus().current(), "team");
  (void)player.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "teamchoice:0");
  (void)player.choose(expected.useFieldMove);
  ASSERT_EQ(game.menus().current(), "fieldmove");
  (void)player.choose(expected.fly);
  ASSERT_EQ(game.menus().current(), "flypick");
  std::vector<Heard> heard = player.choose(expected.echoford);
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(heard.front().text.starts_with(expected.flownIn.substr(0, expected.flownIn.find('|'))))
      << heard.front().text;
  EXPECT_NE(heard.front().text.find(expected.flownIn.substr(expected.flownIn.find('|') + 1)), std::string::npos)
      << heard.front().text;
  EXPECT_EQ(game.state.map, "klang");
  EXPECT_EQ(game.state.x, 3);
  EXPECT_EQ(game.state.y, 2);
  EXPECT_TRUE(game.menus().current().empty());

  // The grotto's note needs Flash; the second partner knows it.
  game.state.map = "echo_grotto";
  heard = player.talkTo(expected.note);
  EXPECT_TRUE(anyHeard(heard, expected.noteFound)) << (heard.empty() ? "" : heard.back().text);
  EXPECT_TRUE(game.state.flags.contains("object:grotto_flash_note"));
  EXPECT_EQ(player.count("pt_hm05"), 1);
  EXPECT_TRUE(game.menus().current().empty());
  heard = player.talkTo(expected.note);
  EXPECT_TRUE(anyHeard(heard, expected.explored));
  EXPECT_EQ(player.count("pt_hm05"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FieldTrip,
    ::testing::Values(
        FieldTripTexts{"en", "Use a field move", "Fly", "Echoford", "Pip used Fly. | You land in Echoford. ",
                       "Miner’s note",
                       "Lumi uses Flash. A note on the wall: “The light machine waits where the valley ends.” You "
                       "find HM05 Defog.",
                       "You have already explored everything here."},
        FieldTripTexts{
            "de", "Feldattacke einsetzen", "Fliegen", "Klangfurt", "Pip setzt Fliegen ein. | Du landest in Klangfurt. ",
            "Notiz eines Bergmanns",
            "Lumi setzt Blitzlicht ein. Eine Notiz an der Wand: „Die Blitzlicht-Maschine wartet dort, wo das Tal "
            "endet.“ Du findest VM05 Nebelauflösung.",
            "Hier hast du schon alles erkundet."}));

}  // namespace
}  // namespace yorl
