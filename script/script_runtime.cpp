// ScriptRuntime: budgets, module registration and the three kinds of sandboxed call with their decoding.
#include "script/script_runtime.h"

#include <lua5.4/lua.hpp>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "script/script_log.h"
#include "script/script_sandbox.h"
#include "script/script_text.h"
#include "script/script_value_readers.h"

namespace yorl {
namespace {

// Keeps registered Lua modules as compiled chunks and runs them in one sandboxed Lua state per
// runtime. Registration compiles a source, or takes the chunk from a process-wide store, and files
// it by name. The handle, describe and inspect calls share one path: check the context, find the
// chunk, run it protected, then decode the result left at stack index 1. Exceptions inside
// registration and these calls become failed results. A result stays on the Lua stack only until
// the next run clears it, so decoding must finish first.
constexpr std::uint64_t kMinMemoryBytes = 32768;
constexpr std::size_t kMaxSourceBytes = 65536;
constexpr std::size_t kMaxModules = 256;
// Bounds two separate totals: the source and chunk bytes of one runtime, and the names, sources
// and chunks held by the store that the whole process shares.
constexpr std::uint64_t kCompiledCacheBytes = 16777216;
constexpr std::uint64_t kMaxChunkBytes = 1048576;
constexpr std::size_t kMaxContextEntries = 128;
constexpr std::int32_t kMaxApiPart = 999999;
// Slots the result readers may push while decoding (they nest a few tables deep).
constexpr int kReaderStackSlots = 64;

// What a call ran, for the log.
const char* entryOf(const sandbox::ModuleCall& call) {
  if (call.compileOnly) return "registration";
  return call.namedEntry ? call.entryName : "handle";
}

// Accepts 8.0.0 up to 8.3.999999, and of the 8.4 line only 8.4.0; 8.4.1 and 8.5.0 are refused.
bool isSupportedApi(const ScriptApiVersion& api) {
  if (api.major != 8 || api.minor < 0 || api.patch < 0 || api.minor > kMaxApiPart || api.patch > kMaxApiPart) {
    return false;
  }
  return api.minor < 4 || (api.minor == 4 && api.patch == 0);
}

// The entries borrow the names and texts instead of copying them, so the context must stay alive
// and unchanged until the call that uses them has ended.
std::vector<sandbox::ContextEntry> contextEntries(const ScriptContext& context) {
  std::vector<sandbox::ContextEntry> entries;
  entries.reserve(context.size());
  for (const auto& [name, value] : context) {
    sandbox::ContextEntry entry;
    entry.name = name.data();
    entry.nameLength = name.size();
    if (const bool* flag = std::get_if<bool>(&value)) {
      entry.kind = sandbox::ContextEntry::Kind::boolean;
      entry.boolean = *flag;
    } else if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) {
      entry.kind = sandbox::ContextEntry::Kind::integer;
      entry.integer = *number;
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
      entry.kind = sandbox::ContextEntry::Kind::text;
      entry.bytes = text->data();
      entry.length = text->size();
    } else {
      const ScriptTextRef& ref = std::get<ScriptTextRef>(value);
      entry.kind = sandbox::ContextEntry::Kind::textRef;
      entry.bytes = ref.key.data();
      entry.length = ref.key.size();
    }
    entries.push_back(entry);
  }
  return entries;
}

// Runs before the module lookup and before Lua starts, so a bad context costs no script budget and
// leaves the previous stack contents alone.
void checkContext(const ScriptContext& context) {
  if (context.size() > kMaxContextEntries) throw std::invalid_argument("Script context limit exceeded");
  for (const auto& [name, value] : context) {
    readScriptText(name, true);
    if (const std::string* text = std::get_if<std::string>(&value)) readScriptText(*text, false);
    if (const ScriptTextRef* ref = std::get_if<ScriptTextRef>(&value); ref && !isScriptTextRefKey(ref->key)) {
      throw std::invalid_argument("Invalid script catalog reference");
    }
  }
}

// The chunks of modules that registered, shared by every runtime of the process. The game builds a fresh runtime
// with each game it starts and registers the same package sources in it again; compiling them and running their
// bodies each time took a fifth of the key walk, which starts a game for every probe. A registration's outcome depends
// only on the module's name and source and on the budgets it ran under (the sandbox's globals are the same for every
// runtime, and every call starts from an emptied, collected state), so one that succeeded once succeeds again with the
// same chunk. Only successes are kept, and at most as many bytes as one runtime's cache holds: a full store starts
// empty again.
class RegisteredChunks {
 public:
  // Returns a copy, because another thread may clear the store as soon as the lock is released.
  std::optional<std::vector<unsigned char>> find(std::string_view name, std::string_view source,
                                                 const ScriptBudgets& budgets) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The whole source is part of the key, so a module whose text changed under the same name
    // misses. The query budget is left out, since run applies it only to named entries.
    const auto found =
        chunks_.find(Key{std::string(name), std::string(source), budgets.memoryBytes, budgets.handleInstructions});
    if (found == chunks_.end()) return std::nullopt;
    return found->second;
  }

