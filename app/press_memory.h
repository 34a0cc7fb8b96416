// What the window remembers of the player's presses: the keys held down now, the last press that copies its text
// when repeated at once, and the last route guidance press, which pressed again at once opens the atlas.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/key_input.h"
#include "game/base/action.h"
#include "game/base/repeated_press.h"

namespace yorl {

class PressMemory {
 public:
  HeldKeys& held() { return held_; }
  const HeldKeys& held() const { return held_; }

  // The remembered text when this press repeats the armed one at once; always disarms the record.
  std::optional<std::string> takeRepeated(Action action, std::uint64_t time, const std::string& text);
  // Arms the record with this press and its text.
  void remember(Action action, std::uint64_t time, const std::string& text);
  // Empties the record: the next press starts a new gesture.
  void forget() { press_ = RepeatedPress{}; }
  // Disarms the record and empties its text, keeping the action and time.
  void disarm();

  // True when this route guidance press follows the last one at once (that pair opens the atlas); otherwise this
  // press is remembered for the next.
  bool guidanceTwice(std::uint64_t now);
  // The next guidance press starts anew.
  void forgetGuidance() { guidanceSet_ = false; }

 private:
  HeldKeys held_;
  RepeatedPress press_;
  std::uint64_t guidanceTime_ = 0;
  bool guidanceSet_ = false;
};

}  // namespace yorl
