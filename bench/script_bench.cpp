// Throughput of a handle call on a small registered module (fresh sandbox, full collection, decoding),
// of environment ticks over 64 actors with and without due activities, and of the room protocol's largest
// "script.event" texts (reading one near the 65536-byte limit; writing 32 effects with the read-back), and the CPU
// time of each hostile call of the sandbox's time-bound tests until it is stopped (registration and handle).
// Also the CPU time of hostile calls under the game budgets with the CPU backstop off, which the
// deterministic charges alone must end well within the backstop's 50 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "script/environment/script_environment.h"
#include "script/hostile_modules.h"
#include "script/protocol/script_event.h"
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

std::string hostileModule(const std::string& handleBody) {
  return "local M = {}\nfunction M.handle(input, ctx)\n" + handleBody +
         "\nend\nfunction M.describe(ctx) return {key = 'k'} end\nreturn M\n";
}

// Lua that leaves a string of 2^doublings copies of `seed` in `s`.
std::string doubled(const char* seed, int doublings) {
  return "local s = '" + std::string(seed) + "' for i = 1, " + std::to_string(doublings) + " do s = s .. s end\n";
}

// `statement` eight times over in an endless loop, so that the loop's own instructions cost little.
std::string endless(const std::string& statement) {
  std::string body;
  for (int i = 0; i < 8; ++i) body += statement + " ";
  return "while true do " + body + "end";
}

// A module whose top level is one expression of `terms` `or` terms.
std::string orChain(int terms) {
  std::string source = "local a = false local x = a";
  for (int i = 0; i < terms; ++i) source += " or a";
  return source + "\nreturn {handle = function() return {} end, describe = function() return {key = 'k'} end}";
}

// An array part that is full, the key after it and the powers of two up to 2^62 in the hash part: the
// border search of its length makes the most probes there are.
std::string farBorder() {
  std::string keys = "local t = {1, 2, 3, 4, [5] = true";
  for (int power = 3; power < 63; ++power) keys += ", [" + std::to_string(std::int64_t{1} << power) + "] = true";
  return keys + "}\n";
}

struct HostileKind {
  std::string name;
  std::string source;  // the whole module
  bool atRegistration;
};

std::vector<HostileKind> hostileKinds() {
  std::string locals;
  for (int i = 0; i < 190; ++i) locals += "local v" + std::to_string(i) + " = n ";
  std::vector<HostileKind> kinds;
  for (const int doublings : {10, 11, 12, 13, 17}) {
    kinds.push_back(
        {"compare_nul_2^" + std::to_string(doublings),
         hostileModule(doubled("\\0", doublings) + "local a, b = s .. 'a', s .. 'b'\n" + endless("if a < b then end")),
         false});
  }
  kinds.push_back({"length_far_border", hostileModule(farBorder() + endless("local n = #t")), false});
  kinds.push_back({"recursion_plain", hostileModule("local function f(n) return 1 + f(n + 1) end return f(1)"), false});
  kinds.push_back({"recursion_190_locals",
                   hostileModule("local function f(n) " + locals + " return 1 + f(n + 1) end return f(1)"), false});
  kinds.push_back(
      {"recursion_vararg", hostileModule("local function f(...) return 1 + f(1, ...) end return f()"), false});
  kinds.push_back({"compile_or_3000", orChain(3000), true});
  kinds.push_back({"compile_or_3400", orChain(3400), true});
  kinds.push_back({"compile_or_13000", orChain(13000), true});
  return kinds;
}

// One hostile call (or registration) per iteration; the counter says whether the charges refused it.
void hostileCallWithoutBackstop(benchmark::State& state, const HostileKind& kind) {
  yorl::ScriptRuntime runtime({16777216, 100000, 10000});
  runtime.setCpuLimit(std::chrono::nanoseconds::zero());
  if (!kind.atRegistration && !runtime.registerModule("hostile", kind.source, {8, 0, 0}).ok()) {
    state.SkipWithError("registration failed");
    return;
  }
  int iteration = 0;
  std::string outcome;
  for (auto _ : state) {
    if (kind.atRegistration) {
      auto registered = runtime.registerModule("hostile" + std::to_string(++iteration), kind.source, {8, 0, 0});
      outcome = registered.ok() ? "" : registered.error;
    } else {
      auto result = runtime.handle("hostile", "go", {});
      outcome = result.ok() ? "" : result.error;
    }
  }
  state.counters["refused"] = outcome == "Script instruction limit exceeded" ? 1 : 0;
  state.SetLabel(outcome.empty() ? "finished" : outcome);
}

