// Helpers for the script runtime tests: game budgets, module sources and a runtime fixture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "script/script_runtime.h"

namespace yorl::test {

inline constexpr ScriptBudgets kGameBudgets{16777216, 100000, 10000};
inline constexpr ScriptApiVersion kApi{8, 0, 0};

// A module whose handle, describe and (optional) inspect run the given Lua statements.
inline std::string moduleSource(std::string_view handleBody, std::string_view describeBody = "return {key = 'k'}",
                                std::string_view inspectBody = {}) {
  std::string source = "local M = {}\n";
  source += "function M.handle(input, ctx)\n" + std::string(handleBody) + "\nend\n";
  source += "function M.describe(ctx)\n" + std::string(describeBody) + "\nend\n";
  if (!inspectBody.empty()) source += "function M.inspect(ctx)\n" + std::string(inspectBody) + "\nend\n";
  source += "return M\n";
  return source;
}

// A runtime with helpers that register a fresh module per call and check that the runtime still works.
class RuntimeFixture {
 public:
  explicit RuntimeFixture(const ScriptBudgets& budgets = kGameBudgets) : runtime(budgets) {}

  std::string add(const std::string& source) {
    const std::string name = "module" + std::to_string(++counter_);
    const ScriptResult<bool> registered = runtime.registerModule(name, source, kApi);
    EXPECT_TRUE(registered.ok()) << registered.error;
    return name;
  }

  ScriptResult<ScriptInteractionBatch> handle(std::string_view body, const ScriptContext& context = {}) {
    return runtime.handle(add(moduleSource(body)), "go", context);
  }
  ScriptResult<ScriptMessage> describe(std::string_view body, const ScriptContext& context = {}) {
    return runtime.describe(add(moduleSource("return {}", body)), context);
  }
  ScriptResult<ScriptPersonalView> inspect(std::string_view body, const ScriptContext& context = {}) {
    return runtime.inspect(add(moduleSource("return {}", "return {key = 'k'}", body)), context);
  }

  // A plain module still registers, runs and decodes after whatever happened before.
  void expectUsable() {
    const std::string name = add(moduleSource("return {{kind = 'message', key = 'still.fine'}}"));
    const ScriptResult<ScriptInteractionBatch> result = runtime.handle(name, "go", {});
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.value->effects.size(), 1u);
    EXPECT_EQ(std::get<ScriptMessage>(result.value->effects[0]).key, "still.fine");
  }

  ScriptRuntime runtime;

 private:
  int counter_ = 0;
};

// The effect of a handle call that returned exactly one effect.
template <class Effect>
Effect singleEffect(const ScriptResult<ScriptInteractionBatch>& result) {
  EXPECT_TRUE(result.ok()) << result.error;
  if (!result.ok() || result.value->effects.size() != 1) {
    ADD_FAILURE() << "expected one effect";
    return Effect{};
  }
  const Effect* effect = std::get_if<Effect>(&result.value->effects[0]);
  if (effect == nullptr) {
    ADD_FAILURE() << "effect of another kind: " << result.value->effects[0].index();
    return Effect{};
  }
  return *effect;
}

}  // namespace yorl::test
