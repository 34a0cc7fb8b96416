// Crossing water by steps: the refusals in their order, the confirmation before setting off, a whirlpool or a
// waterfall, the trip's keys and companion, the whirlpool asked once per trip and again after a load, a confirmation
// gone stale, and the ends of a trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "game/base/player_travel.h"
#include "game/world/played_world_fixture.h"
#include "game/world/water_trip.h"
#include "game/world/world_feature.h"
#include "tests/game/room_questions_stub.h"

namespace yorl::test {
namespace {

class WaterCrossings : public PlayedSmallWorld {
 protected:
  WaterCrossings() {
    //             far (whirlpool channel)
    //              |
    //   cave - shore ~ lake ~ island
    //              |
    //             attic (upper pool, waterfall; stairs down to the house)
    link("lake", kNorth, "far");
    link("lake", kSouth, "attic");
    database.maps["far"].terrain = "water";
    database.maps["attic"].terrain = "water";
    database.waterConnections[{"lake", "far"}] = "whirlpool";
    database.waterConnections[{"far", "lake"}] = "whirlpool";
    database.waterConnections[{"lake", "attic"}] = "waterfall_up";
    database.waterConnections[{"attic", "lake"}] = "waterfall_down";
    database.waterConnections[{"cave", "shore"}] = "shore";
    for (const char* room : {"shore", "lake", "island", "far", "attic"}) database.waterAreas[room] = "lake_area";
    // The helpers the travel service sends.
    for (const std::int32_t species : {131, 9, 160}) database.species[species].number = species;
    Messages messages = worldMessages();
    messages["world.water_access.shore.lake.text"] = "The boatman waves you back.";
    database.localization = catalogLocalization(messages);
    game->localization = database.localization;
    test::roomQuestions(*game).roomChange = [this](const std::string& room, const std::optional<PlayerTravel>& travel) {
      changes.emplace_back(room, travel);
    };
    game->state.map = "shore";
    game->state.flags.insert("fieldtool:earned:surf");
  }

  Zevuduz swimmer(const std::string& nickname) {
    Zevuduz zevuduz = member(30);
    zevuduz.nickname = nickname;
    zevuduz.moves = {{"surf", 15, 0, {}}};
    return zevuduz;
  }

  // Presses the arrow of the direction and returns what was said.
  std::vector<std::string> press(Action action) {
    game->takeOutputs();
    game->action(action);
    return texts();
  }

  std::vector<std::string> tripKeys() const {
    std::vector<std::string> keys;
    for (const std::string& flag : game->state.flags) {
      if (flag.starts_with("watertrip:")) keys.push_back(flag);
    }
    return keys;
  }

  // The sounds of every output of an action.
  std::vector<std::string> soundsOf(Action action) {
    game->takeOutputs();
    game->action(action);
    std::vector<std::string> sounds;
    for (const GameOutput& output : game->takeOutputs()) {
      sounds.insert(sounds.end(), output.sounds.begin(), output.sounds.end());
    }
    return sounds;
  }

