// Measures in tenths spoken as decimals.
#pragma once

#include <cstdint>
#include <string>

namespace yorl {

class Localization;

// A measure in tenths split into its whole part (carrying the sign) and its one fraction digit: 7 is "0" and "7",
// -15 is "-1" and "5".
struct TenthsParts {
  std::string whole;
  std::string fraction;
};
TenthsParts tenthsParts(std::int32_t tenths);

// "{whole}.{fraction}" in the localization's language: 7 gives "0.7", 15 "1.5", 200 "20.0".
std::string formatDecimal(const Localization& localization, std::int32_t tenths);

}  // namespace yorl