const bool kHostileRegistered = [] {
  for (const HostileKind& kind : hostileKinds()) {
    benchmark::RegisterBenchmark(("hostile/" + kind.name).c_str(), hostileCallWithoutBackstop, kind)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

// Waits `delayMs` after starting and after every completed wait.
std::string waiterModule(int delayMs) {
  const std::string wait = "{{kind = 'wait', requestId = 'w', delayMs = " + std::to_string(delayMs) + "}}";
  return "local M = {}\nfunction M.handle(input, ctx)\n  if input == 'start' or input == 'timer_result' then return " +
         wait + " end\n  return {}\nend\nfunction M.describe(ctx) return {key = 'k'} end\nreturn M\n";
}

// 64 actors in 8 rooms with a player in each room; the clock is the benchmark's own counter.
struct BenchEnvironment {
  std::int64_t clock = 0;
  std::unique_ptr<yorl::ScriptEnvironment> env;

  explicit BenchEnvironment(int delayMs) {
    yorl::EnvironmentServices services;
    services.now = [this] { return clock; };
    services.randomInt = [](std::int32_t minimum, std::int32_t) { return minimum; };
    services.route = [](std::string_view, std::string_view, std::string_view, std::uint64_t) {
      return std::optional<std::vector<std::string>>();
    };
    services.canMove = [](std::string_view, std::string_view, std::string_view) { return false; };
    services.acceptMessage = [](std::string_view, const yorl::ScriptMessage&) { return true; };
    env = std::make_unique<yorl::ScriptEnvironment>(services, yorl::EnvironmentLimits{},
                                                    yorl::ScriptBudgets{16777216, 100000, 10000});
    if (!env->runtime().registerModule("waiter", waiterModule(delayMs), {8, 0, 0}).ok()) {
      throw std::runtime_error("registration failed");
    }
    for (int room = 0; room < 8; ++room) {
      yorl::EnvironmentParticipant player;
      player.id = "player" + std::to_string(room);
      player.room = "room" + std::to_string(room);
      player.displayName = player.id;
      player.sequence = 1;
      player.available = true;
      env->updateParticipant(player, yorl::EnvironmentUpdateKind::arrive);
    }
    for (int i = 0; i < 64; ++i) {
      const std::string id = "actor" + std::to_string(100 + i);
      env->installActor({id, "waiter", "room" + std::to_string(i % 8), id, {}, 0, false});
      if (!env->startActor(id).ok()) throw std::runtime_error("start failed");
    }
  }
};

// Every actor waits 1000 ms and the clock moves 500 ms a tick, so each tick finds 32 actors due.
void tickWithDueActivations(benchmark::State& state) {
  BenchEnvironment bench(1000);
  bench.clock = 1000;
  bench.env->tick();  // the first 32; from here on each tick serves the other half
  std::size_t served = 0;
  for (auto _ : state) {
    bench.clock += 500;
    auto events = bench.env->tick();
    benchmark::DoNotOptimize(events);
    ++served;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(served) * 32);
}
BENCHMARK(tickWithDueActivations)->Unit(benchmark::kMicrosecond);

// Nothing is due: one pass over the 64 actors.
void tickWithNothingDue(benchmark::State& state) {
  BenchEnvironment bench(3600000);
  for (auto _ : state) {
    ++bench.clock;
    auto events = bench.env->tick();
    benchmark::DoNotOptimize(events);
  }
}
BENCHMARK(tickWithNothingDue)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

const yorl::scriptProtocol::TextRefPredicate kAnyKey = [](std::string_view) { return true; };

// 32 messages whose literal parameters make the written output as large as the text limits allow.
yorl::scriptProtocol::ScriptEventMessage largeOutput(std::size_t literalBytes) {
  yorl::scriptProtocol::ScriptOutput output;
  output.interactionId = std::string(48, 'a');
  for (int i = 0; i < 32; ++i) {
    yorl::ScriptMessage message{"npc.line", {}, std::nullopt};
    message.parameters.emplace("text", std::string(literalBytes, 'x'));
    output.effects.emplace_back(std::move(message));
  }
  return {{"square", "7", 1}, std::move(output)};
}

void decodeLargestScriptEvent(benchmark::State& state) {
  const std::string text = yorl::scriptProtocol::encodeScriptEvent(largeOutput(1900), kAnyKey);
  for (auto _ : state) benchmark::DoNotOptimize(yorl::scriptProtocol::decodeScriptEvent(text, kAnyKey));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(decodeLargestScriptEvent)->Unit(benchmark::kMicrosecond);

void encodeThirtyTwoEffectOutput(benchmark::State& state) {
  const auto message = largeOutput(16);
  for (auto _ : state) benchmark::DoNotOptimize(yorl::scriptProtocol::encodeScriptEvent(message, kAnyKey));
}
BENCHMARK(encodeThirtyTwoEffectOutput)->Unit(benchmark::kMicrosecond);

// One hostile module of the sandbox tests, registered and called under the game budgets in a fresh runtime; the
// argument is its position in the list, the label its name.
void hostileCall(benchmark::State& state) {
  const yorl::test::CpuBoundCase c = yorl::test::hostileCases().at(static_cast<std::size_t>(state.range(0)));
  const std::string source = c.module.empty()
                                 ? "local M = {}\nfunction M.handle(input, ctx)\n" + c.body +
                                       "\nend\nfunction M.describe(ctx)\nreturn {key = 'k'}\nend\nreturn M\n"
                                 : c.module;
  std::string outcome;
  for (auto _ : state) {
    yorl::ScriptRuntime runtime({16777216, 100000, 10000});
    const yorl::ScriptResult<bool> registered = runtime.registerModule("hostile", source, {8, 0, 0});
    outcome = registered.error;
    if (registered.ok()) {
      const auto result = runtime.handle("hostile", "go", {});
      outcome = result.ok() ? "" : result.error;
    }
  }
  state.SetLabel(c.label + ": " + (outcome.empty() ? "finished" : outcome));
}
BENCHMARK(hostileCall)
    ->DenseRange(0, static_cast<int>(yorl::test::hostileCases().size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
