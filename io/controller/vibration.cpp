// The vibration pattern table and the step player.
#include "io/controller/vibration.h"

namespace yorl {
namespace {

// The shift binds tighter than the OR, so `right` lands in the upper half. `left` has to stay at
// or below 65535, or it would spill into the right motor's bits.
constexpr VibrationStep step(std::uint32_t durationMs, std::uint32_t left, std::uint32_t right) {
  return VibrationStep{durationMs, left | right << 16};
}

// Separates equal steps: without a change to 0 in between, `advanceVibrationPattern` would see the
// same motor value twice and the two pulses would run together.
constexpr VibrationStep pause(std::uint32_t durationMs) { return VibrationStep{durationMs, 0}; }

}  // namespace

// Each pattern needs at least one step, because the player reads `steps.front()` without a check.
std::vector<VibrationStep> vibrationPattern(std::int32_t number) {
  switch (number) {
    case 0:
      return {step(110, 42000, 18000), pause(70), step(100, 42000, 18000)};
    case 1:
      return {step(170, 23000, 46000)};
    case 2:
      return {step(180, 50000, 48000), pause(80), step(180, 50000, 48000)};
    case 3:
      return {step(220, 47000, 17000), step(220, 26000, 8000), step(180, 12000, 0)};
    case 4:
      return {step(100, 26000, 26000), pause(100), step(100, 34000, 34000), pause(100), step(260, 44000, 44000)};
    case 8:
      return {step(100, 0, 34000), pause(70), step(100, 0, 34000)};
    case 9:
      return {step(160, 16000, 10000), pause(70), step(240, 30000, 20000)};
    case 10:
      return {step(400, 45000, 0), pause(200), step(400, 0, 45000), pause(200), step(400, 45000, 45000)};
    default:
      return {step(140, 30000, 18000), pause(100), step(140, 38000, 23000), pause(100), step(340, 46000, 30000)};
  }
}

void enqueueVibrationPattern(VibrationQueue& queue, std::int32_t number) { queue.patterns.push_back(number); }

void stopVibration(VibrationQueue& queue) {
  queue.patterns.clear();
  queue.steps.clear();
  queue.stepIndex = 0;
}

// Moves on by at most one step per call. With pattern 1 queued, a tick at 1000 returns its motor
// value and sets the end to 1170; the first tick from 1170 on drops the pattern and returns 0, and
// later ticks return nothing. Step ends are counted from the tick that starts the step, so a late
// tick stretches the pattern instead of skipping steps.
std::optional<std::uint32_t> advanceVibrationPattern(VibrationQueue& queue, std::uint64_t now) {
  if (!queue.steps.empty() && now >= queue.stepEnd) {
    ++queue.stepIndex;
    if (queue.stepIndex >= queue.steps.size()) {
      // A pattern leaves the queue only when its last step is over, so the queue's length includes
      // the one playing.
      if (!queue.patterns.empty()) queue.patterns.pop_front();
      queue.steps.clear();
      queue.stepIndex = 0;
    } else {
      queue.stepEnd = now + queue.steps[queue.stepIndex].durationMs;
    }
  }
  // The next pattern starts in the same call that ended the last one, with no stop between them.
  if (queue.steps.empty() && !queue.patterns.empty()) {
    queue.steps = vibrationPattern(queue.patterns.front());
    queue.stepIndex = 0;
    queue.stepEnd = now + queue.steps.front().durationMs;
  }
  const std::uint32_t motors = queue.steps.empty() ? 0 : queue.steps[queue.stepIndex].motors;
  if (motors == queue.lastMotors) return std::nullopt;
  queue.lastMotors = motors;
  return motors;
}

}  // namespace yorl
