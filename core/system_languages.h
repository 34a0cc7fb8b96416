// The user's preferred system languages, through a source that tests can replace.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace yorl {

using SystemLanguagesSource = std::function<std::vector<std::string>()>;

// The system's preferred UI language tags, most preferred first, for
// Localization::setPreferredLanguages.
std::vector<std::string> systemPreferredLanguages();

// Makes systemPreferredLanguages ask the given source; an empty source restores the
// system's. Returns the source that was in use (empty for the system's).
SystemLanguagesSource replaceSystemLanguagesSource(SystemLanguagesSource source);

}  // namespace yorl
