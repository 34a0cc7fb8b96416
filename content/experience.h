// Total experience for a level on a species' growth curve.
#pragma once

#include <cstdint>

#include "content/content_records.h"

namespace yorl {

// The level is clamped to 1..100; below level 2 every curve gives 0. An unknown curve name fails.
std::int32_t experienceForLevel(const Species& species, std::int32_t level);

}  // namespace yorl
