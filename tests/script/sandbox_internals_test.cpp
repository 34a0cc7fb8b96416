// The sandbox's allocator, instruction hook and call body, driven directly on a Lua state to reach the
// paths that no module can: a nearly full stack, a text chunk offered as binary, a non-string error.
#include <gtest/gtest.h>

#include <lua5.4/lua.hpp>

#include <memory>
#include <string>

#include "script/script_sandbox.h"

namespace yorl {
namespace {

struct StateCloser {
  void operator()(lua_State* L) const { lua_close(L); }
};
using StatePtr = std::unique_ptr<lua_State, StateCloser>;

std::string callBody(lua_State* L, sandbox::ModuleCall& call) {
  lua_pushcfunction(L, sandbox::moduleCallBody);
  lua_pushlightuserdata(L, &call);
  if (lua_pcall(L, 1, 1, 0) == LUA_OK) return "ok";
  return sandbox::errorText(L, -1);
}

TEST(SandboxAllocator, AccountsEveryBlockAndRefusesGrowthPastTheBudget) {
  sandbox::Account account;
  account.memoryBytes = 200;
  EXPECT_EQ(sandbox::allocate(&account, nullptr, LUA_TSTRING, 201), nullptr);
  EXPECT_EQ(account.bytesInUse, 0u);
  void* block = sandbox::allocate(&account, nullptr, LUA_TTABLE, 100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(account.bytesInUse, 100u);
  EXPECT_EQ(sandbox::allocate(&account, block, 100, 201), nullptr);
  EXPECT_EQ(account.bytesInUse, 100u);
  block = sandbox::allocate(&account, block, 100, 200);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(account.bytesInUse, 200u);
  block = sandbox::allocate(&account, block, 200, 10);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(account.bytesInUse, 10u);
  EXPECT_EQ(sandbox::allocate(&account, block, 10, 0), nullptr);
  EXPECT_EQ(account.bytesInUse, 0u);
}

// Every charge the allocator makes, with the sizes that start and stop it.
TEST(SandboxAllocator, ChargesLargeBlocksRehashesSmallBlockVolumeAndRefusals) {
  sandbox::Account account;
  account.memoryBytes = 1 << 24;
  sandbox::beginCall(account, 1000000);
  const auto spentBy = [&](auto&& step) {
    const std::int32_t before = account.instructionsLeft;
    step();
    return before - account.instructionsLeft;
  };
  void* large = nullptr;
  EXPECT_EQ(spentBy([&] { large = sandbox::allocate(&account, nullptr, LUA_TTABLE, 8192); }), 8192 / 32);
  // A table that is rehashed moves its array part into a block of the same size.
  EXPECT_EQ(spentBy([&] { large = sandbox::allocate(&account, large, 8192, 8192); }), 8192 / 32);
  EXPECT_EQ(spentBy([&] { large = sandbox::allocate(&account, large, 8192, 4096); }), 0);
  void* small = nullptr;
  EXPECT_EQ(spentBy([&] { small = sandbox::allocate(&account, nullptr, LUA_TTABLE, 4095); }), 0);
  sandbox::allocate(&account, small, 4095, 0);

  // Small blocks are free up to the allowance, then charged by their bytes.
  std::uint64_t made = 4095;
  std::int32_t spentOnSmall = 0;
  while (made < sandbox::kFreeSmallBlockBytes + 64 * 1024) {
    spentOnSmall +=
        spentBy([&] { sandbox::allocate(&account, sandbox::allocate(&account, nullptr, 0, 1024), 1024, 0); });
    made += 1024;
  }
  EXPECT_EQ(spentOnSmall, static_cast<std::int32_t>((made - sandbox::kFreeSmallBlockBytes) / 32));

  // A refusal costs a walk over everything the state holds.
  account.memoryBytes = account.bytesInUse + 100;
  const std::uint64_t held = account.bytesInUse;
  EXPECT_EQ(spentBy([&] { EXPECT_EQ(sandbox::allocate(&account, nullptr, LUA_TTABLE, 200), nullptr); }),
            static_cast<std::int32_t>(held / 32));
  sandbox::allocate(&account, large, 4096, 0);
  EXPECT_EQ(account.bytesInUse, 0u);
}

TEST(SandboxAllocator, RefusesStringsPastTheLengthLimit) {
  sandbox::Account account;
  account.memoryBytes = 1 << 24;
  sandbox::beginCall(account, 1000000);
  void* longest = sandbox::allocate(&account, nullptr, LUA_TSTRING, sandbox::kStringLimitBytes + 25);
  EXPECT_NE(longest, nullptr);
  EXPECT_EQ(sandbox::allocate(&account, nullptr, LUA_TSTRING, sandbox::kStringLimitBytes + 1024), nullptr);
  void* table = sandbox::allocate(&account, nullptr, LUA_TTABLE, sandbox::kStringLimitBytes + 1024);
  EXPECT_NE(table, nullptr) << "only strings have the limit";
  sandbox::allocate(&account, longest, sandbox::kStringLimitBytes + 25, 0);
  sandbox::allocate(&account, table, sandbox::kStringLimitBytes + 1024, 0);
}

// A new state learns the size of a hash node; hash parts past the free size make instructions dearer,
// other untyped blocks (the stack, array parts) do not.
TEST(SandboxAllocator, LargeHashPartsMakeInstructionsDearer) {
  sandbox::Account account;
  account.memoryBytes = 1 << 24;
  StatePtr state(sandbox::newState(account));
  ASSERT_NE(state, nullptr);
  ASSERT_GT(account.nodeBytes, 0u);
  const std::uint64_t node = account.nodeBytes;
  sandbox::beginCall(account, 1000000);
  const auto costAfter = [&](std::size_t size) {
    sandbox::allocate(&account, sandbox::allocate(&account, nullptr, LUA_TNIL, size), size, 0);
    return account.instructionCost;
  };
  EXPECT_EQ(costAfter(node * 128), 1);
  EXPECT_EQ(costAfter(node * 384), 1) << "not a power of two nodes";
  EXPECT_EQ(costAfter(node * 128 + 8), 1);
  EXPECT_GT(costAfter(node * 1024), 1);
  const std::int32_t cost = account.instructionCost;
  EXPECT_EQ(costAfter(node * 512), cost) << "the largest part counts";
  sandbox::beginCall(account, 1000000);
  EXPECT_EQ(account.instructionCost, 1);
  account.loading = true;
  EXPECT_EQ(costAfter(node * 1024), 1) << "the chunk's own vectors";
}

TEST(SandboxAllocator, AStateReturnsEveryByteWhenClosed) {
  sandbox::Account account;
  account.memoryBytes = 1 << 20;
  lua_State* L = sandbox::newState(account);
  ASSERT_NE(L, nullptr);
  EXPECT_GT(account.bytesInUse, 0u);
  sandbox::pushSandboxGlobals(L);
  lua_close(L);
  EXPECT_EQ(account.bytesInUse, 0u);
}

TEST(SandboxAllocator, TooSmallABudgetMakesNoState) {
  sandbox::Account account;
  account.memoryBytes = 64;
  EXPECT_EQ(sandbox::newState(account), nullptr);
  EXPECT_EQ(account.bytesInUse, 0u);
}

TEST(SandboxHook, ABudgetOfNLetsNMinusOneInstructionsRun) {
  sandbox::Account account;
  account.memoryBytes = 1 << 20;
  StatePtr state(sandbox::newState(account));
  lua_State* L = state.get();
  // The main chunk "return" compiles to VARARGPREP, which runs before hooks start, and RETURN.
  const auto run = [&](std::int32_t budget) {
    account.instructionsLeft = budget;
    EXPECT_EQ(luaL_loadstring(L, "return"), LUA_OK);
    lua_sethook(L, sandbox::countInstruction, LUA_MASKCOUNT, 1);
    const int status = lua_pcall(L, 0, 0, 0);
    lua_sethook(L, nullptr, 0, 0);
    std::string text = status == LUA_OK ? "ok" : sandbox::errorText(L, -1);
    lua_settop(L, 0);
    return text;
  };
  EXPECT_EQ(run(3), "ok");
  EXPECT_EQ(account.instructionsLeft, 2);
  EXPECT_EQ(run(2), "ok");
  EXPECT_EQ(account.instructionsLeft, 1);
  EXPECT_EQ(run(1), "Script instruction limit exceeded");
}

// The charges of comparisons, lengths and their like need to see which instruction runs; a state that
// could not would charge every instruction as the dearest kind.
TEST(SandboxHook, ANewStateSeesWhichInstructionRuns) {
  sandbox::Account account;
  account.memoryBytes = 1 << 20;
  StatePtr state(sandbox::newState(account));
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(account.readsInstructions);
}

TEST(SandboxCallBody, RefusesToRunWithout256FreeStackSlots) {
  sandbox::Account account;
  account.memoryBytes = std::uint64_t{1} << 30;
  StatePtr state(sandbox::newState(account));
  lua_State* L = state.get();
  // Leave room for the protected call itself but not for the body's own 256 slots.
  const int filled = LUAI_MAXSTACK - 120;
  ASSERT_TRUE(lua_checkstack(L, filled));
  lua_settop(L, filled);
  const std::string source = "return {handle = function() end, describe = function() end}";
  sandbox::ModuleCall call;
  call.chunk = source.data();
  call.chunkLength = source.size();
  call.chunkName = "m";
  call.namedEntry = true;
  call.entryName = "describe";
  EXPECT_EQ(callBody(L, call), "Script stack limit exceeded");
  lua_settop(L, 0);
}

TEST(SandboxCallBody, CachedChunksLoadOnlyAsBinary) {
  sandbox::Account account;
  account.memoryBytes = 1 << 20;
  StatePtr state(sandbox::newState(account));
  lua_State* L = state.get();
  const std::string source = "return {handle = function() end, describe = function() end}";
  sandbox::ModuleCall call;
  call.chunk = source.data();
  call.chunkLength = source.size();
  call.chunkName = "m";
  call.namedEntry = true;
  call.entryName = "describe";
  EXPECT_NE(callBody(L, call).find("attempt to load a text chunk (mode is 'b')"), std::string::npos);
}

TEST(SandboxCallBody, NonStringErrorValuesHaveAFixedText) {
  sandbox::Account account;
  account.memoryBytes = 1 << 20;
  StatePtr state(sandbox::newState(account));
  lua_State* L = state.get();
  lua_newtable(L);
  EXPECT_EQ(sandbox::errorText(L, -1), "Script execution failed");
  lua_pushinteger(L, 7);
  EXPECT_EQ(sandbox::errorText(L, -1), "Script execution failed");
  lua_pushliteral(L, "plain");
  EXPECT_EQ(sandbox::errorText(L, -1), "plain");
}

TEST(SandboxGlobalsTable, HoldsExactlySixEntries) {
  sandbox::Account account;
  account.memoryBytes = 1 << 20;
  StatePtr state(sandbox::newState(account));
  lua_State* L = state.get();
  sandbox::pushSandboxGlobals(L);
  int count = 0;
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    ++count;
    lua_pop(L, 1);
  }
  EXPECT_EQ(count, 6);
  EXPECT_EQ(lua_getmetatable(L, -1), 0);
  lua_pushliteral(L, "x");
  EXPECT_EQ(lua_getmetatable(L, -1), 0) << "strings have no metatable";
}

}  // namespace
}  // namespace yorl
