// The room index and its breadth-first search: order on ties, one-way links, refused steps, limits and errors.
#include <gtest/gtest.h>

#include <limits>

#include "content/database.h"
#include "game/links/route_graph.h"

namespace yorl {
namespace {

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// start north→ n, n east→ goal; start east→ e, e north→ goal: both two steps long.
// one → two is one way; lone stands apart.
RouteRoomIndex sampleIndex() {
  return buildRouteRoomIndex({{"start", "n", "", "", "e", "", "", ""},
                              {"n", "", "start", "", "goal", "", "", ""},
                              {"e", "goal", "", "start", "", "", "", ""},
                              {"goal", "", "", "", "", "", "", ""},
                              {"one", "two", "", "", "", "", "", ""},
                              {"two", "", "", "", "", "", "", ""},
                              {"lone", "", "", "", "", "", "", ""}});
}

std::vector<std::string> roomsOf(const RouteSearchResult& result) {
  std::vector<std::string> rooms;
  for (const RouteStep& step : result.steps) rooms.push_back(step.room);
  return rooms;
}

TEST(RouteGraphSearch, PathsInSlotOrder) {
  const RouteRoomIndex index = sampleIndex();
  struct Case {
    const char* from;
    const char* to;
    std::size_t limit;
    bool found;
    std::vector<std::string> rooms;
    std::size_t visited;
  };
  const std::vector<Case> cases{
      // North is tried before east, so the northern path of equal length wins.
      {"start", "goal", kNoLimit, true, {"n", "goal"}, 4},
      {"start", "start", kNoLimit, true, {}, 1},
      {"one", "two", kNoLimit, true, {"two"}, 2},
      // Against a one-way link there is no path, although both rooms form one part.
      {"two", "one", kNoLimit, false, {}, 1},
      {"start", "nowhere", kNoLimit, false, {}, 0},
      {"start", "goal", 1, false, {}, 1},
  };
  for (const Case& c : cases) {
    const RouteSearchResult result = RouteGraph::search(index, c.from, c.to, {}, c.limit);
    EXPECT_EQ(result.found, c.found) << c.from << " to " << c.to;
    EXPECT_EQ(roomsOf(result), c.rooms) << c.from << " to " << c.to;
    EXPECT_EQ(result.visited, c.visited) << c.from << " to " << c.to;
  }
  const RouteSearchResult first = RouteGraph::search(index, "start", "goal", {}, kNoLimit);
  EXPECT_EQ(first.steps[0].direction, 0);
  EXPECT_EQ(first.steps[1].direction, 3);
}

TEST(RouteGraphSearch, RefusedStepLeavesTheRoomReachableAnotherWay) {
  const RouteRoomIndex index = sampleIndex();
  const auto noNorth = [](const std::string& from, const std::string& to) { return !(from == "start" && to == "n"); };
  EXPECT_EQ(roomsOf(RouteGraph::search(index, "start", "goal", noNorth, kNoLimit)),
            (std::vector<std::string>{"e", "goal"}));
  const auto nothing = [](const std::string&, const std::string&) { return false; };
  const RouteSearchResult blocked = RouteGraph::search(index, "start", "goal", nothing, kNoLimit);
  EXPECT_FALSE(blocked.found);
  EXPECT_EQ(blocked.visited, 1U);
}

TEST(RouteGraphIndex, PartsAndRefusedRecords) {
  const RouteRoomIndex index = sampleIndex();
  EXPECT_EQ(index.component[index.indexOf.at("goal")], 0);
  EXPECT_EQ(index.component[index.indexOf.at("two")], index.indexOf.at("one"));
  EXPECT_EQ(index.component[index.indexOf.at("lone")], index.indexOf.at("lone"));
  RouteRoom room;
  room.id = "a";
  EXPECT_THROW(buildRouteRoomIndex({room, room}), std::invalid_argument);
  EXPECT_THROW(buildRouteRoomIndex({RouteRoom{}}), std::invalid_argument);
  room.north = "missing";
  EXPECT_THROW(buildRouteRoomIndex({room}), std::out_of_range);
}

TEST(RouteGraphContent, TransitLinksAndParts) {
  Database database;
  for (const char* id : {"a", "b", "c", "d"}) database.maps[id].id = id;
  database.maps["a"].exits[kEast] = "b";
  database.transits["ferry_1"] = TransitLink{"a", "c", "", {}};
  database.transits["ferry_2"] = TransitLink{"a", "d", "", {}};
  const RouteGraph graph(database);
  // Only the connection with the greater id links the room.
  EXPECT_TRUE(graph.sameComponent("a", "d"));
  EXPECT_FALSE(graph.sameComponent("a", "c"));
  EXPECT_FALSE(graph.sameComponent("a", "nowhere"));
  const RouteSearchResult path = graph.find("a", "d", [](const Map&, const Map&) { return true; });
  ASSERT_TRUE(path.found);
  EXPECT_EQ(path.steps[0].direction, 4);
}

}  // namespace
}  // namespace yorl
