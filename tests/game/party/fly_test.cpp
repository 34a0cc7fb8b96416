// Fly from a party member's field moves: the towns it lists, the refusals indoors and during the League challenge,
// the landing with its scene, travel description and position, and the way back to the field moves.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/items/bag_fixture.h"
#include "game/world/atlas_feature.h"
#include "game/world/world_feature.h"
#include "tests/game/room_questions_stub.h"

namespace yorl {
namespace {

using test::PartyHarness;

// Outdoors on "route1" with the towns "klang" (visited), "morgenau" (never visited) and "echo_grotto" (a city not
// visited); "route2" is visited but no city. The room changes are recorded with their travel descriptions.
struct FlyGame {
  // Has to stay above game, which refers to the game that harness owns.
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  std::vector<std::pair<std::string, std::optional<PlayerTravel>>> changes;

  // Only route1's terrain and the visited flags are varied by the tests; the rest of this small
  // world stays fixed. The first member's field moves are Fly and Surf, in that order, since
  // Tackle does not count.
  explicit FlyGame(const std::string& language = "en") : harness(language) {
    Database& database = harness.database;
    for (const char* room : {"route1", "route2", "klang", "morgenau", "echo_grotto"}) {
      database.maps[room].id = room;
      // Gravel counts as open sky for Fly. The indoor test changes route1 to interior to get the
      // refusal.
      database.maps[room].terrain = "gravel";
    }
    // Only klang gets a description, which is why the landing text for morgenau ends right after
    // the town's name.
    database.maps["klang"].description = LocalizedText("Bells ring over the ford.");
    database.cities = {"klang", "morgenau", "echo_grotto"};
    game.state.map = "route1";
    game.state.flags.insert("visited:klang");
    game.state.flags.insert("visited:route2");
    game.state.party = {PartyHarness::memberKnowing("Ada", {"tackle", "fly", "surf"}),
                        PartyHarness::memberKnowing("Bo", {"cut"})};
    // The callback keeps a pointer to this FlyGame, so the object must stay where it was built and
    // not be copied or moved while its game is in use.
    test::roomQuestions(game).roomChange = [this](const std::string& room, const std::optional<PlayerTravel>& travel) {
      changes.emplace_back(room, travel);
    };
  }

