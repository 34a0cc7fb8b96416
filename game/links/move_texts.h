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
// The same for a table cell under the heading "Type and category": "Normal, physical", the words of the heading not
// said again. Hidden Power as above.
std::string moveTypeCategoryCell(const Localization& localization, const Move& move, const Zevuduz* user = nullptr);
// The accuracy as a part of a move's details: "accuracy 95", or "never misses" for a move that cannot miss (an
// accuracy of 0).
std::string moveAccuracyText(const Localization& localization, const Move& move);
// The accuracy in a table cell under the heading "Accuracy": "95", or "never misses".
std::string moveAccuracyCell(const Localization& localization, const Move& move);

}  // namespace yorl
