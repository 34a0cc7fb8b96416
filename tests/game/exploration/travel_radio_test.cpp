// The Travel Radio's menus: the rows by open password shows, today's contests, the explanation, the report's
// follow-up menu with the destination, the help of every row and the way back.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/events/events_world.h"
#include "game/exploration/exploration_feature.h"
#include "game/played_harness.h"
#include "game/world/played_world_fixture.h"

namespace yorl {
namespace {

using Texts = std::vector<std::string>;

RadioProgram show(const std::string& condition, std::int32_t maximum = 10) {
  RadioProgram program;
  program.condition = condition;
  program.maximumPoints = maximum;
  program.groups = {RadioWordGroup{"Weather", {"rain", "sun", "fog"}, "g1", {"w1", "w2", "w3"}}};
  return program;
}

class TravelRadio : public test::PlayedSmallWorld {
 protected:
  TravelRadio() {
    database.radio["host_a"] = show("flag:a_open");
    database.radio["host_b"] = show("flag:b_open");
    // Broken records never open, whatever their condition.
    database.radio["host_c"] = show("", 0);
    RadioProgram repeated = show("");
    repeated.groups[0].words[2] = "rain";
    database.radio["host_d"] = repeated;
    RadioProgram silent = show("");
    silent.groups.clear();
    database.radio["host_e"] = silent;
    // 2024-05-13 is a Monday, weekday 0.
    placePerson("route1", "judge", "Judge Kai");
    placePerson("shore", "angler", "Angler Ann");
    database.events["judge"] = LocalEvent{"bug", "03", "ribbon", "meadow", "route1"};
    database.events["angler"] = LocalEvent{"fish", "0", "ribbon", "shore", "shore"};
    database.events["market"] = LocalEvent{"market", "0", "", "town", "town"};
    database.events["late"] = LocalEvent{"partner", "4", "", "town", "town"};
    database.broadcasts["lake"] = HabitatBroadcast{25, "world.broadcasts.lake.text"};
    game->feature<WorldOperations>().indexActors();
    std::map<std::string, std::string> worldTexts{{"world.broadcasts.lake.text", "Lake report."}};
    for (const char* host : {"host_a", "host_b"}) {
      const std::string key = std::string("world.radio.") + host + ".g1";
      worldTexts[key + ".topic"] = "Weather";
      worldTexts[key + ".word.w1"] = "rain";
      worldTexts[key + ".word.w2"] = "sun";
      worldTexts[key + ".word.w3"] = "fog";
    }
    test::addTexts(game->localization, worldTexts);
  }

  void placePerson(const std::string& room, const std::string& id, const std::string& name) {
    database.maps[room].actors.push_back(test::character(id, "event", name));
  }

  ExplorationFeature& radio() { return *game->findFeature<ExplorationFeature>(); }

  Texts choose(int row) {
    game->takeOutputs();
    game->menus().select(row);
    game->choose();
    test::runDeferredSteps(*game);
    return texts();
  }