  std::vector<std::pair<std::string, std::optional<PlayerTravel>>> changes;
};

TEST_F(WaterCrossings, RefusalsComeInTheirOrder) {
  const std::string needSurf =
      "Surf will take you across the water. You need to have obtained the HM and have a suitable companion or use "
      "the travel service.";
  const std::string needReady = "You need a Dizirud fit for battle to make the crossing.";
  const std::string noLanding = "There is nowhere to land here.";
  struct Case {
    std::string label;
    std::string room;
    Action arrow;
    std::function<void()> setup;
    std::string said;
  };
  const auto fainted = [this]() { game->state.party[0].hp = 0; };
  const auto egg = [this]() {
    Zevuduz zevuduz = swimmer("");
    zevuduz.eggSteps = 10;
    game->state.party = {zevuduz};
  };
  const auto noSurf = [this]() { game->state.flags.erase("fieldtool:earned:surf"); };
  const auto partner = [this]() { game->state.party = {swimmer("")}; };
  const std::vector<Case> cases = {
      // The access rule speaks first, before the party's fitness or any move.
      {"access rule", "shore", Action::Right,
       [this, &fainted]() {
         database.waterAccessRules[{"shore", "lake"}] = WaterAccessRule{"shore", "flag:boat", {}};
         fainted();
       },
       "The boatman waves you back."},
      {"all fainted", "shore", Action::Right,
       [&fainted, &partner]() {
         partner();
         fainted();
       },
       needReady},
      {"only an Egg", "shore", Action::Right, egg, needReady},
      {"no Surf", "shore", Action::Right, noSurf, needSurf},
      {"partner without the earned move", "shore", Action::Right,
       [&partner, &noSurf]() {
         partner();
         noSurf();
       },
       needSurf},
      // A whirlpool needs Surf before it needs Whirlpool.
      {"whirlpool without Surf", "lake", Action::Up, noSurf, needSurf},
      {"whirlpool without Whirlpool", "lake", Action::Up, partner,
       "A whirlpool blocks the channel. You can calm it with Whirlpool."},
      {"waterfall without Waterfall", "lake", Action::Down, partner,
       "The waterfall leads to the upper pool. You need Waterfall to climb it."},
      {"going ashore without Surf", "lake", Action::Right, noSurf, needSurf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    game->state.map = c.room;
    game->state.party = {member()};
    game->state.flags = {"fieldtool:earned:surf"};
    database.waterAccessRules.clear();
    c.setup();
    EXPECT_EQ(press(c.arrow), std::vector<std::string>{c.said});
    EXPECT_EQ(game->state.map, c.room);
    EXPECT_TRUE(game->menus().current().empty());
    EXPECT_TRUE(tripKeys().empty());
  }
}

TEST_F(WaterCrossings, AShoreStepIsNeverRefusedAndStairsNeverTouchWater) {
  game->state.party[0].hp = 0;
  game->state.map = "cave";
  (void)press(Action::Right);
  EXPECT_EQ(game->state.map, "shore");

  // Stairs lead into the upper pool from the house and out of it.
  game->state.party = {swimmer("")};
  for (const auto& [room, stairs] : {std::pair{"house", Stairs::up}, std::pair{"attic", Stairs::down}}) {
    SCOPED_TRACE(room);
    game->state.map = room;
    game->takeOutputs();
    world().takeStairs(stairs);
    EXPECT_EQ(texts(), std::vector<std::string>{"There is nowhere to land here."});
    EXPECT_EQ(game->state.map, room);
  }
}

TEST_F(WaterCrossings, SettingOffAsksWithTheCompanionAndRecordsTheTrip) {
  struct Case {
    std::string label;
    std::function<void()> setup;
    std::string row;
    std::string companionKey;
    PlayerTravel travel;
  };
  const std::vector<Case> cases = {
      {"a partner whose nickname holds a colon",
       [this]() {
         game->state.party = {member(), swimmer("Ada:Bo")};
       },
       "Set off with Ada:Bo", "watertrip:v1:companion:25:Ada:Bo", PlayerTravel{"surf", 25, "Ada:Bo"}},
      // Only an Egg knows Surf: the Travel Radio calls the first helper of the rotation.
      {"an Egg and the Travel Radio",
       [this]() {
         Zevuduz zevuduz = swimmer("");
         zevuduz.eggSteps = 10;
         game->state.party = {member(), zevuduz};
         game->state.inventory["travel_radio"] = 1;
       },
       "Call a Surf helper and set off", "watertrip:v1:companion:131:", PlayerTravel{"surf", 131, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    game->state.map = "shore";
    game->state.flags = {"fieldtool:earned:surf"};
    game->state.inventory.clear();
    world().travelSceneTurns.clear();
    changes.clear();
    c.setup();
    (void)press(Action::Right);
    EXPECT_EQ(game->menus().current(), "waterconfirm");
    EXPECT_EQ(game->menus().rows(), std::vector<std::string>{c.row});
    EXPECT_EQ(game->state.map, "shore");
    EXPECT_TRUE(tripKeys().empty());
    const std::vector<std::string> said = press(Action::Confirm);
    ASSERT_GE(said.size(), 2U);
    if (c.travel.nickname.empty()) {
      EXPECT_TRUE(said[0].starts_with("A Tidelon from the travel service")) << said[0];
    } else {
      EXPECT_TRUE(said[0].starts_with("Ada:Bo uses Surf. ")) << said[0];
    }
    EXPECT_EQ(game->state.map, "lake");
    EXPECT_EQ(tripKeys(), (std::vector<std::string>{c.companionKey, "watertrip:v1:shore:shore", "watertrip:v1:surf"}));
    EXPECT_EQ(readWaterCompanion(game->state, database), c.travel);
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0], (std::pair<std::string, std::optional<PlayerTravel>>{"lake", c.travel}));
  }
}

TEST_F(WaterCrossings, LandingAndSettingOffAgainKeepTheTrip) {
  game->state.inventory["travel_radio"] = 1;
  (void)press(Action::Right);
  (void)press(Action::Confirm);
  ASSERT_EQ(game->state.map, "lake");
  const std::vector<std::string> keys = tripKeys();

  // Going ashore on the island needs no confirmation and keeps every key.
  const std::vector<std::string> landed = press(Action::Right);
  ASSERT_FALSE(landed.empty());
  EXPECT_TRUE(landed[0].starts_with("Your companion stops close to shore.")) << landed[0];
  EXPECT_EQ(game->state.map, "island");
  EXPECT_EQ(tripKeys(), keys);
  EXPECT_EQ(changes.back().second, (PlayerTravel{"land", 131, ""}));

  // Setting off again from another shore of the area resumes with the same helper and the first shore.
  (void)press(Action::Left);
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{"Continue with your Surf helper"});
  const std::vector<std::string> resumed = press(Action::Confirm);
  EXPECT_EQ(game->state.map, "lake");
  EXPECT_EQ(tripKeys(), keys);
  EXPECT_EQ(changes.back().second, (PlayerTravel{"surf", 131, ""}));

  // A partner that knows Surf is offered even while the helper's trip runs.
  game->state.party.push_back(swimmer("Ada"));
  game->state.map = "island";
  (void)press(Action::Left);
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{"Set off with Ada"});
}

TEST_F(WaterCrossings, TheWhirlpoolAsksAndSpeaksOncePerTripAndAgainAfterALoad) {
  game->state.party = {swimmer("")};
  game->state.party[0].moves.push_back({"whirlpool", 15, 0, {}});
  game->state.flags.insert("fieldtool:earned:whirlpool");
  (void)press(Action::Right);
  (void)press(Action::Confirm);
  ASSERT_EQ(game->state.map, "lake");

  // There: asked, spoken with the sound; and back through the same channel: neither.
  (void)press(Action::Up);
  EXPECT_EQ(game->menus().current(), "waterconfirm");
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{"Cross the swirling channel with Whirlpool"});
  std::vector<std::string> sounds = soundsOf(Action::Confirm);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "field.whirlpool"), 1);
  EXPECT_EQ(game->state.map, "far");
  EXPECT_TRUE(game->state.flags.contains("watertrip:v1:whirlpool"));
  EXPECT_EQ(changes.back().second, (PlayerTravel{"whirlpool", 25, ""}));

  sounds = soundsOf(Action::Down);
  EXPECT_TRUE(game->menus().current().empty());
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "field.whirlpool"), 0);
  EXPECT_EQ(game->state.map, "lake");

  // A load forgets the calmed channel: asked and heard again, and the trip's keys came along.
  const State saved = game->state;
  game->restoreState(saved);
  EXPECT_TRUE(world().calmedWhirlpools.empty());
  // The Zevuduz that knew Whirlpool is gone: the trip's own key keeps the move inside the area.
  game->state.party[0].moves = {{"surf", 15, 0, {}}};
  game->state.flags.erase("fieldtool:earned:whirlpool");
  EXPECT_FALSE(world().waterHelpAvailable("whirlpool", ""));
  game->state.flags.insert("fieldtool:earned:whirlpool");
  EXPECT_TRUE(world().waterHelpAvailable("whirlpool", ""));
  EXPECT_TRUE(world().waterHelpAvailable("whirlpool", "far"));
  EXPECT_FALSE(world().waterHelpAvailable("whirlpool", "cave"));
  (void)press(Action::Up);
  EXPECT_EQ(game->menus().current(), "waterconfirm");
  sounds = soundsOf(Action::Confirm);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "field.whirlpool"), 1);
  EXPECT_EQ(game->state.map, "far");
}

