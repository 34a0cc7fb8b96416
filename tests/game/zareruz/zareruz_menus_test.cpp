// The Zariviv's browsing menus: the root menu, the category lists under type filter and order, the entry of a
// species, the regions with their counts, the progress table and the refusals of the menu opener.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/links/battle_links.h"
#include "game/links/party_links.h"
#include "game/tables/table_model.h"
#include "game/zareruz/zareruz_fixture.h"

namespace yorl::test {
namespace {

using Rows = std::vector<std::string>;

// These tests drive the browsing menus on a small prepared world and read back what the player
// would get. A test writes the game state's flags, party and caught record directly, opens a menu
// through the feature or by choosing a row, then checks the menu identifier, the rows, the
// feature's stored lists and the queued outputs. Outputs pile up until they are taken, so a test
// that counts them takes the earlier ones first. Row numbers count from 0, while the spoken
// position counts from 1.
class ZareruzMenus : public ::testing::Test {
 protected:
  // The two references below point into the harness, and members are initialized in declaration
  // order, so the harness has to stay first.
  ZareruzHarness harness;
  PlayedGame& game = *harness.game;
  ZareruzFeature& zareruz = harness.zareruz();

  // Seen: Seedling, Alvin, Älvin, Blazebird; caught: Sparkmouse (in the party) and Alvin (in the caught record).
  void meetSome() {
    // Sparkmouse gets no "seen:" flag on purpose: where it turns up as known, its place in the
    // party alone accounts for it. Glyphet stays unknown. Running this twice leaves the same
    // state, because the party is assigned and the other two are sets.
    for (const std::int32_t species : {kSeedling, kAlvin, kAelvin, kBlazebird}) {
      game.state.flags.insert("seen:" + std::to_string(species));
    }
    game.state.party = {ZareruzHarness::owned(kSparkmouse)};
    game.state.caught.insert(kAlvin);
  }
};

TEST_F(ZareruzMenus, RootMenuAfterANewGameAndDuringABattle) {
  zareruz.zareruzRootMenu();
  EXPECT_EQ(harness.menuId(), "zareruz");
  EXPECT_EQ(harness.rows(),
            (Rows{"Known Dizirud", "Caught Dizirud", "Seen, not caught", "Progress", "Type filter: All types",
                  "Sort: Number", "Regional sighting book", "Glyphet alphabet book"}));
  // With the menus cleared, an empty identifier later proves that the refusal opened nothing; the
  // old root menu would otherwise still be current.
  game.menus().clear();
  harness.takeTexts();
  game.battle.running = true;
  zareruz.zareruzRootMenu();
  EXPECT_EQ(harness.menuId(), "");
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "You can browse the Zariviv after the battle.");
  EXPECT_TRUE(outputs[0].cues.empty());
}

TEST_F(ZareruzMenus, CategoryListsFollowKindFilterAndOrder) {
  meetSome();
  struct Case {
    const char* name;
    std::int32_t kind;
    std::int32_t filter;
    bool byName;
    std::vector<std::int32_t> species;
  };
  // Kind 0 is known, 1 is caught, 2 is seen but not caught; filter -1 lets every type through.
  // Seedling passes the Psychic filter by its second type (10) and the Grass filter by its first
  // (4).
  const std::vector<Case> cases = {
      {"known by number", 0, -1, false, {kSeedling, kAlvin, kAelvin, kSparkmouse, kBlazebird}},
      {"caught by number", 1, -1, false, {kAlvin, kSparkmouse}},
      {"seen not caught", 2, -1, false, {kSeedling, kAelvin, kBlazebird}},
      // Folded, Älvin ties with Alvin and follows it by number.
      {"known by name", 0, -1, true, {kAlvin, kAelvin, kBlazebird, kSeedling, kSparkmouse}},
      {"second type counts", 0, kPsychic, false, {kSeedling, kBlazebird}},
      {"first type", 2, kGrass, false, {kSeedling}},
      {"filter by name", 2, kPsychic, true, {kBlazebird, kSeedling}},
  };
  for (const Case& c : cases) {
    // Filter and order are written straight into the feature and must be set before the list is
    // shown, since each case shares the same feature and would otherwise inherit the previous
    // case's values.
    zareruz.dexTypeFilter = c.filter;
    zareruz.dexSortByName = c.byName;
    zareruz.showZareruzCategory(c.kind);
    EXPECT_EQ(harness.menuId(), "dexlist") << c.name;
    EXPECT_EQ(zareruz.dexSpecies, c.species) << c.name;
    EXPECT_EQ(zareruz.dexListKind, c.kind) << c.name;
    // Rows and dexSpecies run in parallel: the species of row n is dexSpecies[n], so their sizes
    // must agree.
    EXPECT_EQ(harness.rows().size(), c.species.size()) << c.name;
  }
}

TEST_F(ZareruzMenus, RowsSayCaughtOrSeenAndOwnedSpeciesCountAsCaught) {
  meetSome();
  // The two ways of owning a species read the same: Alvin is in the caught record, Sparkmouse only
  // in the party.
  zareruz.showZareruzCategory(0);
  EXPECT_EQ(harness.rows(),
            (Rows{"Number 1, Seedling, seen", "Number 2, Alvin, caught or received", "Number 7, \xC3\x84lvin, seen",
                  "Number 25, Sparkmouse, caught or received", "Number 250, Blazebird, seen"}));
}

TEST_F(ZareruzMenus, EmptyListsSpeakTheirTextAndOpenNothing) {
  struct Case {
    const char* name;
    bool meet;
    std::int32_t kind;
    std::int32_t filter;
    std::string text;
  };
  const std::string empty = "No Dizirud are recorded here yet. Encounter Dizirud or choose your first partner.";
  // The order of the cases matters, because the state carries over from one to the next: the two
  // cases with nothing known must run before the first meetSome. In the third, Alvin (type 0) and
  // Sparkmouse (type 3) are caught, so the list is empty only because of the Dragon filter and
  // gets the other text.
  const std::vector<Case> cases = {
      {"nothing known", false, 0, -1, empty},
      {"nothing caught", false, 1, -1, empty},
      {"no type in the list", true, 1, kDragon, "This list has no species of that type yet."},
      {"no type among the seen", true, 2, kDragon, "This list has no species of that type yet."},
  };
  for (const Case& c : cases) {
    if (c.meet) meetSome();
    zareruz.dexTypeFilter = c.filter;
    game.menus().clear();
    harness.takeTexts();
    zareruz.showZareruzCategory(c.kind);
    EXPECT_EQ(harness.menuId(), "") << c.name;
    EXPECT_EQ(harness.takeTexts(), Rows{c.text}) << c.name;
  }
  // Clearing the flags removes the seen species but leaves the party and the caught record, so two
  // species are known and none is seen without being caught. The filter goes back to -1 so that
  // the type text cannot apply.
  zareruz.dexTypeFilter = -1;
  game.state.flags.clear();
  zareruz.showZareruzCategory(2);
  EXPECT_EQ(harness.takeTexts(), Rows{"You have already caught or received every species you know."});
}

TEST_F(ZareruzMenus, TypeAheadJumpsBySpeciesNameAndTheCryFollowsTheList) {
  meetSome();
  zareruz.showZareruzCategory(0);
  ASSERT_TRUE(game.menus().searchText());
  // The arguments are a row and the row count. Row 4 is the last of five, and the name comes back
  // without the "Number 250" that begins the row's text.
  EXPECT_EQ(game.menus().searchText()(4, 5), "Blazebird");
  EXPECT_THROW(game.menus().searchText()(5, 5), std::out_of_range);
  // Starting from row 0 makes the later selection of 4 the work of the typed letter.
  game.menus().select(0);
  harness.takeTexts();
  // Every row starts with "Number"; "b" finds Blazebird all the same.
  EXPECT_TRUE(game.keys().menuTypeAhead("b"));
  EXPECT_EQ(harness.selection(), 4);
  const auto entry = game.keys().focusedZevuduzEntry();
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->species, static_cast<std::uint32_t>(kBlazebird));
  EXPECT_FALSE(entry->shiny);
  // The row kind is asked of the list as it is now.
  zareruz.dexSpecies = {kSeedling};
  // Row 4 is still selected, but the list now holds one species, so no entry may be returned for
  // it.
  EXPECT_FALSE(game.keys().focusedZevuduzEntry().has_value());
}

