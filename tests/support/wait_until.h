// Bounded polling for tests: a test waits for the condition it needs instead of sleeping a fixed time.
#pragma once

#include <chrono>
#include <thread>

namespace yorl::test {

// Checks the condition every two milliseconds until it holds or the bound has passed; the check after the bound
// decides, so a condition that turns true at the last moment still counts. Returns at once when it already holds.
template <class Condition>
bool waitUntil(Condition&& condition, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return condition();
}

}  // namespace yorl::test
