// One input action on the start menu, from the action entry to the queued spoken output.
#include <benchmark/benchmark.h>

#include "game/game_test_support.h"

namespace {

void StartMenuActionToOutput(benchmark::State& state) {
  yorl::test::GameHarness harness;
  yorl::Game& game = *harness.game;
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
