// The short spoken texts about a move record that the Bag and the move menus share.
#pragma once

#include <string>

namespace yorl {

class Localization;
struct Move;

// "Type {type}. Category: physical. " (or special, status), ending with a blank; Hidden Power, whose type comes
// from the Zevuduz that knows it, says so instead of naming a type.
std::string moveTypeCategoryText(const Localization& localization, const Move& move);

}  // namespace yorl
