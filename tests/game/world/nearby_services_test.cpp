// The atlas's nearby services: the nearest Center, shops and public places of the region within 32 steps, and the
// discovered healers within 32 steps on foot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/atlas_bench.h"
#include "game/world/nearby_services.h"

namespace yorl::test {
namespace {

class NearbyServices : public AtlasBench {
 protected:
  // The rows the search lists, or the one text it says when nothing matches.
  std::vector<std::string> nearby(int row) {
    atlas().atlasNearbyMenu();
    texts();
    menus().select(row);
    choose();
    if (menus().current() == "atlaslist") return menus().rows();
    return texts();
  }

  // A straight corridor west of the plaza's market: corridor rooms c1 … cN, each one step further.
  void addCorridor(int length) {
    std::string previous = "market";
    for (int n = 1; n <= length; ++n) {
      const std::string id = "c" + std::to_string(n);
      database.maps[id].id = id;
      database.atlasRooms[id] = "vale";
      link(previous, kEast, id);
      previous = id;
    }
  }
};

TEST_F(NearbyServices, CentersShopsAndPublicPlaces) {
  struct NearbyCase {
    std::string room;
    int row;
    std::vector<std::string> expected;
  };
  const std::vector<NearbyCase> cases = {
      {"center", 0, {"Vale Center, 0 path segments"}},
      {"plaza", 0, {"Vale Center, 1 path segment"}},
      // Only over the ferry, in another region: still the nearest Center.
      {"lighthouse", 0, {"Vale Center, 4 path segments"}},
      // Equal distance: order key first.
      {"plaza", 1, {"Fruit Stall, 1 path segment", "Big Market, 1 path segment"}},
      // The cliff is closed from the plaza, so its Gym is two steps away over the road.
      {"plaza", 2, {"Road Gym, 1 path segment", "Cliff Gym, 2 path segments"}},
      // Nothing found: the reason, and the nearby menu stays open.
      {"pier", 1, {"No suitable reachable destination is currently listed here."}},
  };
  for (const NearbyCase& c : cases) {
    state().map = c.room;
    EXPECT_EQ(nearby(c.row), c.expected) << c.room << " row " << c.row;
  }
  EXPECT_EQ(menus().current(), "atlasnear");
}

TEST_F(NearbyServices, ShopsAtThirtyTwoStepsAreListedNotBeyond) {
  addCorridor(32);
  database.atlasSites.push_back({"c31", "03", "shop", "", "", ""});
  database.atlasSites.push_back({"c32", "03", "shop", "", "", ""});
  state().map = "plaza";
  // c31 lies 32 steps from the plaza, c32 33 steps.
  EXPECT_EQ(nearby(1), (std::vector<std::string>{"Fruit Stall, 1 path segment", "Big Market, 1 path segment",
                                                 "Far Shop, 32 path segments"}));
  EXPECT_EQ(nearbyDistances(database, "plaza", world().routePermission(), false).at("c32"), 33);
}

TEST_F(NearbyServices, HealersOnFootWhereTheyWereMet) {
  struct HealerCase {
    std::string room;
    std::vector<std::string> flags;
    std::vector<std::string> expected;
  };
  const std::vector<HealerCase> cases = {
      {"plaza",
       {"healer:found:nurse", "healer:place:nurse:center", "healer:found:herbalist", "healer:place:herbalist:stall"},
       {"Ada. Stall, 1 path segment", "Nurse Ylva. Center, 1 path segment"}},
      // Met in another room than where she stands now.
      {"plaza", {"healer:found:nurse", "healer:place:nurse:plaza"}, {}},
      // Reachable only over the ferry.
      {"platform", {"healer:found:keeper_healer", "healer:place:keeper_healer:lighthouse"}, {}},
      {"platform", {"healer:found:nurse"}, {}},
  };
  for (const HealerCase& c : cases) {
    state().map = c.room;
    state().flags = std::set<std::string>(c.flags.begin(), c.flags.end());
    const std::vector<std::string> expected =
        c.expected.empty()
            ? std::vector<std::string>{"No discovered healer is currently reachable within 32 steps on foot."}
            : c.expected;
    EXPECT_EQ(nearby(3), expected) << c.room;
  }
  state().map = "plaza";
  state().flags = {"healer:found:nurse", "healer:place:nurse:center"};
  nearby(3);
  ASSERT_EQ(atlas().atlasList.size(), 1U);
  EXPECT_EQ(atlas().atlasList[0].label, "Nurse Ylva. Center. Heals your team and restores HP and PP.");
  EXPECT_EQ(atlas().atlasIds, std::vector<std::string>{"center"});
}

TEST_F(NearbyServices, DistancesFollowThePermission) {
  const auto distances = nearbyDistances(database, "plaza", world().routePermission(), false);
  EXPECT_EQ(distances.at("plaza"), 0);
  EXPECT_EQ(distances.at("cliff"), 2);
  EXPECT_EQ(distances.at("pier"), 3);
  EXPECT_EQ(distances.at("lighthouse"), 4);
  EXPECT_FALSE(distances.contains("grotto"));
  const auto onFoot = nearbyDistances(database, "plaza", world().routePermission(), true);
  EXPECT_FALSE(onFoot.contains("pier"));
}

}  // namespace
}  // namespace yorl::test
