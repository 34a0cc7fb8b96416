// The Link Battle random source: its fixed vectors, ranges and the refused inverted range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "online/online_random.h"

namespace yorl {
namespace {

// Two seeds are checked so that an output which ignores the seed cannot pass.
TEST(OnlineRandom, RawStepsFollowTheFixedVectors) {
  OnlineRandom random(1);
  const std::vector<std::uint32_t> expected = {0x5E2D1772U, 0x14E498F0U, 0xD20EA1FDU, 0xB382F339U, 0x2660B860U};
  for (const std::uint32_t word : expected) EXPECT_EQ(random.nextWord(), word);
  OnlineRandom other(12345);
  EXPECT_EQ(other.nextWord(), 0xC3B24A19U);
}

TEST(OnlineRandom, RangesGiveTheFixedDraws) {
  struct Case {
    std::int32_t lo, hi;
    std::vector<std::int32_t> draws;
  };
  // Both ranges start from seed 1, so the same words are reduced by two widths. The first word,
  // 1580013426, leaves 26 of 100 values and 2 of 16 values, which gives 0 + 26 and 85 + 2.
  const std::vector<Case> cases = {{0, 99, {26, 80, 33, 9, 64}}, {85, 100, {87, 85, 98, 94, 85}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lo);
    OnlineRandom random(1);
    for (const std::int32_t draw : c.draws) EXPECT_EQ(random.nextInRange(c.lo, c.hi), draw);
  }
}

TEST(OnlineRandom, SeedZeroIsSeedOneAndEveryDrawTakesAStep) {
  OnlineRandom zero(0);
  OnlineRandom one(1);
  EXPECT_EQ(zero.state(), 1U);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(zero.nextInRange(-5, 1000), one.nextInRange(-5, 1000));

  // A range of one value has its answer without a draw, yet the state must move on as after
  // nextWord().
  OnlineRandom single(1);
  EXPECT_EQ(single.nextInRange(7, 7), 7);
  OnlineRandom stepped(1);
  stepped.nextWord();
  EXPECT_EQ(single.state(), stepped.state());

  // The whole 32-bit range takes the first output as it is, wrapped onto the lower bound.
  OnlineRandom whole(1);
  // The width here is 2^32, which is 0 in 32 bits, so a plain remainder would divide by zero.
  const std::int32_t low = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(whole.nextInRange(low, std::numeric_limits<std::int32_t>::max()),
            static_cast<std::int32_t>(0x5E2D1772U + 0x80000000U));
}

TEST(OnlineRandom, AnInvertedRangeIsRefusedWithoutAStep) {
  OnlineRandom random(1);
  try {
    random.nextInRange(5, 4);
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Ungültiger Zufallsbereich.");
  }
  // Both the state and the next word show that the refused call used up nothing.
  EXPECT_EQ(random.state(), 1U);
  EXPECT_EQ(random.nextWord(), 0x5E2D1772U);
}

}  // namespace
}  // namespace yorl
