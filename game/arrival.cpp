// The game's forwarders for the package trainers of an arrival and its idle test, kept by the world.
#include "game/game.h"
#include "game/world/world_feature.h"

namespace yorl {

bool Game::trainerSightCheck() { return worldFeature_->trainerSightCheck(); }

bool Game::completeArrival(bool resumed) { return worldFeature_->completeArrival(resumed); }

bool Game::gameIdle() const { return worldFeature_->gameIdle(); }

}  // namespace yorl
