// The rule every stored name follows (save names, nicknames kept in records): a length limit, complete and valid
// UTF-8 and no control characters.
#pragma once

#include <string_view>

namespace yorl {

// Throws the first fault (LocalizedError over invalid_argument): "persistence.name.long" past 192
// bytes, "persistence.name.utf8" or "persistence.name.utf8_incomplete", "persistence.name.controls".
// The empty name is valid.
void validateSaveName(std::string_view name);

}  // namespace yorl