  Texts helpAt(int row) {
    game->takeOutputs();
    game->menus().select(row);
    EXPECT_TRUE(game->menuEntryHelp());
    return texts();
  }
};

TEST_F(TravelRadio, HasOneRowPerOpenPasswordShow) {
  struct Case {
    std::set<std::string> flags;
    Texts rows;
  };
  const Texts base = {"Daily Ranger Report", "Today’s events", "About the Travel Radio"};
  for (const Case& c :
       {Case{{}, base}, Case{{"a_open"}, {base[0], base[1], base[2], "Raziz’s Password"}},
        Case{{"b_open"}, {base[0], base[1], base[2], "Raziz’s Password"}},
        Case{{"a_open", "b_open"}, {base[0], base[1], base[2], "Raziz’s Password", "Raziz’s Password"}}}) {
    game->state.flags = c.flags;
    radio().openTravelRadio();
    EXPECT_EQ(game->menus().current(), "radio");
    EXPECT_EQ(game->menus().rows(), c.rows);
  }
  game->state.flags = {"b_open"};
  EXPECT_EQ(radio().openShowAt(3), "host_b");
  EXPECT_EQ(radio().openShowAt(4), std::nullopt);
  EXPECT_EQ(radio().openShowAt(2), std::nullopt);
  EXPECT_THROW(radio().openRadioMenu("radio_other"), std::invalid_argument);
}

TEST_F(TravelRadio, AShowRowIsCountedAgainAtEveryChoiceAndHelp) {
  game->state.flags = {"a_open", "b_open"};
  radio().openTravelRadio();
  // 2024-05-13 is day 19856: the single broadcast with its third word.
  const auto broadcast = [](const std::string& word) {
    return "Raziz’s Password. Today: Weather. The password is " + word + ". Once again: " + word +
           ". Visit the host to give your answer. The show is available all day and can be heard again.";
  };
  EXPECT_EQ(helpAt(4), Texts{broadcast("fog")});
  EXPECT_FALSE(game->state.flags.contains("raziz:host_b:heard:20240513"));
  EXPECT_EQ(choose(4), Texts{broadcast("fog")});
  EXPECT_TRUE(game->state.flags.contains("raziz:host_b:heard:20240513"));
  game->state.flags.erase("b_open");
  EXPECT_EQ(choose(4), Texts{"This broadcast is not available right now."});
  EXPECT_EQ(helpAt(4), Texts{"This broadcast is not available right now."});
  EXPECT_EQ(choose(3), Texts{broadcast("fog")});
  EXPECT_TRUE(game->state.flags.contains("raziz:host_a:heard:20240513"));
}

TEST_F(TravelRadio, TodaysContestsAndTheExplanation) {
  radio().openTravelRadio();
  // In the order of the events' identifiers; the market is no contest and the late one is not today.
  // Each names where the person stands; a contest held elsewhere names its place after it.
  EXPECT_EQ(choose(1), Texts{"Today’s events. Angler Ann at shore name. Judge Kai at route1 name, for the contest in "
                             "meadow name. "});
  database.events.erase("angler");
  database.events.erase("judge");
  EXPECT_EQ(choose(1), Texts{"The station has no contests to report today."});
  EXPECT_EQ(choose(2),
            Texts{"The Travel Radio broadcasts daily Ranger Reports and event notices. Rangers report where they have "
                  "spotted large groups of Dizirud today. You hear which species it is and whether you can encounter "
                  "it there at the current time of day. You can also find out which contests are being held today."});
  EXPECT_EQ(game->menus().current(), "radio");
}

TEST_F(TravelRadio, TheReportLeadsToTheDestinationMenu) {
  radio().openTravelRadio();
  // The lake holds no land encounters, so its swarm species is not out now.
  const std::string report =
      "Travel Radio, Ranger Report. lake name. Lake report. This species is not out there at this time of day. The "
      "report applies to the times when it appears there.";
  EXPECT_EQ(choose(0), (Texts{report, "Repeat the report. 1 of 2"}));
  EXPECT_EQ(game->menus().current(), "radio_swarm");
  EXPECT_EQ(game->menus().rows(), (Texts{"Repeat the report", "Mark the reported location as a destination"}));
  EXPECT_EQ(choose(0), Texts{report});
  EXPECT_EQ(helpAt(0), Texts{report});
  EXPECT_EQ(helpAt(1), Texts{"Marks the location mentioned in today’s broadcast as a travel destination."});
  const Texts marked = choose(1);
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_TRUE(marked[0].starts_with("Destination: lake name.")) << marked[0];
  EXPECT_TRUE(game->state.flags.contains("nav:lake"));

  // Without a swarm today nothing is marked and nothing said.
  game->state.flags.clear();
  database.broadcasts.clear();
  radio().openRadioMenu("radio_swarm");
  EXPECT_EQ(choose(1), Texts{});
  EXPECT_FALSE(game->state.flags.contains("nav:lake"));
}

TEST_F(TravelRadio, HelpOfTheFixedRowsAndTheWayBack) {
  radio().openTravelRadio();
  EXPECT_EQ(helpAt(0), Texts{"Where Rangers have spotted large groups today, and which Dizirud you can meet there at "
                             "the current time of day."});
  EXPECT_EQ(helpAt(1), Texts{"Today’s Bug-Catching, fishing and partner contests, with their locations."});
  EXPECT_EQ(helpAt(2), Texts{"The reports and event tips available on the Travel Radio."});
  game->menus().select(-1);
  game->takeOutputs();
  EXPECT_TRUE(radio().radioHelp());
  EXPECT_EQ(texts(), Texts{});

  radio().openRadioMenu("radio_swarm");
  EXPECT_TRUE(game->back());
  EXPECT_EQ(game->menus().current(), "radio");
  EXPECT_TRUE(game->back());
  EXPECT_EQ(game->menus().current(), "main");
  EXPECT_FALSE(radio().radioChoice("main", 0));
  EXPECT_FALSE(radio().radioBack());
  EXPECT_FALSE(radio().radioHelp());
}

}  // namespace
}  // namespace yorl
