// A real script runtime with a local session bound to it, a small catalog of text keys, and Lua helpers by which a
// test module reports the context values that reached it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/script/local_session.h"
#include "script/script_runtime.h"
#include "script/script_test_support.h"

namespace yorl::test {

// Module-level Lua every session test module starts with. show(v) renders a context value as "type:value"
// ("true"/"false" for booleans, "ref" for a text reference, nil when absent); echo(event, ctx, names) returns an
// "echo" message whose parameters hold the event word and every listed context value that reached the module.
inline constexpr std::string_view kEchoPrelude = R"lua(
local function show(v)
  if v == nil then return nil end
  if v == true then return 'true' end
  if v == false then return 'false' end
  if type(v) == 'userdata' then return 'ref' end
  return type(v) .. ':' .. v
end
local function echo(event, ctx, names)
  local p = {event = show(event)}
  for i = 1, #names do
    local v = show(ctx[names[i]])
    if v ~= nil then p[names[i]] = v end
  end
  return {kind = 'message', key = 'echo', parameters = p}
end
)lua";

// A session in single-player play: the account "local", the zone "meadow" and the character "keeper".
class SessionBench {
 public:
  SessionBench() = default;
  SessionBench(const SessionBench&) = delete;
  SessionBench& operator=(const SessionBench&) = delete;

  // Registers a module: the prelude, then `moduleLocals` at module level, then a handle(input, ctx) running
  // `handleBody` (input is the event word).
  void add(const std::string& name, std::string_view handleBody, std::string_view moduleLocals = {}) {
    const std::string source = std::string(kEchoPrelude) + std::string(moduleLocals) + moduleSource(handleBody);
    const ScriptResult<bool> registered = runtime.registerModule(name, source, kApi);
    ASSERT_TRUE(registered.ok()) << registered.error;
  }

  ScriptStepResult begin(const std::string& module, ScriptContext input = {},
                         const std::vector<scriptPackages::StateFieldDeclaration>& policy = {}) {
    return beginLocalScriptInteraction(session, module, "local", "meadow", "keeper", std::move(input), check, policy);
  }

  ScriptStepResult step(const std::string& event, ScriptContext input = {}) {
    return runLocalScriptStep(session, event, std::move(input), check);
  }

  ScriptRuntime runtime{kGameBudgets};
  LocalScriptSession session{&runtime};
  std::set<std::string, std::less<>> keys{"echo", "hello", "bye", "opt", "opt.help", "grid.help", "loss"};
  ScriptTextKeyCheck check = [this](std::string_view key) { return keys.contains(key); };
};

// The parameters of the first "echo" message of a result, as plain texts; empty when there is none.
inline std::map<std::string, std::string> echoed(const ScriptStepResult& result) {
  std::map<std::string, std::string> seen;
  if (!result.ok()) return seen;
  for (const ScriptEffect& effect : result.value->effects) {
    const ScriptMessage* message = std::get_if<ScriptMessage>(&effect);
    if (message == nullptr || message->key != "echo") continue;
    for (const auto& [name, value] : message->parameters) {
      if (const std::string* text = std::get_if<std::string>(&value)) seen[name] = *text;
    }
    break;
  }
  return seen;
}

inline std::vector<std::size_t> effectKinds(const ScriptStepResult& result) {
  std::vector<std::size_t> kinds;
  if (result.ok()) {
    for (const ScriptEffect& effect : result.value->effects) kinds.push_back(effect.index());
  }
  return kinds;
}

template <class Effect>
std::size_t kindOf() {
  return ScriptEffect(Effect{}).index();
}

}  // namespace yorl::test
