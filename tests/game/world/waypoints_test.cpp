// Personal destination flags: the stored form, the strict reading with its refusals, the name rule, and the
// repairs for rooms the content no longer holds.
#include <gtest/gtest.h>

#include "game/world/waypoints.h"
#include "game/world/world_fixture.h"

namespace yorl::test {
namespace {

class Waypoints : public SmallWorld {
 protected:
  Waypoints() {
    game->state.flags = {"visited:route1", "visited:lab"};
    game->state.map = "town";
  }

  // The parse's refusal, or "" when the flags are accepted.
  std::string refusal() {
    try {
      validateWaypoints(game->state, database);
      return "";
    } catch (const std::runtime_error& error) {
      return error.what();
    }
  }
};

TEST_F(Waypoints, TheStoredFormOfADestination) {
  EXPECT_EQ(waypointKey({1, 0, "route1", "Home"}), "waypoint:1:0:726f75746531:486f6d65");
  EXPECT_EQ(waypointKey({1, 0, "route1", ""}), "waypoint:1:0:726f75746531:");
  game->state.flags.insert("waypoint:2:6:6c6162:");
  game->state.flags.insert("waypoint:1:0:726f75746531:486f6d65");
  const std::vector<Waypoint> read = parseWaypoints(game->state, database, false);
  ASSERT_EQ(read.size(), 2U);
  EXPECT_EQ(read[0].number, 1);
  EXPECT_EQ(read[0].room, "route1");
  EXPECT_EQ(read[0].name, "Home");
  EXPECT_EQ(read[1].color, 6);
  EXPECT_EQ(read[1].room, "lab");
  EXPECT_TRUE(read[1].name.empty());
}

TEST_F(Waypoints, BadFlagsAreRefused) {
  const std::string invalid = "Ungültige Zielmarkierung.";
  struct Case {
    const char* flag;
    std::string refusal;
  };
  const Case cases[] = {
      {"waypoint:1:0:726f75746531:486f6d65", ""},
      {"waypoint:01:0:726f75746531:486f6d65", invalid},
      {"waypoint:1:0:726F75746531:486f6d65", invalid},
      {"waypoint:1:0:726f75746531", "Unvollständige Zielmarkierung."},
      {"waypoint:1:0:", "Unvollständige Zielmarkierung."},
      {"waypoint:0:0:726f75746531:", invalid},
      {"waypoint:101:0:726f75746531:", invalid},
      {"waypoint:1:7:726f75746531:", invalid},
      {"waypoint:-1:0:726f75746531:", invalid},
      {"waypoint:99999999999:0:726f75746531:", invalid},
      {"waypoint:1:0::", invalid},
      {"waypoint:1:0:726f7574653:", "Ungültiger Zielname."},
      {"waypoint:1:0:6e6f7768657265:", invalid},
      {"waypoint:1:0:63617665:", "Ein eigenes Ziel liegt an einem unbekannten Ort."},
      // The current room needs no visit.
      {"waypoint:1:0:746f776e:", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    game->state.flags = {"visited:route1", c.flag};
    EXPECT_EQ(refusal(), c.refusal);
  }
  game->state.flags = {"visited:route1", "waypoint:1:0:726f75746531:", "waypoint:1:2:726f75746531:"};
  EXPECT_EQ(refusal(), invalid);
}

TEST_F(Waypoints, NamesUpTo48CharactersWithoutControls) {
  const auto refused = [](const std::string& name) {
    try {
      checkWaypointName(name);
      return std::string();
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
  };
  std::string umlauts;
  for (int i = 0; i < 48; ++i) umlauts += "\xC3\xA4";
  EXPECT_EQ(refused(std::string(48, 'a')), "");
  EXPECT_EQ(refused(umlauts), "");
  EXPECT_EQ(refused(std::string(49, 'a')), "Der Zielname muss höchstens 48 Zeichen haben.");
  EXPECT_EQ(refused("Home\xE2\x80\xAE"), "Der Zielname enthält Steuerzeichen.");
  EXPECT_EQ(refused("\xEF\xBB\xBFHome"), "Der Zielname enthält Steuerzeichen.");
  EXPECT_EQ(refused("Tab\there"), "Der Zielname enthält Steuerzeichen.");
  EXPECT_EQ(refused("\xC0\xAF"), "Ungültiger Zielname.");
  // A bad name inside a flag is refused when the flags are read.
  game->state.flags = {"visited:route1", waypointKey({1, 0, "route1", std::string(49, 'a')})};
  EXPECT_EQ(refusal(), "Der Zielname muss höchstens 48 Zeichen haben.");
}

TEST_F(Waypoints, RelocatingAndRemovingKeepTheRest) {
  game->state.flags = {"visited:route1", "visited:gone", waypointKey({1, 3, "gone", "Old camp"}),
                       waypointKey({2, 4, "route1", ""})};
  EXPECT_EQ(refusal(), "Ungültige Zielmarkierung.");
  EXPECT_THROW(relocateWaypoints(game->state, database, "nowhere"), std::logic_error);
  relocateWaypoints(game->state, database, "lab");
  EXPECT_EQ(refusal(), "");
  EXPECT_TRUE(game->state.flags.contains(waypointKey({1, 3, "lab", "Old camp"})));
  EXPECT_TRUE(game->state.flags.contains("visited:lab"));
  removeWaypointsIf(game->state, database, [](const std::string& room) { return room == "route1"; });
  const std::vector<Waypoint> left = parseWaypoints(game->state, database, false);
  ASSERT_EQ(left.size(), 1U);
  EXPECT_EQ(left[0].number, 1);
}

}  // namespace
}  // namespace yorl::test
