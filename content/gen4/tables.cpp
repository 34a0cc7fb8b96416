// Lookups over the generated fourth-generation tables: binary search by key, compatibility bits, type multipliers.
#include "content/gen4/tables.h"

#include "content/gen4/table_rows.h"

#include <algorithm>
#include <stdexcept>

namespace yorl::gen4 {
namespace {

// Answers keyed questions about constant tables whose rows come from the detail accessors. Lookups
// by name, id or number share one binary search and return a pointer to the row itself, or null
// when the key is absent. The compatibility checks build on that pointer: its distance from the
// first row selects a bitset, and the species selects the bit. Type multipliers are gathered by
// walking the chart in its own order.
constexpr std::int32_t kHighestSpecies = 478;
constexpr std::int32_t kTypeCount = 18;

// Lower-bound search over rows sorted by key; string_view compares bytes as unsigned, shorter prefix first.
template <class Row, class Key, class KeyOf>
const Row* findByKey(std::span<const Row> rows, const Key& key, KeyOf keyOf) noexcept {
  auto it = std::lower_bound(rows.begin(), rows.end(), key,
                             [&](const Row& row, const Key& wanted) { return keyOf(row) < wanted; });
  // The search stops at the first row not less than the key, so an absent key lands on its
  // successor or on the end; both become null here.
  if (it == rows.end() || !(keyOf(*it) == key)) {
    return nullptr;
  }
  return &*it;
}

bool speciesBit(const CompatibilityBits& bits, std::int32_t species) noexcept {
  // The range check must precede the unsigned conversion, since species 0 would wrap to a huge bit
  // number and index past the array. Species 65 gives bit 64, which is bit 0 of word 1; species
  // 478 gives bit 29 of word 7, the last word.
  if (species < 1 || species > kHighestSpecies) {
    return false;
  }
  const auto bit = static_cast<std::uint32_t>(species - 1);
  return ((bits[bit / 64] >> (bit % 64)) & 1U) != 0;
}

}  // namespace

const SpeciesData* findSpeciesData(std::int32_t nationalNumber) noexcept {
  return findByKey(detail::speciesRows(), nationalNumber, [](const SpeciesData& row) { return row.nationalNumber; });
}

std::span<const SpeciesData> allSpeciesData() noexcept { return detail::speciesRows(); }

const MoveData* findMoveData(std::string_view name) noexcept {
  return findByKey(detail::moveRows(), name, [](const MoveData& row) { return row.name; });
}

const ItemData* findItemData(std::string_view name) noexcept {
  return findByKey(detail::itemRows(), name, [](const ItemData& row) { return row.name; });
}

std::span<const ItemData> allItemData() noexcept { return detail::itemRows(); }

const MachineData* findMachineData(std::string_view id) noexcept {
  return findByKey(detail::machineRows(), id, [](const MachineData& row) { return row.id; });
}

bool machineCompatible(std::int32_t species, std::string_view machineId) noexcept {
  const MachineData* row = findMachineData(machineId);
  if (row == nullptr) {
    return false;
  }
  // The subtraction is valid only because the lookup returns a pointer into this same span, not to
  // a copy of the row.
  const auto index = static_cast<std::size_t>(row - detail::machineRows().data());
  return speciesBit(detail::machineBits()[index], species);
}

const TutorMoveData* findTutorMoveData(std::string_view id) noexcept {
  return findByKey(detail::tutorRows(), id, [](const TutorMoveData& row) { return row.id; });
}

bool tutorCompatible(std::int32_t species, std::string_view tutorId) noexcept {
  const TutorMoveData* row = findTutorMoveData(tutorId);
  if (row == nullptr) {
    return false;
  }
  const auto index = static_cast<std::size_t>(row - detail::tutorRows().data());
  return speciesBit(detail::tutorBits()[index], species);
}

std::span<const IncenseBaby> incenseBabies() noexcept { return detail::incenseRows(); }

std::pair<std::int32_t, std::int32_t> typeMultipliers(std::int32_t attacking, std::int32_t defending,
                                                      std::optional<std::int32_t> secondDefending) {
  const auto valid = [](std::int32_t type) { return type >= 0 && type < kTypeCount; };
  // Repeating the first type lets one test serve single and dual types. A row is taken once even
  // when both comparisons hold, so a lone row of 20 gives {20, 10}, not {20, 20}.
  const std::int32_t second = secondDefending.value_or(defending);
  if (!valid(attacking) || !valid(defending) || !valid(second)) {
    throw std::invalid_argument("Invalid Gen4 type");
  }
  // Matching rows fill the slots in chart order, so a dual type's factors need not follow its type order.
  std::array<std::int32_t, 2> slots{10, 10};
  std::size_t next = 0;
  for (const TypeChartRow& row : detail::typeChartRows()) {
    if (next == slots.size()) {
      break;
    }
    if (row.attacking == attacking && (row.defending == defending || row.defending == second)) {
      slots[next++] = row.multiplier;
    }
  }
  return {slots[0], slots[1]};
}

}  // namespace yorl::gen4
