// The structural rules of an excavation site.
#include "content/tables/excavation_sites.h"

#include <algorithm>

namespace yorl {

// Tests run from cheap to dependent and stop at the first fault: the size check bounds the cell
// count to 1 to 16, and each cell must pass the grid check before it indexes the layer text.
std::string_view excavationSiteFault(const ExcavationSite& site) {
  if (site.width < 1 || site.width > 4 || site.height < 1 || site.height > 4) return "excavation size";
  if (site.strikes < 1 || site.strikes > 99 || site.rewardCount < 0 || site.rewardCount > 99) {
    return "excavation counts";
  }
  const auto cellCount = static_cast<std::size_t>(site.width * site.height);
  if (site.layers.size() != cellCount ||
      !std::all_of(site.layers.begin(), site.layers.end(), [](char c) { return c >= '1' && c <= '3'; }) ||
      site.name.empty()) {
    return "excavation layers/name";
  }
  std::int32_t layersToDig = 0;
  for (std::size_t index = 0; index < site.cells.size(); ++index) {
    const std::int32_t cell = site.cells[index];
    if (cell < 0 || static_cast<std::size_t>(cell) >= cellCount) return "excavation cell";
    if (std::find(site.cells.begin(), site.cells.begin() + static_cast<std::ptrdiff_t>(index), cell) !=
        site.cells.begin() + static_cast<std::ptrdiff_t>(index)) {
      return "duplicate excavation cell";
    }
    // Turns the layer digit into a number. Layers "1321" on a 2 by 2 grid with cells 1 and 2 need
    // 3 + 2 = 5 strikes, so 4 strikes fail below.
    layersToDig += site.layers[static_cast<std::size_t>(cell)] - '0';
  }
  if (site.cells.empty() || site.strikes < layersToDig) return "unrecoverable excavation";
  return {};
}

}  // namespace yorl
