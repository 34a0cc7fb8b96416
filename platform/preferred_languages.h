// The user's preferred user-interface languages as the operating system reports them.
#pragma once

#include <string>
#include <vector>

namespace yorl::platform {

// Language tags, most preferred first, without codeset or modifier ("de_DE", "en"); the
// system's neutral locales ("C", "POSIX") are left out. Empty when the system names none.
std::vector<std::string> systemPreferredLanguages();

}  // namespace yorl::platform
