// The cries' designs on a small content: what tells two cries apart (pitch, rhythm, timbre class, a shiny cry's
// sparkle), a line that grows deeper with more syllables, the same designs on every run, and a circle of evolutions
// that ends.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "content/cry_design.h"
#include "content/database.h"

namespace yorl {
namespace {

CryTraits traits(double note, std::vector<double> seconds, CryTimbre timbre = CryTimbre::Plain, bool shiny = false) {
  return CryTraits{note, std::move(seconds), timbre, shiny};
}

TEST(CryDesign, TheDistanceCountsPitchRhythmAndTimbre) {
  struct Case {
    const char* what;
    CryTraits a;
    CryTraits b;
    double distance;
  };
  const std::vector<Case> cases = {
      {"the same cry", traits(60, {0.41}), traits(60, {0.41}), 0},
      {"pitch alone, under the bound", traits(60, {0.41}), traits(63.5, {0.41}), 3.5},
      {"pitch alone, at the bound", traits(60, {0.41}), traits(64, {0.41}), 4},
      {"a syllable 1.4 times as long is the same rhythm", traits(60, {0.41}), traits(60, {0.574}), 0},
      {"a syllable over 1.5 times as long", traits(60, {0.4}), traits(60, {0.61}), 4},
      {"another number of syllables", traits(60, {0.41}), traits(60, {0.41, 0.14}), 4},
      {"a shiny cry's sparkle", traits(61, {0.41}, CryTimbre::Plain, true), traits(61, {0.41}), 4},
      {"another timbre class", traits(60, {0.41}, CryTimbre::Growl), traits(60, {0.41}, CryTimbre::Buzz), 4},
      {"all three", traits(60, {0.41}, CryTimbre::Ring), traits(62, {0.24, 0.24}, CryTimbre::Hiss), 10},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(cryDistance(c.a, c.b), c.distance, 1e-9) << c.what;
    EXPECT_NEAR(cryDistance(c.b, c.a), c.distance, 1e-9) << c.what;
  }
  EXPECT_EQ(cryTimbreOfType(2), CryTimbre::Bubble);
  EXPECT_EQ(cryTimbreOfType(99), CryTimbre::Plain) << "an unknown type has the plain voice";
}

// A line of three forms and a crowd of look-alikes of its first: every two stay apart, the line grows deeper with
// more syllables, and the designs are the same on every run.
TEST(CryDesign, EveryTwoSpeciesStayApartAndALineGrowsDeeper) {
  Database database;
  for (const std::int32_t number : {1, 2, 3}) {
    Species& species = database.species[number];
    species.firstType = 4;
    species.height = 4 * number;
    species.weight = 60 * number * number;
  }
  database.evolutions[1].push_back(Evolution{"level", "", 2, 16});
  database.evolutions[2].push_back(Evolution{"level", "", 3, 32});
  for (std::int32_t number = 10; number < 40; ++number) database.species[number] = database.species.at(1);
  const std::map<std::int32_t, CryDesign> designs = cryDesigns(database);
  ASSERT_EQ(designs.size(), database.species.size());
  for (auto a = designs.begin(); a != designs.end(); ++a) {
    for (auto b = std::next(a); b != designs.end(); ++b) {
      EXPECT_GE(cryDistance(cryTraits(a->second, false), cryTraits(b->second, false)), kCryDistanceBound)
          << a->first << " and " << b->first;
    }
  }
  EXPECT_EQ(designs.at(3).family, 1);
  EXPECT_EQ(designs.at(3).stage, 2);
  EXPECT_LT(heardNote(designs.at(2)), heardNote(designs.at(1)));
  EXPECT_LT(heardNote(designs.at(3)), heardNote(designs.at(2)));
  EXPECT_GE(designs.at(2).syllables.size(), designs.at(1).syllables.size());
  EXPECT_EQ(designs.at(1).timbre, CryTimbre::Breath);

  const std::map<std::int32_t, CryDesign> again = cryDesigns(database);
  for (const auto& [number, design] : designs) {
    EXPECT_EQ(again.at(number).voiceHz, design.voiceHz) << number;
    EXPECT_EQ(again.at(number).syllables.size(), design.syllables.size()) << number;
  }
}

TEST(CryDesign, ACircleOfEvolutionsEnds) {
  Database database;
  database.species[1];
  database.species[2];
  database.evolutions[1].push_back(Evolution{"level", "", 2, 16});
  database.evolutions[2].push_back(Evolution{"level", "", 1, 16});
  const std::map<std::int32_t, CryDesign> designs = cryDesigns(database);
  EXPECT_EQ(designs.size(), 2U);
  EXPECT_LE(designs.at(1).stage, 8);
}

}  // namespace
}  // namespace yorl