TEST_F(ZareruzMenus, SortRowTogglesTheOrderAndKeepsItsFocus) {
  meetSome();
  zareruz.zareruzRootMenu();
  // Row 5 is the sort row. Choosing it flips the order and opens the root menu again on the same
  // row.
  harness.choose(5);
  EXPECT_TRUE(zareruz.dexSortByName);
  EXPECT_EQ(harness.menuId(), "zareruz");
  EXPECT_EQ(harness.selection(), 5);
  EXPECT_EQ(harness.rows()[5], "Sort: Name");
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_FALSE(outputs.empty());
  // Only the last output is compared, since the announcement from opening the root menu was not
  // taken. Row 5 is spoken as "6 of 8".
  EXPECT_EQ(outputs.back().text, "Sort: Name. 6 of 8");
  EXPECT_EQ(outputs.back().cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
  // Opening the known list shows that the new order is really used: by name Alvin comes first and
  // Sparkmouse last, where by number it would be Seedling and Blazebird.
  harness.choose(0);
  EXPECT_EQ(zareruz.dexSpecies.front(), kAlvin);
  EXPECT_EQ(zareruz.dexSpecies.back(), kSparkmouse);
  zareruz.zareruzRootMenu();
  harness.choose(5);
  EXPECT_FALSE(zareruz.dexSortByName);
}

TEST_F(ZareruzMenus, TypeFilterMenuOpensOnTheFilterInForceAndChoosingSetsIt) {
  zareruz.zareruzRootMenu();
  harness.choose(4);
  EXPECT_EQ(harness.menuId(), "dextypes");
  // Row 0 is "All types" and the types follow, so a type stands one row below its number: Psychic,
  // type 10, is on row 11, and the filter value -1 falls on row 0.
  ASSERT_EQ(harness.rows().size(), 18u);
  EXPECT_EQ(harness.rows()[0], "All types");
  EXPECT_EQ(harness.selection(), 0);
  harness.choose(kPsychic + 1);
  EXPECT_EQ(zareruz.dexTypeFilter, kPsychic);
  EXPECT_EQ(harness.menuId(), "zareruz");
  EXPECT_EQ(harness.selection(), 4);
  EXPECT_EQ(harness.rows()[4], "Type filter: Psychic");
  // Opening the filter menu a second time must focus row 11, the filter in force, and not row 0.
  harness.choose(4);
  EXPECT_EQ(harness.selection(), kPsychic + 1);
  harness.choose(0);
  EXPECT_EQ(zareruz.dexTypeFilter, -1);
  EXPECT_EQ(harness.rows()[4], "Type filter: All types");
  EXPECT_EQ(harness.selection(), 4);
}

TEST_F(ZareruzMenus, EntryMenuRowsWithAndWithoutTheShinyRow) {
  zareruz.openZareruzEntry(kSparkmouse, 0);
  EXPECT_EQ(harness.menuId(), "dexentry:25");
  EXPECT_EQ(harness.rows(), (Rows{"Types and appearance", "Height and weight", "Explain Zariviv category", "Hear cry",
                                  "Observed locations"}));
  // The row of the observed locations is stored because it moves: the shiny row is inserted before
  // it, which pushes it from 4 to 5.
  EXPECT_EQ(zareruz.dexEntryPlacesRow, 4);
  // The flag is set before the entry is opened again, and the rows are then read from that new
  // opening.
  game.state.flags.insert("seen_shiny:25");
  zareruz.openZareruzEntry(kSparkmouse, 0);
  EXPECT_EQ(harness.rows().size(), 6u);
  EXPECT_EQ(harness.rows()[4], "Shiny appearance and cry");
  EXPECT_EQ(zareruz.dexEntryPlacesRow, 5);
}

TEST_F(ZareruzMenus, EntryOpenedOnAFocusRowBeyondItsRowsFocusesTheLastWithTheCancelSound) {
  // The entry has five rows, so a focus on row 9 is brought down to row 4.
  zareruz.openZareruzEntry(kSeedling, 9);
  EXPECT_EQ(harness.selection(), 4);
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(outputs.back().text, "Observed locations. 5 of 5");
  EXPECT_EQ(outputs.back().cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
  // The opening's own announcement was taken back.
  for (const GameOutput& output : outputs) EXPECT_NE(output.text, "Types and appearance. 1 of 5");
}

TEST_F(ZareruzMenus, HearCryQueuesOnlyTheSoundAndTheShinyRowPlaysTheShinyCry) {
  zareruz.openZareruzEntry(kSparkmouse, 0);
  // Taking the opening's announcement first lets the count of one output below stand for the cry
  // alone.
  game.takeOutputs();
  harness.choose(3);
  std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "");
  EXPECT_EQ(outputs[0].sounds, Rows{"cry.25"});
  EXPECT_EQ(harness.menuId(), "dexentry:25");
  EXPECT_FALSE(game.table().tableViewOpen());

  game.state.flags.insert("seen_shiny:25");
  zareruz.openZareruzEntry(kSparkmouse, 0);
  game.takeOutputs();
  // With the flag set, row 4 is the shiny row; without it the same number would open the observed
  // locations.
  harness.choose(4);
  ASSERT_TRUE(game.table().tableViewOpen());
  outputs = game.takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(outputs.back().sounds, Rows{"shiny.25"});
}

TEST_F(ZareruzMenus, EntryRowsOpenTheirSpeciesPage) {
  for (const std::int32_t row : {0, 1, 2}) {
    zareruz.openZareruzEntry(kSeedling, 0);
    harness.choose(row);
    ASSERT_TRUE(game.table().tableViewOpen()) << row;
    EXPECT_EQ(game.screen().tableView->provider().columnHeaders, Rows{"Seedling"}) << row;
    // The page is closed after each turn, so that the next check for an open table cannot pass on
    // the page left from before.
    game.screen().tableView.reset();
  }
  zareruz.openZareruzEntry(kSeedling, 0);
  harness.choose(2);
  // The chosen row number is also the index of the detail text: row 2 shows detail 2.
  EXPECT_EQ(game.screen().tableView->provider().rows.at(0).at(0),
            game.featureContext().links.get<ZevuduzTexts>().speciesDetailText(kSeedling, 2));
}

TEST_F(ZareruzMenus, ProgressTableCountsIgnoringFilterAndOrder) {
  meetSome();
  // No species in the fixture is a Dragon, so a count that obeyed the filter would be zero.
  zareruz.dexTypeFilter = kDragon;
  zareruz.dexSortByName = true;
  const TableData table = zareruz.zareruzProgressTable();
  EXPECT_EQ(table.columnHeaders, Rows{"Progress"});
  EXPECT_EQ(table.rowHeaders, (Rows{"Seen species", "Caught or received species", "Included species"}));
  // Five are seen (four by flag and Sparkmouse through the party), two are owned, and six is the
  // size of the species table, Glyphet included.
  EXPECT_EQ(table.rows, (std::vector<Rows>{{"5"}, {"2"}, {"6"}}));
  zareruz.zareruzRootMenu();
  harness.choose(3);
  ASSERT_TRUE(game.table().tableViewOpen());
}

TEST_F(ZareruzMenus, RegionsCountSpeciesOncePerRegionAndSortByName) {
  // Sparkmouse is sighted in two rooms of the north by different methods and must count once
  // there, and once more in the south for the ridge.
  harness.sighted(kSparkmouse, "walking", 0, "brook");
  harness.sighted(kSparkmouse, "fishing", 1, "town");
  harness.sighted(kSparkmouse, "walking", 2, "ridge");
  harness.sighted(kSeedling, "surfing", 1, "acre");
  // A room outside every region counts nowhere.
  harness.sighted(kBlazebird, "walking", 1, "lab");
  game.state.caught.insert(kSparkmouse);
  const auto regions = observedSpeciesByRegion(harness.database, game.localization, game.state);
  // Two entries also show that the lab's sighting does not create a region of its own.
  EXPECT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions.at("north"), (std::set<std::int32_t>{kSeedling, kSparkmouse}));
  EXPECT_EQ(regions.at("south"), (std::set<std::int32_t>{kSparkmouse}));

  zareruz.zareruzRootMenu();
  harness.choose(6);
  EXPECT_EQ(harness.menuId(), "dexregions");
  // The stored rows are region identifiers in the order of the displayed names: Ashcoast before
  // Northmoor, hence south before north.
  EXPECT_EQ(zareruz.dexRegionRows, (Rows{"south", "north"}));
  EXPECT_EQ(harness.rows(), (Rows{"Ashcoast: 1 species observed, 1 caught or received",
                                  "Northmoor: 2 species observed, 1 caught or received"}));
  harness.choose(1);
  EXPECT_EQ(harness.menuId(), "dexregional");
  EXPECT_EQ(zareruz.dexRegion, "north");
  EXPECT_EQ(zareruz.dexSpecies, (std::vector<std::int32_t>{kSeedling, kSparkmouse}));
}

