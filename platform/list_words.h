// A list of words joined as a language joins a list ("Tuesday and Thursday", "Montag, Mittwoch und Freitag"), by the
// system's ICU.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yorl::platform {

// The items, in their order, joined as the language ("en", "de", a language tag) joins a list that names every one of
// them ("and"): one item alone, two with the language's word between them, more with commas before it. Empty for no
// items, and when ICU cannot join them. Safe to call from any thread.
std::string listWords(std::string_view language, const std::vector<std::string>& items);

}  // namespace yorl::platform
