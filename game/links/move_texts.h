// The short spoken texts about a move record that the Bag and the move menus share.
#pragma once

#include <string>

namespace yorl {

class Localization;
struct Move;
class Zevuduz;

// "Type {type}. Category: physical. " (or special, status), ending with a blank so that a description can follow.
// Hidden Power takes its type from the individual values of the Zevuduz that uses it; with no user the sentence
// says that the type depends on the Dizirud.
std::string moveTypeCategoryText(const Localization& localization, const Move& move, const Zevuduz* user = nullptr);

}  // namespace yorl
