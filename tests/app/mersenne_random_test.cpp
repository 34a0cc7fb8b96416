// The random source of local play: MT19937 draws masked to the range's bits, rejected above it.
#include "game/base/mersenne_random.h"

#include <gtest/gtest.h>

#include <random>

namespace yorl {
namespace {

TEST(MersenneRandom, EqualBoundsDrawNothing) {
  MersenneRandom random(42);
  std::mt19937 reference(42);
  EXPECT_EQ(random.nextInRange(3, 3), 3);
  EXPECT_EQ(random.nextInRange(-7, -7), -7);
  // The next draw is the generator's first output: nothing was consumed.
  EXPECT_EQ(random.nextInRange(0, 65535), static_cast<std::int32_t>(reference() & 0xFFFF));
}

TEST(MersenneRandom, PowerOfTwoRangesUseTheLowBitsWithoutRejection) {
  MersenneRandom random(5489);
  std::mt19937 reference(5489);
  EXPECT_EQ(random.nextInRange(0, 65535), 47964);  // MT19937's first output 0xD091BB5C, low 16 bits
  reference();
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(random.nextInRange(100, 100 + 255), 100 + static_cast<std::int32_t>(reference() & 0xFF));
  }
}

TEST(MersenneRandom, OtherRangesRejectValuesAboveThem) {
  MersenneRandom random(7);
  std::mt19937 reference(7);
  for (int i = 0; i < 1000; ++i) {
    std::uint32_t value = 0;
    do {
      value = reference() & 3u;
    } while (value == 3);
    ASSERT_EQ(random.nextInRange(0, 2), static_cast<std::int32_t>(value));
  }
}

TEST(MersenneRandom, TheFullRangeIsTheRawOutput) {
  MersenneRandom random(1);
  std::mt19937 reference(1);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(random.nextInRange(INT32_MIN, INT32_MAX), static_cast<std::int32_t>(reference()));
  }
}

}  // namespace
}  // namespace yorl