TEST_F(WaterCrossings, TheWaterfallAsksBothWaysAndOnlyClimbingNeedsWaterfall) {
  game->state.party = {swimmer("")};
  game->state.flags.insert("watertrip:v1:surf");
  game->state.flags.insert("watertrip:v1:shore:shore");
  game->state.map = "attic";
  (void)press(Action::Up);
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{"Go down the waterfall"});
  std::vector<std::string> sounds = soundsOf(Action::Confirm);
  EXPECT_EQ(game->state.map, "lake");
  EXPECT_EQ(sounds.front(), "field.waterfall");
  EXPECT_FALSE(game->state.flags.contains("watertrip:v1:waterfall"));

  game->state.party[0].moves.push_back({"waterfall", 15, 0, {}});
  game->state.flags.insert("fieldtool:earned:waterfall");
  (void)press(Action::Down);
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{"Climb the waterfall with Waterfall"});
  (void)press(Action::Confirm);
  EXPECT_EQ(game->state.map, "attic");
  EXPECT_TRUE(game->state.flags.contains("watertrip:v1:waterfall"));
}

TEST_F(WaterCrossings, AConfirmationFromAnotherRoomOrDuringABattleMovesNothing) {
  game->state.party = {swimmer("")};
  (void)press(Action::Right);
  ASSERT_EQ(game->menus().current(), "waterconfirm");
  // Something moved the player while the menu was open.
  game->state.map = "cave";
  EXPECT_EQ(press(Action::Confirm),
            (std::vector<std::string>{"Please choose a water route from your current location.", "cave name."}));
  EXPECT_EQ(game->state.map, "cave");
  EXPECT_TRUE(game->menus().current().empty());
  EXPECT_TRUE(tripKeys().empty());

  // Back leaves the menu where the player stands, and names the place.
  game->state.map = "shore";
  (void)press(Action::Right);
  EXPECT_EQ(press(Action::Back), (std::vector<std::string>{"Back.", "shore name."}));
  EXPECT_EQ(game->state.map, "shore");
}

