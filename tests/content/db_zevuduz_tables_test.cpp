// Loaders of "moves.txt", "zevuduz.txt", "zevuduz_profiles.txt", "items.txt", "evolutions.txt",
// "zevuduz_traits.txt" and "wild_items.txt", each against a small table in a temporary folder.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_tables.h"
#include "support/expect_error.h"
#include "table_rows.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using testing::fullRows;
using testing::TempFolder;

using testing::expectError;

// Move rows for every level-up move of the given built-in species.
std::string moveRowsFor(std::initializer_list<std::int32_t> species) {
  // Registers the moves a species needs before loadSpecies can accept it. The type is the same
  // placeholder for each row, which is enough because loadSpecies only needs the move to be
  // present.
  std::string rows;
  for (const std::int32_t number : species) {
    // The lookup result is dereferenced at once, so the numbers passed in must belong to built-in
    // species. A move that two species share is written twice, which is harmless because loadMoves
    // keeps the first row.
    for (const gen4::LevelUpMove& entry : gen4::findSpeciesData(number)->levelUpMoves) {
      rows += std::string(entry.move) + "|text|normal\n";
    }
  }
  return fullRows("moves.txt", rows);
}

TEST(MoveTable, CombatNumbersComeFromTheBuiltInMove) {
  TempFolder folder;
  Database database;
  // The first row's 200, 50, 99, 77 and 3 are deliberately unlike the built-in numbers, so none of
  // them may show up in the loaded move. The type, in contrast, does come from the row: "fire"
  // gives 1.
  loadMoves(database, folder.write("moves.txt", fullRows("moves.txt",
                                                         "tackle|Tackle text|fire|200|50|99|hit|77|nine|3\n"
                                                         "tackle|Second row|water\n"
                                                         "growl||normal\n")));
  ASSERT_EQ(database.moves.size(), 2U);
  const Move& tackle = database.moves.at("tackle");
  EXPECT_EQ(tackle.identifier, "tackle");
  EXPECT_EQ(tackle.text2, "Tackle text");  // the first row of an identifier wins
  EXPECT_EQ(tackle.text9, "nine");
  EXPECT_EQ(tackle.type, 1);
  EXPECT_EQ(tackle.effect, "hit");
  EXPECT_EQ(tackle.power, 35);
  EXPECT_EQ(tackle.accuracy, 95);
  EXPECT_EQ(tackle.pp, 35);
  EXPECT_EQ(tackle.effectChance, 0);
  EXPECT_EQ(tackle.priority, 0);
  EXPECT_EQ(tackle.damageClass, 0);
  // The growl row stops after its type, so this damage class can come only from the built-in move.
  EXPECT_EQ(database.moves.at("growl").damageClass, 2);
}

TEST(MoveTable, Refusals) {
  struct Case {
    const char* row;
    const char* message;
  };
  // Identifiers and type names are matched with their case: "Tackle" and "Normal" both fail. The
  // chatter row has a valid type, so what stops it is the missing built-in category. An empty type
  // is an error and not a default.
  for (const Case c : {Case{"Tackle|x|normal\n", "Missing Gen4 move category: Tackle"},
                       Case{"chatter|x|flying\n", "Missing Gen4 move category: chatter"},
                       Case{"tackle|x|\n", "Unknown type: "}, Case{"tackle|x|Normal\n", "Unknown type: Normal"}}) {
    TempFolder folder;
    Database database;
    expectError<std::runtime_error>(
        [&] { loadMoves(database, folder.write("moves.txt", fullRows("moves.txt", c.row))); }, c.message);
  }
  // A number column that is not a number fails even though the built-in value would replace it.
  TempFolder folder;
  Database database;
  EXPECT_THROW(loadMoves(database, folder.write("moves.txt", fullRows("moves.txt", "tackle|x|normal|strong\n"))),
               std::invalid_argument);
  // A file that can't be opened is an error that names the full path, not an empty table.
  expectError<std::runtime_error>([&] { loadMoves(database, folder.path("absent.txt")); },
                                  "Cannot open " + folder.path("absent.txt").string());
}

class SpeciesTable : public ::testing::Test {
 protected:
  // loadSpecies refuses a learnset move that is not registered, so the moves must be loaded first.
  // Only species 1 and 25 are covered, which the refusal test below relies on. Each test gets its
  // own folder and database from the fixture.
  void SetUp() override { loadMoves(database, folder.write("moves.txt", moveRowsFor({1, 25}))); }

  TempFolder folder;
  Database database;
};