  // The field moves of the first member, Fly chosen.
  void chooseFly() {
    // Opens the move menu anew, so it can be called again after a landing has closed all menus.
    // The outputs are dropped before the choice, so that a test hears only what choosing Fly says.
    harness.party().fieldMenu(0);
    game.menus().select(0);
    game.takeOutputs();
    game.choose();
  }
};

TEST(Fly, ListsDawnvaleAndTheVisitedCitiesInRoomOrder) {
  struct Case {
    std::string language;
    std::vector<std::string> rows;
    std::string focused;
  };
  // Klang is listed as visited and morgenau without a visit. Echo_grotto is missing because it is
  // a city not yet visited, and route2 because it is no city.
  for (const auto& [language, rows, focused] :
       std::vector<Case>{{"en", {"Echoford", "Dawnvale"}, "Echoford. 1 of 2"},
                         {"de", {"Klangfurt", "Morgenau"}, "Klangfurt. 1 von 2"}}) {
    FlyGame fly(language);
    fly.chooseFly();
    ASSERT_EQ(fly.game.menus().current(), "flypick") << language;
    EXPECT_EQ(fly.game.menus().rows(), rows) << language;
    // The keys are room ids and stay the same in both languages; only the row texts are
    // translated.
    EXPECT_EQ(fly.game.menus().rowKeys(), (std::vector<std::string>{"klang", "morgenau"})) << language;
    // The focused town is spoken as the menu opens.
    EXPECT_EQ(fly.harness.takeTexts(), std::vector<std::string>{focused}) << language;
  }
  FlyGame visited;
  visited.game.state.flags.insert("visited:echo_grotto");
  visited.chooseFly();
  // Once visited, echo_grotto comes first, although the fixture names it last among the cities:
  // the rows follow the room ids.
  EXPECT_EQ(visited.game.menus().rowKeys(), (std::vector<std::string>{"echo_grotto", "klang", "morgenau"}));
}

TEST(Fly, LandsInTheChosenTownWithThePartnerAndItsScene) {
  FlyGame fly;
  test::PlayedGame& game = fly.game;
  fly.chooseFly();
  ASSERT_EQ(game.menus().current(), "flypick");
  // Off the landing column, so that x = 3 afterwards proves that the flight placed the player.
  game.state.x = 9;
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(game.state.map, "klang");
  EXPECT_EQ(game.state.x, 3);
  EXPECT_EQ(game.state.y, 2);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(game.feature<WorldFeature>().encounterGrace, 2);
  // One flight is one room change. It carries the kind of travel, the partner's species and the
  // nickname, which the service flight further down leaves empty.
  ASSERT_EQ(fly.changes.size(), 1u);
  EXPECT_EQ(fly.changes[0].first, "klang");
  EXPECT_EQ(fly.changes[0].second, (PlayerTravel{"fly", test::kPartyForty, "Ada"}));
  std::vector<GameOutput> outputs = game.takeOutputs();
  // Partner, scene, landing and town description are joined into one output with a single wind
  // cue, not spoken one by one.
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text,
            "Ada used Fly. You hold on tightly. Your flying partner takes off and quickly gains height. You land in "
            "Echoford. Bells ring over the ford.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::WindAttack});

  // The next flight tells the next scene; Dawnvale is reached though never visited before.
  fly.chooseFly();
  // Row 1 is morgenau. The flight starts from klang this time, and landing sets the visited flag
  // that was missing until now.
  game.menus().select(1);
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(game.state.map, "morgenau");
  EXPECT_TRUE(game.state.flags.contains("visited:morgenau"));
  EXPECT_EQ(fly.harness.takeTexts(),
            std::vector<std::string>{"Ada used Fly. You climb on. Your flying partner rises into the air and takes a "
                                     "wide arc toward their destination. You land in Dawnvale. "});
}

TEST(Fly, TheTravelServiceFlyerCarriesWithoutAPartner) {
  FlyGame fly;
  test::PlayedGame& game = fly.game;
  // Leaves a menu with a row open, so that the checks below show that the arrival closes it and
  // clears its rows as well.
  game.menus().markOpen("fieldtool:fly");
  game.menus().replaceRows({"Echoford"});
  // The null partner selects the travel service: its own scene is told and no nickname is passed
  // on with the room change.
  game.feature<AtlasFeature>().flyArrival("klang", nullptr);
  EXPECT_EQ(game.state.map, "klang");
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_TRUE(game.menus().rows().empty());
  ASSERT_EQ(fly.changes.size(), 1u);
  EXPECT_EQ(fly.changes[0].second, (PlayerTravel{"fly", 18, ""}));
  EXPECT_EQ(fly.harness.takeTexts(),
            std::vector<std::string>{"A Galecrest from the travel service lands in front of you and lowers its back. "
                                     "You climb on, and powerful wingbeats carry you into the air. You land in "
                                     "Echoford. Bells ring over the ford."});
  // The destinations menu accepts only menu names it knows and throws on this one, even though the
  // town itself is valid.
  EXPECT_THROW(game.feature<AtlasFeature>().openFlyDestinationsMenu("fieldtool:travel", {"klang"}),
               std::invalid_argument);
}

TEST(Fly, IsRefusedIndoorsAndDuringTheLeagueChallenge) {
  FlyGame indoors;
  indoors.harness.database.maps["route1"].terrain = "interior";
  indoors.chooseFly();
  // Indoors the refusal closes the menus altogether, while the League refusal below leaves the
  // field moves open.
  EXPECT_TRUE(indoors.game.menus().current().empty());
  EXPECT_EQ(indoors.harness.takeTexts(), std::vector<std::string>{"You need open sky to use Fly."});

  const std::string league = "You cannot use a field move to leave the halls during the League challenge.";
  FlyGame challenge;
  challenge.game.state.flags.insert("league:active");
  challenge.chooseFly();
  EXPECT_EQ(challenge.game.menus().current(), "fieldmove");
  EXPECT_EQ(challenge.harness.takeTexts(), std::vector<std::string>{league});

  // A challenge that began while the destinations were open still keeps the player in the halls.
  FlyGame late;
  late.chooseFly();
  ASSERT_EQ(late.game.menus().current(), "flypick");
  // Set after the list is open, so that only a second check at the moment of choosing can stop the
  // flight. The player stays on route1, the list stays open and no room change is recorded.
  late.game.state.flags.insert("league:active");
  late.game.takeOutputs();
  late.game.choose();
  EXPECT_EQ(late.game.state.map, "route1");
  EXPECT_EQ(late.game.menus().current(), "flypick");
  EXPECT_EQ(late.harness.takeTexts(), std::vector<std::string>{league});
  EXPECT_TRUE(late.changes.empty());
}

TEST(Fly, TheDestinationsDescribeTheTownAndLeadBackToTheFieldMoves) {
  FlyGame fly;
  fly.chooseFly();
  ASSERT_EQ(fly.game.menus().current(), "flypick");
  EXPECT_EQ(fly.harness.helpOf(0), std::vector<std::string>{"Echoford. Bells ring over the ford."});
  // A change of language names the open list's towns again.
  fly.game.language().setLanguage("de");
  // The rows are renamed in place, without reopening the menu. The language is set back
  // afterwards, because the field moves are compared in English.
  EXPECT_EQ(fly.game.menus().rows(), (std::vector<std::string>{"Klangfurt", "Morgenau"}));
  fly.game.language().setLanguage("en");
  // Leaving the list costs nothing: the field moves come back with both rows and the player has
  // not moved.
  fly.game.action(Action::Back);
  EXPECT_EQ(fly.game.menus().current(), "fieldmove");
  EXPECT_EQ(fly.game.menus().rows(), (std::vector<std::string>{"Fly", "Surf"}));
  EXPECT_EQ(fly.game.state.map, "route1");
}

}  // namespace
}  // namespace yorl
