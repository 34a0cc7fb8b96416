// The inside of the Lua sandbox: the allocator and instruction hook that enforce the budgets, the six
// builtins, and the protected body of a module call. Used by the runtime; not for other callers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct lua_State;
struct lua_Debug;

namespace yorl::sandbox {

// The CPU-time backstop of one call: the thread's CPU clock may advance at most `limitNanos` while the
// call runs. That clock is a system call, so it is read rarely: only once the cheaper steady clock says
// that the limit may have passed, since a thread cannot use more CPU time than time passes, and at the
// start of a call only when the last reading on this thread is more than a millisecond old. The steady
// clock is looked at after the first unit a call spends and then about once a millisecond, counted in
// units spent rather than instructions, so a run of dear instructions is looked at as often as cheap ones.
struct CpuGuard {
  std::int64_t limitNanos = 0;   // 0: no backstop
  std::int64_t startCpu = 0;     // thread CPU time at the start of the call, or a little more
  std::int64_t markCpu = 0;      // the last reading of the thread CPU clock
  std::int64_t markSteady = 0;   // steady clock at that reading
  std::thread::id markThread;    // the thread it was read on
  std::int64_t startSteady = 0;  // steady clock at the start of the call
  std::int64_t lastSteady = 0;   // steady clock at the last look
  std::int64_t nextLook = 0;     // steady clock from which the CPU clock is worth reading
  std::int32_t interval = 0;     // units between looks at the steady clock
  std::int32_t countdown = 0;    // units until the next look
  std::int64_t spentNanos = 0;   // CPU time of the call when the backstop stopped it
  bool fired = false;            // the backstop stopped the call
};

// What the allocator and the hook account against; the state's extra space points to it.
// One Lua instruction can work through a whole string (concatenation, comparison, equality, reading
// a number) or walk a whole hash part (keys that collide share one chain), so an instruction costs
// more than one unit once the call holds a long string or a large table part. Every large block the
// state makes is charged as well, and so are small blocks once a call has made many of them (the
// collector's work follows the bytes allocated), and every refused allocation, since Lua answers a
// refusal with a full collection of everything the state holds. A few instructions do far more than that
// and are charged for it when they run: an order comparison of two strings by the bytes it may compare
// (Lua compares texts that hold NUL bytes one piece at a time), the length of a table by the probes of
// its border search, each of which may walk a hash chain, and a call by the depth it reaches. Compiling
// is charged by the source's length and by its chains of jumps, whose lists the compiler walks again for
// every link. The charge follows the work an instruction can do, which keeps every call short in time and
// the count the same on every replay; the CPU-time backstop catches what no deterministic charge can see.
struct Account {
  std::uint64_t memoryBytes = 0;
  std::uint64_t bytesInUse = 0;
  std::int32_t instructionsLeft = 0;
  std::int32_t instructionCost = 1;   // units the hook spends per instruction
  std::uint64_t largestString = 0;    // largest string block allocated since the call began
  std::uint64_t largestHashPart = 0;  // largest hash part of a table made since the chunk loaded
  std::uint64_t nodeBytes = 0;        // size of one hash node, learnt when the state is made
  bool probing = false;               // the state is making the table that shows the node size
  std::uint64_t smallBytes = 0;       // bytes of small blocks made or grown since the chunk loaded
  bool loading = false;               // the chunk is being loaded: its vectors are code, not tables
  std::int32_t callDepth = 0;         // calls of the module call that have not returned
  bool readsInstructions = false;     // the hook can see which instruction is about to run (checked per state)
  CpuGuard cpu;
};

// Bytes of string an instruction may work through at the plain cost of one unit (script texts, literals).
inline constexpr std::uint64_t kFreeStringBytes = 4096;
// Each further this many bytes of the largest string cost one more unit per instruction.
inline constexpr std::uint64_t kStringBytesPerUnit = 64;
// No string may be longer: one comparison of two such strings stays below a millisecond even when
// they are all NUL bytes (Lua compares those one byte at a time).
inline constexpr std::uint64_t kStringLimitBytes = 131072;
// Bytes of a hash part an instruction may walk at the plain cost of one unit (128 nodes).
inline constexpr std::uint64_t kFreeHashPartBytes = 4096;
// Each further this many bytes of the largest hash part cost one more unit per instruction.
inline constexpr std::uint64_t kHashPartBytesPerUnit = 1024;
// Blocks of at least this size are charged when made, grown or moved (fresh memory is the dearest work
// of all; a table that is rehashed moves its array part to a block of the same size).
inline constexpr std::uint64_t kLargeBlockBytes = 4096;
// Each this many bytes of a large block, of small blocks past the allowance below, and of the state at a
// refused allocation, cost one unit.
inline constexpr std::uint64_t kBlockBytesPerUnit = 32;
// Bytes of small blocks a call may make at no charge beyond its instructions.
inline constexpr std::uint64_t kFreeSmallBlockBytes = 1048576;
// Compiling a source costs one unit per this many bytes.
inline constexpr std::uint64_t kSourceBytesPerUnit = 4;
// The compiler keeps the jumps of a chain of `or`, `and` or `elseif` (and pending gotos, and labels) in
// lists that it walks again for every new link, so its work grows with the square of a chain's length.
// Every such word in a source counts as one link of one chain: the square of the count, divided by this,
// is charged before the compile.
inline constexpr std::uint64_t kChainLinksSquaredPerUnit = 128;
// An order comparison of two strings costs one more unit per this many bytes of the shorter one.
inline constexpr std::uint64_t kComparedBytesPerUnit = 8;
// The border search of a table's length makes at most this many lookups, each of which may walk a chain
// as long as the largest hash part of the call.
inline constexpr std::uint64_t kBorderProbes = 128;
// Hash nodes a lookup may walk per unit, and units every length of a table costs at least.
inline constexpr std::uint64_t kWalkedNodesPerUnit = 64;
inline constexpr std::uint64_t kBorderSearchUnits = 8;
// Calls up to this depth cost one unit like any instruction; each call deeper costs this many units for
// every frame past it beneath it (a growth of the stack moves every frame, and the collector walks them),
// so that the game's budgets run out at a depth of a few hundred frames at most.
inline constexpr std::int32_t kFreeCallDepth = 32;
inline constexpr std::uint64_t kUnitsPerDeepFrame = 8;
// No call goes deeper, whatever its budget: growing the Lua stack is one step that no hook interrupts.
inline constexpr std::int32_t kCallDepthLimit = 10000;
// The default CPU-time backstop of a call: many times what the instruction budget lets a plain module use.
// The sanitizer build checks every hook call and allocation and runs several times slower; its backstop
// leaves plain modules the same room.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::int64_t kDefaultCpuLimitNanos = 500'000'000;
#else
inline constexpr std::int64_t kDefaultCpuLimitNanos = 50'000'000;
#endif

// Starts the account of a call with `instructions` units, no long string or hash part, and the CPU
// backstop from now.
void beginCall(Account& account, std::int32_t instructions) noexcept;

// True when the call has used up its CPU time; marks the guard as fired. Cheap on most calls.
bool cpuTimeExceeded(CpuGuard& guard) noexcept;

// Lua allocator that refuses to grow the state past Account::memoryBytes (`ud` is the Account).
void* allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize) noexcept;

// Hook for counts of one instruction, calls and returns: spends the instruction's cost, raises "Script
// instruction limit exceeded" when none is left or when the CPU backstop fires, and "Script stack overflow"
// past the depth limit.
void countInstruction(lua_State* L, lua_Debug* ar) noexcept;
// Sets countInstruction for every instruction, call and return.
void setHook(lua_State* L) noexcept;

// Units that compiling `source` costs before the compiler starts.
std::uint64_t compileUnits(const char* source, std::size_t length) noexcept;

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

// Receives the stripped binary chunk of a registration: grows as the chunk is written, up to `capacity`.
// The vector belongs to the caller, outside the Lua frames.
struct CompileBuffer {
  std::vector<unsigned char>* bytes = nullptr;
  std::size_t capacity = 0;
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
