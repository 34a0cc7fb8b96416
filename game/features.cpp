// The game's feature list: every feature group registers here, in the order the game asks them.
#include "game/game.h"
#include "game/session/session_feature.h"
#include "game/settings/clock_menu.h"
#include "game/settings/vibration_and_confirm.h"
#include "game/unbuilt/unbuilt_feature.h"

namespace yorl {

void Game::installFeatures() {
  addFeature(std::make_unique<ClockMenuFeature>(*this));
  addFeature(std::make_unique<VibrationAndConfirmFeature>(*this));
  addFeature(std::make_unique<SessionFeature>(*this));
  // Last: it owns the menus of every group that has not landed.
  auto& unbuilt = static_cast<UnbuiltFeature&>(addFeature(std::make_unique<UnbuiltFeature>(*this)));
  world_ = &unbuilt;
  battleFlow_ = &unbuilt;
  party_ = &unbuilt;
  systemMenus_ = &unbuilt;
  scripts_ = &unbuilt;
}

}  // namespace yorl
