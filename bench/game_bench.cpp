// One input action on the start menu, from the action entry to the queued spoken output.
#include <benchmark/benchmark.h>

#include "content/database.h"
#include "core/random.h"
#include "game/game.h"

namespace {

class FixedRandom final : public yorl::Random {
 public:
  std::int32_t nextInRange(std::int32_t lo, std::int32_t) override { return lo; }
};

void StartMenuActionToOutput(benchmark::State& state) {
  yorl::Database database;
  FixedRandom random;
  yorl::Game game(database, random, nullptr, nullptr, nullptr, nullptr, {});
  game.startMenu();
  game.takeOutputs();
  for (auto _ : state) {
    game.action(yorl::Action::KeyDown);
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
  }
}
BENCHMARK(StartMenuActionToOutput);

}  // namespace
