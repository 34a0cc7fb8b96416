// The inside of the Lua sandbox: the allocator and instruction hook that enforce the budgets, the six
// builtins, and the protected body of a module call. Used by the runtime; not for other callers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct lua_State;
struct lua_Debug;

namespace yorl::sandbox {

// What the allocator and the hook account against; the state's extra space points to it.
// One Lua instruction can work through a whole string (concatenation, comparison, equality, reading
// a number), so an instruction costs more than one unit once the call holds a long string, and every
// large block the state allocates is charged as well: the charge follows the bytes an instruction
// can touch, which keeps every call short in time and the count the same on every replay.
struct Account {
  std::uint64_t memoryBytes = 0;
  std::uint64_t bytesInUse = 0;
  std::int32_t instructionsLeft = 0;
  std::int32_t instructionCost = 1;  // units the hook spends per instruction
  std::uint64_t largestString = 0;   // largest string block allocated since the call began
};

// Bytes of string an instruction may work through at the plain cost of one unit (script texts, literals).
inline constexpr std::uint64_t kFreeStringBytes = 4096;
// Each further this many bytes of the largest string cost one more unit per instruction.
inline constexpr std::uint64_t kStringBytesPerUnit = 256;
// Blocks of at least this size are charged when allocated (fresh memory is the dearest work of all).
inline constexpr std::uint64_t kLargeBlockBytes = 4096;
// Each this many bytes of a large block's growth cost one unit.
inline constexpr std::uint64_t kBlockBytesPerUnit = 32;

// Starts the account of a call with `instructions` units and no long string.
void beginCall(Account& account, std::int32_t instructions) noexcept;

// Lua allocator that refuses to grow the state past Account::memoryBytes (`ud` is the Account).
void* allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize) noexcept;

// Count hook: spends the instruction cost per call, raises "Script instruction limit exceeded" when none is left.
void countInstruction(lua_State* L, lua_Debug* ar) noexcept;

// Creates a state that accounts to `account`; nullptr when it cannot be made.
lua_State* newState(Account& account) noexcept;

// One context entry in a form the protected body reads without C++ allocation.
struct ContextEntry {
  enum class Kind { boolean, integer, text, textRef };
  const char* name = nullptr;
  std::size_t nameLength = 0;
  Kind kind = Kind::boolean;
  bool boolean = false;
  std::int64_t integer = 0;
  const char* bytes = nullptr;  // text or text reference key
  std::size_t length = 0;
};

// Receives the stripped binary chunk of a registration.
struct CompileBuffer {
  unsigned char* data = nullptr;
  std::size_t capacity = 0;
  std::size_t used = 0;
};

// Everything one call hands to the protected body (as a light userdata).
struct ModuleCall {
  const char* chunk = nullptr;
  std::size_t chunkLength = 0;
  const char* chunkName = nullptr;
  const char* input = nullptr;  // handle only
  std::size_t inputLength = 0;
  const ContextEntry* context = nullptr;
  std::size_t contextCount = 0;
  bool namedEntry = false;   // true: call `entryName` with the context only
  bool compileOnly = false;  // registration: compile, dump, run the chunk, check the module table
  CompileBuffer* compileBuffer = nullptr;
  const char* entryName = nullptr;
};

// Protected body of a module call (a lua_CFunction; argument 1 is the ModuleCall light userdata).
// Returns the entry's one result, or nothing when compile-only. Raises Lua errors only.
int moduleCallBody(lua_State* L) noexcept;

// Pushes a fresh global table holding only the six builtins.
void pushSandboxGlobals(lua_State* L) noexcept;

// The text of a failed protected call whose error value is at `slot`.
std::string errorText(lua_State* L, int slot);

}  // namespace yorl::sandbox
