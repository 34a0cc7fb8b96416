// Checks of what enters the script environment: identifiers, names, team members, participants,
// authored context; and the party snapshot that scripts see of a team.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "script/environment/environment_types.h"

namespace yorl::scriptPackages {
class PackageRegistry;
struct PackageHostContract;
}  // namespace yorl::scriptPackages

namespace yorl {

// 1 to 160 bytes of well-formed UTF-8 without control, line-separator, bidirectional-control, BOM or
// noncharacter code points. Spaces are allowed.
bool isEnvironmentIdentifier(std::string_view text);

// Whether the number is a species of the shared world (the fixed table of 435 numbers).
bool isEnvironmentSpecies(std::int32_t species);

// A known species, level 1..100 and a nickname of at most 192 bytes under the identifier's character rule.
bool isEnvironmentTeamMember(const EnvironmentTeamMember& member);

// A literal name under the identifier rule, or a key under it that the `textKnown` service knows.
bool isValidEnvironmentDisplayName(const EnvironmentDisplayName& name, const EnvironmentServices& services);

// Throws std::invalid_argument when the participant record is not acceptable.
void checkEnvironmentParticipant(const EnvironmentParticipant& participant, const EnvironmentServices& services);

// Throws std::invalid_argument unless the context has at most 80 entries under "data_" keys with valid texts.
void checkEnvironmentAuthoredContext(const ScriptContext& context);

// Sets "teamCount" and the four "team<N>..." entries per member; more than 6 members throws
// std::invalid_argument "Party snapshot exceeds limit" and changes nothing.
void putScriptPartySnapshot(ScriptContext& context, const std::vector<EnvironmentTeamMember>& team);

// True when the actor roams, the rooms differ, both lie in its area and the contract lists the step (from, to) as
// an ordinary exit; the reverse step does not count. Shared by the room protocol's movement reader and the game's
// environment services.
bool environmentMovementAllowed(const scriptPackages::PackageRegistry& registry,
                                const scriptPackages::PackageHostContract& contract, std::string_view actor,
                                std::string_view from, std::string_view to);

}  // namespace yorl
