/*
 * Tells from the caller's timestamps whether a press repeats the one before it at once, with
 * separate records for the copied text and for route guidance.
 */
#include "app/press_memory.h"

namespace yorl {

namespace {

constexpr std::uint64_t kGuidanceDoublePressMs = 451;

}  // namespace

std::optional<std::string> PressMemory::takeRepeated(Action action, std::uint64_t time, const std::string& text) {
  return takeRepeatedPress(press_, actionValue(action), time, text);
}

void PressMemory::remember(Action action, std::uint64_t time, const std::string& text) {
  press_ = RepeatedPress{actionValue(action), true, time, text};
}

void PressMemory::disarm() {
  press_.armed = false;
  press_.text.clear();
}

bool PressMemory::guidanceTwice(std::uint64_t now) {
  // The order test comes first because the unsigned subtraction would wrap for an earlier `now`.
  // 450 ms apart still pairs, 451 does not.
  if (guidanceSet_ && now >= guidanceTime_ && now - guidanceTime_ < kGuidanceDoublePressMs) {
    // A pair uses up the record: presses at 0, 300 and 600 give false, true, false.
    guidanceSet_ = false;
    return true;
  }
  guidanceTime_ = now;
  guidanceSet_ = true;
  return false;
}

}  // namespace yorl
