// The atlas world (atlas_world.h) on a feature bench with every group of the game built over it, for the atlas tests
// that ask the world and atlas features directly and choose in the menus they open.
#pragma once

#include "game/world/atlas_feature.h"
#include "game/world/atlas_world.h"
#include "game/world/world_bench.h"

namespace yorl::test {

// The player on the plaza, no flag set.
class AtlasBench : public WorldBench {
 protected:
  AtlasBench() : WorldBench(buildAtlasWorld) {
    state().map = "plaza";
    state().flags.clear();
  }

  AtlasFeature& atlas() { return *world().atlas(); }
};

}  // namespace yorl::test
