// Region travel: the journeys offered, the refusals, the journey out and back with its return candidates, sealed
// access granted or refused, and the release of sealed references after a load.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/links/battle_links.h"
#include "game/links/online_save_links.h"
#include "game/world/atlas_bench.h"
#include "game/world/world_feature.h"

namespace yorl::test {
namespace {

// The online save session's side of sealed regions as the region travel sees it: the access answer and the
// requests made.
class SealedAccessStandIn final : public Feature, public BoundOnlineSave {
 public:
  std::span<const MenuIdPattern> menuIds() const override { return {}; }
  bool choose(const std::string&, int) override { return false; }
  bool holdsRunningGame() const override { return false; }
  void saveRunningGame(bool) override {}
  bool sealedRegionAccess() const override { return granted; }
  // Counts the request without answering it; a test plays the answer itself by calling
  // regionTravelRequest with true or false.
  void requestSealedRegionAccess() override { ++requests; }
  bool granted = false;
  int requests = 0;
};

// An open journey moves the player within regionTravelChoice. A sealed one takes two steps: the
// choice stores pendingSealedRegion and asks the session, and regionTravelRequest later brings the
// answer that moves or refuses the player.
class RegionTravelTest : public AtlasBench {
 protected:
  RegionTravelTest() {
    // The center's healer makes it a rest room.
    state().map = "plaza";
  }
  // Created on the first call, so a test that never calls this runs without an online session. The
  // bench takes ownership of the object; session_ merely points to it.
  SealedAccessStandIn& onlineSession() {
    if (session_ == nullptr) session_ = &bench.adopt(std::make_unique<SealedAccessStandIn>());
    return *session_;
  }

