// The type multiplier of an attacking type against a species: one type, two types, immunity through either type,
// the typeless attacking type and a type outside the chart.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "content/content_records.h"
#include "content/type_effectiveness.h"

namespace yorl {
namespace {

Species typed(std::int32_t first, std::int32_t second = -1) {
  Species species;
  species.firstType = first;
  species.hasSecondType = second >= 0;
  species.secondType = second >= 0 ? second : 0;
  return species;
}

TEST(TypeEffectiveness, MultipliesTheFactorsOfBothTypes) {
  struct Case {
    std::int32_t attacking;
    Species target;
    double multiplier;
  };
  const Case cases[] = {
      {6, typed(0), 2.0},       // fighting against normal
      {0, typed(13), 0.0},      // normal against ghost
      {10, typed(15), 0.0},     // psychic against dark
      {1, typed(4), 2.0},       // fire against grass
      {1, typed(2), 0.5},       // fire against water
      {0, typed(0), 1.0},       // normal against normal
      {1, typed(4, 11), 4.0},   // fire against grass and bug
      {2, typed(4, 14), 0.25},  // water against grass and dragon
      {8, typed(3, 9), 0.0},    // ground against electric and flying: the second type's immunity
      {5, typed(4, 7), 2.0},    // ice against grass and poison
      {17, typed(13), 1.0},     // the typeless attacking type
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(typeEffectiveness(c.attacking, c.target), c.multiplier)
        << c.attacking << " against " << c.target.firstType;
  }
  EXPECT_THROW((void)typeEffectiveness(18, typed(0)), std::invalid_argument);
  EXPECT_THROW((void)typeEffectiveness(0, typed(19)), std::invalid_argument);
}

}  // namespace
}  // namespace yorl
