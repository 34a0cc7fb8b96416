// Wall time of the ordinary smoke run: the program started as `orvane --smoke-test <folder>/report.txt` until it
// exits with its verdict, the stand-ins, the window and every check of the run included (target: under 20 s in the
// normal build). And the package transfer of the shipped set from the chat fixture's room server to the game's own
// session over the loopback connection, every acknowledgement checked (target: under 1 s in the normal build).
//
//   xvfb-run -a env SDL_AUDIODRIVER=dummy ./build/bench/bench_smoke
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/room_fixture_client.h"
#include "app/smoke/room_fixture.h"
#include "content/database.h"
#include "support/temp_folder.h"

namespace {

// The program of the same build: build/app/orvane beside build/bench/.
std::filesystem::path program() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "orvane";
}

void smokeOrdinary(benchmark::State& state) {
  const std::filesystem::path orvane = program();
  for (auto _ : state) {
    const yorl::test::TempFolder folder;
    const std::string command =
        "'" + orvane.string() + "' --smoke-test '" + folder.path("report.txt").string() + "' > /dev/null 2>&1";
    // A failed check still makes a whole run; a run that ended without its verdict does not count.
    std::system(command.c_str());
    std::ifstream report(folder.path("report.txt"));
    std::string line;
    std::string last;
    while (std::getline(report, line)) last = line;
    if (!last.starts_with("SMOKE ")) {
      state.SkipWithError("the smoke run ended without its verdict");
      return;
    }
  }
}
BENCHMARK(smokeOrdinary)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void chatFixturePackageTransfer(benchmark::State& state) {
  const yorl::Database shipped = yorl::Database::load(ORVANE_DATA_DIR);
  yorl::test::RoomFixtureClient client(shipped, "lab");
  for (auto _ : state) {
    state.PauseTiming();
    client.joinRoom();
    state.ResumeTiming();
    yorl::smoke::acknowledgePackageFixture(client.room, *shipped.packageRegistry);
    state.PauseTiming();
    client.leave();
    state.ResumeTiming();
  }
}
BENCHMARK(chatFixturePackageTransfer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
