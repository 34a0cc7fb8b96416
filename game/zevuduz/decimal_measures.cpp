// Measures in tenths spoken as decimals.
#include "game/zevuduz/decimal_measures.h"

#include <cstdlib>

#include "core/localization.h"

namespace yorl {

TenthsParts tenthsParts(std::int32_t tenths) {
  // Split the magnitude, so a negative measure reads "-1.5" and never "-1.-5".
  const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(tenths));
  return {(tenths < 0 ? "-" : "") + std::to_string(magnitude / 10), std::to_string(magnitude % 10)};
}

std::string formatDecimal(const Localization& localization, std::int32_t tenths) {
  const TenthsParts parts = tenthsParts(tenths);
  return localization.text("story.decimal", "{whole}.{fraction}",
                           {{"whole", parts.whole}, {"fraction", parts.fraction}});
}

}  // namespace yorl
