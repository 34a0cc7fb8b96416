// Where Back leads from each Zariviv menu and which help each focused row speaks, in English and German.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/links/party_links.h"
#include "game/zareruz/zareruz_fixture.h"

namespace yorl::test {
namespace {

using Rows = std::vector<std::string>;

// Walks the Zariviv menus forwards and back and compares the landing menu, focused row, last sound
// cue and spoken help. The fixture builds one set of known, caught and sighted species, and nearly
// every expected row or count follows from it. Tests open a menu through the feature, choose rows
// through the harness and then go back or ask for help. A German subclass runs the same world in
// the other language.
class ZareruzBackAndHelp : public ::testing::Test {
 protected:
  explicit ZareruzBackAndHelp(const std::string& language = "en") : harness(language) {
    // These four are seen but not caught, which keeps the list of uncaught species filled. An
    // empty list speaks a message instead of opening.
    for (const std::int32_t species : {kSeedling, kAlvin, kAelvin, kBlazebird}) {
      game.state.flags.insert("seen:" + std::to_string(species));
    }
    game.state.caught.insert(kSparkmouse);
    // The third argument is the time of day and the last the place. Brook belongs to the region
    // "north" and ridge to "south", so Sparkmouse is observed in both regions and Seedling in the
    // south alone. The regional counts below rest on this.
    harness.sighted(kSparkmouse, "walking", 0, "brook");
    harness.sighted(kSparkmouse, "walking", 1, "ridge");
    harness.sighted(kSeedling, "walking", 1, "ridge");
  }

  // The cue of the last output, or none.
  std::vector<AudioEvent> lastCues() {
    // Taking the outputs empties the queue, so a second call straight after would find no cue.
    const std::vector<GameOutput> outputs = game.takeOutputs();
    return outputs.empty() ? std::vector<AudioEvent>{} : outputs.back().cues;
  }

