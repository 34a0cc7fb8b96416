// The type multiplier of an attacking type against a species' one or two types.
#pragma once

#include <cstdint>

#include "content/content_records.h"

namespace yorl {

// 1 for the typeless attacking type 17; otherwise the fourth-generation chart's factor against the first type
// (0, 0.5, 1 or 2), times the factor against the second type when the species has one. Throws
// std::invalid_argument "Invalid Gen4 type" for a type outside 0..17.
double typeEffectiveness(std::int32_t attacking, const Species& species);

}  // namespace yorl
