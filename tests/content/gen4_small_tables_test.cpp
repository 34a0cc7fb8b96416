// Consistency of the machine, tutor, incense and type chart tables.
#include "content/gen4/table_rows.h"
#include "content/gen4/tables.h"
#include "content/gen4_key_lists.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace yorl::gen4 {
namespace {

using testing::twoDigits;

// Covers four small tables, reading them whole through detail::machineRows(), detail::tutorRows(),
// incenseBabies() and detail::typeChartRows(), and by id through findMachineData() and
// findTutorMoveData(). Machine and tutor rows are also tied to the move table, since their moves
// must resolve through findMoveData(). Where the order of rows matters, as for the incense list
// and the type chart, sequences are compared instead of sets. Size checks are asserted first, so
// that later indexing stays in range.
TEST(Gen4Machines, HundredRowsWithNumbersItemsAndPrices) {
  const auto machines = detail::machineRows();
  ASSERT_EQ(machines.size(), 100u);
  for (int n = 1; n <= 92; ++n) {
    const MachineData* tm = findMachineData("pt_tm" + twoDigits(n));
    ASSERT_NE(tm, nullptr) << n;
    EXPECT_FALSE(tm->hm);
    EXPECT_EQ(tm->machineNumber, n);
    // Item numbers run on without a gap: TM01 is 328 and TM92 is 419, then HM01 is 420 and HM08 is
    // 427.
    EXPECT_EQ(tm->itemNumber, 327 + n);
    const std::set<std::uint32_t> prices{1000, 1500, 2000, 3000, 5500, 7500};
    EXPECT_TRUE(prices.contains(tm->price)) << tm->id << " costs " << tm->price;
    EXPECT_NE(findMoveData(tm->move), nullptr) << tm->move;
  }
  // With the 92 technical machines these 8 account for all 100 rows, so a row under any other id
  // would break the size check.
  for (int n = 1; n <= 8; ++n) {
    const MachineData* hm = findMachineData("pt_hm" + twoDigits(n));
    ASSERT_NE(hm, nullptr) << n;
    EXPECT_TRUE(hm->hm);
    EXPECT_EQ(hm->machineNumber, n);
    EXPECT_EQ(hm->itemNumber, 419 + n);
    EXPECT_EQ(hm->price, 0u);
  }
}

TEST(Gen4Machines, MovesOfTheHiddenMachinesAndKnownTechnicalMachines) {
  const std::map<std::string, std::string> expected{
      {"pt_hm01", "cut"},         {"pt_hm02", "fly"},        {"pt_hm03", "surf"},        {"pt_hm04", "strength"},
      {"pt_hm05", "defog"},       {"pt_hm06", "rock_smash"}, {"pt_hm07", "waterfall"},   {"pt_hm08", "rock_climb"},
      {"pt_tm01", "focus_punch"}, {"pt_tm06", "toxic"},      {"pt_tm15", "hyper_beam"},  {"pt_tm24", "thunderbolt"},
      {"pt_tm26", "earthquake"},  {"pt_tm29", "psychic_m"},  {"pt_tm68", "giga_impact"}, {"pt_tm92", "trick_room"}};
  for (const auto& [id, move] : expected) {
    ASSERT_NE(findMachineData(id), nullptr) << id;
    EXPECT_EQ(findMachineData(id)->move, move) << id;
  }
  // The roster test that checks machine order maps each move to one machine; a move taught twice
  // would overwrite its first entry there.
  std::set<std::string_view> moves;
  for (const MachineData& machine : detail::machineRows()) {
    EXPECT_TRUE(moves.insert(machine.move).second) << machine.move << " is taught twice";
  }
}

TEST(Gen4Tutors, FortyTwoRowsInTheirGroups) {
  const auto tutors = detail::tutorRows();
  ASSERT_EQ(tutors.size(), 42u);
  std::set<std::string_view> shardIds;
  for (const TutorMoveData& tutor : tutors) {
    SCOPED_TRACE(std::string(tutor.id));
    EXPECT_NE(findMoveData(tutor.move), nullptr);
    // The id prefix decides which rules apply. Shard tutors ask for at least one shard and no
    // friendship, while the others cost no shards, need a friendship of 255 and repeat the move's
    // key in their id.
    if (tutor.id.starts_with("pt_tutor_")) {
      shardIds.insert(tutor.id);
      EXPECT_GE(tutor.tutorGroup, 0);
      EXPECT_LE(tutor.tutorGroup, 2);
      EXPECT_EQ(tutor.minimumFriendship, 0);
      EXPECT_GT(tutor.redShards + tutor.blueShards + tutor.yellowShards + tutor.greenShards, 0);
    } else {
      EXPECT_EQ(tutor.id, "pt_special_" + std::string(tutor.move));
      EXPECT_EQ(tutor.minimumFriendship, 255);
      EXPECT_EQ(tutor.redShards + tutor.blueShards + tutor.yellowShards + tutor.greenShards, 0);
    }
  }
  const std::set<std::string_view> expected(testing::kShardTutorIds.begin(), testing::kShardTutorIds.end());
  EXPECT_EQ(shardIds, expected);
  // The groups of special tutors are checked by name, because the loop above limits tutorGroup for
  // shard tutors alone.
  for (const char* move : {"blast_burn", "frenzy_plant", "hydro_cannon"}) {
    const TutorMoveData* special = findTutorMoveData("pt_special_" + std::string(move));
    ASSERT_NE(special, nullptr) << move;
    EXPECT_EQ(special->tutorGroup, 3);
  }
  ASSERT_NE(findTutorMoveData("pt_special_draco_meteor"), nullptr);
  EXPECT_EQ(findTutorMoveData("pt_special_draco_meteor")->tutorGroup, 4);
}

TEST(Gen4Tutors, ShardTutorIdsNameTheirMoves) {
  const TutorMoveData* thunderPunch = findTutorMoveData("pt_tutor_thunder_punch");
  ASSERT_NE(thunderPunch, nullptr);
  // The one shard tutor whose id differs from its move key: thunder_punch in the id, thunderpunch
  // in the move table. The loop below has to skip it for that reason.
  EXPECT_EQ(thunderPunch->move, "thunderpunch");
  const TutorMoveData* airCutter = findTutorMoveData("pt_tutor_air_cutter");
  ASSERT_NE(airCutter, nullptr);
  EXPECT_EQ(airCutter->move, "air_cutter");
  // Comparing tuples checks five fields in one assertion: group 0, then 2 red, 4 blue, 0 yellow
  // and 2 green shards.
  EXPECT_EQ(std::tie(airCutter->tutorGroup, airCutter->redShards, airCutter->blueShards, airCutter->yellowShards,
                     airCutter->greenShards),
            std::make_tuple(0, 2, 4, 0, 2));
  for (const TutorMoveData& tutor : detail::tutorRows()) {
    if (tutor.id.starts_with("pt_tutor_") && tutor.id != "pt_tutor_thunder_punch") {
      EXPECT_EQ(tutor.id, "pt_tutor_" + std::string(tutor.move));
    }
  }
}

TEST(Gen4Incense, NineBabiesWithTheirIncense) {
  // Each tuple holds baby, incense item number and withoutIncense, so the first reads 360, 255 and
  // 202. The rows follow table order, not species number, and the vector comparison fails if they
  // are sorted.
  const std::vector<std::tuple<int, int, int>> expected{{360, 255, 202}, {298, 254, 183}, {439, 314, 122},
                                                        {438, 315, 185}, {446, 316, 143}, {458, 317, 226},
                                                        {406, 318, 315}, {440, 319, 113}, {433, 320, 358}};
  std::vector<std::tuple<int, int, int>> actual;
  for (const IncenseBaby& row : incenseBabies()) {
    actual.emplace_back(row.baby, row.incenseItemNumber, row.withoutIncense);
  }
  EXPECT_EQ(actual, expected);
}

TEST(Gen4TypeChart, RowsCountsAndImmunities) {
  const auto chart = detail::typeChartRows();
  ASSERT_EQ(chart.size(), 110u);
  std::map<int, int> byMultiplier;
  std::set<std::pair<int, int>> pairs;
  std::set<std::pair<int, int>> immunities;
  for (const TypeChartRow& row : chart) {
    ++byMultiplier[row.multiplier];
    // A pair may have one row at most, so no attacker and defender can be given two multipliers.
    EXPECT_TRUE(pairs.emplace(row.attacking, row.defending).second) << row.attacking << "/" << row.defending;
    EXPECT_LT(row.attacking, 17);  // the mystery type neither attacks nor defends in the chart
    EXPECT_LT(row.defending, 17);
    if (row.multiplier == 0) {
      immunities.emplace(row.attacking, row.defending);
    }
  }
  // The counts add up to 7 + 57 + 46 = 110, the asserted size. Any other multiplier would add a
  // key and fail. Seventeen types allow 17 * 17 = 289 pairs, so 179 of them have no row.
  EXPECT_EQ(byMultiplier, (std::map<int, int>{{0, 7}, {5, 57}, {20, 46}}));
  const std::set<std::pair<int, int>> expected{{3, 8}, {7, 16}, {8, 9}, {10, 15}, {13, 0}, {0, 13}, {6, 13}};
  EXPECT_EQ(immunities, expected);
}

TEST(Gen4TypeChart, ScanOrderKeepsTheListedSequence) {
  const auto chart = detail::typeChartRows();
  ASSERT_EQ(chart.size(), 110u);
  // First rows, the ice rows around steel and fire, and the two ghost immunities closing the chart.
  EXPECT_EQ(std::tie(chart[0].attacking, chart[0].defending, chart[0].multiplier), std::make_tuple(0, 12, 5));
  EXPECT_EQ(std::tie(chart[1].attacking, chart[1].defending, chart[1].multiplier), std::make_tuple(0, 16, 5));
  EXPECT_EQ(std::tie(chart[108].attacking, chart[108].defending, chart[108].multiplier), std::make_tuple(0, 13, 0));
  EXPECT_EQ(std::tie(chart[109].attacking, chart[109].defending, chart[109].multiplier), std::make_tuple(6, 13, 0));
  std::vector<int> iceDefenders;
  std::vector<int> attackers;
  for (const TypeChartRow& row : chart) {
    if (row.attacking == 5) {
      iceDefenders.push_back(row.defending);
    }
    // Records an attacker when it differs from the previous row's, which reduces each run of rows
    // to one entry. The empty() test has to come first, because back() on an empty vector is
    // undefined.
    if (attackers.empty() || attackers.back() != row.attacking) {
      attackers.push_back(row.attacking);
    }
  }
  // The defender 1 comes last, after 16, so sorting the rows by defender would break this check.
  EXPECT_EQ(iceDefenders, (std::vector<int>{2, 4, 5, 8, 9, 14, 16, 1}));
  // Types 0 and 6 appear again at the end because rows 108 and 109 stand apart from the other rows
  // of those attackers. Sorting the chart by attacker would merge them and leave 17 entries
  // instead of 19.
  EXPECT_EQ(attackers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 6}));
}

}  // namespace
}  // namespace yorl::gen4
