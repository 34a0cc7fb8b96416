// The game's feature list: every feature group registers here, in the order the game asks them.
#include "game/game.h"
#include "game/session/session_feature.h"
#include "game/settings/clock_menu.h"
#include "game/settings/vibration_and_confirm.h"
#include "game/unbuilt/unbuilt_feature.h"
#include "game/world/world_feature.h"

namespace yorl {

void Game::installFeatures() {
  addFeature(std::make_unique<ClockMenuFeature>(*this));
  addFeature(std::make_unique<VibrationAndConfirmFeature>(*this));
  addFeature(std::make_unique<SessionFeature>(*this));
  auto unbuiltFeature = std::make_unique<UnbuiltFeature>(*this);
  auto& unbuilt = *unbuiltFeature;
  world_ = &static_cast<WorldFeature&>(addFeature(std::make_unique<WorldFeature>(*this, unbuilt)));
  // Last: it owns the menus of every group that has not landed.
  addFeature(std::move(unbuiltFeature));
  battleFlow_ = &unbuilt;
  battleHandOver_ = &unbuilt;
  party_ = &unbuilt;
  systemMenus_ = &unbuilt;
  scripts_ = &unbuilt;
}

}  // namespace yorl
