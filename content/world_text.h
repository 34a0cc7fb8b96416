// World text contexts: the catalog keys that name the texts of the world, and their rendering.
#pragma once

#include <string>

#include "core/localization.h"

namespace yorl {

// The context unchanged when it is 1 to 512 bytes of letters, digits, ".", "-" and "_";
// std::invalid_argument "Invalid world text context" otherwise.
std::string checkWorldTextContext(std::string context);

// The key's text in the localization's language, with no arguments and no English fallback text.
std::string localizeKey(const std::string& key, const Localization& localization);

}  // namespace yorl
