// Rows that name one Zevuduz of the party or a Box by name and slot, and the fingerprint that tells whether the
// Zevuduz in a remembered slot is still the one that was picked.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/localized_text.h"

namespace yorl {

class Localization;
class Zevuduz;

// One row per Zevuduz, in collection order; each row keeps its own copy, so later changes of the collection leave
// rows already built as they were.
std::vector<LocalizedText> collectionSlotLabels(const std::vector<Zevuduz>& collection, bool box);
// "{zevuduz}, team slot {slot}" (or "Box slot") with the slot counted from 1.
std::string collectionSlotLabel(const Zevuduz& zevuduz, bool box, std::size_t index, const Localization& localization);
// Every field the player can see or change, in a fixed order; the identity fields (instance, ball, met date,
// original trainer) and the preferred move stay out.
std::string zevuduzFingerprint(const Zevuduz& zevuduz);

}  // namespace yorl
