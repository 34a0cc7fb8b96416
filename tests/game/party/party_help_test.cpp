// The help of the party, pick, member, move, item, tower rental, debug and time menus, row by row and per language.
#include <gtest/gtest.h>

#include "game/base/terms.h"
#include "game/links/party_links.h"
#include "game/party/party_fixture.h"

namespace yorl {
namespace {

using test::kPartyForty;
using test::PartyHarness;

// Opens menus by id with placeholder rows on a party of three and compares the help spoken for a
// row. The table cases run through PartyHelp in English and German, each language on a fresh
// harness; the later tests cover help put together from item, move and member descriptions. Row
// keys and choice keys tell the help what a row stands for where its number is not enough.
// helpOf() clears the outputs before asking, so calls in a row do not mix their texts.
struct HelpCase {
  // The id may carry an index, and it need not name a member of the party: "teamchoice:7" and
  // "profile:9" still explain rows that do not depend on one.
  std::string menu;
  // The number of rows matters because some rows are found from the end. In the "team" menu row 4
  // is the sorting with 6 rows, but the stat comparison with 5.
  std::size_t rows;
  // Counted from 0.
  int row;
  std::string english;
  std::string german;
};

// Runs the one test body below once for each HelpCase in the suite further down.
class PartyHelp : public ::testing::TestWithParam<HelpCase> {};

// The common starting point. Tests replace the menu afterwards, but the party and the choice keys
// stay.
void preparePartyHelp(test::PlayedGame& game) {
  game.state.party = {PartyHarness::member(kPartyForty, 30), PartyHarness::member(kPartyForty, 31),
                      PartyHarness::member(kPartyForty, 32)};
  // Gives member 1 a move waiting to be learned. With its two known moves, the new one and the
  // refusal, "replace:1" has four rows, and row 3 keeps the moves.
  game.state.party[1].pendingMove = "ember";
  // These keys name the items behind the first three rows of the debug menu, in this order.
  game.menus().keyChoices({"revive", "travel_radio", "hedge_shears"});
}

TEST_P(PartyHelp, EachRowExplainsItselfInBothLanguages) {
  const HelpCase& c = GetParam();
  for (const std::string language : {"en", "de"}) {
    // Built anew for each language, as the language is handed to the constructor.
    PartyHarness harness(language);
    test::PlayedGame& game = *harness.game;
    preparePartyHelp(game);
    game.menus().markOpen(c.menu);
    // The placeholder shows up in the help where a row's own text is part of it: "towerpick" row 3
    // says "Row text." and "debug_friendship" puts it before the explanation.
    game.menus().replaceRows(std::vector<std::string>(c.rows, "Row text"));
    const std::vector<std::string> texts = harness.helpOf(c.row);
    // Stops before texts[0] is read, and also fails when a row's help is split into several texts.
    ASSERT_EQ(texts.size(), 1u) << c.menu << " " << c.row << " " << language;
    EXPECT_EQ(texts[0], language == "en" ? c.english : c.german) << c.menu << " " << c.row;
  }
}

// Lists cases by menu family. The two "team" entries for the stat comparison differ in row count,
// so a fixed row number for it would fail one of them.
INSTANTIATE_TEST_SUITE_P(
    Families, PartyHelp,
    ::testing::Values(
        HelpCase{"team", 6, 3,
                 "All your companions and their held items. Give, replace or take items individually; taking all "
                 "items requires confirmation.",
                 "Alle deine Begleiter und ihre getragenen Items. Gib, ersetze oder nimm Items einzeln; alle Items "
                 "abzunehmen erfordert eine Bestätigung."},
        HelpCase{"team", 6, 4,
                 "Opens party sorting. Move a Dizirud with Alt+Up or Alt+Down, or Left or Right on a controller.",
                 "Öffnet das Sortieren des Teams. Verschiebe ein Dizirud mit Alt+Pfeil nach oben oder Alt+Pfeil nach "
                 "unten, oder mit Links oder Rechts am Controller."},
        HelpCase{"team", 6, 5, "Compare party stats", "Teamwerte vergleichen"},
        HelpCase{"team", 5, 4, "Compare party stats", "Teamwerte vergleichen"},
        HelpCase{"switchpick", 4, 3, "Closes this selection.", "Schließt diese Auswahl."},
        HelpCase{"towerpick", 4, 3, "Row text.", "Row text."},
        HelpCase{"teamchoice:7", 6, 0, "Closes this selection.", "Schließt diese Auswahl."},
        HelpCase{"teamchoice:0", 6, 1, "Moves this Dizirud to the first position in your party.",
                 "Setzt dieses Dizirud an die erste Stelle deines Teams."},
        HelpCase{"teamchoice:0", 6, 4, "Put the held item back in your Bag.",
                 "Legt das getragene Item zurück in deinen Beutel."},
        HelpCase{"profile:9", 9, 8,
                 "Shows the current nickname. You can change or remove it; the species name and all stats stay the "
                 "same. Eggs can be named after hatching.",
                 "Zeigt den aktuellen Spitznamen. Du kannst ihn ändern oder entfernen; der Artname und alle Werte "
                 "bleiben gleich. Eier können nach dem Schlüpfen benannt werden."},
        HelpCase{"replace:1", 4, 3, "All known moves are kept.", "Alle bekannten Attacken bleiben erhalten."},
        HelpCase{"towerrental", 3, 1,
                 "Tactics team: Mentavix, Brawlux and Tidelon. Mentavix is fast and can heal with Recover. Brawlux’s "
                 "Fighting-type moves help against tough Normal-type Dizirud, while Tidelon adds Water and Ice. "
                 "Protect Brawlux from Psychic-type moves and Mentavix from powerful physical hits.",
                 "Taktik-Team: Mentavix, Kraftux und Flutlon. Mentavix ist schnell und kann sich mit Genesung heilen. "
                 "Die Kampf-Attacken von Kraftux helfen gegen zähe Normal-Dizirud, Flutlon bringt Wasser und Eis mit. "
                 "Schütze Kraftux vor Psycho-Attacken und Mentavix vor starken physischen Treffern."},
        HelpCase{"debug", 5, 3,
                 "Choose a party Dizirud and confirm setting its friendship to exactly 220. Eggs are excluded.",
                 "Wähle ein Dizirud aus dem Team und bestätige, dass seine Freundschaft auf genau 220 gesetzt wird. "
                 "Eier sind ausgenommen."},
        HelpCase{"debug_friendship", 3, 0,
                 "Row text. Choose a hatched Dizirud; another confirmation sets its friendship to exactly 220.",
                 "Row text. Wähle ein geschlüpftes Dizirud; eine weitere Bestätigung setzt seine Freundschaft auf "
                 "genau 220."},
        HelpCase{"time", 4, 2,
                 "Fixes the time of day for testing. Encounters, outdoor descriptions and time-dependent evolutions "
                 "use this time.",
                 "Legt die Tageszeit zum Testen fest. Begegnungen, Beschreibungen im Freien und zeitabhängige "
                 "Entwicklungen verwenden diese Zeit."}));

// A member's row and a profile section speak the one description and section text of the Zevuduz texts.
TEST(PartyHelpDetails, MemberRowsAndProfileSectionsSpeakTheSharedZevuduzTexts) {
  // The expected texts come from the same functions the help should use, so this test pins that
  // both agree. The wording itself is checked for the name at the start alone.
  for (const std::string language : {"en", "de"}) {
    PartyHarness harness(language);
    test::PlayedGame& game = *harness.game;
    preparePartyHelp(game);
    game.menus().markOpen("team");
    game.menus().replaceRows(std::vector<std::string>(6, "Row text"));
    const std::string described = game.featureContext().links.get<ZevuduzTexts>().describeZevuduz(game.state.party[0]);
    // Makes sure the comparison below is not between two texts in the wrong language: the species
    // name differs between the two.
    EXPECT_TRUE(described.starts_with(language == "en" ? "Seedlet. " : "Keimling. ")) << described;
    EXPECT_EQ(harness.helpOf(0), std::vector<std::string>{described}) << language;
    game.menus().markOpen("profile:0");
    game.menus().replaceRows(std::vector<std::string>(9, "Row text"));
    // In the profile menu the row number is the section number, so row 4 must give section 4 of
    // member 0.
    for (const int section : {0, 1, 4}) {
      EXPECT_EQ(
          harness.helpOf(section),
          std::vector<std::string>{game.featureContext().links.get<ZevuduzTexts>().partyProfileSectionText(0, section)})
          << language << " " << section;
    }
  }
}

TEST(PartyHelpDetails, DebugItemsNameTheirCountAndTheTravelAidsTheyUnlock) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  preparePartyHelp(game);
  game.menus().markOpen("debug");
  game.menus().replaceRows(std::vector<std::string>(5, "Row"));
  const std::string revive = localizedItemDescription(game.localization, "revive");
  // The Revive is compared in full: its description, then the count of 10 that the debug menu
  // adds.
  EXPECT_EQ(harness.helpOf(0), std::vector<std::string>{revive + " Adds 10 to your Bag."});
  // The travel radio unlocks all four aids, while the hedge shears in the next row unlock just
  // their own. The item description in front is left open.
  EXPECT_TRUE(harness.helpOf(1)[0].ends_with(
      "Adds 1 to your Bag. Confirming also unlocks all four travel aids in debug mode."));
  EXPECT_TRUE(harness.helpOf(2)[0].ends_with(
      "Adds 1 to your Bag. Confirming also unlocks the corresponding travel aid in debug mode."));
  EXPECT_TRUE(harness.helpOf(4)[0].starts_with("For your own Dizirud in the party"));
  std::vector<std::string> resized = game.menus().rows();
  // Adds a blank sixth row, so that row 5 can be selected although the debug menu has no help for
  // it.
  resized.resize(6);
  game.menus().replaceRows(std::move(resized));
  game.menus().select(5);
  // Calls the help directly, as no text is expected.
  EXPECT_THROW(game.menuEntryHelp(), std::out_of_range);
  // The help mode must be back at 0 even when the help is left by an exception, or the outputs
  // that follow would still count as help.
  EXPECT_EQ(game.outputQueue().helpMode(), 0);
}

TEST(PartyHelpDetails, ItemTargetsJoinTheItemHelpAndTheTarget) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  preparePartyHelp(game);
  game.menus().markOpen("itemtarget:potion");
  // Three members and a closing row: row 1 is the second member, and row 3 has no target, so its
  // help ends after the item.
  game.menus().replaceRows(std::vector<std::string>(4, "Row"));
  const std::string item = "Potion. " + localizedItemDescription(game.localization, "potion");
  EXPECT_EQ(
      harness.helpOf(1),
      std::vector<std::string>{
          item + " Target: " + game.featureContext().links.get<ZevuduzTexts>().describeZevuduz(game.state.party[1])});
  EXPECT_EQ(harness.helpOf(3), std::vector<std::string>{item});
  game.menus().markOpen("moves:0");
  game.menus().replaceRows({"Tackle", "Growl"});
  // Start and end are compared separately, which leaves the move's description between them open.
  // The PP come from the member's Growl, 40 of 40.
  EXPECT_TRUE(harness.helpOf(1)[0].starts_with("Growl. Type Normal. Category: status. "));
  EXPECT_TRUE(harness.helpOf(1)[0].ends_with(" Power 0, accuracy 100, PP 40 out of 40."));
  // The party has indexes 0 to 2, so 3 is the first one without a member, and the help throws
  // instead of speaking.
  game.menus().markOpen("moves:3");
  EXPECT_THROW(harness.helpOf(0), std::out_of_range);
}

}  // namespace
}  // namespace yorl

