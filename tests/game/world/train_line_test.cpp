// The train and ferry line: the attendant's greeting and station menu, the refusals, the departure and the journey.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/links/battle_links.h"
#include "game/world/atlas_bench.h"
#include "game/world/world_feature.h"

namespace yorl::test {
namespace {

class TrainLine : public AtlasBench {
 protected:
  TrainLine() { state().map = "platform"; }

  const Actor& attendant(const std::string& room, const std::string& id) {
    for (const Actor& actor : database.maps.at(room).actors) {
      if (actor.id == id) return actor;
    }
    throw std::out_of_range(id);
  }

  // Talks to the attendant and lets the greeting's step open the station menu.
  std::vector<std::string> talkTo(const std::string& id) {
    core.interact(attendant(state().map, id));
    std::vector<std::string> spoken = texts();
    runSteps();
    for (std::string& text : texts()) spoken.push_back(std::move(text));
    return spoken;
  }
};

TEST_F(TrainLine, EachAttendantOpensTheMenuOfItsOwnConnection) {
  state().flags.insert("boat_open");
  struct StationCase {
    std::string id;
    std::string greeting;
    std::string firstRow;
  };
  const std::vector<StationCase> cases = {
      {"ferry_out", "Ferryman Ilo: All aboard!", "Travel to Pier"},
      {"boat_out", "Skipper Anu: Boats leave hourly.", "Travel to Lighthouse"},
  };
  for (const StationCase& c : cases) {
    EXPECT_EQ(talkTo(c.id), (std::vector<std::string>{c.greeting, c.firstRow + ". 1 of 2"}));
    EXPECT_EQ(menus().current(), "train:" + c.id);
    EXPECT_EQ(menus().rows(), (std::vector<std::string>{c.firstRow, "Ask about the route"}));
  }
  // Someone who serves no connection is left to the other features.
  EXPECT_FALSE(atlas().trainInteraction(attendant("center", "nurse")));
}

TEST_F(TrainLine, RefusalsKeepThePlayerOnThePlatform) {
  struct RefusalCase {
    std::string id;
    std::string room;
    bool battle;
    int row;
    std::string expected;
  };
  const std::vector<RefusalCase> cases = {
      {"ferry_out", "platform", false, 1,
       "ferry_out journey. We run regularly. You do not need money or an extra "
       "ticket."},
      {"ferry_out", "platform", true, 0, "The journey starts at the platform once your current challenge is over."},
      {"ferry_out", "road", false, 0, "The journey starts at the platform once your current challenge is over."},
      {"boat_out", "platform", false, 0, "boat_out blocked."},
  };
  for (const RefusalCase& c : cases) {
    state().map = c.room;
    battle().running = c.battle;
    EXPECT_TRUE(atlas().trainChoice("train:" + c.id, c.row));
    EXPECT_EQ(texts(), std::vector<std::string>{c.expected}) << c.id << " " << c.room;
    EXPECT_TRUE(outputs().deferredSteps().empty());
    EXPECT_EQ(state().map, c.room);
  }
  EXPECT_FALSE(atlas().trainChoice("waypoints", 0));
  EXPECT_THROW(atlas().trainChoice("train:nowhere", 0), std::out_of_range);

  // A blocked connection answers the greeting with its blocked text and opens nothing.
  battle().running = false;
  state().map = "platform";
  menus().close();
  EXPECT_EQ(talkTo("boat_out"), std::vector<std::string>{"Skipper Anu: boat_out blocked."});
  EXPECT_TRUE(menus().current().empty());
}

// E on "Ask about the route" says the journey and when the line leaves next, from its hours and the game's clock: at
// once while boarding is possible, at the hour its hours begin when only the hours keep it shut (tonight or tomorrow
// morning alike), and the line's own words when something else does.
TEST_F(TrainLine, TheRouteHelpSaysWhenTheNextDepartureLeaves) {
  const std::string hours = "Departures run from 6:00 until 22:00; ";
  struct Case {
    const char* condition;
    int hour;
    bool open;  // the flag of the condition's other term is set
    std::string said;
  };
  const Case cases[] = {
      {"hour:6:22", 14, false, hours + "the next leaves as soon as you board."},
      {"hour:6:22", 6, false, hours + "the next leaves as soon as you board."},
      {"hour:6:22", 21, false, hours + "the next leaves as soon as you board."},
      {"hour:6:22", 22, false, hours + "the next leaves at 6:00."},
      {"hour:6:22", 3, false, hours + "the next leaves at 6:00."},
      {"hour:6:22,flag:boat_open", 3, true, hours + "the next leaves at 6:00."},
      {"hour:6:22,flag:boat_open", 14, false, "boat_out blocked."},
      {"", 3, false, "The next departure leaves as soon as you board."},
      {"flag:boat_open", 14, false, "boat_out blocked."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.condition) + " at " + std::to_string(c.hour));
    database.transits.at("boat_out").boardingCondition = c.condition;
    bench.setHour(c.hour);
    if (c.open) {
      state().flags.insert("boat_open");
    } else {
      state().flags.erase("boat_open");
    }
    EXPECT_TRUE(atlas().help("train:boat_out", 1));
    EXPECT_EQ(texts(), std::vector<std::string>{"boat_out journey. " + c.said});
  }
}

TEST_F(TrainLine, TheJourneyArrivesAfterTheDepartureTexts) {
  state().flags.insert("nav:pier");
  feature<WorldFeature>().encounterGrace = 0;
  // The departure and the ride sound like the line's vehicle: the ferry_out of the fixture is a ship.
  database.transits.at("ferry_out").kind = TransitKind::Ship;
  talkTo("ferry_out");
  ASSERT_TRUE(atlas().trainChoice("train:ferry_out", 0));
  std::vector<GameOutput> departure = takeOutputs();
  ASSERT_EQ(departure.size(), 2U);
  EXPECT_EQ(departure[0].text, "ferry_out departure.");
  EXPECT_EQ(departure[0].sounds, std::vector<std::string>{"ship.depart"});
  EXPECT_TRUE(departure[0].cues.empty()) << "the ship's own departure, no door cue over it";
  EXPECT_EQ(departure[1].text, "ferry_out journey.");
  EXPECT_EQ(departure[1].sounds, std::vector<std::string>{"ship.ride"});
  EXPECT_EQ(state().map, "platform");
  EXPECT_TRUE(menus().current().empty());

  runSteps();
  EXPECT_EQ(state().map, "pier");
  EXPECT_EQ(state().x, 3);
  EXPECT_EQ(state().y, 2);
  EXPECT_TRUE(state().flags.contains("visited:pier"));
  EXPECT_FALSE(state().flags.contains("nav:pier"));
  EXPECT_EQ(feature<WorldFeature>().encounterGrace, 2);
  const std::vector<std::string> arrival = texts();
  ASSERT_EQ(arrival.size(), 1U);
  EXPECT_TRUE(arrival[0].starts_with("ferry_out arrival. ")) << arrival[0];
  EXPECT_TRUE(arrival[0].ends_with(" Destination reached.")) << arrival[0];

  // A train line keeps the whistle and the wheels.
  database.transits.at("ferry_back").kind = TransitKind::Train;
  talkTo("ferry_back");
  ASSERT_TRUE(atlas().trainChoice("train:ferry_back", 0));
  departure = takeOutputs();
  ASSERT_EQ(departure.size(), 2U);
  EXPECT_EQ(departure[0].sounds, std::vector<std::string>{"train.depart"});
  EXPECT_EQ(departure[1].sounds, std::vector<std::string>{"train.ride"});
}

TEST_F(TrainLine, ConnectionsBetweenRoomsAndTheBoardingHint) {
  EXPECT_EQ(atlas().transitLinked("platform", "pier"), &database.transits.at("ferry_out"));
  EXPECT_EQ(atlas().transitLinked("pier", "lighthouse"), nullptr);
  state().map = "platform";
  const std::string guidance = world().routeGuidance("pier");
  EXPECT_NE(guidance.find("Speak to Ferryman Ilo here and take the Harbour Ferry to Pier."), std::string::npos)
      << guidance;
}

}  // namespace
}  // namespace yorl::test
