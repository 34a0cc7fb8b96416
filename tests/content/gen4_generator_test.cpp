// The table generator: checks of the data files (each refusal names file, line and reason), the derived
// compatibility bitsets, the written sources and the whole run over a data folder.
#include "content/gen4/generator/table_generator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace yorl::gen4::tablegen {
namespace {

constexpr const char* kMoveHeader = "# name|class|number|...\n";

// A small data set that passes every check: three moves, two machines, one tutor, one species per file.
DataFiles validFiles() {
  // The rows refer to each other across files, so they must be changed together. Machines and
  // tutors name moves from the moves file, and the species lists name only moves that a machine or
  // tutor teaches. The moves are deliberately not in alphabetical order, which gives the sorting
  // test something to prove.
  DataFiles files;
  files.moves = {"moves.txt", std::string(kMoveHeader) +
                                  "tackle|0|33|35|95|35|0|BATTLE_EFFECT_HIT|0|1|0|0|0|0|1|0|1|1|1|1|0|0\n"
                                  "growl|2|45|0|100|40|0|BATTLE_EFFECT_ATK_DOWN|0|0|1|0|0|0|1|0|8|0|1|1|0|1\n"
                                  "cut|0|15|50|95|30|0|BATTLE_EFFECT_HIT|0|1|0|0|0|0|1|0|1|1|1|1|0|0\n"};
  // Item numbers are tied to the machine ids: pt_tm01 must have 328 and pt_hm01 must have 420.
  // Here the TM comes first, while the built table puts the HM first.
  files.machines = {"machines.txt",
                    "# id|item|number|move|price|hm\n"
                    "pt_tm01|328|1|growl|3000|0\n"
                    "pt_hm01|420|1|cut|0|1\n"};
  files.tutors = {"tutors.txt",
                  "# id|move|group|red|blue|yellow|green|friendship\n"
                  "pt_tutor_tackle|tackle|0|2|4|0|2|0\n"};
  // Fields 2 to 11 of a species row, from base stats to growth rate. The text begins and ends with
  // the separator, so a number goes directly before it and the level-up list, field 12, directly
  // after it.
  const std::string stats = "|45 49 49 65 65 45|0 0 0 1 0 0|65|0|31|64|70|45|20|EXP_RATE_MEDIUM_SLOW|";
  // The machine list is "growl,cut" because machine moves must follow machine order, TMs before
  // HMs: growl is TM01 and cut is HM01. The reverse order is one of the refused cases below.
  files.species[0] = {"zevuduz_1.txt",
                      "# species\n1" + stats + "1:tackle,5:growl|growl|growl,cut|tackle|0|ITEM_NONE|ITEM_NONE\n"};
  // Species 200 has empty egg and machine lists, which the rendering test uses to check how empty
  // lists are written. Its number would be refused in the first species file, which takes only 1
  // to 160.
  files.species[1] = {"zevuduz_2.txt", "# species\n200" + stats + "1:tackle|||tackle|0|ITEM_NONE|ITEM_ORAN_BERRY\n"};
  files.species[2] = {"zevuduz_3.txt", "# species\n400" + stats + "1:growl||cut||200|ITEM_NONE|ITEM_NONE\n"};
  // One row for each of the kinds 0 to 3. The "berry" row repeats the constant and number of
  // "oran_berry", as an old name for the same item must. "pink_bow" fills the alias columns, which
  // are allowed for kind 2 alone, and "compass" leaves its effect columns empty, as kind 3
  // requires.
  files.items = {"items.txt",
                 "# items\n"
                 "oran_berry|0|155|1|ITEM_ORAN_BERRY|||10|FLING_EFFECT_NONE|60|7|1|PLUCK_EFFECT_HP_RESTORE|10|"
                 "HOLD_EFFECT_HP_RESTORE|0|1|1|0|0|gen4\n"
                 "berry|1|155|1|ITEM_ORAN_BERRY|||10|FLING_EFFECT_NONE|60|7|1|PLUCK_EFFECT_HP_RESTORE|10|"
                 "HOLD_EFFECT_HP_RESTORE|0|1|1|0|0|gen4\n"
                 "pink_bow|2|0|0||251|ITEM_SILK_SCARF|10|FLING_EFFECT_NONE|0|0|0|PLUCK_EFFECT_NONE|20|"
                 "HOLD_EFFECT_NORMAL_BOOST|0|1|0|0|1|gen4\n"
                 "compass|3|0|0||||0||0|0|0||0||1|0|0|0|2|project\n"};
  files.incense = {"incense.txt", "# incense\n360|255|202\n"};
  // Attacking type 3 stands before type 0, so a table that had been sorted would differ from this
  // file order.
  files.typeChart = {"type_chart.txt", "# chart\n3|8|0\n0|12|5\n"};
  return files;
}

TEST(Gen4Generator, BuildsSortedTablesFromValidFiles) {
  const Tables tables = buildTables(validFiles());
  ASSERT_EQ(tables.moves.size(), 3u);
  EXPECT_EQ(tables.moves[0].name, "cut");  // byte order, not file order
  EXPECT_EQ(tables.moves[2].name, "tackle");
  ASSERT_EQ(tables.machines.size(), 2u);
  // The HM is second in the file but first in the table, since "pt_hm01" sorts before "pt_tm01".
  // The bitsets are checked in this same order.
  EXPECT_EQ(tables.machines[0].id, "pt_hm01");
  ASSERT_EQ(tables.items.size(), 4u);
  // The sorted order is berry, compass, oran_berry, pink_bow, so the first file row ends up third.
  EXPECT_EQ(tables.items[0].name, "berry");
  ASSERT_EQ(tables.species.size(), 3u);
  EXPECT_EQ(tables.species[2].number, 400);
  // The chart keeps its file order: it is scanned in that order.
  ASSERT_EQ(tables.typeChart.size(), 2u);
  EXPECT_EQ(tables.typeChart[0].attacking, 3);
}

// A species uses bit number - 1, counted through an array of 64-bit words, with one array for each
// machine and each tutor. The expected values are built by hand from the lists in validFiles, so
// changing those lists changes this test too.
TEST(Gen4Generator, CompatibilityBitsComeFromTheSpeciesLists) {
  const Tables tables = buildTables(validFiles());
  // pt_hm01 (cut): species 1 and 400; pt_tm01 (growl): species 1; the tutor (tackle): species 1 and 200.
  Bits hm01{};
  hm01[0] = 1;
  // Species 400 is bit 399. 399 / 64 gives word 6, which starts at bit 384, so the bit inside that
  // word is 15.
  hm01[6] = std::uint64_t{1} << (399 - 384);
  Bits tm01{};
  tm01[0] = 1;
  Bits tutor{};
  tutor[0] = 1;
  // Species 200 is bit 199, which falls in word 3. That word starts at bit 192, so the bit inside
  // it is 7.
  tutor[3] = std::uint64_t{1} << (199 - 192);
  ASSERT_EQ(tables.machineBits.size(), 2u);
  // Index 0 belongs to pt_hm01 because the bitsets run parallel to the sorted machine rows, not to
  // the order of the file.
  EXPECT_EQ(tables.machineBits[0], hm01);
  EXPECT_EQ(tables.machineBits[1], tm01);
  ASSERT_EQ(tables.tutorBits.size(), 1u);
  EXPECT_EQ(tables.tutorBits[0], tutor);
}

TEST(Gen4Generator, AcceptsCarriageReturnsCommentsAndBlankLines) {
  DataFiles files = validFiles();
  // The last field would read as "202" plus a carriage return if line ends were not trimmed, and
  // that is no decimal integer. The second line holds nothing but a carriage return and must still
  // count as blank.
  files.incense.text = "# incense\r\n\r\n# a note\r\n360|255|202\r\n";
  const Tables tables = buildTables(files);
  ASSERT_EQ(tables.incense.size(), 1u);
  EXPECT_EQ(tables.incense[0].withoutIncense, 202);
  EXPECT_EQ(tables.incense[0].origin.line, 4);
}

// One refused input: the text that replaces a single file of the valid set, and the complete
// message expected for it.
struct Refusal {
  const char* name;
  // A pointer to member can pick out one of the single files, but it cannot name an element of the
  // species array. That is why null is used to switch to speciesFile, which is ignored otherwise.
  SourceText DataFiles::*file;  // null: the species file given by speciesFile
  int speciesFile;
  std::string text;
  std::string message;
};

// Turns the outcome into text, so that a refusal and an acceptance can be compared in the same
// way. A bad file that gets through yields "(accepted)", which matches no expected message. Only
// TableError is caught; another exception type leaves the function and fails the test.
std::string messageOf(const DataFiles& files) {
  try {
    buildTables(files);
  } catch (const TableError& error) {
    return error.what();
  }
  return "(accepted)";
}

// Compares whole messages, so the wording, the field numbers and the column names in parentheses
// are all fixed here. Renaming a column or rewording a reason in the generator means changing the
// matching case.
TEST(Gen4Generator, RefusesBadRowsWithFileLineAndReason) {
  const std::string stats = "|45 49 49 65 65 45|0 0 0 1 0 0|65|0|31|64|70|45|20|EXP_RATE_MEDIUM_SLOW|";
  const std::string move = "tackle|0|33|35|95|35|0|BATTLE_EFFECT_HIT|0|1|0|0|0|0|1|0|1|1|1|1|0|0\n";
  const Refusal cases[] = {
      {"missing field", &DataFiles::moves, 0,
       std::string(kMoveHeader) + "tackle|0|33|35|95|35|0|BATTLE_EFFECT_HIT|0|1|0|0|0|0|1|0|1|1|1|1|0\n",
       "moves.txt:2: expected 22 fields separated by \"|\", found 21"},
      {"letter in a number", &DataFiles::moves, 0,
       std::string(kMoveHeader) + "tackle|0|33|35|9O|35|0|BATTLE_EFFECT_HIT|0|1|0|0|0|0|1|0|1|1|1|1|0|0\n",
       "moves.txt:2: field 5 (accuracy): \"9O\" is not a decimal integer"},
      {"plus sign", &DataFiles::moves, 0,
       std::string(kMoveHeader) + "tackle|0|33|+35|95|35|0|BATTLE_EFFECT_HIT|0|1|0|0|0|0|1|0|1|1|1|1|0|0\n",
       "moves.txt:2: field 4 (power): \"+35\" is not a decimal integer"},
      {"value out of range", &DataFiles::moves, 0,
       std::string(kMoveHeader) + "tackle|0|33|35|95|35|6|BATTLE_EFFECT_HIT|0|1|0|0|0|0|1|0|1|1|1|1|0|0\n",
       "moves.txt:2: field 7 (priority): 6 is outside -7..5"},
      {"boolean 2", &DataFiles::moves, 0,
       std::string(kMoveHeader) + "tackle|0|33|35|95|35|0|BATTLE_EFFECT_HIT|0|2|0|0|0|0|1|0|1|1|1|1|0|0\n",
       "moves.txt:2: field 10 (contact): \"2\" is not 0 or 1"},
      {"range not a single bit", &DataFiles::moves, 0,
       std::string(kMoveHeader) + "tackle|0|33|35|95|35|0|BATTLE_EFFECT_HIT|0|1|0|0|0|0|1|0|3|1|1|1|0|0\n",
       "moves.txt:2: field 17 (range): 3 is not one of 1, 2, 4, ..., 2048"},
      {"upper-case key", &DataFiles::moves, 0,
       std::string(kMoveHeader) + "Tackle|0|33|35|95|35|0|BATTLE_EFFECT_HIT|0|1|0|0|0|0|1|0|1|1|1|1|0|0\n",
       "moves.txt:2: field 1 (name): \"Tackle\" is not a key of lower-case letters, digits and \"_\""},
      {"duplicate move", &DataFiles::moves, 0,
       std::string(kMoveHeader) + move + "growl|2|45|0|100|40|0|BATTLE_EFFECT_ATK_DOWN|0|0|1|0|0|0|1|0|8|0|1|1|0|1\n" +
           "cut|0|15|50|95|30|0|BATTLE_EFFECT_HIT|0|1|0|0|0|0|1|0|1|1|1|1|0|0\n" + move,
       "moves.txt:5: duplicate move name, first given at moves.txt:2"},
      {"status move with power", &DataFiles::moves, 0,
       std::string(kMoveHeader) + "tackle|2|33|35|95|35|0|BATTLE_EFFECT_HIT|0|1|0|0|0|0|1|0|1|1|1|1|0|0\n",
       "moves.txt:2: field 4 (power): a status move (damage class 2) has power 0, a damaging move power 1 or more"},
      {"unknown level-up move", nullptr, 0,
       "1" + stats + "1:tackle,5:razor_leaf|growl|growl,cut|tackle|0|ITEM_NONE|ITEM_NONE\n",
       "zevuduz_1.txt:1: field 12 (level-up moves): \"razor_leaf\" is not a move key of moves.txt"},
      {"levels out of order", nullptr, 0, "1" + stats + "5:growl,1:tackle|||tackle|0|ITEM_NONE|ITEM_NONE\n",
       "zevuduz_1.txt:1: field 12 (level-up moves): \"1:tackle\" comes after a higher level; keep level order"},
      {"level-up entry without a level", nullptr, 0, "1" + stats + "tackle|||tackle|0|ITEM_NONE|ITEM_NONE\n",
       "zevuduz_1.txt:1: field 12 (level-up moves): \"tackle\" is not LEVEL:move"},
      {"machine list out of order", nullptr, 0, "1" + stats + "1:tackle||cut,growl||0|ITEM_NONE|ITEM_NONE\n",
       "zevuduz_1.txt:1: field 14 (machine moves): \"growl\" is out of machine order (TM01..TM92, then HM01..HM08) "
       "or repeated"},
      {"machine list with a non-machine move", nullptr, 0, "1" + stats + "1:tackle||tackle||0|ITEM_NONE|ITEM_NONE\n",
       "zevuduz_1.txt:1: field 14 (machine moves): \"tackle\" is not taught by a machine"},
      {"tutor list with a non-tutor move", nullptr, 0, "1" + stats + "1:tackle|||growl|0|ITEM_NONE|ITEM_NONE\n",
       "zevuduz_1.txt:1: field 15 (tutor moves): \"growl\" is not taught by a tutor"},
      {"egg move twice", nullptr, 0, "1" + stats + "1:tackle|growl,growl|||0|ITEM_NONE|ITEM_NONE\n",
       "zevuduz_1.txt:1: field 13 (egg moves): \"growl\" is listed twice"},
      {"space in a list", nullptr, 0, "1" + stats + "1:tackle|growl, cut|||0|ITEM_NONE|ITEM_NONE\n",
       "zevuduz_1.txt:1: field 13 (egg moves): \" cut\" is not a key of lower-case letters, digits and \"_\""},
      {"double space in base stats", nullptr, 0,
       "1|45  49 49 65 65 45|0 0 0 1 0 0|65|0|31|64|70|45|20|EXP_RATE_MEDIUM_SLOW|1:tackle||||0|ITEM_NONE|ITEM_NONE\n",
       "zevuduz_1.txt:1: field 2 (base stats): expected 6 integers separated by single spaces, found "
       "\"45  49 49 65 65 45\""},
      {"species in the wrong file", nullptr, 0, "200" + stats + "1:tackle||||0|ITEM_NONE|ITEM_NONE\n",
       "zevuduz_1.txt:1: field 1 (national number): 200 is outside 1..160"},
      {"duplicate species", nullptr, 0,
       "1" + stats + "1:tackle||||0|ITEM_NONE|ITEM_NONE\n" + "1" + stats + "1:growl||||0|ITEM_NONE|ITEM_NONE\n",
       "zevuduz_1.txt:2: duplicate national number, first given at zevuduz_1.txt:1"},
      {"unknown growth rate", nullptr, 0,
       "1|45 49 49 65 65 45|0 0 0 1 0 0|65|0|31|64|70|45|20|EXP_RATE_MEDIUM|1:tackle||||0|ITEM_NONE|ITEM_NONE\n",
       "zevuduz_1.txt:1: field 11 (growth rate): \"EXP_RATE_MEDIUM\" is not one of EXP_RATE_FAST, "
       "EXP_RATE_MEDIUM_FAST, "
       "EXP_RATE_MEDIUM_SLOW, EXP_RATE_SLOW, EXP_RATE_ERRATIC, EXP_RATE_FLUCTUATING"},
      {"lower-case item constant", nullptr, 0, "1" + stats + "1:tackle||||0|item_none|ITEM_NONE\n",
       "zevuduz_1.txt:1: field 17 (common wild held item): \"item_none\" is not a name of the form ITEM_..."},
      {"borrowed item without alias", &DataFiles::items, 0,
       "pink_bow|2|0|0||||10|FLING_EFFECT_NONE|0|0|0|PLUCK_EFFECT_NONE|20|HOLD_EFFECT_NORMAL_BOOST|0|1|0|0|1|gen4\n",
       "items.txt:1: field 6 (alias number): alias number and alias constant are given exactly for kind 2"},
      {"own item with a hold effect", &DataFiles::items, 0,
       "compass|3|0|0||||0||0|0|0||0|HOLD_EFFECT_NONE|1|0|0|0|2|project\n",
       "items.txt:1: field 15 (hold effect): an item of this game only (kind 3) has empty effect columns"},
      {"old berry name with another number", &DataFiles::items, 0,
       "oran_berry|0|155|1|ITEM_ORAN_BERRY|||10|FLING_EFFECT_NONE|60|7|1|PLUCK_EFFECT_HP_RESTORE|10|"
       "HOLD_EFFECT_HP_RESTORE|0|1|1|0|0|gen4\n"
       "berry|1|154|1|ITEM_ORAN_BERRY|||10|FLING_EFFECT_NONE|60|7|1|PLUCK_EFFECT_HP_RESTORE|10|"
       "HOLD_EFFECT_HP_RESTORE|0|1|1|0|0|gen4\n",
       "items.txt:2: field 3 (item number): 154 differs from 155 of \"oran_berry\", which has the same constant "
       "ITEM_ORAN_BERRY"},
      {"machine item number", &DataFiles::machines, 0, "pt_tm01|329|1|growl|3000|0\npt_hm01|420|1|cut|0|1\n",
       "machines.txt:1: field 2 (item number): expected 328 for pt_tm01"},
      {"machine move unknown", &DataFiles::machines, 0, "pt_tm01|328|1|roar|3000|0\npt_hm01|420|1|cut|0|1\n",
       "machines.txt:1: field 4 (move): \"roar\" is not a move key of moves.txt"},
      {"hm with a price", &DataFiles::machines, 0, "pt_tm01|328|1|growl|3000|0\npt_hm01|420|1|cut|500|1\n",
       "machines.txt:2: field 5 (price): an HM has price 0, a TM a price above 0"},
      {"special tutor in a shard group", &DataFiles::tutors, 0,
       "pt_tutor_tackle|tackle|0|2|4|0|2|0\npt_special_growl|growl|1|0|0|0|0|255\n",
       "tutors.txt:2: field 3 (tutor group): groups 3 and 4 are exactly the \"pt_special_\" rows"},
      {"neutral chart row", &DataFiles::typeChart, 0, "3|8|10\n",
       "type_chart.txt:1: field 3 (multiplier): only the non-neutral multipliers 0, 5 and 20 have rows"},
      {"chart pair twice", &DataFiles::typeChart, 0, "3|8|0\n0|12|5\n3|8|5\n",
       "type_chart.txt:3: duplicate type pair, first given at type_chart.txt:1"},
      {"empty table", &DataFiles::incense, 0, "# nothing yet\n", "incense.txt: holds no data rows"},
  };
  for (const Refusal& c : cases) {
    // Each case starts from a fresh valid set, so the replaced file is the only fault and one case
    // cannot affect the next.
    DataFiles files = validFiles();
    // The target is a reference into the local copy, so assigning its text changes the set that is
    // passed to messageOf. The file name stays as it was, and the messages are built with it.
    SourceText& target = c.file != nullptr ? files.*c.file : files.species[static_cast<std::size_t>(c.speciesFile)];
    target.text = c.text;
    EXPECT_EQ(messageOf(files), c.message) << c.name;
  }
}

TEST(Gen4Generator, WritesEveryTableAsConstantArrays) {
  const std::vector<GeneratedFile> sources = renderTables(buildTables(validFiles()));
  // Must be an ASSERT, because the loop below indexes both lists with the same position and would
  // read past the end of the shorter one.
  ASSERT_EQ(sources.size(), generatedFileNames().size());
  std::string all;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    EXPECT_EQ(sources[i].name, generatedFileNames()[i]);
    // All sources are joined into one text, so the searches below do not depend on which file a
    // table is written to.
    all += sources[i].text;
  }
  // Each fragment shows one writing rule: booleans appear as true, an absent alias as std::nullopt
  // and an alias that is present as its value with a "u" suffix. The arrays of a species carry its
  // number, as in kLevelUp1. The hexadecimal word is the one holding species 400 for pt_hm01: bit
  // 15 alone is 0x8000.
  for (const char* expected : {"constexpr SpeciesData kSpecies[] = {",
                               "constexpr LevelUpMove kLevelUp1[] = {{1, \"tackle\"}, {5, \"growl\"}};",
                               "{\"cut\", 0, 15, 50, 95, 30, 0, \"BATTLE_EFFECT_HIT\", 0, true,",
                               "{\"pink_bow\", 2u, 0u, false, \"\", 251u, \"ITEM_SILK_SCARF\"",
                               "{\"berry\", 1u, 155u, true, \"ITEM_ORAN_BERRY\", std::nullopt,",
                               "{\"pt_hm01\", 420, 1, \"cut\", 0u, true},", "0x0000000000008000ULL", "{360, 255, 202},",
                               "{3, 8, 0},", "std::span<const TypeChartRow> typeChartRows() noexcept"}) {
    EXPECT_NE(all.find(expected), std::string::npos) << expected;
  }
  // Species 200 has no egg or machine moves: empty lists are empty spans, not zero-length arrays.
  EXPECT_EQ(all.find("kEgg200"), std::string::npos);
  // Proves that species 200 was written at all. Without this line the missing kEgg200 could simply
  // mean that the species had been dropped.
  EXPECT_NE(all.find("{200, {45, 49, 49, 65, 65, 45}"), std::string::npos);
}