 private:
  SealedAccessStandIn* session_ = nullptr;
};

TEST_F(RegionTravelTest, OfferedJourneysDependOnWhereAndOnAccess) {
  struct OfferCase {
    std::string room;
    int access;  // 0 no online session, 1 refusing, 2 granting
    std::vector<std::string> keys;
  };
  // The grotto is offered just when a session grants access. From inside the isle the way back is
  // the sole journey, even with access granted.
  const std::vector<OfferCase> cases = {
      {"plaza", 0, {"travel:isle"}},
      {"plaza", 1, {"travel:isle"}},
      {"plaza", 2, {"travel:isle", "travel:grotto"}},
      {"isle", 2, {"travel:back"}},
  };
  for (const OfferCase& c : cases) {
    state().map = c.room;
    // The session, once there, stays: the cases without one come first.
    if (c.access > 0) onlineSession().granted = c.access == 2;
    EXPECT_EQ(atlas().regionTravelKeys(), c.keys) << c.room << " " << c.access;
  }
}

TEST_F(RegionTravelTest, RefusalsChangeNothing) {
  struct RefusalCase {
    std::string name;
    std::string terrain;
    std::string flag;
    bool battle;
    std::string choice;
    std::string expected;
  };
  // The isle can be reached from the plaza, so in the first three rows the terrain, the trip flag
  // or the battle causes the refusal. In the last two the journey itself is not on offer.
  const std::vector<RefusalCase> cases = {
      {"water", "water", "", false, "isle", "Go ashore before you travel."},
      {"trip", "town", "watertrip:v1:lake", false, "isle", "Go ashore before you travel."},
      {"battle", "town", "", true, "isle", "Finish the battle, conversation or Vodara Zozuv challenge first."},
      {"not offered", "town", "", false, "back", "This journey is not available."},
      {"sealed without online session", "town", "", false, "grotto", "This journey is not available."},
  };
  for (const RefusalCase& c : cases) {
    // Terrain, flags and battle are set anew for each row, so that one row's obstacle does not
    // carry over into the next.
    database.maps["plaza"].terrain = c.terrain;
    state().flags.clear();
    if (!c.flag.empty()) state().flags.insert(c.flag);
    battle().running = c.battle;
    // Taken after the row's own flag is in place, so the comparison below catches whatever the
    // refused choice adds or removes.
    const std::set<std::string> before = state().flags;
    atlas().regionTravelChoice(c.choice);
    EXPECT_EQ(texts(), std::vector<std::string>{c.expected}) << c.name;
    EXPECT_EQ(state().map, "plaza") << c.name;
    EXPECT_EQ(state().flags, before) << c.name;
  }
}

TEST_F(RegionTravelTest, TravelOutAndBack) {
  state().flags = {"watertrip:v1:x", "approach:road>plaza"};
  state().flags.erase("watertrip:v1:x");
  // Starts at 0 so that the 2 expected below can come from the journey alone.
  feature<WorldFeature>().encounterGrace = 0;
  // A whirlpool calmed before the journey asks again after it.
  world().calmedWhirlpools.insert("lake:pool");
  atlas().regionTravelChoice("isle");
  EXPECT_EQ(state().map, "isle");
  EXPECT_TRUE(world().calmedWhirlpools.empty());
  EXPECT_EQ(state().x, 3);
  EXPECT_EQ(state().y, 2);
  EXPECT_EQ(feature<WorldFeature>().encounterGrace, 2);
  // The flag ends in the room the player left; the journey back reads its destination from it and
  // then removes it.
  EXPECT_TRUE(state().flags.contains("travel:return:plaza"));
  EXPECT_TRUE(state().flags.contains("visited:isle"));
  EXPECT_FALSE(state().flags.contains("approach:road>plaza"));
  // Taking the outputs also empties the queue, so the texts checked after the return hold nothing
  // of the outward journey.
  std::vector<GameOutput> out = takeOutputs();
  ASSERT_EQ(out.size(), 1U);
  EXPECT_EQ(out[0].text, "You travel to Isle. isle description.");
  EXPECT_EQ(out[0].cues, std::vector<AudioEvent>{static_cast<AudioEvent>(35)});

  atlas().regionTravelChoice("back");
  EXPECT_EQ(state().map, "plaza");
  EXPECT_FALSE(state().flags.contains("travel:return:plaza"));
  EXPECT_EQ(texts(), std::vector<std::string>{"You travel back to Plaza. plaza description."});
}

TEST_F(RegionTravelTest, ReturnCandidatesSkipWaterAndTheCurrentRegion) {
  // These two lines spoil two candidates: the market becomes water, and the lighthouse becomes
  // part of the isle, the region the player is leaving.
  database.maps["market"].terrain = "water";
  database.atlasRooms["lighthouse"] = "isle";
  struct ReturnCase {
    std::vector<std::string> flags;
    std::string expected;
  };
  // The return room is tried first, then a rest point, then home. In the second row the market is
  // water, so rest:center gives "center"; in the fourth both flags name the sealed grotto, so
  // "home" is left.
  const std::vector<ReturnCase> cases = {
      {{"travel:return:road"}, "road"},
      {{"travel:return:market", "rest:center"}, "center"},
      {{"travel:return:lighthouse", "travel:rest:pier"}, "pier"},
      {{"travel:return:grotto", "rest:grotto"}, "home"},
      {{}, "home"},
  };
  state().map = "isle";
  for (const ReturnCase& c : cases) {
    state().flags = std::set<std::string>(c.flags.begin(), c.flags.end());
    EXPECT_EQ(atlas().regionReturnRoom(), c.expected);
  }
}

TEST_F(RegionTravelTest, SealedAccessGrantedOrRefused) {
  onlineSession().granted = true;
  // One rest point lies in the sealed region and one outside it. Just the outside one, center, is
  // remembered as travel:rest:center on arrival.
  state().flags = {"rest:grotto", "rest:center"};
  atlas().regionTravelChoice("grotto");
  EXPECT_EQ(onlineSession().requests, 1);
  EXPECT_EQ(atlas().pendingSealedRegion, "grotto");
  EXPECT_EQ(state().map, "plaza");

  atlas().regionTravelRequest(true);
  EXPECT_TRUE(atlas().pendingSealedRegion.empty());
  EXPECT_EQ(state().map, "grotto");
  EXPECT_TRUE(state().flags.contains("travel:rest:center"));
  EXPECT_TRUE(state().flags.contains("travel:return:plaza"));
  // Empties the queue of the arrival text, so that the next comparison sees the refusal alone.
  texts();

  // A granted answer while already inside a travel region, then a refusal that takes the player out.
  atlas().pendingSealedRegion = "grotto";
  atlas().regionTravelRequest(true);
  EXPECT_EQ(texts(), std::vector<std::string>{"This journey is not available."});
  EXPECT_EQ(state().map, "grotto");
  atlas().pendingSealedRegion = "grotto";
  // Refused inside the region, the player goes to the room in travel:return:plaza. The rest point
  // comes back from travel:rest:center, and the sealed rest:grotto is dropped.
  atlas().regionTravelRequest(false);
  EXPECT_EQ(state().map, "plaza");
  EXPECT_EQ(texts(),
            std::vector<std::string>{"This area is closed to you. You are taken to Plaza. plaza description."});
  EXPECT_TRUE(state().flags.contains("rest:center"));
  EXPECT_FALSE(state().flags.contains("rest:grotto"));
  EXPECT_FALSE(state().flags.contains("travel:rest:center"));

  // Refused while outside: the remembered rest point comes back.
  state().flags = {"rest:grotto", "travel:rest:center"};
  atlas().regionTravelRequest(false);
  EXPECT_EQ(texts(), std::vector<std::string>{"This journey is not available."});
  // Comparing the whole set shows that the sealed rest point and the remembered copy are both
  // gone, with rest:center in their place.
  EXPECT_EQ(state().flags, (std::set<std::string>{"rest:center"}));
}

TEST_F(RegionTravelTest, EnteringASealedRegionWithOnlySealedRestWritesNoRestKey) {
  state().flags = {"rest:grotto"};
  // Entry 1 of regionTravel is the grotto, picked by position. The direct call skips the access
  // request and tests the arrival alone.
  atlas().announceRegionArrival(database.regionTravel[1]);
  EXPECT_EQ(state().map, "grotto");
  // With no rest point outside the sealed region there is nothing to remember, so no key of this
  // kind may appear, whatever room it names.
  EXPECT_FALSE(std::any_of(state().flags.begin(), state().flags.end(),
                           [](const std::string& flag) { return flag.starts_with("travel:rest:"); }));
}

TEST_F(RegionTravelTest, ReleasingSealedReferences) {
  state().map = "grotto";
  state().flags = {"travel:return:road"};
  // True reports that the player had to be moved; the destination comes from travel:return:road.
  EXPECT_TRUE(world().releaseSealedReferences());
  EXPECT_EQ(state().map, "road");
  // The route-change caption comes first: the road lies on a numbered route.
  EXPECT_EQ(texts(), std::vector<std::string>{
                         "Route 1: Old Road. This area is closed to you. You are taken to Road. road description."});
  // The road is not sealed, so a second call finds nothing to release and returns false.
  EXPECT_FALSE(world().releaseSealedReferences());
  // Without sealed regions the grotto is a room like the others, and the player stays there.
  database.sealedRegions.clear();
  state().map = "grotto";
  EXPECT_FALSE(world().releaseSealedReferences());
  EXPECT_EQ(state().map, "grotto");
}

}  // namespace
}  // namespace yorl::test
