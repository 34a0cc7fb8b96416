// The folded sort key of names and message arguments made from text that is already final.
#pragma once

#include <string>
#include <utility>

#include "core/localized_text.h"

namespace yorl {

// Folds German umlauts and the sharp s to plain letters and lower-cases ASCII, so such names sort among the
// plain letters and regardless of case; every other byte stays as it is. Compared bytewise, never shown.
std::string nameSortKey(std::string name);

// One named message argument whose text (a typed or account name, a room or host name, a code) is shown
// unchanged in every language.
std::pair<std::string, LocalizedText> textArgument(const char* name, std::string text);

}  // namespace yorl
