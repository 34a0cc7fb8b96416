// The whole game over the small world (small_world.h), for the tests that reach past the game's parts; the others use
// played_world_fixture.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/world/played_world_fixture.h"
#include "game/world/small_world.h"
#include "game/world/world_feature.h"

namespace yorl::test {

// The small world over the whole game, for the tests that reach past its parts.
class SmallWorld : public SmallWorldOn<std::unique_ptr<Game>> {
 protected:
  SmallWorld() {
    game = std::make_unique<Game>(
        database, random, [this] { return hour; }, [this] { return day; }, [] { return std::int64_t{1700000000}; },
        nullptr, GameServices{});
    begin();
  }
};

}  // namespace yorl::test
