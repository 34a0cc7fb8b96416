// Surf, Whirlpool and Waterfall from the field-move menu on the shipped world, pressed as keys in English and
// German: the routes of Echo Lake and of its promenade are heard in the player's language.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

using test::Heard;

struct RouteTexts {
  std::string language;
  // Surf, Whirlpool and Waterfall on the lake, then Surf on the promenade.
  std::vector<std::string> lake;
  std::string promenade;
  // The places said after a text that does not name them: the menu closed, the player is still there.
  std::string lakePlace;
  std::string promenadePlace;
};

void PrintTo(const RouteTexts& texts, std::ostream* out) { *out << texts.language; }

class WaterRoutesTrip : public ::testing::TestWithParam<RouteTexts> {};

TEST_P(WaterRoutesTrip, TheFieldMoveMenuNamesTheRoutesByKeys) {
  const RouteTexts& expected = GetParam();
  test::ShippedPlayer trip(expected.language);
  test::PlayedGame& game = trip.played;
  Zevuduz partner = createZevuduz(*game.database, 7, 30, nullptr, kContentTrainerId);
  partner.moves = {{"surf", 15, 0, {}}, {"whirlpool", 15, 0, {}}, {"waterfall", 15, 0, {}}};
  game.state.party = {partner};
  // The machines of the three moves were in the Bag once, which makes the moves usable on the journey.
  for (const char* move : {"surf", "whirlpool", "waterfall"})
    game.state.flags.insert(std::string("fieldtool:earned:") + move);

  // The party, the partner's actions, its field moves, then the move.
  const auto useMove = [&trip, &game](int row) {
    (void)trip.press(Action::Party);
    EXPECT_EQ(game.menus().current(), "team");
    (void)trip.chooseAt(0);
    EXPECT_EQ(game.menus().current(), "teamchoice:0");
    (void)trip.chooseAt(5);
    EXPECT_EQ(game.menus().current(), "fieldmove");
    std::vector<std::string> said;
    for (const Heard& heard : trip.chooseAt(row)) {
      if (!heard.text.empty()) said.push_back(heard.text);
    }
    EXPECT_TRUE(game.menus().current().empty());
    return said;
  };

  game.state.map = "klang_lake";
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    std::vector<std::string> said{expected.lake[static_cast<std::size_t>(row)]};
    if (row == 2) said.push_back(expected.lakePlace);
    EXPECT_EQ(useMove(row), said);
  }
  game.state.map = "klang_shore";
  EXPECT_EQ(useMove(0), (std::vector<std::string>{expected.promenade, expected.promenadePlace}));
  EXPECT_EQ(game.state.map, "klang_shore");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WaterRoutesTrip,
    ::testing::Values(
        RouteTexts{"en",
                   {"Up: Go ashore to Lakeside Promenade. Down: Go ashore to Reed Islet. Right: Cross the swirling "
                    "channel with Whirlpool to Echo Lake Narrows. Head in the corresponding direction.",
                    "Right: Cross the swirling channel with Whirlpool to Echo Lake Narrows. Head in the "
                    "corresponding direction.",
                    "There is no suitable water route here. Look for a shallow entry point along the shore."},
                   "Down: Set off with Surf to Echo Lake. Head in the corresponding direction.",
                   "Echo Lake.",
                   "Lakeside Promenade."},
        RouteTexts{"de",
                   {"Hoch zur Seepromenade: An Land gehen. Runter zur Schilfinsel: An Land gehen. Rechts zur "
                    "Echosee-Enge: Die Strudelrinne mit Strudel überqueren. Geh in die entsprechende Richtung.",
                    "Rechts zur Echosee-Enge: Die Strudelrinne mit Strudel überqueren. Geh in die entsprechende "
                    "Richtung.",
                    "Hier gibt es keinen passenden Wasserweg. Such am Ufer nach einer flachen Einstiegsstelle."},
                   "Runter zum Echosee: Mit Surfer aufbrechen. Geh in die entsprechende Richtung.",
                   "Echosee.",
                   "Seepromenade."}),
    [](const ::testing::TestParamInfo<RouteTexts>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