TEST_F(SpeciesTable, ColumnsDefaultsAndLearnset) {
  // The first row fills seventeen columns, the second stops after its first type to show the
  // defaults, and the third repeats number 1 and must be dropped.
  loadSpecies(database,
              folder.write("zevuduz.txt", fullRows("zevuduz.txt",
                                                   "1|Seedlet|grass|poison|45|49|49|65|65|45|45|mediumslow|1|2|"
                                                   "t15|ignored|80\n"
                                                   "25|Zapril|electric\n"
                                                   "1|Duplicate|fire\n")));
  ASSERT_EQ(database.species.size(), 2U);
  const Species& seedlet = database.species.at(1);
  EXPECT_EQ(seedlet.name, "Seedlet");
  EXPECT_EQ(seedlet.firstType, 4);
  EXPECT_EQ(seedlet.secondType, 7);
  EXPECT_TRUE(seedlet.hasSecondType);
  EXPECT_EQ(seedlet.baseStats, (std::array<std::int32_t, 6>{45, 49, 49, 65, 65, 45}));
  // Taken from the last column. The sixteenth, "ignored", is skipped, so the two must not be
  // counted as neighbours when columns are changed.
  EXPECT_EQ(seedlet.contestValue, 80);
  EXPECT_EQ(seedlet.growthCurve, "mediumslow");
  EXPECT_EQ(seedlet.number13, 1);
  EXPECT_EQ(seedlet.number14, 2);
  EXPECT_EQ(seedlet.text15, "t15");
  // No column of the row lists moves. The learnset is taken from the built-in table by species
  // number, in order from "tackle" to "seed_bomb" at level 37.
  ASSERT_EQ(seedlet.levelUpMoves.size(), 14U);
  EXPECT_EQ(seedlet.levelUpMoves.front().move, "tackle");
  EXPECT_EQ(seedlet.levelUpMoves.back().level, 37);
  EXPECT_EQ(seedlet.levelUpMoves.back().move, "seed_bomb");

  const Species& zapril = database.species.at(25);
  // Without a second type the number is left at 0, so code must read hasSecondType before it uses
  // secondType.
  EXPECT_FALSE(zapril.hasSecondType);
  EXPECT_EQ(zapril.secondType, 0);
  // Columns left out get fixed defaults and not zeros: 45 for each base stat and for number11, 64
  // for the contest value and "medium" for the growth curve.
  EXPECT_EQ(zapril.baseStats, (std::array<std::int32_t, 6>{45, 45, 45, 45, 45, 45}));
  EXPECT_EQ(zapril.contestValue, 64);
  EXPECT_EQ(zapril.number11, 45);
  EXPECT_EQ(zapril.growthCurve, "medium");
  EXPECT_EQ(zapril.levelUpMoves.size(), 13U);
}

TEST_F(SpeciesTable, Refusals) {
  // An empty number column reads as 0, which then fails the learnset lookup like any other number
  // without built-in data, such as 265 below.
  expectError<std::runtime_error>([&] { loadSpecies(database, folder.write("a.txt", "|Nobody|normal\n")); },
                                  "Missing Gen4 learnset: 0");
  expectError<std::runtime_error>([&] { loadSpecies(database, folder.write("b.txt", "265|Gap|normal\n")); },
                                  "Missing Gen4 learnset: 265");
  // Species 4 learns "scratch", which the move table lacks.
  expectError<std::runtime_error>([&] { loadSpecies(database, folder.write("c.txt", "4|Emberkit|fire\n")); },
                                  "Invalid or unregistered Gen4 learning move: scratch");
}

TEST_F(SpeciesTable, ProfilesLastRowWins) {
  loadSpecies(database, folder.write("zevuduz.txt", fullRows("zevuduz.txt", "1|Seedlet|grass\n25|Zapril|electric\n")));
  // Unlike the species table, a later row replaces the earlier one as a whole. The second row has
  // no weight and no second text, so 69 becomes 0 and "Second" becomes empty instead of being
  // kept.
  loadSpeciesProfiles(database, folder.write("zevuduz_profiles.txt",
                                             fullRows("zevuduz_profiles.txt", "1|First|7|69|Second\n1|Again|8\n")));
  const Species& seedlet = database.species.at(1);
  EXPECT_EQ(seedlet.firstProfileText, "Again");
  EXPECT_EQ(seedlet.height, 8);
  EXPECT_EQ(seedlet.weight, 0);
  EXPECT_EQ(seedlet.secondProfileText, "");
  // Profiles are attached to species already loaded, so loadSpecies has to run first. Species 4
  // was not loaded and the lookup throws.
  EXPECT_THROW(loadSpeciesProfiles(database, folder.write("p.txt", "4|Nobody\n")), std::out_of_range);
}

