// The load-time grammar check of condition expressions declared by packages.
#pragma once

#include <string_view>

namespace yorl::scriptPackages {

// True when the whole text is a well-formed condition expression: 1 to 2048 bytes of ","-separated
// terms, each a known name, ":" and an argument valid for that name. Never throws.
bool readConditionTerm(std::string_view expression);

}  // namespace yorl::scriptPackages
