// The type multiplier read from the built-in fourth-generation type chart.
#include "content/type_effectiveness.h"

#include <optional>

#include "content/gen4/tables.h"

namespace yorl {

namespace {

constexpr std::int32_t kTypelessAttack = 17;

}  // namespace

double typeEffectiveness(std::int32_t attacking, const Species& species) {
  if (attacking == kTypelessAttack) return 1.0;
  const std::optional<std::int32_t> second =
      species.hasSecondType ? std::optional<std::int32_t>(species.secondType) : std::nullopt;
  // The chart keeps tenths, so 0, 0.5, 1 and 2 are exact in a double.
  const auto [first, other] = gen4::typeMultipliers(attacking, species.firstType, second);
  return (first / 10.0) * (other / 10.0);
}

}  // namespace yorl