// Gives each test its own folder with a complete valid data set on disk. A test then damages one
// file, or none, before it runs the generator.
class Gen4GeneratorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    // The random number in the name keeps test runs at the same time from sharing a folder, which
    // matters because TearDown deletes all of it.
    folder_ = std::filesystem::temp_directory_path() / ("orvane_gen4_tables_" + std::to_string(seed()));
    // Only the data folder is created. The output folder is left out on purpose, since the failure
    // tests check that it does not exist afterwards.
    std::filesystem::create_directories(folder_ / "data");
    const DataFiles files = validFiles();
    for (std::size_t i = 0; i < files.species.size(); ++i) {
      // The names come from the generator's own list, in the same order as the species array, so
      // the run finds the files under the names it looks for.
      write(kSpeciesFiles[i], files.species[i].text);
    }
    write("moves.txt", files.moves.text);
    write("items.txt", files.items.text);
    write("machines.txt", files.machines.text);
    write("tutors.txt", files.tutors.text);
    write("incense.txt", files.incense.text);
    write("type_chart.txt", files.typeChart.text);
  }
  // Removes the whole tree, including the output folder that a successful run creates inside it.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends exactly as given on every platform. The stream is a
    // temporary, so the file is flushed and closed at the end of this statement, before the
    // generator opens it.
    std::ofstream(folder_ / "data" / name, std::ios::binary) << text;
  }

  std::filesystem::path folder_;
};

