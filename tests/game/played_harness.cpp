// The harness's game, made here so that its users need not compile the game's whole header.
#include "game/played_harness.h"

#include "game/game.h"

namespace yorl::test {

PlayedHarness::PlayedHarness(GameServices services, const std::string& preference)
    : owned_([&]() {
        fillDatabase(database, preference);
        random.values = {0x1234, 0xABCD};
        return std::make_unique<Game>(
            database, random, nullptr, nullptr, [] { return std::int64_t{1700000000}; }, nullptr, std::move(services));
      }()),
      played_(std::make_unique<PlayedGame>(*owned_)),
      game(played_.get()) {}

PlayedHarness::~PlayedHarness() = default;

}  // namespace yorl::test