TEST_F(ZareruzMenus, RegionsMenuAndRegionListWithoutSightings) {
  // With no sightings at all the regions menu does not open and only speaks; a single region's
  // empty list has a text of its own.
  zareruz.zareruzRegionsMenu();
  EXPECT_EQ(harness.menuId(), "");
  EXPECT_EQ(harness.takeTexts(), Rows{"Your sighting book is still empty. Wild encounters record the travel region, "
                                      "location and time of day."});
  zareruz.showZareruzRegion("south");
  EXPECT_EQ(harness.takeTexts(), Rows{"You have not recorded any wild encounters in this travel region yet."});
}

TEST_F(ZareruzMenus, OpenerRefusesForeignIdentifiersEmptyRowsAndRowsOutsideTheLists) {
  try {
    // A try block is used because the message is checked too. The failure line is reached only if
    // nothing was thrown.
    zareruz.openZareruzMenu("team", {"row"});
    ADD_FAILURE() << "a foreign menu opened";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Unsupported Zariviv menu");
  }
  try {
    // The identifier is a valid one here, so the refusal can only come from the empty rows.
    zareruz.openZareruzMenu("dexentry:1", {});
    ADD_FAILURE() << "an empty menu opened";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Empty Zariviv menu");
  }
  meetSome();
  zareruz.showZareruzCategory(0);
  for (const char* id : {"dexlist", "dexregions", "dexregional", "dexplaces:25", "dextypes"}) {
    try {
      // The choice is passed straight to the feature, past the menu's own selection, so the
      // feature has to check the row itself. Row 40 lies beyond each of these lists, and the error
      // must name the menu.
      zareruz.zareruzChoice(id, 40);
      ADD_FAILURE() << id;
    } catch (const std::out_of_range& error) {
      EXPECT_NE(std::string(error.what()).find(id), std::string::npos) << error.what();
    }
  }
}

