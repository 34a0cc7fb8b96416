// The row labels of the held-item menus; each renders in the language current when it is spoken.
#pragma once

#include <cstdint>
#include <string>

#include "core/localized_text.h"

namespace yorl {

class Zevuduz;

// "{zevuduz}, holding {item}", "{zevuduz}, holding nothing" or the Egg's row, from a copy taken now.
LocalizedText heldPartnerLabel(const Zevuduz& zevuduz);
// "{item}, {count}": a Bag entry offered to hold.
LocalizedText heldStockLabel(const std::string& item, std::int32_t count);

}  // namespace yorl
