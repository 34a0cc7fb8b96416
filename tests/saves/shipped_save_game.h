// A new game over the shipped world with save services, at noon on a fixed day, its opening texts taken.
#pragma once

#include <memory>

#include "core/random.h"
#include "running_save_game.h"

namespace yorl::test {

std::unique_ptr<HeldGame> shippedSavableGame(Random& random);

}  // namespace yorl::test