TEST_F(ZareruzMenus, ALanguageChangeRendersTheRowsAgain) {
  meetSome();
  zareruz.showZareruzCategory(2);
  EXPECT_EQ(harness.rows().front(), "Number 1, Seedling, seen");
  // The list is not opened again by the test: the rows of the menu already open must change
  // language.
  game.language().setLanguage("de");
  EXPECT_EQ(harness.rows().front(), "Nummer 1, Keimling, gesehen");
  zareruz.zareruzRootMenu();
  EXPECT_EQ(harness.rows()[4], "Typfilter: Alle Typen");
}

TEST_F(ZareruzMenus, ANewGameForgetsFilterOrderAndLists) {
  zareruz.dexTypeFilter = 3;
  zareruz.dexSortByName = true;
  zareruz.dexRegion = "north";
  zareruz.dexRegionRows = {"north"};
  zareruz.dexPlaceRows = {{"brook", "walking"}};
  // The reference to the feature is used again afterwards, so a new game has to reset the same
  // feature object and not replace it.
  game.newGame();
  EXPECT_EQ(zareruz.dexTypeFilter, -1);
  EXPECT_FALSE(zareruz.dexSortByName);
  EXPECT_TRUE(zareruz.dexRegion.empty());
  EXPECT_TRUE(zareruz.dexRegionRows.empty());
  EXPECT_TRUE(zareruz.dexPlaceRows.empty());
}

}  // namespace
}  // namespace yorl::test
