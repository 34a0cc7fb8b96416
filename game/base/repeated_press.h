// The second press of the same key within 450 ms while the same text is current (copy to the clipboard).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace yorl {

// Owned by the main window; starts disarmed.
struct RepeatedPress {
  // The input action value of the remembered press.
  std::int32_t action = 0;
  bool armed = false;
  // Milliseconds of the system tick count at the remembered press.
  std::uint64_t time = 0;
  std::string text;
};

// The remembered text when this press repeats the armed one; always disarms the record and
// empties its text (action and time stay).
std::optional<std::string> takeRepeatedPress(RepeatedPress& press, std::int32_t action, std::uint64_t now,
                                             const std::string& text);

}  // namespace yorl
