// How the player's lead Zevuduz shapes wild encounters: the lead record, bite rate, slot and level, letting go.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "content/tables/world_records.h"
#include "content/wild_field_rules.h"
#include "content/zevuduz.h"
#include "core/random.h"

namespace yorl {

// The lead is always the first party member, fainted or not; none for an empty party or an Egg in front.
// A lead species missing from the built-in data fails with std::invalid_argument "invalid field lead species".
FieldLead fieldLead(std::span<const Zevuduz> party);

// The chance in 100 that a hooked fish bites: doubled (at most 100) by a Suction Cups or Sticky Hold lead.
// std::invalid_argument "invalid field rate" above 100.
std::int32_t leadBiteRate(std::int32_t rate, const FieldLead& lead);

// One of the candidate slot indices, each with a chance proportional to its weight; one draw.
std::size_t pickWeightedSlot(const std::vector<EncounterSlot>& population, const std::vector<std::size_t>& candidates,
                             Random& random);

// A level within the slot's range; a Hustle, Pressure or Vital Spirit lead raises it to the maximum half the
// time (the slot's own maximum when `slotOnly`, else the highest maximum of the species in the population).
std::int32_t rollFieldLevel(const std::vector<EncounterSlot>& population, std::size_t slot, bool slotOnly,
                            const FieldLead& lead, Random& random);

// True when a Keen Eye or Intimidate lead lets a much weaker wild Zevuduz go (half the time); never with
// `bypass`. std::invalid_argument "invalid wild level" outside 1..100.
bool leadRepelsWild(std::int32_t wildLevel, const FieldLead& lead, Random& random, bool bypass = false);

}  // namespace yorl
