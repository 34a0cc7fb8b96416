// Value types shared by the script runtime and its result readers: budgets, API versions, contexts, messages.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace yorl {

// Resource limits of one runtime; the game uses 16 MiB, 100000 and 10000.
struct ScriptBudgets {
  std::uint64_t memoryBytes = 0;
  std::int32_t handleInstructions = 0;
  std::int32_t queryInstructions = 0;

  bool operator==(const ScriptBudgets&) const = default;
};

// The script API a module requires.
struct ScriptApiVersion {
  std::int32_t major = 0;
  std::int32_t minor = 0;
  std::int32_t patch = 0;

  bool operator==(const ScriptApiVersion&) const = default;
};

// A catalog key that a script hands around without rendering it.
struct ScriptTextRef {
  std::string key;

  bool operator==(const ScriptTextRef&) const = default;
};

using ScriptContextValue = std::variant<bool, std::int64_t, std::string, ScriptTextRef>;

// What the caller tells a module about the situation; handed to Lua as the context table.
using ScriptContext = std::map<std::string, ScriptContextValue>;

// A call's value, or the text of its failure (script failures are returned, never thrown).
template <class T>
struct ScriptResult {
  std::optional<T> value;
  std::string error;

  bool ok() const { return value.has_value(); }

  static ScriptResult success(T result) {
    ScriptResult r;
    r.value.emplace(std::move(result));
    return r;
  }
  static ScriptResult failure(std::string message) {
    ScriptResult r;
    r.error = std::move(message);
    return r;
  }
};

// A control of a script grid.
enum class ScriptGridControl : std::int32_t { save = 0, quick_save = 1, back = 2 };

// How a shop that a package character's script opened was closed; shared by the script group, the shops and the
// room protocol.
enum class ScriptShopOutcome : std::uint32_t { closed = 0, unavailable = 1 };

using ScriptParameter = std::variant<std::string, ScriptTextRef>;

// A catalog message authored by a script: key, named arguments and an optional plural count.
struct ScriptMessage {
  std::string key;
  std::map<std::string, ScriptParameter> parameters;
  std::optional<std::uint64_t> count;

  bool operator==(const ScriptMessage&) const = default;
};

}  // namespace yorl
