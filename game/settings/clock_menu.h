// The debug clock menu as a feature: its rows choose the clock mode.
#pragma once

#include "game/feature.h"

namespace yorl {

class Game;

class ClockMenuFeature final : public Feature {
 public:
  explicit ClockMenuFeature(Game& game) : game_(game) {}
  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;

 private:
  Game& game_;
};

}  // namespace yorl
