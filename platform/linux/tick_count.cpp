// Linux tick count: the monotonic clock, which does not jump with wall-clock changes.
#include "platform/tick_count.h"

#include <time.h>

namespace yorl::platform {

std::uint64_t tickCountMs() noexcept {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

}  // namespace yorl::platform
