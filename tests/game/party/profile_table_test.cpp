// The profile tables of a Zevuduz section by section (a normal, a level-100, a fainted, a shiny, an Egg and a Box
// Zevuduz) and the party stats table, in English and German.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/experience.h"
#include "game/base/terms.h"
#include "game/links/party_links.h"
#include "game/links/zevuduz_links.h"
#include "game/party/party_bench.h"
#include "game/party/profile_sections.h"
#include "game/party/zevuduz_texts.h"

namespace yorl {
namespace {

using test::kPartyEvolved;
using test::kPartyForty;
using test::PartyBench;

// The value beside a row header, or "(no row)".
std::string valueOf(const TableData& table, const std::string& header) {
  // Headers and rows run in parallel, and the first matching header wins. The fallback text lets a
  // test assert that a row is missing without an index out of range.
  for (std::size_t row = 0; row < table.rowHeaders.size(); ++row) {
    if (table.rowHeaders[row] == header) return table.rows[row].at(0);
  }
  return "(no row)";
}

// Every field the table view reads.
void expectSameTable(const TableData& actual, const TableData& expected, int section) {
  EXPECT_EQ(actual.title, expected.title) << section;
  EXPECT_EQ(actual.columnHeaders, expected.columnHeaders) << section;
  EXPECT_EQ(actual.rowHeaders, expected.rowHeaders) << section;
  EXPECT_EQ(actual.rows, expected.rows) << section;
  // Two tables with the same words can still differ in whether their columns or rows may be
  // reordered.
  EXPECT_EQ(actual.columnsExchangeable, expected.columnsExchangeable) << section;
  EXPECT_EQ(actual.rowsExchangeable, expected.rowsExchangeable) << section;
}

// Asks for the tables through the bench's links, without opening a menu. Tests may change the
// bench's database, language and party freely, because the fixture is built anew for each test.
class ProfileTable : public ::testing::Test {
 protected:
  PartyBench harness;
  // A second name for the same object, not another bench: changes made through either one are seen
  // through both.
  PartyBench& bench = harness;

  // Seedlet at level 10 with 30 of 40 HP, trainer ID 42, knowing Tackle and Growl.
  static Zevuduz seedlet() {
    // Returned by value, so a test can turn its copy into a shiny, a fainted one or an Egg without
    // touching the others. Personality 7 against trainer ID 42 gives a plain, not a shiny,
    // appearance.
    Zevuduz shown = PartyBench::member(kPartyForty, 30);
    shown.trainerId = 42;
    shown.personality = 7;
    shown.experience = 600;
    return shown;
  }

