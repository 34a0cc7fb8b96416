// Vibration patterns: timed motor settings played one after another from a queue of pattern numbers.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace yorl {

struct VibrationStep {
  std::uint32_t durationMs = 0;
  std::uint32_t motors = 0;  // low 16 bits left motor, high 16 bits right motor
};

struct VibrationQueue {
  std::deque<std::int32_t> patterns;  // the front one is playing
  std::vector<VibrationStep> steps;   // of the playing pattern; empty when none plays
  std::uint64_t stepIndex = 0;
  std::uint64_t stepEnd = 0;
  std::uint32_t lastMotors = 0;
};

// The steps of a pattern; numbers without a pattern of their own play the common one.
std::vector<VibrationStep> vibrationPattern(std::int32_t number);

void enqueueVibrationPattern(VibrationQueue& queue, std::int32_t number);
// Drops every queued pattern; the caller then sends 0 to the motors when lastMotors was not 0
// and sets lastMotors to 0.
void stopVibration(VibrationQueue& queue);

// Called every tick; the motor value when it changed.
std::optional<std::uint32_t> advanceVibrationPattern(VibrationQueue& queue, std::uint64_t now);

}  // namespace yorl
