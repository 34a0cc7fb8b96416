// The atlas: its root rows, the lists and their marks, the location summary, marking destinations, Back between
// the atlas menus and the re-rendering of an open atlas menu in another language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/links/battle_links.h"
#include "game/world/atlas_fixture.h"

namespace yorl::test {
namespace {

// Drives the atlas menus over the small atlas world and compares the open menu, its rows, the
// focused row and the spoken texts with literal sentences. The tests write the room, the flags and
// the beaten leaders straight into the state, then open the root and choose rows by index, so the
// index has to follow the order of the nine root rows. texts() takes what was spoken so far; a
// bare call between two steps discards it and leaves the next comparison with the new texts alone.
class AtlasMenus : public AtlasWorld {
 protected:
  // Opens the root and confirms one of its rows, as the player does.
  void chooseRoot(int row) {
    atlas().openAtlasMenu();
    // Counts from 0 in the order of the root rows: 3 is "Towns and the League", 8 the marker row
    // at the end.
    game->menus().select(row);
    game->choose();
  }
};

TEST_F(AtlasMenus, RootRowsAndTheMarkerRowFollowTheTarget) {
  struct RootCase {
    std::string target;
    std::string markerRow;
  };
  // The mark is a flag, "nav:" and the room's id: "pier" gives "nav:pier". The marker row speaks
  // the room's name, Pier, not the name of its town site, Harbour Town.
  const std::vector<RootCase> cases = {{"", "No destination marked"}, {"pier", "Remove destination marker: Pier"}};
  for (const RootCase& c : cases) {
    // Both cases run in one game, so the mark is taken out first and comes back only in the case
    // that has a target.
    game->state.flags.erase("nav:pier");
    if (!c.target.empty()) game->state.flags.insert("nav:" + c.target);
    atlas().openAtlasMenu();
    EXPECT_EQ(game->menus().current(), "atlas");
    EXPECT_EQ(game->menus().selection(), 0);
    EXPECT_EQ(game->menus().rows(),
              (std::vector<std::string>{"Nearby destinations", "Current location", "Personal destinations",
                                        "Towns and the League", "Gyms and Badges", "Numbered routes",
                                        "Buildings and natural landmarks", "Travel regions", c.markerRow}));
    EXPECT_EQ(texts(), std::vector<std::string>{"Nearby destinations. 1 of 9"});
  }
  // Moving the focus must say nothing by itself, as the comparison expects the help sentence
  // alone.
  game->menus().select(5);
  ASSERT_TRUE(game->menuEntryHelp());
  EXPECT_EQ(texts(), std::vector<std::string>{
                         "Routes in numerical order. Choose a route to mark its landmark as your destination."});
}

TEST_F(AtlasMenus, LocationSummaryNamesRouteRegionAndBadges) {
  struct SummaryCase {
    std::string room;
    std::set<std::string> defeated;
    std::string expected;
  };
  // "leader_a" is the leader of the cliff's Gym, which makes 1 of 8. The last case adds an empty
  // id to the beaten ones, and the count must still be 1, although the road's Gym has an empty
  // leader.
  const std::vector<SummaryCase> cases = {
      {"plaza", {}, "Your location: Plaza. Travel region: Vale. Vale lies here. Gym Badges: 0 of 8."},
      {"road",
       {"leader_a"},
       "Your location: Route 1: Old Road. Road. Travel region: Vale. Vale lies here. Gym Badges: 1 of 8."},
      {"pier", {"leader_a", ""}, "Your location: Pier. Travel region: Coast. Coast lies here. Gym Badges: 1 of 8."},
  };
  for (const SummaryCase& c : cases) {
    game->state.map = c.room;
    game->state.defeated = c.defeated;
    chooseRoot(1);
    const std::vector<std::string> spoken = texts();
    // back() on an empty vector is undefined, so the test stops here if nothing was spoken. The
    // last text is the one compared because opening the root speaks its first row before the
    // summary.
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.back(), c.expected) << c.room;
  }
}

TEST_F(AtlasMenus, ListsSortLabelAndHideWhatIsNotKnown) {
  struct ListCase {
    int row;
    std::string room;
    std::vector<std::string> flags;
    std::vector<std::string> rows;
    std::vector<std::string> ids;
  };
  const std::vector<ListCase> cases = {
      {3, "plaza", {"visited:pier"}, {"Old Town", "Harbour Town, visited"}, {"plaza", "pier"}},
      {4, "plaza", {}, {"Cliff Gym, Badge earned", "Road Gym, Badge not yet earned"}, {"cliff", "road"}},
      // The discovered cave is listed only once visited or while standing in it.
      {6, "plaza", {}, {}, {}},
      {6, "cliff", {}, {"Cliff Cave"}, {"cliff"}},
      {6, "plaza", {"visited:cliff"}, {"Cliff Cave, visited"}, {"cliff"}},
      // The sealed grotto only from inside.
      {7, "plaza", {}, {"Coast", "Isle", "Vale"}, {"pier", "isle", "plaza"}},
      {7, "grotto", {}, {"Coast", "Grotto", "Isle", "Vale"}, {"pier", "grotto", "isle", "plaza"}},
      {5, "plaza", {}, {"Route 1: Old Road"}, {"road"}},
  };
  for (const ListCase& c : cases) {
    game->state.map = c.room;
    // Replaces the whole set, so no visited flag of an earlier case reaches the next one. Writing
    // the room into the state marks nothing as visited either, which is why the cave reads "Cliff
    // Cave" without "visited" when the player stands there.
    game->state.flags = std::set<std::string>(c.flags.begin(), c.flags.end());
    game->state.defeated = {"leader_a"};
    chooseRoot(c.row);
    const std::vector<std::string> spoken = texts();
    // An empty list does not open: the root stays, one sentence says so, and the ids must be empty
    // although the Gym case before it filled them.
    if (c.rows.empty()) {
      EXPECT_EQ(game->menus().current(), "atlas");
      EXPECT_EQ(spoken.back(), "No destinations are listed here yet.");
      EXPECT_TRUE(atlas().atlasIds.empty());
      continue;
    }
    EXPECT_EQ(game->menus().current(), "atlaslist") << c.row << " " << c.room;
    EXPECT_EQ(game->menus().rows(), c.rows) << c.row << " " << c.room;
    // The ids run in step with the rows and are room ids. A region answers with its anchor, so
    // "Coast", "Isle", "Vale" give pier, isle, plaza.
    EXPECT_EQ(atlas().atlasIds, c.ids);
  }
  // The help texts the describe key speaks.
  game->state.map = "plaza";
  chooseRoot(5);
  // Guards the index in the next check. The label read there is longer than the row: it adds the
  // landmark and the travel region to "Route 1: Old Road".
  ASSERT_EQ(atlas().atlasList.size(), 1U);
  EXPECT_EQ(atlas().atlasList[0].label, "Route 1: Old Road. Landmark: Road. Travel region: Vale.");
}

TEST_F(AtlasMenus, MarkingTogglesAndTheListShowsTheMark) {
  chooseRoot(3);
  texts();
  game->menus().select(1);
  game->choose();
  EXPECT_EQ(game->menus().current(), "atlasdestination");
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Pier: Mark as destination", "Directions"}));
  texts();
  game->menus().select(0);
  game->choose();
  EXPECT_TRUE(game->state.flags.contains("nav:pier"));
  // Marking closes the atlas altogether, while removing the mark further down leaves the
  // destination menu open with its first row changed back.
  EXPECT_TRUE(game->menus().current().empty());
  const std::vector<std::string> marked = texts();
  ASSERT_EQ(marked.size(), 1U);
  // Compares the start alone, since the way to the pier follows in the same text.
  EXPECT_TRUE(marked[0].starts_with("Destination: Pier. ")) << marked[0];

  // The towns list is still held after the menus closed, so it can be opened again with the focus
  // on row 1, and its rows now carry the mark.
  atlas().atlasListMenu(1);
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Old Town", "Harbour Town, marked as destination"}));
  EXPECT_EQ(game->menus().selection(), 1);
  EXPECT_EQ(texts(), std::vector<std::string>{"Harbour Town, marked as destination. 2 of 2"});

  game->choose();
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Pier: Remove destination marker", "Directions"}));
  game->menus().select(0);
  game->choose();
  EXPECT_FALSE(game->state.flags.contains("nav:pier"));
  EXPECT_EQ(game->menus().current(), "atlasdestination");
  EXPECT_EQ(game->menus().rows()[0], "Pier: Mark as destination");
  EXPECT_EQ(texts().back(), "Destination marker removed.");
}

TEST_F(AtlasMenus, ClearingTheMarkerSaysWhetherThereWasOne) {
  // The second pass adds no flag and relies on the first having removed it; with nothing marked,
  // the same row gives the other sentence.
  for (const bool target : {true, false}) {
    if (target) game->state.flags.insert("nav:pier");
    chooseRoot(8);
    EXPECT_FALSE(game->state.flags.contains("nav:pier"));
    EXPECT_EQ(game->menus().current(), "atlas");
    EXPECT_EQ(game->menus().rows()[8], "No destination marked");
    EXPECT_EQ(texts().back(), target ? "Guidance ended." : "No destination is selected.");
  }
}

TEST_F(AtlasMenus, BackLeadsThroughTheAtlasMenus) {
  chooseRoot(0);
  EXPECT_EQ(game->menus().current(), "atlasnear");
  // The list opened here comes from the nearby menu, so Back must lead from it to "atlasnear" and
  // not straight to the root.
  game->menus().select(1);
  game->choose();
  ASSERT_EQ(game->menus().current(), "atlaslist");
  game->menus().select(1);
  game->choose();
  ASSERT_EQ(game->menus().current(), "atlasdestination");
  texts();
  game->action(Action::Back);
  EXPECT_EQ(game->menus().current(), "atlaslist");
  // Back restores the row that was chosen, not the first one.
  EXPECT_EQ(game->menus().selection(), 1);
  game->action(Action::Back);
  EXPECT_EQ(game->menus().current(), "atlasnear");
  game->action(Action::Back);
  EXPECT_EQ(game->menus().current(), "atlas");
}

TEST_F(AtlasMenus, MapActionWaitsForTheBattle) {
  // Setting this by hand is enough to make the map key refuse; no battle has to be played. Once it
  // is cleared, the same key opens the atlas.
  game->battle.running = true;
  game->action(Action::Atlas);
  EXPECT_NE(game->menus().current(), "atlas");
  const std::vector<std::string> spoken = texts();
  ASSERT_FALSE(spoken.empty());
  EXPECT_EQ(spoken.back(), "You can open the region map after the battle or Vodara Zozuv challenge.");
  game->battle.running = false;
  game->action(Action::Atlas);
  EXPECT_EQ(game->menus().current(), "atlas");
}

TEST_F(AtlasMenus, ALanguageChangeSpeaksTheFocusedRowAgain) {
  game->state.flags = {"visited:pier", "nav:pier"};
  chooseRoot(3);
  // Puts the focus on row 1, so that a language change which fell back to the first row would
  // show.
  atlas().atlasListMenu(1);
  texts();
  game->language().setLanguage("de");
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Altstadt", "Hafenstadt, besucht, als Ziel markiert"}));
  EXPECT_EQ(game->menus().selection(), 1);
  EXPECT_EQ(texts(), std::vector<std::string>{"Hafenstadt, besucht, als Ziel markiert. 2 von 2"});
  // With the atlas list open, the relabelling of the room menus has nothing to do and answers
  // false.
  EXPECT_FALSE(world().relabelRoomMenus());
}

}  // namespace
}  // namespace yorl::test