  // The link takes a plain section number, so the enum is cast here. Tests that walk through all
  // sections call the link directly with 0 to 8.
  TableData table(const Zevuduz& shown, ProfileSection section) {
    return bench.featureContext().links.get<ZevuduzTexts>().zevuduzProfileTable(shown, static_cast<int>(section));
  }
};

// Starts from one normal member and changes a single aspect per copy, so each differing row can be
// put down to that change.
TEST_F(ProfileTable, GeneralInformationOfANormalALevelHundredAndAFaintedZevuduz) {
  const Zevuduz normal = seedlet();
  const TableData general = table(normal, ProfileSection::Identity);
  EXPECT_EQ(general.title, "");
  EXPECT_EQ(general.columnHeaders, std::vector<std::string>{"Seedlet — General information"});
  EXPECT_EQ(general.rowHeaders, (std::vector<std::string>{"Dizirud", "Gender", "Level", "Types", "HP", "Condition",
                                                          "Experience", "To the next level"}));
  EXPECT_EQ(valueOf(general, "Dizirud"), "Seedlet");
  EXPECT_EQ(valueOf(general, "Level"), "10");
  EXPECT_EQ(valueOf(general, "Types"), typesText(bench.localization, harness.database.species.at(kPartyForty)));
  EXPECT_EQ(valueOf(general, "HP"), "30 out of 40");
  EXPECT_EQ(valueOf(general, "Condition"), "healthy");
  EXPECT_EQ(valueOf(general, "Experience"), "600");
  // Total experience for level 11, taken from the content function, so the expected rest follows
  // the species' own growth and is not a fixed number.
  const std::int32_t nextTotal = experienceForLevel(harness.database.species.at(kPartyForty), 11);
  EXPECT_EQ(valueOf(general, "To the next level"), std::to_string(nextTotal - 600));
  EXPECT_FALSE(general.columnsExchangeable);
  EXPECT_FALSE(general.rowsExchangeable);

  // Experience may already lie past the next level's total. The difference would be -50 here, and
  // the row has to stop at 0.
  Zevuduz ahead = normal;
  ahead.experience = nextTotal + 50;
  EXPECT_EQ(valueOf(table(ahead, ProfileSection::Identity), "To the next level"), "0");

  Zevuduz top = normal;
  top.level = 100;
  // The highest level is said with the level; no row counts towards a next one.
  const TableData topmost = table(top, ProfileSection::Identity);
  EXPECT_EQ(valueOf(topmost, "Level"), "100, the highest level");
  EXPECT_EQ(valueOf(topmost, "To the next level"), "(no row)");

  Zevuduz fainted = normal;
  fainted.hp = 0;
  // Status 4 alone reads as asleep. With 0 HP the fainted wording must win; raising HP to 5 below,
  // with the status untouched, brings asleep back.
  fainted.status = 4;
  const TableData down = table(fainted, ProfileSection::Identity);
  EXPECT_EQ(valueOf(down, "Condition"), "fainted");
  EXPECT_EQ(valueOf(down, "HP"), "0 out of 40");
  fainted.hp = 5;
  EXPECT_EQ(valueOf(table(fainted, ProfileSection::Identity), "Condition"), "asleep");
}

TEST_F(ProfileTable, NatureAndOriginShowTheTrainerIdInFiveDigitsAndThePlace) {
  Zevuduz shown = seedlet();
  const TableData plain = table(shown, ProfileSection::Nature);
  // Stops the test before the fixed indices below could run past the end of a shorter table.
  ASSERT_GE(plain.rowHeaders.size(), 6u);
  // The four nature rows come first, the trainer name is left out while empty.
  const LabelledRows nature = natureText(bench.featureContext(), bench.localization, shown);
  for (std::size_t row = 0; row < nature.size(); ++row) EXPECT_EQ(plain.rowHeaders[row], nature[row].first);
  EXPECT_EQ(plain.rowHeaders[4], "Trainer ID");
  EXPECT_EQ(plain.rows[4], std::vector<std::string>{"00042"});
  EXPECT_EQ(valueOf(plain, "Original Trainer"), "(no row)");
  // The leading space belongs to the text as delivered; the comparison is exact, so trimming it
  // would fail here.
  EXPECT_EQ(valueOf(plain, "Place of origin"), " Place of origin unknown.");

  shown.originalTrainer = "Ann";
  // 0x12345 is 74565. Its low 16 bits are 0x2345, which is 9029, and padding to five digits gives
  // 09029.
  shown.trainerId = 0x12345u;  // only the low 16 bits are the ID the player sees
  // The place is registered under its ID before the member names it. The ID "nowhere" further down
  // gets no such entry and reads as unknown.
  harness.database.maps["lab"].id = "lab";
  shown.caughtPlace = "lab";
  const TableData named = table(shown, ProfileSection::Nature);
  EXPECT_EQ(valueOf(named, "Original Trainer"), "Ann");
  EXPECT_EQ(valueOf(named, "Trainer ID"), "09029");
  EXPECT_EQ(valueOf(named, "Place of origin"), "Ziva’s Laboratory");

  shown.caughtPlace = "nowhere";
  // The optional has to be filled before receivedAt can be set through it. With eggSteps at zero
  // this is a hatched Zevuduz and no longer an Egg: the place row is now headed "Hatched at", and
  // a row for where the Egg came from joins it.
  shown.eggOrigin = EggOrigin{};
  shown.eggOrigin->receivedAt = 1;
  const TableData hatched = table(shown, ProfileSection::Nature);
  EXPECT_EQ(valueOf(hatched, "Place of origin"), "(no row)");
  EXPECT_EQ(valueOf(hatched, "Hatched at"), " Place of origin unknown.");
  EXPECT_EQ(valueOf(hatched, "Egg received from"), "Day-Care Couple");
}

TEST_F(ProfileTable, TheStatsTableIsTheOnlyReorderableOneAndNamesTheZevuduzAlone) {
  const Zevuduz shown = seedlet();
  const TableData stats = table(shown, ProfileSection::Stats);
  // Section 2 must be the very table that ZevuduzWording builds, flags included, so that the two
  // ways to reach it cannot drift apart.
  expectSameTable(stats, bench.featureContext().links.get<ZevuduzWording>().zevuduzStatsTable(shown), 2);
  EXPECT_EQ(stats.title, "Stats and Ability");
  EXPECT_EQ(stats.columnHeaders, std::vector<std::string>{"Seedlet"});
  EXPECT_TRUE(stats.rowsExchangeable);
  EXPECT_FALSE(stats.columnsExchangeable);
  ASSERT_EQ(stats.rowHeaders.size(), 7u);
  // Rows 0 to 5 are the six stats in the order of statLabels, which is also the index order of
  // zevuduzStat. The Ability follows as row 6.
  const auto labels = statLabels(bench.localization);
  for (std::size_t stat = 0; stat < 6; ++stat) {
    EXPECT_EQ(stats.rowHeaders[stat], labels[stat]);
    EXPECT_EQ(stats.rows[stat].at(0),
              std::to_string(zevuduzStat(harness.database.species.at(kPartyForty), shown, stat)));
  }
  // The loop above compares with the same calculation the game uses. This literal pins one result
  // independently of it.
  EXPECT_EQ(stats.rows[0].at(0), "40");
  EXPECT_EQ(stats.rowHeaders[6], "Ability");
  EXPECT_EQ(stats.rows[6].at(0), abilityText(bench.localization, shown, false));
  // Covers the other eight sections, including those for the cry and the nickname, whose tables
  // have no rows.
  for (int section = 0; section <= 8; ++section) {
    if (section == static_cast<int>(ProfileSection::Stats)) continue;
    EXPECT_FALSE(bench.featureContext().links.get<ZevuduzTexts>().zevuduzProfileTable(shown, section).rowsExchangeable)
        << section;
  }
}

// Covers the sections whose number of rows depends on the member: its moves, its held item, or
// nothing at all.
TEST_F(ProfileTable, MovesHeldItemCryAndNicknameSections) {
  Zevuduz shown = seedlet();
  const TableData moves = table(shown, ProfileSection::Moves);
  ASSERT_FALSE(moves.rows.empty());
  EXPECT_EQ(moves.rowHeaders.size(), moves.rows.size());
  // Row headers carry the move's name before the dash, since one move can take several rows. The
  // first and last prefixes show that the moves keep the member's order.
  EXPECT_TRUE(moves.rowHeaders.front().starts_with("Tackle — "));
  EXPECT_TRUE(moves.rowHeaders.back().starts_with("Growl — "));
  for (const auto& row : moves.rows) EXPECT_EQ(row.size(), 1u);
  // Without moves the table is still built, with no rows in it, and no exception is thrown.
  shown.moves.clear();
  EXPECT_TRUE(table(shown, ProfileSection::Moves).rows.empty());

  // The values are the whole first column from top to bottom, so a missing or an extra row fails
  // as well as a wrong text.
  struct HeldCase {
    std::string item;
    std::vector<std::string> values;
  };
  // An empty item gives the single row "nothing". A held item adds a second row that explains its
  // effect.
  const std::vector<HeldCase> held = {
      {"", {"nothing"}},
      {"everstone", {"Everstone", "The holder does not evolve."}},
      {"exp_share",
       {"Exp. Share",
        "While able to battle, it receives a share of half the earned experience, divided among all Exp. Share "
        "holders. If it also took part in the battle, its participant share is added. The Exp. Share is not "
        "consumed."}},
  };
  for (const HeldCase& c : held) {
    shown.heldItem = c.item;
    const TableData item = table(shown, ProfileSection::Item);
    std::vector<std::string> values;
    for (const auto& row : item.rows) values.push_back(row.at(0));
    EXPECT_EQ(values, c.values) << c.item;
    EXPECT_EQ(item.rowHeaders.front(), "Held item");
  }

  // These two rows act in the menu and have no details to show. Asking for their table is still
  // allowed and gives the column header alone.
  for (ProfileSection section : {ProfileSection::Cry, ProfileSection::Nickname}) {
    const TableData empty = table(shown, section);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_TRUE(empty.rowHeaders.empty());
    EXPECT_EQ(empty.columnHeaders.size(), 1u);
  }
}

TEST_F(ProfileTable, AppearanceOfAPlainAndAShinyZevuduzInBothLanguages) {
  // Both measures are stored in tenths: 7 becomes 0.7 metres and 205 becomes 20.5 kilograms. They
  // are set before the table is built, as it reads the species from the database.
  harness.database.species[kPartyForty].height = 7;
  harness.database.species[kPartyForty].weight = 205;
  Zevuduz plain = seedlet();
  const TableData look = table(plain, ProfileSection::Appearance);
  EXPECT_EQ(look.rowHeaders,
            (std::vector<std::string>{"Types", "Zariviv number", "Description", "Average height", "Average weight"}));
  EXPECT_EQ(valueOf(look, "Zariviv number"), "1");
  EXPECT_EQ(valueOf(look, "Description"),
            "A seed on its back grows a little every sunny day. It shares sunlight with those it trusts.");
  EXPECT_EQ(valueOf(look, "Average height"), "0.7 metres");
  EXPECT_EQ(valueOf(look, "Average weight"), "20.5 kilograms");

  Zevuduz shiny = plain;
  // A personality equal to the trainer ID, here 42 and 42, makes this one shiny, which adds the
  // row about its colours and changes its name in the header.
  shiny.personality = 42;
  shiny.trainerId = 42;
  const TableData gleam = table(shiny, ProfileSection::Appearance);
  EXPECT_EQ(valueOf(gleam, "Shiny appearance"), "Its leaves shine golden instead of green.");
  EXPECT_EQ(gleam.columnHeaders.at(0),
            localizedZevuduzName(bench.localization, shiny, true) + " — Appearance and behaviour");
  // The check above compares with the naming helper itself. This one makes sure that the helper
  // really marks a shiny and does not return the plain name.
  EXPECT_NE(gleam.columnHeaders.at(0), "Seedlet — Appearance and behaviour");

  // The same member again after the switch: name, headers and units change, and the decimal point
  // becomes a comma.
  bench.localization.setLanguagePreference("de");
  const TableData german = table(plain, ProfileSection::Appearance);
  EXPECT_EQ(german.columnHeaders.at(0), "Keimling — Aussehen und Verhalten");
  EXPECT_EQ(valueOf(german, "Durchschnittliche Größe"), "0,7 Meter");
  EXPECT_EQ(valueOf(german, "Durchschnittliches Gewicht"), "20,5 Kilogramm");
}

TEST_F(ProfileTable, EvolutionRowsByMethodFriendshipAndTheNextMoves) {
  Zevuduz shown = seedlet();
  // Level 30 matters for the move list further down, where just the moves learned above the
  // current level count.
  shown.level = 30;
  shown.friendship = 120;
  TableData evolution = table(shown, ProfileSection::Evolution);
  EXPECT_EQ(valueOf(evolution, "Friendship"), "120 out of 255");
  // Both fallback texts end in a space, which the exact comparison includes.
  EXPECT_EQ(valueOf(evolution, "Evolution"), "No further evolution. ");
  EXPECT_EQ(valueOf(evolution, "Next move"), "No more moves by level-up. ");

  // An evolution is given as method, parameter, target species and level. The parameter's meaning
  // depends on the method: an item, a move, a species number in text form, or a comparison of two
  // stats.
  struct MethodCase {
    Evolution evolution;
    std::string condition;
  };
  // Parameter and level join the wording only where the method uses them. For example, "trade"
  // without an item is just "trade", with the Everstone it names the item, and "stat" with level
  // 20 begins with "from level 20".
  const std::vector<MethodCase> methods = {
      {{"level", "", kPartyEvolved, 16}, "from level 16"},
      {{"item", "firestone", kPartyEvolved, 0}, "with Fire Stone"},
      {{"item_female", "firestone", kPartyEvolved, 0}, "female, with Fire Stone"},
      {{"trade", "", kPartyEvolved, 0}, "trade"},
      {{"trade", "everstone", kPartyEvolved, 0}, "trade while holding Everstone"},
      {{"level_held_day", "everstone", kPartyEvolved, 0},
       "gain a level holding Everstone during the day, 4 a.m. to 8 p.m."},
      {{"level_held_night", "everstone", kPartyEvolved, 0},
       "gain a level holding Everstone at night, 8 p.m. to 4 a.m."},
      {{"happiness", "tr_nite", kPartyEvolved, 0}, "level up with at least 220 friendship at night, 8 p.m. to 4 a.m."},
      {{"happiness", "tr_anytime", kPartyEvolved, 0}, "level up with at least 220 friendship"},
      {{"level_move", "tackle", kPartyEvolved, 0}, "gain a level knowing Tackle"},
      {{"level_party", "4", kPartyEvolved, 0}, "gain a level with Emberkit in the team"},
      {{"stat", "atk_gt_def", kPartyEvolved, 20}, "from level 20, Attack higher than Defense"},
      {{"stat", "atk_eq_def", kPartyEvolved, 20}, "from level 20, Attack equal to Defense"},
  };
  for (const MethodCase& c : methods) {
    // The list is replaced for each case, so exactly one evolution is present and the row headed
    // with the target's name belongs to it.
    harness.database.evolutions[kPartyForty] = {c.evolution};
    evolution = table(shown, ProfileSection::Evolution);
    EXPECT_EQ(valueOf(evolution, "Pyrowing"), c.condition) << c.evolution.method;
  }
  // Two evolutions give two rows in the order of the list, between the friendship row and the row
  // for the next move: four in all.
  harness.database.evolutions[kPartyForty] = {{"level", "", kPartyEvolved, 16}, {"item", "firestone", 4, 0}};
  evolution = table(shown, ProfileSection::Evolution);
  ASSERT_EQ(evolution.rowHeaders.size(), 4u);
  EXPECT_EQ(evolution.rowHeaders[1], "Pyrowing");
  EXPECT_EQ(evolution.rowHeaders[2], "Emberkit");

  // Deliberately unsorted. At level 30 the move learned at 30 no longer counts, and the lowest
  // level above is 33. Both moves of that level are named together, in list order, although an
  // entry for level 40 stands before them.
  harness.database.species[kPartyForty].levelUpMoves = {
      {40, "growl"}, {33, "tackle"}, {30, "scratch"}, {33, "growl"}, {101, "ember"}};
  evolution = table(shown, ProfileSection::Evolution);
  EXPECT_EQ(evolution.rowHeaders.back(), "Next move from level 33");
  EXPECT_EQ(evolution.rows.back(), std::vector<std::string>{"Tackle, Growl"});
  // At level 40 the entries up to 40 are behind it and just the one for level 101 is left, beyond
  // the highest level of 100. The header without a level is the one used when no move is to come.
  shown.level = 40;
  EXPECT_EQ(table(shown, ProfileSection::Evolution).rowHeaders.back(), "Next move");
}

TEST_F(ProfileTable, AnEggShowsTheOneEggTableInEverySection) {
  Zevuduz egg = seedlet();
  // Remaining egg steps are what make it an Egg; species, level and moves stay those of the
  // Seedlet, yet the column header reads only "Egg".
  egg.eggSteps = 300;
  // Stored as year, month and day without separators; 20240315 is shown as 15 March 2024.
  egg.metDate = "20240315";
  egg.eggOrigin = EggOrigin{};
  egg.eggOrigin->receivedAt = 1;
  const TableData first = table(egg, ProfileSection::Identity);
  EXPECT_EQ(first.columnHeaders, std::vector<std::string>{"Egg"});
  ASSERT_FALSE(first.rows.empty());
  EXPECT_EQ(first.rowHeaders[0], "Egg");
  EXPECT_TRUE(first.rows[0].at(0).starts_with("Dizirud Egg."));
  EXPECT_EQ(valueOf(first, "Egg received from"), "Day-Care Couple");
  EXPECT_EQ(valueOf(first, "Date met"), "15 March 2024");
  EXPECT_FALSE(first.rowsExchangeable);
  // The section number must make no difference for an Egg. This includes the stats section, which
  // would otherwise allow its rows to be reordered.
  for (int section = 0; section <= 8; ++section)
    expectSameTable(bench.featureContext().links.get<ZevuduzTexts>().zevuduzProfileTable(egg, section), first, section);
}

TEST_F(ProfileTable, SectionLabelsAndTheirLimits) {
  EXPECT_EQ(profileSectionLabels(bench.localization, true),
            (std::vector<std::string>{"General information", "Nature and origin", "Stats and Ability", "Moves",
                                      "Held item", "Appearance and behaviour", "Evolution and upcoming moves",
                                      "Listen to cry", "Nickname"}));
  // Without renaming, the Nickname label at the end drops out and the numbers of the other
  // sections stay as they are.
  EXPECT_EQ(profileSectionLabels(bench.localization, false).size(), 8u);
  EXPECT_EQ(profileSectionLabel(bench.localization, 7), "Listen to cry");
  // The nearest numbers on either side of the valid range 0 to 8.
  for (int outside : {-1, 9}) {
    // Caught by hand because the message is checked along with the type. If nothing is thrown,
    // ADD_FAILURE reports the number that got through.
    try {
      profileSectionLabel(bench.localization, outside);
      ADD_FAILURE() << outside;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Unknown profile section");
    }
  }
  bench.localization.setLanguagePreference("de");
  // The label is looked up in the language set at the time of the call, so section 8 is German
  // right after the switch.
  EXPECT_EQ(profileSectionLabel(bench.localization, 8), "Spitzname");
}

// Adds nothing to the fixture; it gives the party table tests a suite name of their own.
class PartyStats : public ProfileTable {};

TEST_F(PartyStats, OneColumnPerMemberEggsUnavailableAndAnEmptyPartyTitleOnly) {
  // One member first, to fix the eight rows and their order. The larger party below then relies on
  // the same row numbers: 1 for HP, 7 for the condition.
  bench.state.party = {PartyBench::member(kPartyForty, 12)};
  TableData stats = bench.featureContext().links.get<ZevuduzWording>().partyStatsTable();
  EXPECT_EQ(stats.title, "Compare party stats");
  EXPECT_EQ(stats.rowHeaders,
            (std::vector<std::string>{"Level", "HP", "Attack", "Defense", "Sp. Atk", "Sp. Def", "Speed", "Condition"}));
  ASSERT_EQ(stats.rows.size(), 8u);
  for (const auto& row : stats.rows) EXPECT_EQ(row.size(), 1u);
  EXPECT_EQ(stats.columnHeaders, std::vector<std::string>{"Seedlet"});
  EXPECT_EQ(stats.rows[0], std::vector<std::string>{"10"});
  // The party table writes HP with a slash, unlike the "12 out of 40" form of a single profile.
  EXPECT_EQ(stats.rows[1], std::vector<std::string>{"12 / 40"});
  EXPECT_EQ(stats.rows[7], std::vector<std::string>{"healthy"});
  // Both directions may be reordered here, while a profile's stats table allows it for rows alone.
  EXPECT_TRUE(stats.columnsExchangeable);
  EXPECT_TRUE(stats.rowsExchangeable);
  EXPECT_NO_THROW(stats.validate());

  // The Egg and the fainted member both have 0 HP. The Egg steps must decide first, or the Egg
  // would be listed as fainted.
  Zevuduz egg = PartyBench::member(kPartyForty, 0);
  egg.eggSteps = 50;
  Zevuduz fainted = PartyBench::member(kPartyForty, 0);
  // A status together with 0 HP: the condition row must say fainted, not name the status.
  fainted.status = 3;
  Zevuduz shiny = PartyBench::member(kPartyForty, 20);
  shiny.personality = 42;
  shiny.trainerId = 42;
  // The columns follow the party order: normal, Egg, fainted, shiny. The indices 0 to 3 below
  // depend on it.
  bench.state.party = {PartyBench::member(kPartyForty, 12), egg, fainted, shiny};
  stats = bench.featureContext().links.get<ZevuduzWording>().partyStatsTable();
  ASSERT_EQ(stats.columnHeaders.size(), 4u);
  EXPECT_TRUE(stats.columnHeaders[1].starts_with("Dizirud Egg."));
  // The Egg keeps its column, so later members do not move, but every value in it is a dash,
  // including level and condition.
  for (const auto& row : stats.rows) {
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[1], "—");
  }
  EXPECT_EQ(stats.rows[1][0], "12 / 40");
  EXPECT_EQ(stats.rows[7][2], "fainted");
  EXPECT_EQ(stats.columnHeaders[3], localizedZevuduzName(bench.localization, shiny, true));
  // Guards against the shiny marking being lost in the helper used for the expected value.
  EXPECT_NE(stats.columnHeaders[3], "Seedlet");

  bench.localization.setLanguagePreference("de");
  // The table is a snapshot in the language of its making, so it has to be fetched again after the
  // switch.
  stats = bench.featureContext().links.get<ZevuduzWording>().partyStatsTable();
  EXPECT_EQ(stats.title, "Teamwerte vergleichen");
  EXPECT_EQ(stats.rowHeaders.front(), "Level");
  EXPECT_EQ(stats.rowHeaders.back(), "Zustand");
  EXPECT_EQ(stats.rows[7][2], "kampfunfähig");

  // An empty party drops the row headers too, not just the columns; the title remains, here still
  // in German.
  bench.state.party.clear();
  stats = bench.featureContext().links.get<ZevuduzWording>().partyStatsTable();
  EXPECT_EQ(stats.title, "Teamwerte vergleichen");
  EXPECT_TRUE(stats.rows.empty());
  EXPECT_TRUE(stats.rowHeaders.empty());
  EXPECT_TRUE(stats.columnHeaders.empty());

  // A species the catalogs name but the content does not hold.
  bench.state.party = {PartyBench::member(2, 1)};
  EXPECT_THROW(bench.featureContext().links.get<ZevuduzWording>().partyStatsTable(), std::out_of_range);
}

}  // namespace
}  // namespace yorl
