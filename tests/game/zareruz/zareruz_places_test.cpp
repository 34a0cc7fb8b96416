// The observed places of a species: which sighting tags count, their order, the places menu of all places or of one
// region, the destination marker, reopening on the chosen place, and the sighting note as table and as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/tables/table_model.h"
#include "game/zareruz/zareruz_fixture.h"

namespace yorl::test {
namespace {

using Rows = std::vector<std::string>;

// These tests cover how sighting flags become places a player can browse, mark and read about. A
// sighting is a flag holding species, method, period and room; the place list is derived from
// those flags, and the places menu stores a room and method for each of its rows. The note
// functions take a row number of that stored list, so the places menu has to be opened before
// them. Destination markers are flags as well, which lets the tests set and check them directly.
class ZareruzPlaces : public ::testing::Test {
 protected:
  ZareruzHarness harness;
  PlayedGame& game = *harness.game;
  ZareruzFeature& zareruz = harness.zareruz();

  // Works the places out from the current flags without opening a menu, so dexPlaceRows is left
  // untouched.
  std::vector<ObservedPlace> placesOf(std::int32_t species) {
    return observedPlaces(harness.database, game.localization, game.state, species);
  }
};

TEST_F(ZareruzPlaces, MethodsOfOneRoomAreSeparatePlacesWithTheirPeriods) {
  harness.sighted(kSparkmouse, "walking", 0, "town");
  harness.sighted(kSparkmouse, "walking", 2, "town");
  harness.sighted(kSparkmouse, "fishing", 1, "town");
  // Tags with the same room and method merge into one place that collects their periods, here 0
  // and 2. A different method makes a second place, and fishing comes before walking although
  // walking was sighted first.
  EXPECT_EQ(placesOf(kSparkmouse), (std::vector<ObservedPlace>{{"town", "fishing", {1}}, {"town", "walking", {0, 2}}}));
}

TEST_F(ZareruzPlaces, MalformedAndForeignTagsAreSkipped) {
  // In turn: an unknown method, a period above 2, an empty room, a tag without a room, a room that
  // does not exist, a period of two digits, and a tag without a period. The last two are well
  // formed but belong to species 250 and 2, whose numbers share digits with 25, so the number must
  // match as a whole.
  for (const char* tag : {"dexplace:25:flying:1:town", "dexplace:25:walking:3:town", "dexplace:25:walking:1:",
                          "dexplace:25:walking:1", "dexplace:25:walking:1:nowhere", "dexplace:25:walking:12:town",
                          "dexplace:25:walking", "dexplace:250:walking:1:brook", "dexplace:2:walking:1:ridge"}) {
    game.state.flags.insert(tag);
  }
  EXPECT_TRUE(placesOf(kSparkmouse).empty());
  // The tag skipped for Sparkmouse is a good one for its own species.
  EXPECT_EQ(placesOf(kBlazebird), (std::vector<ObservedPlace>{{"brook", "walking", {1}}}));
}

TEST_F(ZareruzPlaces, RoutesComeFirstByNumberThenFoldedNames) {
  for (const char* room : {"town", "ridge", "brook", "acre"}) harness.sighted(kSeedling, "walking", 1, room);
  std::vector<std::string> rooms;
  for (const ObservedPlace& place : placesOf(kSeedling)) rooms.push_back(place.room);
  // Route 3: "Äckerfeld" folds among the a's, before "Brook"; route 12; then the town without a route.
  EXPECT_EQ(rooms, (Rows{"acre", "brook", "ridge", "town"}));
}

TEST_F(ZareruzPlaces, PlacesMenuRowsNameRouteLocationMethodAndMarker) {
  for (const char* room : {"town", "ridge", "acre"}) harness.sighted(kSeedling, "walking", 1, room);
  harness.sighted(kSeedling, "surfing", 2, "acre");
  // The marker names only a room, not a species or method.
  game.state.flags.insert("nav:ridge");
  // An empty region means the places of all regions.
  zareruz.zareruzPlacesMenu(kSeedling, {});
  EXPECT_EQ(harness.menuId(), "dexplaces:1");
  EXPECT_EQ(harness.rows(),
            (Rows{"Route 3: Reed Lane \xE2\x80\x93 \xC3\x84"
                  "ckerfeld, on the water",
                  "Route 3: Reed Lane \xE2\x80\x93 \xC3\x84"
                  "ckerfeld, while walking",
                  "Route 12: Cliff Way \xE2\x80\x93 Aardvark Ridge, while walking, marked as destination",
                  "Aston, while walking"}));
  EXPECT_EQ(zareruz.dexPlaceRows.size(), 4u);
  // The stored pairs follow the displayed rows, so row 2 leads back to the ridge and its method.
  EXPECT_EQ(zareruz.dexPlaceRows[2], (std::pair<std::string, std::string>{"ridge", "walking"}));
}

TEST_F(ZareruzPlaces, ARegionKeepsOnlyItsRoomsAndSaysWhenNoneIsLeft) {
  // One sighting lies in the south, one in no region and one in the north, so only the brook may
  // remain.
  harness.sighted(kSeedling, "walking", 1, "ridge");
  harness.sighted(kSeedling, "walking", 1, "lab");
  harness.sighted(kSeedling, "walking", 1, "brook");
  zareruz.zareruzPlacesMenu(kSeedling, "north");
  EXPECT_EQ(harness.menuId(), "dexregionplaces:1");
  EXPECT_EQ(zareruz.dexPlaceRows, (std::vector<std::pair<std::string, std::string>>{{"brook", "walking"}}));
  game.menus().clear();
  // This removes the only sighting in the north; those at the ridge and in the lab stay, so the
  // refusal depends on the region and not on a species without sightings.
  game.state.flags.erase("dexplace:1:walking:1:brook");
  harness.takeTexts();
  zareruz.zareruzPlacesMenu(kSeedling, "north");
  EXPECT_EQ(harness.menuId(), "");
  // The stored rows must be emptied too, or the brook from the first opening would remain behind a
  // menu that never opened.
  EXPECT_TRUE(zareruz.dexPlaceRows.empty());
  EXPECT_EQ(harness.takeTexts(),
            Rows{"You have not recorded a wild encounter location for Seedling yet. New wild encounters record their "
                 "place and time of day here; Trainer battles do not provide a location."});
}

TEST_F(ZareruzPlaces, MarkingAndUnmarkingADestination) {
  harness.sighted(kSparkmouse, "walking", 0, "brook");
  harness.sighted(kSparkmouse, "walking", 0, "town");
  zareruz.openZareruzEntry(kSparkmouse, 0);
  // Row 4 is the observed locations, since no shiny flag is set.
  harness.choose(4);
  ASSERT_EQ(harness.menuId(), "dexplaces:25");
  // The brook lies on route 3 and takes row 0, so row 1 is the town.
  harness.choose(1);
  EXPECT_EQ(harness.menuId(), "dexplace:25");
  EXPECT_EQ(harness.rows(), (Rows{"Mark as destination", "Read observation"}));
  harness.choose(0);
  EXPECT_TRUE(game.state.flags.contains("nav:town"));
  EXPECT_EQ(std::count_if(game.state.flags.begin(), game.state.flags.end(),
                          [](const std::string& flag) { return flag.starts_with("nav:"); }),
            1);
  // Marking closes the menus altogether and does not return to the list of places.
  EXPECT_EQ(harness.menuId(), "");

  zareruz.zareruzPlacesMenu(kSparkmouse, {});
  EXPECT_EQ(harness.rows()[1], "Aston, while walking, marked as destination");
  harness.choose(1);
  EXPECT_EQ(harness.rows()[0], "Remove destination marker");
  // The outputs are taken just before the choice, so that the single output below is the removal's
  // own.
  game.takeOutputs();
  harness.choose(0);
  EXPECT_FALSE(game.state.flags.contains("nav:town"));
  EXPECT_EQ(harness.menuId(), "");
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Destination marker removed.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
}

TEST_F(ZareruzPlaces, ReopeningFocusesTheChosenPlaceOrTheLastRowLeft) {
  const char* rooms[] = {"brook", "ridge", "town", "acre"};
  for (const char* method : {"walking", "fishing"}) {
    for (const char* room : rooms) harness.sighted(kSparkmouse, method, 0, room);
  }
  // Four rooms with two methods each give eight rows: acre, brook, ridge, town, with fishing
  // before walking in each. Row 5 is therefore walking at the ridge.
  zareruz.zareruzPlacesMenu(kSparkmouse, {});
  ASSERT_EQ(harness.rows().size(), 8u);
  harness.choose(5);
  harness.back();
  EXPECT_EQ(harness.menuId(), "dexplaces:25");
  // Going back opens the list on the place that was chosen. The harness takes the outputs before
  // going back, so the cancel sound belongs to this step.
  EXPECT_EQ(harness.selection(), 5);
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(outputs.back().cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
  harness.choose(5);
  // The places change while the menu of the chosen one is open. The brook keeps fishing and
  // walking and gains surfing, which leaves three rows; the ridge is gone and row 5 no longer
  // exists, so the focus falls on the last row, 2.
  for (const char* room : {"ridge", "town", "acre"}) {
    game.state.flags.erase(std::string("dexplace:25:walking:0:") + room);
    game.state.flags.erase(std::string("dexplace:25:fishing:0:") + room);
  }
  game.state.flags.insert("dexplace:25:surfing:0:brook");
  harness.back();
  EXPECT_EQ(harness.rows().size(), 3u);
  EXPECT_EQ(harness.selection(), 2);
}

TEST_F(ZareruzPlaces, SightingNoteTableAndText) {
  // Night is recorded before morning, yet the note lists the times in the order of the day.
  harness.sighted(kSparkmouse, "walking", 2, "brook");
  harness.sighted(kSparkmouse, "walking", 0, "brook");
  harness.sighted(kSparkmouse, "special", 1, "town");
  zareruz.zareruzPlacesMenu(kSparkmouse, {});
  // The second argument is a row of the places menu opened just above: 0 is the brook, 1 the town.
  const TableData onRoute = zareruz.sightingNoteTable(kSparkmouse, 0);
  EXPECT_EQ(onRoute.columnHeaders, Rows{"Sparkmouse"});
  EXPECT_EQ(onRoute.rowHeaders, (Rows{"Location", "Encounter method", "Observed times of day", "Route", "Travel region",
                                      "Observation note", "Directions"}));
  // The directions are asked of the world at run time, so the test does not fix their wording.
  const std::string directions = game.feature<WorldOperations>().routeGuidance("brook");
  EXPECT_EQ(onRoute.rows, (std::vector<Rows>{{"Brook"},
                                             {"while walking"},
                                             {"morning, night"},
                                             {"Route 3: Reed Lane"},
                                             {"Northmoor"},
                                             {"This note describes your sighting. It does not guarantee another "
                                              "encounter or list every possible time of day. "},
                                             {directions}}));
  const TableData inTown = zareruz.sightingNoteTable(kSparkmouse, 1);
  // The town lies on no route, so the route row is left out: six rows instead of seven, and the
  // observation note moves from row 5 to row 4.
  EXPECT_EQ(inTown.rowHeaders.size(), 6u);
  EXPECT_EQ(inTown.rows.at(4), Rows{"That was a special encounter; it may not happen there again. "});
  const std::string text = zareruz.sightingNoteText(kSparkmouse, 1);
  // Only the beginning is compared, because the directions that follow are not fixed here.
  EXPECT_TRUE(
      text.starts_with("Sparkmouse. Location: Aston. Encounter method: during a special encounter. "
                       "Observed times of day: daytime. Travel region: Northmoor. Observation note: That "
                       "was a special encounter; it may not happen there again. Directions: "))
      << text;
  EXPECT_TRUE(text.ends_with(". ")) << text;
  // Two places are stored, so 2 is one past the end; a negative row is refused as well.
  EXPECT_THROW(zareruz.sightingNoteTable(kSparkmouse, 2), std::out_of_range);
  EXPECT_THROW(zareruz.sightingNoteText(kSparkmouse, -1), std::out_of_range);
}

TEST_F(ZareruzPlaces, MethodPhrasesAndTheUnknownMethod) {
  const std::vector<std::pair<const char*, const char*>> phrases = {{"walking", "while walking"},
                                                                    {"fishing", "while fishing"},
                                                                    {"surfing", "on the water"},
                                                                    {"contest", "in a contest"},
                                                                    {"special", "during a special encounter"}};
  for (const auto& [method, phrase] : phrases) {
    EXPECT_EQ(sightingMethodText(method).render(game.localization), phrase) << method;
  }
  // The exception comes from asking for the phrase, before anything is rendered.
  try {
    (void)sightingMethodText("flying");
    ADD_FAILURE() << "an unknown method has a phrase";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Unknown sighting method");
  }
}

TEST_F(ZareruzPlaces, ReadObservationOpensTheNoteTable) {
  harness.sighted(kSparkmouse, "contest", 1, "town");
  zareruz.zareruzPlacesMenu(kSparkmouse, {});
  harness.choose(0);
  // Row 1 of the place's menu is "Read observation"; row 0 would set the destination marker.
  harness.choose(1);
  ASSERT_TRUE(game.table().tableViewOpen());
  // The note is on row 4 because the town has no route row.
  EXPECT_EQ(game.screen().tableView->provider().rows.at(4),
            Rows{"This sighting belongs to a contest rather than an ordinary walking encounter. "});
}

}  // namespace
}  // namespace yorl::test
