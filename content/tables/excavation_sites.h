// The structural rules of an excavation site, shared by the content loader and the game's site checks.
#pragma once

#include <string_view>

#include "content/tables/service_records.h"

namespace yorl {

// The first rule the site breaks, or an empty view when it is well formed: the grid of 1 to 4 by 4 cells with one
// layer digit "1" to "3" per cell and a name, 1 to 99 strikes, a reward count of 0 to 99, and at least one buried
// cell, each inside the grid and named once, whose layers the strikes can dig through. Whether the reward item
// exists is the database's question.
std::string_view excavationSiteFault(const ExcavationSite& site);

}  // namespace yorl
