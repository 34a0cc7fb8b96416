// The checks of names that players type and others see or hear: display names and plain UTF-8.
#pragma once

#include <string_view>

namespace yorl {

// A name of 1 to 24 code points in at most 96 bytes of well-formed UTF-8, without control,
// line-separator, bidirectional or noncharacter code points, and not made of blanks only.
bool isValidDisplayName(std::string_view name);
// The empty name, or a name of at most 32 code points in at most 128 bytes under the same rules.
bool isValidOptionalDisplayName(std::string_view name);
// Well-formed UTF-8: shortest forms, no surrogates, nothing above U+10FFFF; the empty text passes.
bool isValidUtf8(std::string_view bytes);

}  // namespace yorl
