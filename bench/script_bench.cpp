// Throughput of a handle call on a small registered module: fresh sandbox, full collection, decoding.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "script/script_runtime.h"

namespace {

const char* const kModule = R"(
local M = {}
function M.handle(input, ctx)
  local greeting = ctx.visits > 0 and 'guide.welcome_back' or 'guide.welcome'
  return {
    {kind = 'message', key = greeting, parameters = {name = ctx.name}, count = ctx.visits},
    {kind = 'menu', id = 'guide', options = {
      {id = 'talk', key = 'guide.talk', descriptionKey = 'guide.talk_help'},
      {id = 'leave', key = 'guide.leave', descriptionKey = 'guide.leave_help'},
    }},
    {kind = 'session_patch', writes = {step = 1, last = input}},
  }
end
function M.describe(ctx) return {key = 'guide.name'} end
return M
)";

void handleSmallModule(benchmark::State& state) {
    yorl::ScriptRuntime runtime({16777216, 100000, 10000});
    if (!runtime.registerModule("guide", kModule, {8, 0, 0}).ok()) throw std::runtime_error("registration failed");
    const yorl::ScriptContext context = {{"name", std::string("Ada")}, {"visits", std::int64_t{2}}};
    for (auto _ : state) {
        auto result = runtime.handle("guide", "talk", context);
        if (!result.ok()) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(handleSmallModule);

}  // namespace