TEST_F(SpeciesTable, RosterMustMatchTheBuiltInTable) {
  loadSpecies(database, folder.write("zevuduz.txt", fullRows("zevuduz.txt", "1|Seedlet|grass\n25|Zapril|electric\n")));
  expectError<std::runtime_error>([&] { checkPlayableRoster(database); }, "zevuduz.txt must match the playable roster");

  // Only the numbers are filled in, and that is enough for the roster check to pass.
  Database full;
  for (const gen4::SpeciesData& data : gen4::allSpeciesData()) {
    full.species[data.nationalNumber].number = data.nationalNumber;
  }
  EXPECT_NO_THROW(checkPlayableRoster(full));
  full.species.erase(1);
  expectError<std::runtime_error>([&] { checkPlayableRoster(full); }, "zevuduz.txt must match the playable roster");
  // Putting in 265 restores the count after species 1 was erased, so the check gets past the size
  // comparison and fails on the missing number, with a different message.
  full.species[265].number = 265;  // the count fits, the numbers do not
  expectError<std::runtime_error>([&] { checkPlayableRoster(full); }, "Missing playable species");
}

TEST(ItemTables, ItemsFirstRowWins) {
  TempFolder folder;
  Database database;
  loadItems(database,
            folder.write("items.txt", fullRows("items.txt",
                                               "potion|Potion|heal|20|300|t6\ntm01|TM|tm|0|3000||focus_punch\n"
                                               "potion|Other|ball\n")));
  const Item& potion = database.items.at("potion");
  EXPECT_EQ(potion.text2, "Potion");
  EXPECT_EQ(potion.category, "heal");
  EXPECT_EQ(potion.value, 20);
  EXPECT_EQ(potion.price, 300);
  EXPECT_EQ(potion.text6, "t6");
  // The move is in the seventh column, after an empty sixth. No moves are loaded in this test, so
  // loadItems does not require the machine's move to be registered.
  EXPECT_EQ(database.items.at("tm01").machineMove, "focus_punch");
}

TEST(ItemTables, EvolutionsKeepEveryRowInOrder) {
  TempFolder folder;
  Database database;
  loadEvolutions(database,
                 folder.write("evolutions.txt", fullRows("evolutions.txt",
                                                         "133|item|134||water_stone\n133|item|135||thunderstone\n"
                                                         "1|level|2|16\n")));
  // A species may have several evolutions, so repeated numbers add entries here and neither
  // replace nor drop them. Their order in the file is kept, as index 1 being "thunderstone" shows.
  ASSERT_EQ(database.evolutions.at(133).size(), 2U);
  EXPECT_EQ(database.evolutions.at(133)[1].argument, "thunderstone");
  EXPECT_EQ(database.evolutions.at(133)[1].targetSpecies, 135);
  EXPECT_EQ(database.evolutions.at(1)[0].method, "level");
  EXPECT_EQ(database.evolutions.at(1)[0].minimumLevel, 16);
}

TEST(ItemTables, SpeciesTraits) {
  TempFolder folder;
  Database database;
  loadSpeciesTraits(database,
                    folder.write("zevuduz_traits.txt", fullRows("zevuduz_traits.txt", "1|20|1|a,,b\n2\n1|30|0|c\n")));
  // The three results treat the repeated species 1 differently: the number is overwritten from 20
  // to 30, the flag set by the first row survives the later 0, and the names of both rows are
  // merged.
  EXPECT_EQ(database.speciesTraitNumbers.at(1), 30);  // the last row wins
  // 255 is the value for a row that gives no number.
  EXPECT_EQ(database.speciesTraitNumbers.at(2), 255);
  EXPECT_EQ(database.speciesTraitFlags, (std::set<std::int32_t>{1}));  // never removed again
  // The empty piece between the two commas in "a,,b" is kept as a name of its own, while species
  // 2, with no names column at all, gets an empty set.
  EXPECT_EQ(database.speciesTraitSets.at(1), (std::set<std::string>{"a", "", "b", "c"}));
  EXPECT_TRUE(database.speciesTraitSets.at(2).empty());
}

TEST(ItemTables, WildItemsMustBeKnownItems) {
  TempFolder folder;
  Database database;
  // Items have to be loaded first because each wild item is looked up among them.
  loadItems(database, folder.write("items.txt", fullRows("items.txt", "oran_berry\nlight_ball\n")));
  loadWildItems(database, folder.write("wild_items.txt",
                                       fullRows("wild_items.txt", "25||light_ball\n25|oran_berry|light_ball\n1\n")));
  // The first row for 25 left this column empty, so the later row has replaced it.
  EXPECT_EQ(database.wildItems.at(25).first, "oran_berry");
  EXPECT_EQ(database.wildItems.at(25).second, "light_ball");
  // An empty name means no held item and is not looked up. Any other name must be known, in either
  // column, as the loop below shows.
  EXPECT_TRUE(database.wildItems.at(1).first.empty());
  for (const char* row : {"25|potion\n", "25||potion\n"}) {
    expectError<std::runtime_error>([&] { loadWildItems(database, folder.write("w.txt", row)); },
                                    "Unknown wild held item");
  }
}

}  // namespace
}  // namespace yorl
