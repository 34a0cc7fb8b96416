// The writer name and world revision that saves written by this program carry.
#pragma once

#include <cstdint>

namespace yorl {

inline constexpr const char* kSaveWriter = "orvane";
inline constexpr std::uint64_t kWorldRevision = 31;

}  // namespace yorl
