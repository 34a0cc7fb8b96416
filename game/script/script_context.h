// The context maps a script receives: a package's snapshot of the player's progress, a package character's own
// values on top of it, and the values of a personal view request.
#pragma once

#include <string>
#include <string_view>

#include "script/script_types.h"

namespace yorl {

class CoreFlow;
class Links;
struct Toolbox;

namespace scriptPackages {
class PackageRegistry;
struct ActorDeclaration;
}  // namespace scriptPackages

// The values of one package as far as its declarations reach: player name, state revision, conditions, trainer
// observations, wild encounters, calendar and, with personal state, its fields, legacy records, arrival, currencies
// and inventory. std::invalid_argument "Invalid personal script state" when the personal state or its legacy records
// cannot be read; the errors of the approach path check, the calendar values and the conditions pass through.
ScriptContext personalScriptSnapshot(const Toolbox& tools, const Links& links, const CoreFlow& core,
                                     const std::string& package);

// (The snapshot of a package character's package with its own values is ScriptFeature::scriptActorContext.)

// The package's snapshot and the player's current room.
ScriptContext personalViewValues(const Toolbox& tools, const Links& links, const CoreFlow& core,
                                 const std::string& package);

// Removes every "condition_" value the package does not declare; std::invalid_argument "Missing or invalid condition
// observation" unless each declared condition has a boolean value.
void readConditionObservations(const scriptPackages::PackageRegistry& registry, ScriptContext& context,
                               std::string_view package);

// Checks a character's map (player name, party values, battle outcome, condition, wild and trainer observations),
// drops observations the package does not declare and sets the character's identity values. Each failure throws
// std::invalid_argument and leaves the caller's map as it was.
ScriptContext finishScriptActorContext(const scriptPackages::PackageRegistry& registry,
                                       const scriptPackages::ActorDeclaration& actor, ScriptContext context);

}  // namespace yorl