  ZareruzHarness harness;
  PlayedGame& game = *harness.game;
  ZareruzFeature& zareruz = harness.zareruz();
};

TEST_F(ZareruzBackAndHelp, BackFromTheRootsChildrenLandsOnTheirRows) {
  struct Case {
    std::int32_t rootRow;
    std::string opened;
    std::int32_t landing;
    std::vector<AudioEvent> cues;
  };
  // The landing row is not always the row that was chosen: the lists opened from rows 1 and 2
  // return to row 0, while types, regions and the alphabet book return to their own rows. The cue
  // differs as well, MenuCancel for types and regions and MenuMove for the others.
  const std::vector<Case> cases = {
      {1, "dexlist", 0, {AudioEvent::MenuMove}},      {2, "dexlist", 0, {AudioEvent::MenuMove}},
      {4, "dextypes", 4, {AudioEvent::MenuCancel}},   {6, "dexregions", 6, {AudioEvent::MenuCancel}},
      {7, "glyphet_book", 7, {AudioEvent::MenuMove}},
  };
  for (const Case& c : cases) {
    // Opening the root afresh keeps the focus left by one case out of the next.
    zareruz.zareruzRootMenu();
    harness.choose(c.rootRow);
    ASSERT_EQ(harness.menuId(), c.opened) << c.rootRow;
    harness.back();
    EXPECT_EQ(harness.menuId(), "zareruz") << c.opened;
    EXPECT_EQ(harness.selection(), c.landing) << c.opened;
    // Outputs from opening and choosing may still be queued, but just the last one is compared,
    // which is the one from going back.
    EXPECT_EQ(lastCues(), c.cues) << c.opened;
  }
}

TEST_F(ZareruzBackAndHelp, BackFromAnEntryRefocusesItsSpeciesAlsoInNameOrder) {
  zareruz.dexSortByName = true;
  zareruz.showZareruzCategory(0);
  // Name order: Alvin, Älvin, Blazebird, Seedling, Sparkmouse.
  ASSERT_EQ(zareruz.dexSpecies.at(3), kSeedling);
  harness.choose(3);
  EXPECT_EQ(harness.menuId(), "dexentry:1");
  harness.back();
  EXPECT_EQ(harness.menuId(), "dexlist");
  EXPECT_EQ(harness.selection(), 3);
  EXPECT_EQ(lastCues(), std::vector<AudioEvent>{AudioEvent::MenuCancel});
  // The list rebuilt in number order still finds the species.
  harness.choose(3);
  // The order changes while the entry is open. Seedling has number 1 and moves from row 3 to the
  // front, so returning to a remembered row number would focus another species.
  zareruz.dexSortByName = false;
  harness.back();
  EXPECT_EQ(zareruz.dexSpecies.at(harness.selection()), kSeedling);
}

TEST_F(ZareruzBackAndHelp, BackFromPlacesLandsOnObservedLocations) {
  // The order of the rounds matters, since the shiny flag stays set once added. It puts one more
  // row into the entry ahead of the observed locations, which moves them from row 4 to row 5.
  for (const bool shiny : {false, true}) {
    if (shiny) game.state.flags.insert("seen_shiny:25");
    zareruz.openZareruzEntry(kSparkmouse, 0);
    harness.choose(shiny ? 5 : 4);
    ASSERT_EQ(harness.menuId(), "dexplaces:25") << shiny;
    harness.back();
    EXPECT_EQ(harness.menuId(), "dexentry:25") << shiny;
    EXPECT_EQ(harness.selection(), shiny ? 5 : 4) << shiny;
    EXPECT_EQ(lastCues(), std::vector<AudioEvent>{AudioEvent::MenuCancel}) << shiny;
  }
}

TEST_F(ZareruzBackAndHelp, TheRegionalRoadBackRefocusesRegionAndSpecies) {
  zareruz.zareruzRegionsMenu();
  ASSERT_EQ(zareruz.dexRegionRows, (Rows{"south", "north"}));
  harness.choose(0);
  ASSERT_EQ(harness.menuId(), "dexregional");
  // Both species were sighted on the ridge, which lies in this region. The rows follow number
  // order, 1 before 25.
  ASSERT_EQ(zareruz.dexSpecies, (std::vector<std::int32_t>{kSeedling, kSparkmouse}));
  harness.choose(1);
  EXPECT_EQ(harness.menuId(), "dexregionplaces:25");
  // Brook is left out although Sparkmouse was seen there too: this list holds the places of the
  // chosen region alone.
  EXPECT_EQ(zareruz.dexPlaceRows, (std::vector<std::pair<std::string, std::string>>{{"ridge", "walking"}}));
  harness.choose(0);
  EXPECT_EQ(harness.menuId(), "dexregionplace:25");
  harness.back();
  EXPECT_EQ(harness.menuId(), "dexregionplaces:25");
  harness.back();
  EXPECT_EQ(harness.menuId(), "dexregional");
  // The species row has to survive two menus below it. Sparkmouse was row 1, and falling back to
  // row 0 would focus Seedling.
  EXPECT_EQ(harness.selection(), 1);
  harness.back();
  EXPECT_EQ(harness.menuId(), "dexregions");
  EXPECT_EQ(harness.selection(), 0);
  EXPECT_EQ(lastCues(), std::vector<AudioEvent>{AudioEvent::MenuCancel});
  harness.back();
  EXPECT_EQ(harness.menuId(), "zareruz");
  EXPECT_EQ(harness.selection(), 6);
}

TEST_F(ZareruzBackAndHelp, BackToAListThatBecameEmptySpeaksInsteadAndIsHandled) {
  // With Sparkmouse marked as seen and nothing caught, all the fixture's species belong in
  // category 2, the seen but uncaught ones. Row 0 is then number 1.
  game.state.flags.insert("seen:25");
  game.state.caught.clear();
  zareruz.showZareruzCategory(2);
  harness.choose(0);
  // Empties the list behind the open entry. Going back has nothing to show, so the entry stays
  // open and the message is spoken in its place.
  game.state.flags.clear();
  harness.back();
  EXPECT_EQ(harness.menuId(), "dexentry:1");
  EXPECT_EQ(harness.takeTexts(), Rows{"You have already caught or received every species you know."});
}

TEST_F(ZareruzBackAndHelp, RootHelpOfEveryRow) {
  zareruz.zareruzRootMenu();
  // The position in this list is the root row, so a row added or moved in the menu needs the same
  // change here and in the German list.
  const Rows expected = {
      "All species you have seen or received.",
      "Species you have caught or received, including earlier evolutionary stages.",
      "Known species you have not caught or received yet.",
      "Shows the number of seen and caught species, regardless of the list filter.",
      "Filters all three lists by a type. Dual-type Dizirud appear under both types. All types clears the filter.",
      "Switches between Zariviv number and alphabetical order. The type filter stays in place.",
      "Groups your own wild sightings by travel region. Counts refer to species you observed, not complete "
      "populations. The type filter does not apply here; your chosen sort order applies to the species list.",
      "Records the 26 letters of caught Glyphet. Opening the book adds Glyphet already in your party, storage or Day "
      "Care; describing it does not change the book.",
  };
  for (std::size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(harness.helpOf(static_cast<std::int32_t>(row)), expected[row]) << row;
  }
}

TEST_F(ZareruzBackAndHelp, HelpOfListsTypesRegionsEntriesAndPlaces) {
  zareruz.showZareruzCategory(0);
  EXPECT_EQ(harness.helpOf(0), "Seedling, number 1. Type Grass and Psychic. Profile 1.");
  zareruz.zareruzRootMenu();
  harness.choose(4);
  EXPECT_EQ(harness.helpOf(0), "Shows all types in the three lists again.");
  // Row 0 lifts the filter and the types follow it.
  EXPECT_EQ(harness.helpOf(11), "Shows known Dizirud of the Psychic type, including as their second type.");
  zareruz.zareruzRegionsMenu();
  // Seedling and Sparkmouse were observed here and Sparkmouse alone was caught, hence 2 and 1.
  EXPECT_EQ(harness.helpOf(0),
            "Ashcoast: 2 species observed, 1 caught or received. Ash by the sea. This note covers only your own wild "
            "sightings. Caught or received includes every species you have owned.");
  harness.choose(0);
  EXPECT_EQ(harness.helpOf(1),
            "Sparkmouse, number 25. Type Electric. Profile 25. Observed in travel region Ashcoast. Confirm to open its "
            "recorded locations and times of day.");
  zareruz.openZareruzEntry(kSparkmouse, 0);
  EXPECT_EQ(harness.helpOf(3), "Plays Sparkmouse\xE2\x80\x99s ordinary cry.");
  // Compared with the text of the linked interface instead of a fixed string, so the help must
  // match what that interface gives for the same species and row.
  EXPECT_EQ(harness.helpOf(1), game.featureContext().links.get<ZevuduzTexts>().speciesDetailText(kSparkmouse, 1));
  EXPECT_EQ(harness.helpOf(4),
            "Your recorded wild encounters with location, route, travel region and observed time of day. Routes are "
            "sorted by number; places without a route number follow by name. You can choose an observed location as "
            "a destination.");
  harness.choose(4);
  // Row 1 is the ridge observation, and the index passed to sightingNoteText is the same as the
  // row.
  EXPECT_EQ(harness.helpOf(1), zareruz.sightingNoteText(kSparkmouse, 1));
  harness.choose(1);
  // Inside the opened observation, row 1 reads the same note with a lead-in. The 1 passed to
  // sightingNoteText still means the observation, not this menu's row.
  EXPECT_EQ(harness.helpOf(1), "Read observation. " + zareruz.sightingNoteText(kSparkmouse, 1));
}

class GermanZareruz : public ZareruzBackAndHelp {
 protected:
  // Passing the language to the base constructor sets it before the sightings are entered, and all
  // the inherited data stays the same.
  GermanZareruz() : ZareruzBackAndHelp("de") {}
};

TEST_F(GermanZareruz, RootHelpOfEveryRow) {
  zareruz.zareruzRootMenu();
  // The last text is split after an escaped umlaut because a hex escape takes in every hex digit
  // that follows. Joined to "ffnen", the two letters f would become part of the escape.
  const Rows expected = {
      "Alle Arten, die du gesehen oder erhalten hast.",
      "Arten, die du gefangen oder erhalten hast, einschlie\xC3\x9Flich fr\xC3\xBCherer Entwicklungsstufen.",
      "Bekannte Arten, die du noch nicht gefangen oder erhalten hast.",
      "Zeigt die Zahl der gesehenen und gefangenen Arten, unabh\xC3\xA4ngig vom Listenfilter.",
      "Filtert alle drei Listen nach einem Typ. Dizirud mit zwei Typen erscheinen unter beiden. Alle Typen hebt den "
      "Filter auf.",
      "Wechselt zwischen Zariviv-Nummer und alphabetischer Reihenfolge. Der Typfilter bleibt bestehen.",
      "Ordnet deine eigenen Wildsichtungen nach Reisegebiet. Die Zahlen beziehen sich auf die Arten, die du beobachtet "
      "hast, nicht auf vollst\xC3\xA4ndige Best\xC3\xA4nde. Der Typfilter gilt hier nicht; deine gew\xC3\xA4hlte "
      "Sortierung gilt f\xC3\xBCr die Artenliste.",
      "Verzeichnet die 26 Buchstaben gefangener Glyphet. Beim \xC3\x96"
      "ffnen kommen Glyphet aus deinem Team, der Box "
      "oder der Pension hinzu; die Beschreibung \xC3\xA4ndert das Buch nicht.",
  };
  for (std::size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(harness.helpOf(static_cast<std::int32_t>(row)), expected[row]) << row;
  }
  zareruz.zareruzRegionsMenu();
  // Row 1 is the northern region, where brook gives a single observed species, Sparkmouse, which
  // is also caught.
  EXPECT_EQ(harness.helpOf(1),
            "Nordmoor: beobachtete Arten 1, davon gefangen oder erhalten 1. Moore im Norden. Diese Notiz umfasst nur "
            "deine eigenen Wildsichtungen. Gefangen oder erhalten umfasst jede Art, die du besessen hast.");
}

TEST_F(GermanZareruz, MenusAndHelpSpeakGerman) {
  zareruz.zareruzRootMenu();
  EXPECT_EQ(harness.rows(),
            (Rows{"Bekannte Dizirud", "Gefangene Dizirud", "Gesehen, nicht gefangen", "Fortschritt",
                  "Typfilter: Alle Typen", "Sortierung: Nummer", "Regionales Sichtungsbuch", "Glyphet-Alphabetbuch"}));
  EXPECT_EQ(harness.helpOf(0), "Alle Arten, die du gesehen oder erhalten hast.");
  // Choosing the sort row switches the order and relabels the row in place, without leaving the
  // root.
  harness.choose(5);
  EXPECT_EQ(harness.rows()[5], "Sortierung: Alphabetisch");
  zareruz.showZareruzCategory(1);
  EXPECT_EQ(harness.rows(), Rows{"Nummer 25, Funkmaus, gefangen oder erhalten"});
  zareruz.zareruzPlacesMenu(kSparkmouse, {});
  // Brook carries a route number and so comes before places without one. The row joins the route's
  // name and the place with a dash, then adds the way of encounter.
  EXPECT_EQ(harness.rows()[0], "Route 3: Schilfweg \xE2\x80\x93 Bachlauf: beim Gehen");
  // Index 0 is that same brook observation, and its time of day 0 is spoken as morning.
  EXPECT_TRUE(zareruz.sightingNoteText(kSparkmouse, 0)
                  .starts_with("Funkmaus. Ort: Bachlauf. Begegnungsart: beim "
                               "Gehen. Beobachtete Tageszeiten: morgens."));
  zareruz.openGlyphetBook(false);
  EXPECT_EQ(harness.rows()[0], "Buchstabe A, noch nicht eingetragen");
}

}  // namespace
}  // namespace yorl::test