  void keep(std::string_view name, std::string_view source, const ScriptBudgets& budgets,
            const std::vector<unsigned char>& compiled) {
    const std::uint64_t size = name.size() + source.size() + compiled.size();
    if (size > kCompiledCacheBytes) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    // Eviction is all or nothing: with 16,000,000 bytes held, a new entry of 1,000,000 would pass
    // 16,777,216, so the store is emptied and then holds just the new one.
    if (bytes_ + size > kCompiledCacheBytes) {
      chunks_.clear();
      bytes_ = 0;
    }
    const bool added =
        chunks_
            .emplace(Key{std::string(name), std::string(source), budgets.memoryBytes, budgets.handleInstructions},
                     compiled)
            .second;
    // Two threads may both miss, compile the same module and come here. The second emplace adds
    // nothing, so its bytes must not be counted again.
    if (added) bytes_ += size;
  }

 private:
  using Key = std::tuple<std::string, std::string, std::uint64_t, std::int32_t>;
  std::mutex mutex_;
  std::map<Key, std::vector<unsigned char>> chunks_;
  std::uint64_t bytes_ = 0;
};

// A function-local static is built on first use, and the language makes that first construction
// safe between threads.
RegisteredChunks& registeredChunks() {
  static RegisteredChunks chunks;
  return chunks;
}

}  // namespace

struct ScriptRuntime::Impl {
  ScriptBudgets budgets;
  sandbox::Account account;
  lua_State* state = nullptr;
  std::map<std::string, ScriptModule, std::less<>> modules;
  // Sum of the source and chunk sizes in the modules map. The two must change together, which is
  // why a swap exchanges both.
  std::uint64_t storedBytes = 0;

  ~Impl() {
    // The state is null when the constructor threw before creating it. The destructor body runs
    // before the members go, so the account given to newState still exists while Lua closes.
    if (state != nullptr) lua_close(state);
  }