namespace yorl {
namespace {

TEST(PartyHelpDetails, ItemActionsFieldMovesTravelAidsAndEventsExplainTheirRows) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  preparePartyHelp(game);
  // The help looks the event up in the harness's database by the id after "event:". The entry has
  // to exist before the case below asks for it, and its kind selects the partner text.
  harness.database.events["contest"].kind = "partner";
  const std::string potion = localizedItemDescription(game.localization, "potion");
  struct Case {
    std::string menu;
    // Keys of the rows from the top; the list may be shorter than the menu. Row 0 of "fieldmove"
    // has the key "softboiled" and gets the move's help, while row 1 has none and is just read
    // out.
    std::vector<std::string> rowKeys;
    int row;
    // A list, because one row can speak more than one text: "itemmove:potion:0" gives the item's
    // description and then the details of the chosen move.
    std::vector<std::string> expected;
  };
  // Both rows of "itemaction:potion" begin with the row text and the item's description and differ
  // in what confirming does. In "itemmove:potion:0" the index names the member and the row its
  // move, here Growl at 1.
  const std::vector<Case> cases = {
      {"itemaction:potion",
       {},
       0,
       {"Row. " + potion + " Uses this item. It can only be consumed if the use succeeds."}},
      {"itemaction:potion",
       {},
       1,
       {"Row. " + potion + " Choose a Dizirud next. Its previous held item will return to your Bag."}},
      {"fieldheal:0",
       {},
       0,
       {"Row. Confirm to transfer HP from the user. Eggs, fainted Dizirud and the user itself cannot be healed. Back "
        "cancels without changes."}},
      {"waterconfirm",
       {},
       1,
       {"Row. Use the directional controls to move across the water. You can land on shallow shores."}},
      {"fieldmove",
       {"softboiled"},
       0,
       {"Soft-Boiled. The user gives up to a fifth of its maximum HP to an injured teammate that has not fainted. PP "
        "is unchanged."}},
      {"fieldmove", {"softboiled"}, 1, {"Row."}},
      {"field:0", {"cut"}, 1, {"Row"}},
      {"fieldtool:travel",
       {"fly"},
       0,
       {"Call a flying helper. Under open skies, you can fly to Dawnvale or a town you have already visited. Your "
        "team does not need to know Fly. The calling device is not consumed."}},
      {"itemmove:potion:0", {}, 1, {potion, harness.party().moveFullDetail(game.state.party[0], 1)}},
      {"leagueentry",
       {},
       0,
       {"The League challenge has five battles. You can use healing items you brought with you. If you lose or end "
        "the challenge, your next attempt starts from the beginning. Saving between battles preserves your current "
        "attempt."}},
      {"event:contest",
       {},
       3,
       {"Row. Reads today's three tasks before partner selection. Choose a suitable companion without starting "
        "your attempt."}},
  };
  for (const Case& c : cases) {
    game.menus().markOpen(c.menu);
    game.menus().replaceRows(std::vector<std::string>(4, "Row"));
    // Set for each case, even with an empty list, so that keys from the case before cannot decide
    // the help of this one.
    game.menus().keyRows(c.rowKeys);
    EXPECT_EQ(harness.helpOf(c.row), c.expected) << c.menu << " " << c.row;
  }
  game.menus().markOpen("event:nowhere");
  // An event id without an entry in the database throws rather than falling back to the row text.
  EXPECT_THROW(harness.helpOf(0), std::out_of_range);
}

}  // namespace
}  // namespace yorl
