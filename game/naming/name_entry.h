// The spoken name editor: the "nickname" menu with its draft, the character menu and the rules of a typed name.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/feature.h"

namespace yorl {

class Game;

// The longest name the editor and the window's dialog accept, in code points.
inline constexpr int kNameEntryLimit = 24;
// The characters the character menu offers, in menu order; entry kNameEntrySpace is the blank.
inline constexpr int kNameEntryCharacterCount = 72;
inline constexpr int kNameEntrySpace = 69;
const std::array<std::string_view, kNameEntryCharacterCount>& nameEntryCharacters();

// Well-formed UTF-8 of at most 24 code points without control, separator, bidirectional or noncharacter
// code points; the empty text passes.
bool isValidNickname(std::string_view name);
// A player's name: a valid nickname of at least one code point that is not made of blanks only.
bool isValidPlayerName(std::string_view name);

// Owns the menus "nickname" and "nickname_letters"; the editing itself lives on the game object.
class NameEntryFeature final : public Feature {
 public:
  explicit NameEntryFeature(Game& game) : game_(game) {}

  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  void reset() override;

 private:
  void chooseEntryRow(int row);
  void chooseCharacter(int row);

  Game& game_;
};

}  // namespace yorl
