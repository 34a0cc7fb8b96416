// The Lua runtime that hosts the modules of script packages: registration into stripped binary chunks
// and sandboxed handle, describe and inspect calls under memory, instruction and stack budgets.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_effects.h"
#include "script/script_types.h"
#include "script/script_view.h"

namespace yorl {

// A registered module; never changed once registered.
struct ScriptModule {
  std::vector<unsigned char> compiled;  // stripped binary chunk, at most 1 MiB
  std::string source;                   // at most 64 KiB
  ScriptApiVersion api;
};

// One module to register with ScriptRuntime::fromModules.
struct ScriptModuleDefinition {
  ScriptApiVersion api;
  std::string name;
  std::string source;
};

class ScriptRuntime {
 public:
  // Keeps a module-table exchange with another runtime; undoes it unless committed.
  class ModuleSwap {
   public:
    ModuleSwap(ModuleSwap&& other) noexcept;
    ModuleSwap& operator=(ModuleSwap&&) = delete;
    ModuleSwap(const ModuleSwap&) = delete;
    ModuleSwap& operator=(const ModuleSwap&) = delete;
    ~ModuleSwap();

    void commit() noexcept;

   private:
    friend class ScriptRuntime;
    ModuleSwap(ScriptRuntime* owner, std::unique_ptr<ScriptRuntime> other) noexcept;

    ScriptRuntime* owner_ = nullptr;
    std::unique_ptr<ScriptRuntime> other_;
    bool committed_ = false;
  };

  // Throws std::invalid_argument "Invalid script budgets" or std::runtime_error "Cannot allocate script runtime".
  explicit ScriptRuntime(const ScriptBudgets& budgets);
  ~ScriptRuntime();
  ScriptRuntime(const ScriptRuntime&) = delete;
  ScriptRuntime& operator=(const ScriptRuntime&) = delete;

  ScriptResult<bool> registerModule(std::string_view name, std::string_view source, const ScriptApiVersion& api);
  bool hasModule(std::string_view name) const;
  static bool hasModule(const ScriptRuntime* runtime, std::string_view name);

  ScriptResult<ScriptInteractionBatch> handle(std::string_view module, std::string_view input,
                                              const ScriptContext& context);
  ScriptResult<ScriptMessage> describe(std::string_view module, const ScriptContext& context);
  ScriptResult<ScriptPersonalView> inspect(std::string_view module, const ScriptContext& context);

  // Exchanges module tables with `other` when both have equal budgets; `other` is taken over only then.
  std::optional<ModuleSwap> swapModules(std::unique_ptr<ScriptRuntime>&& other);
  // Both runtimes hold `name` with equal api and byte-equal source.
  bool sameModule(const ScriptRuntime* other, std::string_view name) const;

  // A new runtime with every definition registered in order (at most 256).
  static ScriptResult<std::unique_ptr<ScriptRuntime>> fromModules(
      const ScriptBudgets& budgets, const std::vector<ScriptModuleDefinition>& definitions);

  // The CPU time a call may use whatever its budgets say (50 ms unless set); a call past it ends with
  // the instruction budget's error and a line in the script log. Zero or less turns the backstop off.
  void setCpuLimit(std::chrono::nanoseconds limit);
  std::chrono::nanoseconds cpuLimit() const;

  const ScriptBudgets& budgets() const;
  const ScriptModule* findModule(std::string_view name) const;
  // Sum over registered modules of source length plus compiled length.
  std::uint64_t storedBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace yorl
