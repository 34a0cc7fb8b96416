// Millisecond tick count shared by the audio thread, the speech deadline and the controller timers.
#pragma once

#include <cstdint>

namespace yorl::platform {

// Milliseconds since an arbitrary fixed point (boot on most systems); never goes backwards.
std::uint64_t tickCountMs() noexcept;

}  // namespace yorl::platform
