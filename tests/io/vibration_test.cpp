// Vibration patterns played tick by tick: motor changes, pattern chaining and the pattern table.
#include <gtest/gtest.h>

#include "io/controller/vibration.h"

namespace yorl {
namespace {

// One reported motor change: the tick it came in and the packed motor value. The defaulted
// equality lets whole lists be compared, so an extra, missing or late change fails.
struct Change {
  std::uint64_t time;
  std::uint32_t motors;
  bool operator==(const Change&) const = default;
};

// Ticks run every 20 from the first time up to but not including the last, and ticks without a
// change leave no entry. Progress stays in the queue, so a second call with later times carries on
// where the first ended.
std::vector<Change> play(VibrationQueue& queue, std::uint64_t from, std::uint64_t to) {
  std::vector<Change> changes;
  for (std::uint64_t now = from; now < to; now += 20) {
    if (auto motors = advanceVibrationPattern(queue, now)) changes.push_back({now, *motors});
  }
  return changes;
}

// The left strength sits in the low 16 bits and the right in the high 16, since the shift binds
// tighter than the or. So motors(0, 1) is 65536.
constexpr std::uint32_t motors(std::uint32_t left, std::uint32_t right) { return left | right << 16; }

TEST(Vibration, TestPatternRunsLeftRightThenBoth) {
  VibrationQueue queue;
  enqueueVibrationPattern(queue, 10);
  EXPECT_EQ(play(queue, 0, 2000), (std::vector<Change>{{0, motors(45000, 0)},
                                                       {400, 0},
                                                       {600, motors(0, 45000)},
                                                       {1000, 0},
                                                       {1200, motors(45000, 45000)},
                                                       {1600, 0}}));
  EXPECT_TRUE(queue.patterns.empty());
}

TEST(Vibration, NextPatternStartsInTheTickTheLastOneEnds) {
  VibrationQueue queue;
  enqueueVibrationPattern(queue, 1);
  enqueueVibrationPattern(queue, 8);
  // The full list is compared, so a silent tick between the two patterns would move the later
  // times by 20 and fail.
  EXPECT_EQ(play(queue, 0, 600),
            (std::vector<Change>{
                {0, motors(23000, 46000)}, {180, motors(0, 34000)}, {280, 0}, {360, motors(0, 34000)}, {460, 0}}));
}

TEST(Vibration, UnlistedNumbersPlayTheCommonPattern) {
  const auto common = vibrationPattern(5);
  ASSERT_EQ(common.size(), 5u);
  EXPECT_EQ(common[4].durationMs, 340u);
  EXPECT_EQ(common[4].motors, motors(46000, 30000));
  for (std::int32_t number : {6, 7, 11, -1, 1000}) {
    const auto steps = vibrationPattern(number);
    ASSERT_EQ(steps.size(), common.size()) << number;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].durationMs, common[i].durationMs);
      EXPECT_EQ(steps[i].motors, common[i].motors);
    }
  }
  EXPECT_EQ(vibrationPattern(4).size(), 5u);
  EXPECT_EQ(vibrationPattern(0)[1].motors, 0u);
}

TEST(Vibration, StoppingClearsTheQueueAndTheMotorsGoQuiet) {
  VibrationQueue queue;
  enqueueVibrationPattern(queue, 2);
  enqueueVibrationPattern(queue, 3);
  play(queue, 0, 100);
  EXPECT_NE(queue.lastMotors, 0u);
  stopVibration(queue);
  // The optional tells a change to zero apart from no change, which is what the later ticks must
  // give.
  EXPECT_EQ(advanceVibrationPattern(queue, 120), std::optional<std::uint32_t>(0));
  EXPECT_TRUE(play(queue, 140, 1000).empty());
}

}  // namespace
}  // namespace yorl
