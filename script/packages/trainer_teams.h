// Trainer teams in their compact text and structured forms, checked against the host and the move rules.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "script/packages/package_readers.h"
#include "script/packages/package_records.h"

namespace yorl::scriptPackages {

class PackageRegistry;
struct PackageHostContract;

// The one question the package readers ask of the game's move rules: can this species (or an
// earlier stage of it) know the move at this level. Answered by the contract's installed move
// legality test; without one every authored move is refused with "Trainer move rules are unavailable".
bool speciesCanLearnMove(const PackageHostContract& contract, std::int32_t species, std::int32_t level,
                         std::string_view move);

// Reads a team (an array of member objects, or a compact "species:level,..." text) into the registry's
// storage and returns its members; an empty array or text gives an empty team.
std::span<const TrainerTeamMember> readTrainerTeam(PackageRegistry& registry, const Json& value,
                                                   const PackageHostContract& contract);

}  // namespace yorl::scriptPackages
