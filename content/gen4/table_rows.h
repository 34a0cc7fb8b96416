// Raw row access to the generated fourth-generation tables, for the lookups and for consistency checks.
#pragma once

#include "content/gen4/tables.h"

#include <span>

namespace yorl::gen4::detail {

// Each table in its key order (incense and type chart in their fixed order); the bitsets run parallel to
// their table's rows. Defined in the sources generated from content/gen4/data.
std::span<const SpeciesData> speciesRows() noexcept;
std::span<const MoveData> moveRows() noexcept;
std::span<const ItemData> itemRows() noexcept;
std::span<const MachineData> machineRows() noexcept;
std::span<const CompatibilityBits> machineBits() noexcept;
std::span<const TutorMoveData> tutorRows() noexcept;
std::span<const CompatibilityBits> tutorBits() noexcept;
std::span<const IncenseBaby> incenseRows() noexcept;
std::span<const TypeChartRow> typeChartRows() noexcept;

}  // namespace yorl::gen4::detail
