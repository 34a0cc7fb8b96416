// Today's swarm: which area has it, how its land table is reweighted, and what the Ranger Report says.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/terms.h"
#include "game/events/daily_swarm.h"
#include "game/events/events_bench.h"
#include "game/events/events_feature.h"

namespace yorl {
namespace {

// Tests the daily swarm from the bare reweighting of a table, through the choice of the day's
// area, to the spoken report. Hand-made tables go in, and the results are stripped to their
// weights for comparison. The later tests share the event world's database: they set the day,
// which picks the area, and write that area's encounters before they ask for the table or the
// report, because both depend on them.
std::vector<std::int32_t> weights(const std::vector<EncounterSlot>& table) {
  std::vector<std::int32_t> result;
  for (const EncounterSlot& slot : table) result.push_back(slot.weight);
  return result;
}

// Slots of levels 3 to 5 with the species and weights given.
std::vector<EncounterSlot> table(const std::vector<std::pair<std::int32_t, std::int32_t>>& slots) {
  std::vector<EncounterSlot> built;
  for (const auto& [species, weight] : slots) built.push_back(EncounterSlot{species, 3, 5, weight});
  return built;
}

// The expected weights fit one sum: other slots are multiplied by 80, and each slot of the species
// becomes 20 times the total less its last slot's weight. With 10 of 100 that is 20 * 90 = 1800
// against 7200, a fifth of 9000. With slots of 4 and 6 both become 20 * 94 = 1880. In the last
// case 30000000 * 80 = 2400000000 exceeds 2147483647, so there is no result.
TEST(DailySwarm, ReweightsTheSwarmSpeciesToAFifthOrLeavesTheTable) {
  using Weights = std::vector<std::int32_t>;
  const struct {
    const char* name;
    std::vector<std::pair<std::int32_t, std::int32_t>> slots;
    std::optional<Weights> reweighted;
  } cases[] = {
      {"one swarm slot", {{7, 10}, {1, 30}, {2, 30}, {3, 30}}, Weights{1800, 2400, 2400, 2400}},
      {"two swarm slots, the last counts", {{7, 4}, {7, 6}, {1, 90}}, Weights{1880, 1880, 7200}},
      {"already a fifth", {{7, 20}, {1, 80}}, std::nullopt},
      {"more than a fifth", {{7, 50}, {1, 50}}, std::nullopt},
      {"without the species", {{1, 50}, {2, 50}}, std::nullopt},
      {"only the species", {{7, 50}}, std::nullopt},
      {"empty", {}, std::nullopt},
      {"past the 32-bit range", {{7, 1}, {1, 30000000}}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto result = swarmReweighted(table(c.slots), 7);
    // A mismatch has to end the test here, or the comparison below could read an empty optional.
    ASSERT_EQ(result.has_value(), c.reweighted.has_value()) << c.name;
    if (result) {
      EXPECT_EQ(weights(*result), *c.reweighted) << c.name;
    }
  }
}

class SwarmReport : public test::EventBench {
 protected:
  std::string report() { return events().rangerReportText(); }
};

TEST_F(SwarmReport, TheSwarmMovesOnEachDayAndOnlyItsAreaIsReweighted) {
  const struct {
    std::int32_t year, month, date;
    std::string area;
  } days[] = {{1970, 1, 1, "cave"}, {1970, 1, 2, "meadow"}, {1970, 1, 4, "cave"}, {1969, 12, 31, "shore"}};
  // With 1970-01-01 as day 0 the three areas take turns in name order: day 3 is the cave again,
  // and day -1 wraps round to the shore.
  for (const auto& d : days) {
    setDay(d.year, d.month, d.date);
    EXPECT_EQ(bench.context().links.get<EventCalendar>().todaysSwarm(), d.area)
        << d.year << "-" << d.month << "-" << d.date;
  }
  setDay(1970, 1, 1);
  const auto slots = table({{25, 10}, {1, 30}, {2, 30}, {3, 30}});
  EXPECT_EQ(weights(events().applyDailySwarm("cave", slots)), (std::vector<std::int32_t>{1800, 2400, 2400, 2400}));
  EXPECT_EQ(weights(events().applyDailySwarm("meadow", slots)), weights(slots));
  // The world hands the land table of the swarm area through the reweighting.
  database.maps["cave"].encounters = slots;
  EXPECT_EQ(weights(world().encounterTableNow("cave")), (std::vector<std::int32_t>{1800, 2400, 2400, 2400}));
}

TEST_F(SwarmReport, TheReportNamesHowOftenTheSpeciesIsMet) {
  const std::string species = localizedSpeciesName(localization(), 25);
  setDay(1970, 1, 1);
  const std::string header = "Travel Radio, Ranger Report. cave name. Report of cave. ";
  // 10 of 37 is already more than a fifth, so no reweighting applies; 37 / 10 = 3.7 is spoken as
  // 3.
  database.maps["cave"].encounters = table({{25, 10}, {1, 27}});
  EXPECT_EQ(report(), header + "About one in every 3 encounters there is currently a wild " + species +
                          ", from level 3 to 5. There will be a new Ranger Report tomorrow.");
  database.maps["cave"].encounters = table({{1, 27}});
  EXPECT_EQ(report(), header +
                          "This species is not out there at this time of day. The report applies to the times "
                          "when it appears there.");

  // The shore's fishing swarm: one in eight bites on the Good Rod is the species.
  setDay(1969, 12, 31);
  database.waterSites["shore"] = "shore_plain";
  std::vector<WaterEncounterSlot> bites{{25, 20, 25, 1}, {1, 10, 12, 7}};
  // Every period gets the same bites, so the report does not hang on the time of day. One of 8 is
  // 12.5 percent, spoken as 13.
  for (std::size_t period = 0; period < kDayPeriods; ++period) {
    database.waterPopulations["shore_swarm"]["good_rod"][period] = bites;
  }
  EXPECT_EQ(report(),
            "Travel Radio, Ranger Report. shore name. Report of shore. Good Rod: Of the Dizirud that bite, "
            "about 13 percent are " +
                species + ", from level 20 to 25. There will be a new Ranger Report tomorrow.");
  // With no broadcasts left there is no area to choose, and the report says so.
  database.broadcasts.clear();
  EXPECT_EQ(report(), "There is no Ranger Report today.");
}

}  // namespace
}  // namespace yorl