TEST_F(Gen4GeneratorRun, WritesTheSourcesIntoTheOutputFolder) {
  std::ostringstream errors;
  EXPECT_EQ(runGenerator(folder_ / "data", folder_ / "out", errors), 0);
  EXPECT_EQ(errors.str(), "");
  for (const std::string& name : generatedFileNames()) {
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "out" / name)) << name;
    // No file with the ".tmp" suffix may be left beside a finished source.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out" / (name + ".tmp"))) << name;
  }
}

TEST_F(Gen4GeneratorRun, AMissingFileFailsAndNamesIt) {
  std::filesystem::remove(folder_ / "data" / "zevuduz_2.txt");
  std::ostringstream errors;
  EXPECT_EQ(runGenerator(folder_ / "data", folder_ / "out", errors), 1);
  // The message begins with the full path of the missing file, not just its name, and ends with a
  // line break.
  EXPECT_EQ(errors.str(), (folder_ / "data" / "zevuduz_2.txt").string() +
                              ": cannot be read; every data file of the fourth-generation tables is required\n");
  // The output folder is not even created, so a failed read cannot leave a partial set of sources
  // behind.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out"));
}

TEST_F(Gen4GeneratorRun, ABadRowFailsWithItsPathAndLineAndWritesNothing) {
  write("tutors.txt", "# tutors\npt_tutor_tackle|tackle|0|2|4|0|2\n");
  std::ostringstream errors;
  EXPECT_EQ(runGenerator(folder_ / "data", folder_ / "out", errors), 1);
  // Through runGenerator the message carries the path inside the data folder, where buildTables on
  // the in-memory set reports only the bare file name.
  EXPECT_EQ(errors.str(),
            (folder_ / "data" / "tutors.txt").string() + ":2: expected 8 fields separated by \"|\", found 7\n");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out"));
}

}  // namespace
}  // namespace yorl::gen4::tablegen
