// The pages of a species in the book: one column headed by the species name, one row per fact of the page.
#pragma once

#include <cstdint>

#include "game/tables/table_model.h"

namespace yorl {

struct FeatureContext;

// Page 0 types, number and description; page 1 average height and weight; page 4 the shiny appearance. The
// species record comes from the content database: std::out_of_range for a number it does not know. Any other
// page fails with std::logic_error "Unsupported species detail section".
TableData speciesProfileTable(const FeatureContext& ctx, std::int32_t species, std::int32_t page);

}  // namespace yorl
