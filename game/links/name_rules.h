// The rules of a name: the default player name, the longest name and the characters the name entry offers.
#pragma once

#include <array>
#include <string_view>

namespace yorl {

// The player's name when none is stored and a proposed one is not valid.
inline constexpr const char* kDefaultPlayerName = "Yorl";
// The longest name the editor and the window's dialog accept, in code points.
inline constexpr int kNameEntryLimit = 24;
// The characters the character menu offers, in menu order; entry kNameEntrySpace is the blank.
inline constexpr int kNameEntryCharacterCount = 72;
inline constexpr int kNameEntrySpace = 69;
const std::array<std::string_view, kNameEntryCharacterCount>& nameEntryCharacters();
// The case of the character menu's row: 1 upper case, -1 lower case, 0 a digit, mark or a row outside the table.
int nameEntryCharacterCase(int row);

// Well-formed UTF-8 of at most 24 code points without control, separator, bidirectional or noncharacter
// code points; the empty text passes.
bool isValidNickname(std::string_view name);
// A player's name: a valid nickname of at least one code point that is not made of blanks only.
bool isValidPlayerName(std::string_view name);

}  // namespace yorl
