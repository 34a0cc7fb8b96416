// Field moves on the shipped world, pressed as keys in English and German: a partner that knows Fly carries the
// player from the meadow to Echoford, chosen from its field moves; then in the Echo Grotto a partner that knows
// Flash lights up the miner's note, the one field-move spot of the shipped world, and the find goes to the Bag once.
// On the Frost Road, partners that know Rock Smash and Surf without their machines hear what is missing: the machine
// the cracked rocks ask for, the HM for Surf; with the machine in the Bag the rocks give way, said on the first step
// through them only, and the road no longer says they block it.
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
  std::string rocksClosed;   // the way north, refused
  std::string rocksNeed;     // Rock Smash there, without the machine
  std::string surfNeed;      // Surf there, without the HM
  std::string rocksCleared;  // the first step through, and where it leads
  std::string roadBlocked;   // the road's words while the rocks stand
  std::string roadCleared;   // and once they are cleared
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

TEST_P(FieldTrip, TheFrostRoadsRocksNameTheirMachineAndSayOnceThatTheyGaveWay) {
  const FieldTripTexts& expected = GetParam();
  test::ShippedPlayer player(expected.language);
  test::PlayedGame& game = player.played;
  game.state.map = "schnee_1";
  game.state.party = {partner(25, "Rocky", "rock_smash"), partner(18, "Wave", "surf")};
  // The road's trainers are beaten, so that no challenge stands in the way.
  game.state.defeated.insert({"schnee_1_skier_vibeke", "schnee_2_hiker_leif", "schnee_2_boarder_aino"});
  const auto fieldMove = [&](std::int32_t member, const std::string& move) {
    player.leaveMenus();
    (void)player.press(Action::Party);
    (void)player.chooseAt(member);
    (void)player.choose(expected.useFieldMove);
    return player.choose(move);
  };

  std::vector<Heard> heard = player.press(Action::Up);
  EXPECT_TRUE(anyHeard(heard, expected.rocksClosed));
  EXPECT_EQ(game.state.map, "schnee_1");
  heard = fieldMove(0, expected.rocksNeed.substr(0, expected.rocksNeed.find('|')));
  EXPECT_TRUE(anyHeard(heard, expected.rocksNeed.substr(expected.rocksNeed.find('|') + 1)))
      << (heard.empty() ? "" : heard.back().text);
  heard = fieldMove(1, expected.surfNeed.substr(0, expected.surfNeed.find('|')));
  EXPECT_TRUE(anyHeard(heard, expected.surfNeed.substr(expected.surfNeed.find('|') + 1)))
      << (heard.empty() ? "" : heard.back().text);

  // With the machine in the Bag the way north is open: the first step says that the rocks gave way, the next ones
  // do not, and the road's words change with it.
  player.leaveMenus();
  game.state.inventory["pt_hm06"] = 1;
  heard = player.press(Action::Up);
  ASSERT_EQ(game.state.map, "schnee_2");
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(heard.front().text.starts_with(expected.rocksCleared)) << heard.front().text;
  heard = player.press(Action::Down);
  ASSERT_EQ(game.state.map, "schnee_1");
  ASSERT_FALSE(heard.empty());
  EXPECT_NE(heard.front().text.find(expected.roadCleared), std::string::npos) << heard.front().text;
  EXPECT_EQ(heard.front().text.find(expected.roadBlocked), std::string::npos) << heard.front().text;
  heard = player.press(Action::Up);
  ASSERT_EQ(game.state.map, "schnee_2");
  ASSERT_FALSE(heard.empty());
  EXPECT_FALSE(heard.front().text.starts_with(expected.rocksCleared.substr(0, 12))) << heard.front().text;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FieldTrip,
    ::testing::Values(
        FieldTripTexts{
            "en", "Use a field move", "Fly", "Echoford", "Pip used Fly. | You land in Echoford. ", "Miner’s note",
            "Lumi uses Flash. A note on the wall: “The light machine waits where the valley ends.” You "
            "find HM05 Defog.",
            "You have already explored everything here.",
            "Cracked rocks block the Frost Road. To clear them with Rock Smash, you need HM06 Rock Smash in your Bag.",
            "Rock Smash|To clear this way with Rock Smash, you need HM06 Rock Smash in your Bag.",
            "Surf|To use Surf on your journey, you need the HM for it in your Bag.", "Rock Smash clears the way. ",
            "Cracked rocks block the way north.", "Broken rock lies beside the way north."},
        FieldTripTexts{
            "de", "Feldattacke einsetzen", "Fliegen", "Klangfurt", "Pip setzt Fliegen ein. | Du landest in Klangfurt. ",
            "Notiz eines Bergmanns",
            "Lumi setzt Blitzlicht ein. Eine Notiz an der Wand: „Die Blitzlicht-Maschine wartet dort, wo das Tal "
            "endet.“ Du findest VM05 Nebelauflösung.",
            "Hier hast du schon alles erkundet.",
            "Rissige Felsen versperren die Froststraße. Um sie mit Felszertrümmerer zu beseitigen, brauchst du VM06 "
            "Felszertrümmerer im Beutel.",
            "Felszertrümmerer|Um diesen Weg mit Felszertrümmerer freizumachen, brauchst du VM06 Felszertrümmerer im "
            "Beutel.",
            "Surfer|Um Surfer auf der Reise einzusetzen, brauchst du die VM dafür im Beutel.",
            "Felszertrümmerer macht den Weg frei. ", "Rissige Felsen versperren den Weg nach Norden.",
            "Am Weg nach Norden liegt zertrümmertes Gestein."}));

}  // namespace
}  // namespace yorl