  // Runs one module call; on success the entry's result (if any) is at stack index 1.
  void run(const sandbox::ModuleCall& call) {
    lua_State* L = state;
    // The CPU backstop counts from here, so the collection of what the last call left is inside it.
    sandbox::beginCall(account, call.namedEntry ? budgets.queryInstructions : budgets.handleInstructions);
    // Emptying the stack first drops the previous call's result, so the full collection that
    // follows can reclaim it. It also guarantees that the new result lands at index 1.
    lua_settop(L, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    sandbox::setHook(L);
    lua_pushcfunction(L, sandbox::moduleCallBody);
    lua_pushlightuserdata(L, const_cast<sandbox::ModuleCall*>(&call));
    // Lua receives only a pointer to the call description, which is enough because the protected
    // call returns before that object goes out of scope. Registration asks for no results.
    const int status = lua_pcall(L, 1, call.compileOnly ? 0 : 1, 0);
    // The hook is removed whether the call succeeded or failed, so it covers nothing but the
    // protected call.
    lua_sethook(L, nullptr, 0, 0);
    if (account.cpu.fired) {
      // The time is cut to one decimal, not rounded: 12,345,678 ns gives 12,345 microseconds and
      // is logged as 12.3 ms.
      const std::int64_t micros = account.cpu.spentNanos / 1000;
      writeScriptLog("SCRIPT CPU LIMIT: module " + std::string(call.chunkName) + " " + entryOf(call) +
                     " stopped after " + std::to_string(micros / 1000) + "." + std::to_string(micros % 1000 / 100) +
                     " ms of CPU time");
    }
    if (status != LUA_OK) throw std::runtime_error(sandbox::errorText(L, -1));
    // The decoders push through the C API, which does not grow the stack by itself. lua_checkstack
    // reports failure by its return value instead of raising a Lua error, which matters here
    // outside the protected call.
    if (!call.compileOnly && !lua_checkstack(L, kReaderStackSlots)) {
      throw std::runtime_error("Script stack limit exceeded");
    }
  }

  // Checks the context and the module, then runs the module's cached chunk.
  void call(std::string_view moduleName, const char* input, std::size_t inputLength, const ScriptContext& context,
            const char* entryName) {
    checkContext(context);
    const auto found = modules.find(moduleName);
    if (found == modules.end()) throw std::invalid_argument("Unknown script module");
    // This vector must outlive run, because the call below holds bare pointers into it.
    const std::vector<sandbox::ContextEntry> entries = contextEntries(context);
    sandbox::ModuleCall call;
    // Chunk and name point into the map's own node, so the modules map must not lose this entry
    // while the call runs.
    call.chunk = reinterpret_cast<const char*>(found->second.compiled.data());
    call.chunkLength = found->second.compiled.size();
    call.chunkName = found->first.c_str();
    call.input = input;
    call.inputLength = inputLength;
    call.context = entries.data();
    call.contextCount = entries.size();
    // A null entry name selects the handle entry and its instruction budget; a name selects that
    // entry and the query budget.
    call.namedEntry = entryName != nullptr;
    call.entryName = entryName;
    run(call);
  }
};

ScriptRuntime::ScriptRuntime(const ScriptBudgets& budgets) : impl_(std::make_unique<Impl>()) {
  impl_->budgets = budgets;
  if (budgets.memoryBytes < kMinMemoryBytes || budgets.handleInstructions <= 0 || budgets.queryInstructions <= 0) {
    throw std::invalid_argument("Invalid script budgets");
  }
  // The limits must be in the account before newState, which receives the account to create the
  // Lua state.
  impl_->account.memoryBytes = budgets.memoryBytes;
  impl_->account.cpu.limitNanos = sandbox::kDefaultCpuLimitNanos;
  // Lua 5.4 takes no hash seed here; nothing below depends on table traversal order beyond the
  // limits that the readers apply.
  impl_->state = sandbox::newState(impl_->account);
  if (impl_->state == nullptr) throw std::runtime_error("Cannot allocate script runtime");
}

ScriptRuntime::~ScriptRuntime() = default;

// The new module enters the map only after its chunk is ready, so a refused or failed compilation
// leaves the registered modules and their byte count as they were.
ScriptResult<bool> ScriptRuntime::registerModule(std::string_view name, std::string_view source,
                                                 const ScriptApiVersion& api) {
  using Result = ScriptResult<bool>;
  try {
    if (!isSupportedApi(api)) return Result::failure("Incompatible script API requirement");
    std::string moduleName = readScriptText(name, true);
    if (source.size() > kMaxSourceBytes) return Result::failure("Script source limit exceeded");
    // A name already registered is refused even when the source is identical; replacing modules
    // goes through swapModules.
    if (impl_->modules.find(moduleName) != impl_->modules.end()) {
      return Result::failure("Conflicting or duplicate script module");
    }
    if (impl_->modules.size() >= kMaxModules) return Result::failure("Duplicate or excessive script module");
    const std::uint64_t afterSource = impl_->storedBytes + source.size();
    // Equality is refused too, so at least one byte of room remains for the chunk.
    if (afterSource >= kCompiledCacheBytes) return Result::failure("Script compiled cache limit exceeded");

    // The chunk is written into a buffer that grows as it goes, up to what the cache has room for.
    const std::uint64_t room = std::min(kCompiledCacheBytes - afterSource, kMaxChunkBytes);
    std::vector<unsigned char> compiled;
    // A stored chunk may come from a runtime with more space. One larger than the room here is
    // passed over, so the shared store cannot lift this runtime's cache limit.
    if (std::optional<std::vector<unsigned char>> kept = registeredChunks().find(moduleName, source, impl_->budgets);
        kept && kept->size() <= room) {
      compiled = std::move(*kept);
    } else {
      sandbox::CompileBuffer compileBuffer{&compiled, room};
      sandbox::ModuleCall call;
      call.chunk = source.data();
      call.chunkLength = source.size();
      call.chunkName = moduleName.c_str();
      call.compileOnly = true;
      call.compileBuffer = &compileBuffer;
      // A failure throws out of run, so only chunks that compiled and ran reach the store on the
      // next line.
      impl_->run(call);
      registeredChunks().keep(moduleName, source, impl_->budgets, compiled);
    }

    ScriptModule module;
    compiled.shrink_to_fit();
    module.compiled = std::move(compiled);
    module.source = std::string(source);
    module.api = api;
    // Counted before the module is moved into the map, while its chunk size can still be read.
    impl_->storedBytes += source.size() + module.compiled.size();
    impl_->modules.emplace(std::move(moduleName), std::move(module));
    return Result::success(true);
  } catch (const std::exception& error) {
    return Result::failure(error.what());
  }
}

bool ScriptRuntime::hasModule(std::string_view name) const { return impl_->modules.find(name) != impl_->modules.end(); }

bool ScriptRuntime::hasModule(const ScriptRuntime* runtime, std::string_view name) {
  return runtime != nullptr && runtime->hasModule(name);
}

// The effects are collected in a local batch, so one refused effect fails the whole call and none
// of the earlier ones reach the caller.
ScriptResult<ScriptInteractionBatch> ScriptRuntime::handle(std::string_view module, std::string_view input,
                                                           const ScriptContext& context) {
  using Result = ScriptResult<ScriptInteractionBatch>;
  try {
    // This copy owns the input bytes that the call description points to and must live until the
    // call returns.
    const std::string text = readScriptText(input, true);
    impl_->call(module, text.data(), text.size(), context, nullptr);
    lua_State* L = impl_->state;
    const std::size_t count = readScriptArray(L, 1, kScriptEffectLimit);
    ScriptInteractionBatch batch;
    batch.effects.reserve(count);
    for (std::size_t i = 1; i <= count; ++i) {
      // decodeScriptEffect works on the top of the stack, so each effect is pushed alone and
      // popped before the next; the list itself stays at index 1.
      lua_rawgeti(L, 1, static_cast<lua_Integer>(i));
      batch.effects.push_back(decodeScriptEffect(L));
      lua_pop(L, 1);
    }
    return Result::success(std::move(batch));
  } catch (const std::exception& error) {
    return Result::failure(error.what());
  }
}

ScriptResult<ScriptMessage> ScriptRuntime::describe(std::string_view module, const ScriptContext& context) {
  using Result = ScriptResult<ScriptMessage>;
  try {
    // Named entries get no input, only the context, and run on the query instruction budget.
    impl_->call(module, nullptr, 0, context, "describe");
    return Result::success(readScriptDescription(impl_->state, 1));
  } catch (const std::exception& error) {
    return Result::failure(error.what());
  }
}

ScriptResult<ScriptPersonalView> ScriptRuntime::inspect(std::string_view module, const ScriptContext& context) {
  using Result = ScriptResult<ScriptPersonalView>;
  try {
    // Follows the same path as describe, but the result is decoded as a personal view.
    impl_->call(module, nullptr, 0, context, "inspect");
    return Result::success(readScriptPersonalView(impl_->state, 1));
  } catch (const std::exception& error) {
    return Result::failure(error.what());
  }
}

// Equal budgets are required, since each module was registered under the budgets of its own
// runtime. On refusal the argument has not been moved from, so the caller still owns its runtime.
std::optional<ScriptRuntime::ModuleSwap> ScriptRuntime::swapModules(std::unique_ptr<ScriptRuntime>&& other) {
  if (!other || other.get() == this || !(other->impl_->budgets == impl_->budgets)) return std::nullopt;
  // Only the maps and byte counts change places; each runtime keeps its Lua state. That works
  // because modules are stored as chunk bytes and not as values inside a state.
  std::swap(impl_->modules, other->impl_->modules);
  std::swap(impl_->storedBytes, other->impl_->storedBytes);
  return ModuleSwap(this, std::move(other));
}

// Compares API version and source text, not compiled bytes. A name missing on either side, or on
// both, gives false.
bool ScriptRuntime::sameModule(const ScriptRuntime* other, std::string_view name) const {
  if (other == nullptr) return false;
  const ScriptModule* mine = findModule(name);
  const ScriptModule* theirs = other->findModule(name);
  return mine != nullptr && theirs != nullptr && mine->api == theirs->api && mine->source == theirs->source;
}

// The first module that fails ends the build with its error, and the half-filled runtime is
// destroyed. Invalid budgets leave as an exception from the constructor, not as a failed result.
ScriptResult<std::unique_ptr<ScriptRuntime>> ScriptRuntime::fromModules(
    const ScriptBudgets& budgets, const std::vector<ScriptModuleDefinition>& definitions) {
  using Result = ScriptResult<std::unique_ptr<ScriptRuntime>>;
  if (definitions.size() > kMaxModules) return Result::failure("Excessive script modules");
  auto runtime = std::make_unique<ScriptRuntime>(budgets);
  for (const ScriptModuleDefinition& definition : definitions) {
    ScriptResult<bool> registered = runtime->registerModule(definition.name, definition.source, definition.api);
    if (!registered.ok()) return Result::failure(std::move(registered.error));
  }
  return Result::success(std::move(runtime));
}

void ScriptRuntime::setCpuLimit(std::chrono::nanoseconds limit) {
  // A negative duration is stored as zero.
  impl_->account.cpu.limitNanos = std::max<std::int64_t>(0, limit.count());
}

std::chrono::nanoseconds ScriptRuntime::cpuLimit() const {
  return std::chrono::nanoseconds(impl_->account.cpu.limitNanos);
}

const ScriptBudgets& ScriptRuntime::budgets() const { return impl_->budgets; }

// The pointer survives later registrations, because map nodes do not move. After a swap the same
// node belongs to the other runtime and lives only as long as it stays there.
const ScriptModule* ScriptRuntime::findModule(std::string_view name) const {
  const auto found = impl_->modules.find(name);
  return found == impl_->modules.end() ? nullptr : &found->second;
}

std::uint64_t ScriptRuntime::storedBytes() const { return impl_->storedBytes; }

ScriptRuntime::ModuleSwap::ModuleSwap(ScriptRuntime* owner, std::unique_ptr<ScriptRuntime> other) noexcept
    : owner_(owner), other_(std::move(other)) {}

// Clearing the source's owner makes its destructor do nothing, so a swap that has been moved is
// undone at most once.
ScriptRuntime::ModuleSwap::ModuleSwap(ModuleSwap&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), other_(std::move(other.other_)), committed_(other.committed_) {}

// Without a commit the old modules and their byte count go back to the owner, which must therefore
// outlive this object. The other runtime is destroyed after this body, taking with it whichever
// set of modules it holds by then.
ScriptRuntime::ModuleSwap::~ModuleSwap() {
  if (owner_ != nullptr && other_ && !committed_) {
    std::swap(owner_->impl_->modules, other_->impl_->modules);
    std::swap(owner_->impl_->storedBytes, other_->impl_->storedBytes);
  }
}

// Keeps the new modules in the owner; the replaced ones stay in the other runtime until this
// object is destroyed.
void ScriptRuntime::ModuleSwap::commit() noexcept { committed_ = true; }

}  // namespace yorl
