// Budgets, builtins and the protected call body of the Lua sandbox. Code here runs inside Lua frames,
// so it holds no C++ object with a destructor and throws nothing: Lua errors unwind it with longjmp.
#include "script/script_sandbox.h"

#include <lua5.4/lua.hpp>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace yorl::sandbox {
namespace {

constexpr int kStackSlots = 256;
constexpr std::size_t kSubstringInputLimit = 65536;
constexpr std::size_t kNumberTextLimit = 2048;
constexpr std::size_t kTextRefMaxLength = 512;
// Lua's string header and terminator fit in this many bytes beside the characters.
constexpr std::size_t kStringHeaderSlack = 64;
// Sources reach the compiler in pieces of this size; the CPU backstop is looked at between pieces, as
// the compiler's own work (a long chain of `or` terms grows with the square of its length) is not
// counted by the instruction hook.
constexpr std::size_t kSourcePieceBytes = 512;
// The backstop looks at the steady clock about this often, whatever an instruction costs. The first
// look comes after the first unit: how quickly a call spends its units is not known before it runs.
constexpr std::int64_t kLookNanos = 1'000'000;
constexpr std::int32_t kFirstLookInterval = 1;
constexpr std::int32_t kLongestLookInterval = 4096;
constexpr const char* kInstructionLimitText = "Script instruction limit exceeded";
constexpr const char* kStackOverflowText = "Script stack overflow";

static_assert(LUA_VERSION_NUM == 504, "the instruction decoding below is that of Lua 5.4");

// Which instruction is about to run is not part of Lua's public interface. Lua keeps it in the call
// record that the hook's lua_Debug names (the private i_ci): after the record's two stack positions
// and two links comes the position of the next instruction to fetch, one past the instruction the
// count hook is called for. Each state checks this reading on a probe chunk before it trusts it
// (probeInstructions); a state that cannot read it charges every instruction as if it were the dearest.
using Instruction = std::uint32_t;
constexpr std::size_t kNextInstructionOffset = 4 * sizeof(void*);
// Operation codes and operand fields of Lua 5.4's instructions.
constexpr unsigned kOpLength = 52;
constexpr unsigned kOpLessThan = 58;
constexpr unsigned kOpLessEqual = 59;
constexpr unsigned kOpCodeCount = 83;

Instruction runningInstruction(const lua_Debug* ar) noexcept {
  const Instruction* next = nullptr;
  std::memcpy(&next, reinterpret_cast<const char*>(ar->i_ci) + kNextInstructionOffset, sizeof next);
  return next[-1];
}

unsigned opCode(Instruction instruction) noexcept { return instruction & 0x7F; }
// The registers A and B of an instruction, as lua_getlocal numbers them (from 1).
int registerA(Instruction instruction) noexcept { return static_cast<int>(instruction >> 7 & 0xFF) + 1; }
int registerB(Instruction instruction) noexcept { return static_cast<int>(instruction >> 16 & 0xFF) + 1; }

// Raises `text` as it is, without a position.
void raise(lua_State* L, const char* text) noexcept {
  lua_pushstring(L, text);
  lua_error(L);
}

std::int64_t steadyNanos() noexcept {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::int64_t threadCpuNanos() noexcept {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool isTextRefKey(const char* key, std::size_t length) {
  if (length < 1 || length > kTextRefMaxLength) return false;
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '/' || c == ':' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Spends `units` without raising; the hook raises before the next instruction once nothing is left.
void spend(Account& account, std::uint64_t units) noexcept {
  const std::int64_t left = static_cast<std::int64_t>(account.instructionsLeft) -
                            static_cast<std::int64_t>(std::min<std::uint64_t>(units, UINT32_MAX));
  account.instructionsLeft = static_cast<std::int32_t>(std::max<std::int64_t>(left, INT32_MIN));
  const std::int64_t countdown = static_cast<std::int64_t>(account.cpu.countdown) -
                                 static_cast<std::int64_t>(std::min<std::uint64_t>(units, UINT32_MAX));
  account.cpu.countdown = static_cast<std::int32_t>(std::max<std::int64_t>(countdown, INT32_MIN));
}

int reportError(lua_State* L) {
  lua_pushliteral(L, "Script reported an error");
  return lua_error(L);
}

int builtinType(lua_State* L) noexcept {
  lua_pushstring(L, lua_typename(L, lua_type(L, 1)));
  return 1;
}

int builtinToNumber(lua_State* L) noexcept {
  const int type = lua_type(L, 1);
  if (type == LUA_TNUMBER) {
    lua_settop(L, 1);
    return 1;
  }
  if (type == LUA_TSTRING) {
    std::size_t length = 0;
    const char* text = lua_tolstring(L, 1, &length);
    // Reading a number scans the whole text: charged like any other work through a string.
    spend(**static_cast<Account**>(lua_getextraspace(L)), length / kStringBytesPerUnit);
    if (length <= kNumberTextLimit && std::memchr(text, 0, length) == nullptr &&
        lua_stringtonumber(L, text) == length + 1) {
      return 1;
    }
  }
  lua_pushnil(L);
  return 1;
}

int builtinSub(lua_State* L) noexcept {
  luaL_checktype(L, 1, LUA_TSTRING);
  std::size_t length = 0;
  const char* text = lua_tolstring(L, 1, &length);
  if (length > kSubstringInputLimit) return luaL_error(L, "Substring input limit exceeded");
  const auto size = static_cast<lua_Integer>(length);
  lua_Integer start = luaL_checkinteger(L, 2);
  lua_Integer end = luaL_optinteger(L, 3, -1);
  if (start < 0) start = start < -size ? 1 : size + start + 1;
  if (start < 1) start = 1;
  if (end < 0) end = end < -size ? 0 : size + end + 1;
  if (end > size) end = size;
  if (start > end) {
    lua_pushliteral(L, "");
  } else {
    lua_pushlstring(L, text + start - 1, static_cast<std::size_t>(end - start + 1));
  }
  return 1;
}

int builtinError(lua_State* L) noexcept { return reportError(L); }

int builtinAssert(lua_State* L) noexcept {
  if (lua_toboolean(L, 1)) return lua_gettop(L);
  return reportError(L);
}

int builtinTextRef(lua_State* L) noexcept {
  std::size_t length = 0;
  const char* key = luaL_checklstring(L, 1, &length);
  if (!isTextRefKey(key, length)) return luaL_error(L, "Invalid text reference");
  void* block = lua_newuserdatauv(L, length, 0);
  std::memcpy(block, key, length);
  return 1;
}

void setFunction(lua_State* L, const char* name, lua_CFunction function) {
  lua_pushstring(L, name);
  lua_pushcfunction(L, function);
  lua_rawset(L, -3);
}

int appendChunk(lua_State*, const void* piece, std::size_t size, void* ud) noexcept {
  auto* buffer = static_cast<CompileBuffer*>(ud);
  std::vector<unsigned char>& bytes = *buffer->bytes;
  if (size > buffer->capacity - bytes.size()) return 1;
  // The vector lives outside the Lua frames and nothing here raises a Lua error, so it may grow here.
  try {
    const auto* first = static_cast<const unsigned char*>(piece);
    bytes.insert(bytes.end(), first, first + size);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

void pushContext(lua_State* L, const ModuleCall& call) {
  lua_createtable(L, 0, static_cast<int>(call.contextCount));
  for (std::size_t i = 0; i < call.contextCount; ++i) {
    const ContextEntry& entry = call.context[i];
    lua_pushlstring(L, entry.name, entry.nameLength);
    switch (entry.kind) {
      case ContextEntry::Kind::boolean:
        lua_pushboolean(L, entry.boolean ? 1 : 0);
        break;
      case ContextEntry::Kind::integer:
        lua_pushinteger(L, static_cast<lua_Integer>(entry.integer));
        break;
      case ContextEntry::Kind::text:
        lua_pushlstring(L, entry.bytes, entry.length);
        break;
      case ContextEntry::Kind::textRef: {
        void* block = lua_newuserdatauv(L, entry.length, 0);
        if (entry.length > 0) std::memcpy(block, entry.bytes, entry.length);
        break;
      }
    }
    lua_rawset(L, -3);
  }
}

// True when field `name` of the table at `slot` is a function.
bool hasFunction(lua_State* L, int slot, const char* name) {
  lua_pushstring(L, name);
  const bool function = lua_rawget(L, slot) == LUA_TFUNCTION;
  lua_pop(L, 1);
  return function;
}

// Units an instruction costs beyond the first when it may work through `size` bytes.
std::uint64_t extraUnits(std::uint64_t size, std::uint64_t freeBytes, std::uint64_t bytesPerUnit) noexcept {
  return size > freeBytes ? (size - freeBytes) / bytesPerUnit + 1 : 0;
}

void updateCost(Account& account) noexcept {
  const std::uint64_t cost = 1 + extraUnits(account.largestString, kFreeStringBytes, kStringBytesPerUnit) +
                             extraUnits(account.largestHashPart, kFreeHashPartBytes, kHashPartBytesPerUnit);
  account.instructionCost = static_cast<std::int32_t>(std::min<std::uint64_t>(cost, INT32_MAX));
}

bool isHashPart(const Account& account, std::size_t size) noexcept {
  if (account.nodeBytes == 0 || size % account.nodeBytes != 0) return false;
  const std::size_t nodes = size / account.nodeBytes;
  return (nodes & (nodes - 1)) == 0;
}

// A new block of `size` bytes: instructions from now on may work through a string or walk a hash part
// that large. Lua makes every hash part as a new block without a type, of a power of two nodes; other
// such blocks (the stack, array parts, call records) are not walked by one instruction, and the
// chunk's own vectors are made while it loads.
void noteBlock(Account& account, std::size_t typeCode, std::size_t size) noexcept {
  if (typeCode == LUA_TSTRING && size > account.largestString) {
    account.largestString = size;
    updateCost(account);
  } else if (typeCode == LUA_TNIL && !account.loading && size > account.largestHashPart && isHashPart(account, size)) {
    account.largestHashPart = size;
    updateCost(account);
  }
}

// Makes a table of one hash node, so that the allocator learns the size of a node.
int probeNodeSize(lua_State* L) noexcept {
  Account& account = **static_cast<Account**>(lua_getextraspace(L));
  account.probing = true;
  lua_createtable(L, 0, 1);
  account.probing = false;
  return 0;
}

// Units an instruction costs beyond the plain cost when it is one of the few that can do much more work
// than it looks: an order comparison of two strings (a byte at a time where they hold NUL bytes) and the
// length of a table (a border search of up to kBorderProbes lookups in the hash part).
std::uint64_t extraInstructionUnits(lua_State* L, lua_Debug* ar, const Account& account) noexcept {
  const std::uint64_t nodes = account.largestHashPart / std::max<std::uint64_t>(account.nodeBytes, 1);
  const std::uint64_t borderUnits = kBorderSearchUnits + kBorderProbes * nodes / kWalkedNodesPerUnit;
  if (!account.readsInstructions) {
    return borderUnits + account.largestString / kComparedBytesPerUnit;
  }
  const Instruction instruction = runningInstruction(ar);
  const unsigned op = opCode(instruction);
  if (op == kOpLength) {
    if (lua_getlocal(L, ar, registerB(instruction)) == nullptr) return borderUnits;
    const bool table = lua_type(L, -1) == LUA_TTABLE;
    lua_pop(L, 1);
    return table ? borderUnits : 0;
  }
  if (op == kOpLessThan || op == kOpLessEqual) {
    if (lua_getlocal(L, ar, registerA(instruction)) == nullptr) return account.largestString / kComparedBytesPerUnit;
    if (lua_getlocal(L, ar, registerB(instruction)) == nullptr) {
      lua_pop(L, 1);
      return account.largestString / kComparedBytesPerUnit;
    }
    std::uint64_t units = 0;
    if (lua_type(L, -1) == LUA_TSTRING && lua_type(L, -2) == LUA_TSTRING) {
      const std::uint64_t compared = std::min(lua_rawlen(L, -1), lua_rawlen(L, -2));
      units = compared / kComparedBytesPerUnit;
    }
    lua_pop(L, 2);
    return units;
  }
  return 0;
}

// What the probe hook saw of the probe chunk's instructions.
struct InstructionProbe {
  int lengthsOfTables = 0;
  int comparisonsOfStrings = 0;
  int unknown = 0;
};
thread_local InstructionProbe* instructionProbe = nullptr;

void probeInstruction(lua_State* L, lua_Debug* ar) noexcept {
  InstructionProbe& probe = *instructionProbe;
  const Instruction instruction = runningInstruction(ar);
  const unsigned op = opCode(instruction);
  if (op >= kOpCodeCount) {
    ++probe.unknown;
    return;
  }
  const auto typeOf = [&](int slot) {
    const int type = lua_getlocal(L, ar, slot) != nullptr ? lua_type(L, -1) : LUA_TNONE;
    if (type != LUA_TNONE) lua_pop(L, 1);
    return type;
  };
  if (op == kOpLength && typeOf(registerB(instruction)) == LUA_TTABLE) ++probe.lengthsOfTables;
  if (op == kOpLessThan && typeOf(registerA(instruction)) == LUA_TSTRING &&
      typeOf(registerB(instruction)) == LUA_TSTRING) {
    ++probe.comparisonsOfStrings;
  }
}

// Runs a chunk with one length of a table and one comparison of strings under a hook that decodes each
// instruction; the reading is trusted when it finds exactly those two and nothing it cannot decode.
int probeInstructions(lua_State* L) noexcept {
  static constexpr char kProbe[] = "local t, s = {}, 'a' local n = #t if s < s then n = 1 end return n";
  Account& account = **static_cast<Account**>(lua_getextraspace(L));
  if (luaL_loadbufferx(L, kProbe, sizeof kProbe - 1, "probe", "t") != LUA_OK) return lua_error(L);
  InstructionProbe probe;
  instructionProbe = &probe;
  lua_sethook(L, probeInstruction, LUA_MASKCOUNT, 1);
  lua_call(L, 0, 0);
  lua_sethook(L, nullptr, 0, 0);
  instructionProbe = nullptr;
  account.readsInstructions = probe.lengthsOfTables == 1 && probe.comparisonsOfStrings == 1 && probe.unknown == 0;
  return 0;
}

// Lua reader that hands over a source in pieces and stops the compile when the CPU backstop fires.
struct SourceReader {
  Account* account = nullptr;
  const char* next = nullptr;
  std::size_t left = 0;
};

const char* readSourcePiece(lua_State* L, void* ud, std::size_t* size) noexcept {
  auto* reader = static_cast<SourceReader*>(ud);
  if (reader->left > 0 && cpuTimeExceeded(reader->account->cpu)) {
    lua_pushstring(L, kInstructionLimitText);
    lua_error(L);
  }
  const char* piece = reader->next;
  *size = std::min(reader->left, kSourcePieceBytes);
  reader->next += *size;
  reader->left -= *size;
  return *size > 0 ? piece : nullptr;
}

}  // namespace

void beginCall(Account& account, std::int32_t instructions) noexcept {
  account.instructionsLeft = instructions;
  account.instructionCost = 1;
  account.largestString = 0;
  account.largestHashPart = 0;
  account.smallBytes = 0;
  account.loading = false;
  account.callDepth = 0;
  CpuGuard& cpu = account.cpu;
  cpu.startSteady = steadyNanos();
  if (cpu.limitNanos > 0) {
    if (cpu.markThread != std::this_thread::get_id() || cpu.startSteady - cpu.markSteady > kLookNanos) {
      cpu.markCpu = threadCpuNanos();
      cpu.markSteady = cpu.startSteady;
      cpu.markThread = std::this_thread::get_id();
    }
    // The CPU clock cannot have advanced more than time did since it was read.
    cpu.startCpu = cpu.markCpu + (cpu.startSteady - cpu.markSteady);
  }
  cpu.lastSteady = cpu.startSteady;
  cpu.nextLook = cpu.startSteady + cpu.limitNanos;
  cpu.interval = kFirstLookInterval;
  cpu.countdown = kFirstLookInterval;
  cpu.spentNanos = 0;
  cpu.fired = false;
}

bool cpuTimeExceeded(CpuGuard& guard) noexcept {
  if (guard.limitNanos <= 0) return false;
  if (guard.fired) return true;
  const std::int64_t now = steadyNanos();
  // Look about once a millisecond: more often while instructions are slow, less while they are quick.
  const std::int64_t since = now - guard.lastSteady;
  guard.lastSteady = now;
  if (since > kLookNanos) {
    guard.interval = std::max<std::int32_t>(1, guard.interval / 2);
  } else if (since < kLookNanos / 2) {
    guard.interval = std::min<std::int32_t>(kLongestLookInterval, guard.interval * 2);
  }
  if (now < guard.nextLook) return false;
  guard.markCpu = threadCpuNanos();
  guard.markSteady = now;
  const std::int64_t spent = guard.markCpu - guard.startCpu;
  if (spent >= guard.limitNanos) {
    guard.fired = true;
    guard.spentNanos = spent;
    return true;
  }
  // The thread was not running all the time: the limit cannot pass before this much more time has.
  guard.nextLook = now + (guard.limitNanos - spent);
  return false;
}

void* allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize) noexcept {
  auto* account = static_cast<Account*>(ud);
  // For a new block Lua passes a type code in oldSize, not a size.
  const std::size_t old = block != nullptr ? oldSize : 0;
  if (newSize == 0) {
    std::free(block);
    account->bytesInUse -= old;
    return nullptr;
  }
  if (newSize < old) {
    void* smaller = std::realloc(block, newSize);
    account->bytesInUse -= old - newSize;
    // Lua treats a shrink as infallible; keeping the larger block is safe.
    return smaller != nullptr ? smaller : block;
  }
  const std::size_t growth = newSize - old;
  const bool tooLongString =
      block == nullptr && oldSize == LUA_TSTRING && newSize > kStringLimitBytes + kStringHeaderSlack;
  if (tooLongString || account->memoryBytes - account->bytesInUse < growth) {
    // Lua collects everything before it gives up on an allocation: charge that walk over the state.
    spend(*account, account->bytesInUse / kBlockBytesPerUnit);
    return nullptr;
  }
  void* larger = std::realloc(block, newSize);
  if (larger == nullptr) return nullptr;
  account->bytesInUse += growth;
  if (newSize >= kLargeBlockBytes) {
    spend(*account, newSize / kBlockBytesPerUnit);
  } else if (!account->loading) {
    const std::uint64_t before = account->smallBytes;
    account->smallBytes += growth;
    const auto charged = [](std::uint64_t bytes) {
      return bytes > kFreeSmallBlockBytes ? (bytes - kFreeSmallBlockBytes) / kBlockBytesPerUnit : 0;
    };
    spend(*account, charged(account->smallBytes) - charged(before));
  }
  if (block == nullptr && account->probing && oldSize == LUA_TNIL) {
    account->nodeBytes = newSize;
    account->probing = false;
  }
  if (block == nullptr) noteBlock(*account, oldSize, newSize);
  return larger;
}

void countInstruction(lua_State* L, lua_Debug* ar) noexcept {
  Account* account = *static_cast<Account**>(lua_getextraspace(L));
  std::uint64_t cost = 0;
  switch (ar->event) {
    case LUA_HOOKCOUNT:
      cost = static_cast<std::uint64_t>(account->instructionCost) + extraInstructionUnits(L, ar, *account);
      break;
    case LUA_HOOKCALL:
      // The call instruction itself was counted; the frame it adds is charged by its depth.
      if (++account->callDepth > kCallDepthLimit) raise(L, kStackOverflowText);
      if (account->callDepth <= kFreeCallDepth) return;
      cost = static_cast<std::uint64_t>(account->callDepth - kFreeCallDepth) * kUnitsPerDeepFrame;
      break;
    case LUA_HOOKRET:
      --account->callDepth;
      return;
    default:  // a tail call replaces its caller's frame
      return;
  }
  const std::int64_t left = account->instructionsLeft;
  const std::int64_t units = static_cast<std::int64_t>(std::min<std::uint64_t>(cost, INT32_MAX));
  account->instructionsLeft = static_cast<std::int32_t>(std::max<std::int64_t>(left - units, INT32_MIN));
  if (left <= units) luaL_error(L, kInstructionLimitText);
  CpuGuard& cpu = account->cpu;
  cpu.countdown = static_cast<std::int32_t>(std::max<std::int64_t>(cpu.countdown - units, INT32_MIN));
  if (cpu.countdown <= 0) {
    const bool exceeded = cpuTimeExceeded(cpu);
    cpu.countdown = cpu.interval;
    if (exceeded) luaL_error(L, kInstructionLimitText);
  }
}

void setHook(lua_State* L) noexcept { lua_sethook(L, countInstruction, LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT, 1); }

std::uint64_t compileUnits(const char* source, std::size_t length) noexcept {
  std::uint64_t links = 0;
  const auto isNamePart = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  // Words are counted wherever they stand, in strings and comments too: the count may only be too high.
  for (std::size_t i = 0; i < length;) {
    if (source[i] == ':' && i + 1 < length && source[i + 1] == ':') {
      ++links;
      i += 2;
    } else if (isNamePart(source[i])) {
      const std::size_t start = i;
      while (i < length && isNamePart(source[i])) ++i;
      const std::string_view word(source + start, i - start);
      if (word == "or" || word == "and" || word == "elseif" || word == "goto") ++links;
    } else {
      ++i;
    }
  }
  return length / kSourceBytesPerUnit + links * links / kChainLinksSquaredPerUnit;
}

lua_State* newState(Account& account) noexcept {
  lua_State* L = lua_newstate(allocate, &account);
  if (L == nullptr) return nullptr;
  *static_cast<Account**>(lua_getextraspace(L)) = &account;
  lua_pushcfunction(L, probeNodeSize);
  int status = lua_pcall(L, 0, 0, 0);
  account.probing = false;
  if (status == LUA_OK) {
    lua_pushcfunction(L, probeInstructions);
    status = lua_pcall(L, 0, 0, 0);
    lua_sethook(L, nullptr, 0, 0);
    instructionProbe = nullptr;
    lua_gc(L, LUA_GCCOLLECT, 0);
  }
  if (status != LUA_OK) {
    lua_close(L);
    return nullptr;
  }
  return L;
}

void pushSandboxGlobals(lua_State* L) noexcept {
  lua_createtable(L, 0, 6);
  setFunction(L, "type", builtinType);
  setFunction(L, "tonumber", builtinToNumber);
  lua_pushliteral(L, "string");
  lua_createtable(L, 0, 1);
  setFunction(L, "sub", builtinSub);
  lua_rawset(L, -3);
  setFunction(L, "error", builtinError);
  setFunction(L, "assert", builtinAssert);
  setFunction(L, "text_ref", builtinTextRef);
}

int moduleCallBody(lua_State* L) noexcept {
  const auto* call = static_cast<const ModuleCall*>(lua_touserdata(L, 1));
  if (!lua_checkstack(L, kStackSlots)) return luaL_error(L, "Script stack limit exceeded");
  lua_settop(L, 0);

  // Sources load only as text and cached chunks only as binary.
  Account& account = **static_cast<Account**>(lua_getextraspace(L));
  account.loading = true;
  if (call->compileBuffer != nullptr) {
    // Charged before the compile starts, which no hook interrupts.
    spend(account, compileUnits(call->chunk, call->chunkLength));
    if (account.instructionsLeft <= 0) raise(L, kInstructionLimitText);
    SourceReader reader{&account, call->chunk, call->chunkLength};
    if (lua_load(L, readSourcePiece, &reader, call->chunkName, "t") != LUA_OK) return lua_error(L);
  } else if (luaL_loadbufferx(L, call->chunk, call->chunkLength, call->chunkName, "b") != LUA_OK) {
    return lua_error(L);
  }
  account.loading = false;
  if (call->compileBuffer != nullptr && lua_dump(L, appendChunk, call->compileBuffer, 1) != 0) {
    return luaL_error(L, "Script compiled cache limit exceeded");
  }
  pushSandboxGlobals(L);
  if (lua_setupvalue(L, -2, 1) == nullptr) lua_pop(L, 1);

  lua_call(L, 0, 1);
  const int module = lua_gettop(L);
  if (lua_type(L, module) != LUA_TTABLE) return luaL_error(L, "Script module must return a table");
  if (!hasFunction(L, module, "handle")) return luaL_error(L, "Script module needs handle");
  if (!hasFunction(L, module, "describe")) return luaL_error(L, "Script module needs describe");
  if (call->compileOnly) return 0;

  lua_pushstring(L, call->namedEntry ? call->entryName : "handle");
  lua_rawget(L, module);
  if (!call->namedEntry) lua_pushlstring(L, call->input, call->inputLength);
  pushContext(L, *call);
  lua_call(L, call->namedEntry ? 1 : 2, 1);
  return 1;
}

std::string errorText(lua_State* L, int slot) {
  if (lua_type(L, slot) != LUA_TSTRING) return "Script execution failed";
  std::size_t length = 0;
  const char* text = lua_tolstring(L, slot, &length);
  return std::string(text, length);
}

}  // namespace yorl::sandbox
