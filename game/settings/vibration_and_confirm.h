// The vibration strength menu and the yes-or-no confirmations before a new game, a load or quitting.
#pragma once

#include <cstdint>
#include <vector>

#include "core/localized_text.h"
#include "game/feature.h"

namespace yorl {

class Game;

// Eleven rows, 0 to 100 percent; the row of the current strength says so.
std::vector<LocalizedText> vibrationStrengthRows(std::int32_t current);

class VibrationAndConfirmFeature final : public Feature {
 public:
  explicit VibrationAndConfirmFeature(Game& game) : game_(game) {}
  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;

 private:
  void chooseStrength(int row);

  Game& game_;
};

}  // namespace yorl
