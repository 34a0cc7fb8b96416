// Descriptions of package characters and of items a package handles, from the package module's describe entry or,
// while a multiplayer room serves the game's scripts, from the room's description service.
#pragma once

#include <string>

#include "game/base/script_description_types.h"

namespace yorl {

class CoreFlow;
class Links;
struct Actor;
struct Toolbox;

// State none (empty text) for a character no package declares, without running anything; the room's answer while
// it serves the scripts (std::runtime_error "Remote description service unavailable" without a service); else the
// module's description, formatted in the game's language. std::invalid_argument "Missing script description package"
// or "Unknown script description reference" (a key the catalogs lack), the refusal of throwPackageCodeStopped
// when the module cannot be registered or its describe fails, and the errors of the character's context.
ScriptDescriptionResult describeScriptTarget(const Toolbox& tools, const Links& links, const Actor& actor);

// The same for an item: the room is asked before anything else; locally the item's interaction declaration and its
// package must exist, else std::invalid_argument "Missing item script". The module sees the package's snapshot with
// the item, its entry and no committed purchase.
ScriptDescriptionResult describeItemScript(const Toolbox& tools, const Links& links, const CoreFlow& core,
                                           const std::string& item);

}  // namespace yorl