TEST_F(WaterCrossings, LeavingTheAreaEndsTheTrip) {
  game->state.party = {swimmer("")};
  (void)press(Action::Right);
  (void)press(Action::Confirm);
  (void)press(Action::Left);
  ASSERT_EQ(game->state.map, "shore");
  EXPECT_EQ(tripKeys().size(), 3U);
  // Walking off the shore into a room of no area.
  (void)press(Action::Left);
  EXPECT_EQ(game->state.map, "cave");
  EXPECT_TRUE(tripKeys().empty());
  EXPECT_EQ(changes.back().second, std::nullopt);

  // A trip left other than by a step ends after the next action.
  game->state.map = "lake";
  game->state.flags.insert({"watertrip:v1:surf", "watertrip:v1:shore:shore", "watertrip:v1:whirlpool"});
  world().calmedWhirlpools.insert(whirlpoolChannelKey("lake", "far"));
  game->state.map = "town";
  (void)press(Action::Explain);
  EXPECT_TRUE(tripKeys().empty());
  EXPECT_TRUE(world().calmedWhirlpools.empty());

  // Inside the area, on land or water, the trip stays.
  game->state.flags.insert({"watertrip:v1:surf", "watertrip:v1:shore:shore"});
  game->state.map = "island";
  world().checkWaterTripShore();
  EXPECT_EQ(tripKeys().size(), 2U);

  // A defeat takes the player to the rest stop and ends the trip and the approach key.
  game->state.flags.insert({"approach:lake>island", "rest:town"});
  game->state.party = {member()};
  world().calmedWhirlpools.insert(whirlpoolChannelKey("far", "lake"));
  world().handlePartyDefeat("Lost.");
  EXPECT_EQ(game->state.map, "town");
  EXPECT_TRUE(tripKeys().empty());
  EXPECT_FALSE(game->state.flags.contains("approach:lake>island"));
  EXPECT_TRUE(world().calmedWhirlpools.empty());
}

TEST_F(WaterCrossings, ChannelKeysAndDirectionsOutOfRange) {
  EXPECT_EQ(whirlpoolChannelKey("lake", "far"), "far:lake");
  EXPECT_EQ(whirlpoolChannelKey("far", "lake"), "far:lake");
  EXPECT_THROW((void)world().prepareWaterMove(static_cast<ExitDirection>(4), false), std::out_of_range);
  EXPECT_THROW((void)world().performWaterMove("shore", "nowhere"), std::out_of_range);
  game->state.flags.insert("watertrip:v1:companion:7:x");
  EXPECT_THROW((void)readWaterCompanion(game->state, database), std::runtime_error);
}

}  // namespace
}  // namespace yorl::test
