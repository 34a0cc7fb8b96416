// The rule every list of script state fields obeys, shared by package declarations and state writes.
#pragma once

#include <span>

#include "script/packages/package_records.h"

namespace yorl {

// True when the list holds at most 64 fields with distinct names of 1 to 64 bytes from
// "A"-"Z", "a"-"z", "0"-"9", "_" and "-"; bounds within plus or minus 2^53 - 1 and ordered; text
// limits of at most 512 bytes; a default of the field's own type inside its domain (a text default
// valid script text); and a progress flag backing only on a boolean field that defaults to false.
bool isValidScriptFieldList(std::span<const scriptPackages::StateFieldDeclaration> fields);

// 1 to 128 bytes, a lower-case letter first, then "A"-"Z", "a"-"z", "0"-"9", "_", ":" and "-".
bool isProgressFlagBacking(std::string_view flag);

}  // namespace yorl
