// The start, slot, cloud, backup and debug menus as a feature: their choices and where back leads from them.
#pragma once

#include "game/feature.h"

namespace yorl {

class Game;

class SessionFeature final : public Feature {
 public:
  explicit SessionFeature(Game& game) : game_(game) {}
  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  // The debug menus are explained by the system menus, as their rows are chosen there.
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;

 private:
  Game& game_;
};

}  // namespace yorl
