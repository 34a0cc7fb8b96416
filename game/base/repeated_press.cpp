// Recognition of a quick second press of a copy-capable action. Belongs with the main window's input
// handling; kept beside the game object until the application shell has its own folder.
#include "game/base/repeated_press.h"

namespace yorl {

namespace {

constexpr std::uint64_t kRepeatWindowMs = 450;

}  // namespace

std::optional<std::string> takeRepeatedPress(RepeatedPress& press, std::int32_t action, std::uint64_t now,
                                             const std::string& text) {
  const bool hit = press.armed && press.action == action && now >= press.time && now - press.time <= kRepeatWindowMs &&
                   !press.text.empty() && press.text == text;
  std::optional<std::string> result;
  if (hit) result = std::move(press.text);
  press.armed = false;
  press.text.clear();
  return result;
}

}  // namespace yorl
