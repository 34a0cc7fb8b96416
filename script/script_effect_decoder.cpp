// Decoding of one effect table into its ScriptEffect alternative, with every check of its kind.
#include <lua5.4/lua.hpp>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "core/refuse.h"
#include "script/script_effects.h"
#include "script/script_menu_decoder.h"
#include "script/script_value_readers.h"

namespace yorl {
namespace {

// Turns the Lua table on top of the stack into one ScriptEffect. decodeScriptEffect reads the
// table's kind, finds the row of that kind in kKinds and calls its decoder with the table's stack
// index. The decoder reads its fields by name, checks them and returns a struct that converts to
// the variant. Some kinds first check the whole key set with checkScriptFieldSet or
// checkKeysAmong; the others look only at the fields they read. A broken rule ends the decoding
// through refuse.
bool isWord(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Kinds that refuse foreign keys with their own message (non-string keys included).
void checkKeysAmong(lua_State* L, int slot, std::initializer_list<std::string_view> names, const char* message) {
  // A nil key starts the walk. The slot must be an absolute index, because the key and value
  // pushed here would shift a relative one.
  lua_pushnil(L);
  while (lua_next(L, slot) != 0) {
    std::size_t length = 0;
    // The type is tested first because lua_tolstring turns a number key into a string in place,
    // which would confuse the next lua_next.
    const char* key = lua_type(L, -2) == LUA_TSTRING ? lua_tolstring(L, -2, &length) : nullptr;
    // The length is passed along, so a key with an embedded zero byte is compared in full and not
    // cut short. Absent names are not noticed here; that is left to the field readers.
    if (key == nullptr || length == 0 || !isWord(std::string_view(key, length), names)) {
      lua_pop(L, 2);
      refuse(message);
    }
    // Drops the value but keeps the key, from which lua_next continues. At the end lua_next
    // removes the last key itself, so the stack is back at its old height.
    lua_pop(L, 1);
  }
}

// Lua does not tell a missing field from one set to nil, so both count as not given. The value is
// popped again, and callers read the field a second time with a typed reader.
bool isNilField(lua_State* L, int slot, const char* name) {
  readScriptField(L, slot, name);
  const bool nil = lua_isnil(L, -1);
  lua_pop(L, 1);
  return nil;
}

// Reads a field that must be a Lua integer (any 64-bit value); `message` when it is not.
std::int64_t readWideInteger(lua_State* L, int slot, const char* name, const char* message) {
  readScriptField(L, slot, name);
  // Accepts only the integer subtype: the float 3.0 and the string "3" are both refused.
  if (!lua_isinteger(L, -1)) refuse(message);
  const std::int64_t value = lua_tointeger(L, -1);
  lua_pop(L, 1);
  return value;
}

// readScriptTransaction works on the top of the stack, so the field is pushed first and popped
// once the transaction has been read.
PersonalTransaction readTransactionField(lua_State* L, int slot, const char* name) {
  readScriptField(L, slot, name);
  PersonalTransaction transaction = readScriptTransaction(L);
  lua_pop(L, 1);
  return transaction;
}

ScriptEffect decodeRandom(lua_State* L, int slot) {
  RequestRandom r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.minimum = readScriptIntegerField(L, slot, "minimum");
  r.maximum = readScriptIntegerField(L, slot, "maximum");
  // Equal bounds are allowed: 5 to 5 passes as a range of one value, 5 to 4 is refused.
  if (r.maximum < r.minimum) refuse("Invalid script random range");
  return r;
}

ScriptEffect decodeDailyPrize(lua_State* L, int slot) {
  RequestDailyPrize r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.sourceId = readScriptStringField(L, slot, "sourceId");
  readScriptField(L, slot, "earned");
  // lua_toboolean takes everything except nil and false as true, even 0. Without this test a
  // number would count as earned, and a missing field would silently become false.
  if (!lua_isboolean(L, -1)) refuse("Expected earned boolean");
  r.earned = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return r;
}

ScriptEffect decodeRest(lua_State* L, int slot) {
  checkScriptFieldSet(L, slot, {"kind", "requestId", "sourceId"}, {});
  RequestRest r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.sourceId = readScriptStringField(L, slot, "sourceId");
  return r;
}

ScriptEffect decodeTrainer(lua_State* L, int slot) {
  // onLoss and profile stand apart from the other names because both may be nil, as the reads
  // below show.
  checkScriptFieldSet(L, slot, {"kind", "requestId", "sourceId"}, {"onLoss", "profile"});
  RequestTrainer r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.sourceId = readScriptStringField(L, slot, "sourceId");
  readScriptField(L, slot, "onLoss");
  // The message is read from its place on the stack, so the pop has to come after it. Without
  // onLoss the member stays as constructed.
  if (!lua_isnil(L, -1)) r.onLoss = readStrictScriptMessage(L, -1);
  lua_pop(L, 1);
  if (!isNilField(L, slot, "profile")) r.profile = readScriptStringField(L, slot, "profile");
  return r;
}

ScriptEffect decodeWild(lua_State* L, int slot) {
  checkScriptFieldSet(L, slot, {"kind", "requestId", "sourceId", "encounter"}, {});
  RequestWild r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.sourceId = readScriptStringField(L, slot, "sourceId");
  r.encounter = readScriptStringField(L, slot, "encounter");
  return r;
}

ScriptEffect decodeContact(lua_State* L, int slot) {
  checkScriptFieldSet(L, slot, {"kind", "requestId", "sourceId", "action"}, {});
  RequestContact r;
  const std::string action = readScriptStringField(L, slot, "action");
  if (action == "register") {
    // The underscore is needed because register is a reserved word in C++.
    r.action = RequestContact::Action::register_;
  } else if (action == "battle") {
    r.action = RequestContact::Action::battle;
  } else {
    refuse("Invalid contact action");
  }
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.sourceId = readScriptStringField(L, slot, "sourceId");
  return r;
}

ScriptEffect decodeContinueSave(lua_State* L, int slot) {
  // The kind carries no data, so this key check is all there is to decode.
  checkScriptFieldSet(L, slot, {"kind"}, {});
  return ScriptContinueSave{};
}

ScriptEffect decodeSessionPatch(lua_State* L, int slot) {
  checkScriptFieldSet(L, slot, {"kind", "writes"}, {});
  ScriptSessionPatch patch;
  readScriptField(L, slot, "writes");
  patch.writes = readScriptStateWrites(L);
  lua_pop(L, 1);
  // A patch must write something; an empty list is refused instead of becoming an effect that does
  // nothing.
  if (patch.writes.empty()) refuse("Empty session patch");
  return patch;
}

ScriptEffect decodePersonalTransaction(lua_State* L, int slot) {
  checkScriptFieldSet(L, slot, {"kind", "requestId", "sourceId", "transaction"}, {});
  RequestPersonalTransaction r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.sourceId = readScriptStringField(L, slot, "sourceId");
  r.transaction = readTransactionField(L, slot, "transaction");
  return r;
}

ScriptEffect decodeShop(lua_State* L, int slot) {
  RequestShop r;
  const std::string action = readScriptStringField(L, slot, "action");
  if (action == "buy") {
    r.action = RequestShop::Action::buy;
  } else if (action == "sell") {
    r.action = RequestShop::Action::sell;
  } else {
    refuse("Unknown script shop action");
  }
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.sourceId = readScriptStringField(L, slot, "sourceId");
  if (!isNilField(L, slot, "onPurchase")) {
    // A sale with a transaction is refused before the transaction is read. The action must
    // therefore be decoded before this point.
    if (r.action != RequestShop::Action::buy) refuse("Only purchases accept a transaction");
    r.onPurchase = readTransactionField(L, slot, "onPurchase");
  }
  return r;
}

ScriptEffect decodeExcavation(lua_State* L, int slot) {
  RequestExcavation r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.sourceId = readScriptStringField(L, slot, "sourceId");
  const std::string action = readScriptStringField(L, slot, "action");
  // Both tools share one action and differ only in the tool member. These are the two words that
  // need a cell, from 0 to 15.
  if (action == "brush" || action == "chisel") {
    r.action = RequestExcavation::Action::tool;
    r.tool = action == "brush" ? RequestExcavation::Tool::brush : RequestExcavation::Tool::chisel;
    r.cell = readScriptIntegerField(L, slot, "cell");
    if (r.cell < 0 || r.cell > 15) refuse("Invalid excavation cell");
  } else if (action == "collect" || action == "restart") {
    r.action = action == "collect" ? RequestExcavation::Action::collect : RequestExcavation::Action::restart;
    // Collecting and restarting have no tool or cell, so both members get fixed values: brush and
    // -1, which lies outside the 0 to 15 range. A cell given in the table is not read.
    r.tool = RequestExcavation::Tool::brush;
    r.cell = -1;
  } else {
    refuse("Unknown excavation action");
  }
  // Needed for all four actions. It is read as a 64-bit value and must be at least 1.
  r.viewStep = readWideInteger(L, slot, "viewStep", "Expected excavation view step");
  if (r.viewStep <= 0) refuse("Invalid excavation view step");
  return r;
}

ScriptEffect decodeAudio(lua_State* L, int slot) {
  checkScriptFieldSet(L, slot, {"kind", "sample"}, {});
  return ScriptAudio{readScriptStringField(L, slot, "sample")};
}

ScriptEffect decodeAwaitAcknowledgement(lua_State* L, int slot) {
  checkScriptFieldSet(L, slot, {"kind", "requestId"}, {});
  return ScriptAwaitAcknowledgement{readScriptStringField(L, slot, "requestId")};
}

ScriptEffect decodeWait(lua_State* L, int slot) {
  RequestWait r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.delayMs = readScriptIntegerField(L, slot, "delayMs");
  return r;
}

ScriptEffect decodeActorMove(lua_State* L, int slot) {
  RequestActorMove r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.actorId = readScriptStringField(L, slot, "actorId");
  r.room = readScriptStringField(L, slot, "room");
  r.stepMs = readScriptIntegerField(L, slot, "stepMs");
  // Without a mode, the member keeps the value RequestActorMove starts with. A mode that is
  // present has to be one of the two words.
  if (!isNilField(L, slot, "mode")) {
    const std::string mode = readScriptStringField(L, slot, "mode");
    if (mode == "destination") {
      r.mode = RequestActorMove::Mode::destination;
    } else if (mode == "next_room") {
      r.mode = RequestActorMove::Mode::next_room;
    } else {
      refuse("Invalid actor movement mode");
    }
  }
  return r;
}

ScriptEffect decodeObserveParticipant(lua_State* L, int slot) {
  RequestObserveParticipant r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.index = readScriptIntegerField(L, slot, "index");
  return r;
}

ScriptEffect decodeRoomScene(lua_State* L, int slot) {
  checkKeysAmong(L, slot, {"kind", "requestId", "sceneId"}, "Unknown room scene field");
  RequestRoomScene r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.sceneId = readScriptStringField(L, slot, "sceneId");
  return r;
}

ScriptEffect decodePersonalEncounter(lua_State* L, int slot) {
  checkKeysAmong(L, slot,
                 {"kind", "requestId", "targetId", "targetGeneration", "species", "level", "delayMs", "cooldownMs"},
                 "Unknown personal encounter field");
  RequestPersonalEncounter r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.targetId = readScriptStringField(L, slot, "targetId");
  // Read with the wide reader so that a generation may use the full 64 bits, unlike the other
  // numbers here.
  r.targetGeneration = readWideInteger(L, slot, "targetGeneration", "Expected participant generation");
  r.species = readScriptIntegerField(L, slot, "species");
  r.level = readScriptIntegerField(L, slot, "level");
  r.delayMs = readScriptIntegerField(L, slot, "delayMs");
  r.cooldownMs = readScriptIntegerField(L, slot, "cooldownMs");
  // Both ends of each range are allowed: level 1 to 100, a delay of 10 to 90 seconds and a
  // cooldown of 5 minutes to 1 hour. Level 100 with delayMs 10000 and cooldownMs 300000 passes,
  // while delayMs 9999 is refused. Species has only a lower bound here.
  if (r.targetGeneration < 1 || r.species < 1 || r.level < 1 || r.level > 100 || r.delayMs < 10000 ||
      r.delayMs > 90000 || r.cooldownMs < 300000 || r.cooldownMs > 3600000) {
    refuse("Invalid personal encounter bounds");
  }
  return r;
}

ScriptEffect decodeGeneralChat(lua_State* L, int slot) {
  RequestGeneralChat r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.actorId = readScriptStringField(L, slot, "actorId");
  // The message is read from the effect table itself, not from a nested field as with onLoss of a
  // trainer.
  r.message = readScriptMessage(L, slot);
  return r;
}

ScriptEffect decodeRoomRemark(lua_State* L, int slot) {
  RequestRoomRemark r;
  r.requestId = readScriptStringField(L, slot, "requestId");
  r.actorId = readScriptStringField(L, slot, "actorId");
  r.targetId = readScriptStringField(L, slot, "targetId");
  r.targetGeneration = readWideInteger(L, slot, "targetGeneration", "Expected participant generation");
  // The same lower limit as in decodePersonalEncounter, with its own message.
  if (r.targetGeneration <= 0) refuse("Invalid participant generation");
  r.message = readScriptMessage(L, slot);
  return r;
}

using Decoder = ScriptEffect (*)(lua_State*, int);

// Pairs a kind word with a plain function pointer. Lambdas fit as well, as long as they capture
// nothing and return exactly ScriptEffect.
struct KindRule {
  std::string_view kind;
  Decoder decode;
};

// Rows are found by their word, so their order does not have to follow the variant. Each word must
// appear once, since the first match wins.
constexpr KindRule kKinds[] = {
    {"message", [](lua_State* L, int slot) -> ScriptEffect { return readScriptMessage(L, slot); }},
    {"menu", [](lua_State* L, int slot) -> ScriptEffect { return decodeScriptMenu(L, slot); }},
    {"random", decodeRandom},
    {"daily_prize", decodeDailyPrize},
    {"shop", decodeShop},
    {"close", [](lua_State*, int) -> ScriptEffect { return ScriptClose{}; }},
    {"actor_move", decodeActorMove},
    {"wait", decodeWait},
    {"personal_encounter", decodePersonalEncounter},
    {"observe_participant", decodeObserveParticipant},
    {"room_remark", decodeRoomRemark},
    {"excavation", decodeExcavation},
    {"room_scene", decodeRoomScene},
    {"general_chat", decodeGeneralChat},
    {"personal_transaction", decodePersonalTransaction},
    {"await_acknowledgement", decodeAwaitAcknowledgement},
    {"audio", decodeAudio},
    {"contact", decodeContact},
    {"session_patch", decodeSessionPatch},
    {"continue_save", decodeContinueSave},
    {"rest", decodeRest},
    {"trainer", decodeTrainer},
    {"wild", decodeWild},
};

// Stops the build when an alternative is added to ScriptEffect without a row here, or the reverse.
// It compares only the counts, not which row yields which alternative.
static_assert(std::size(kKinds) == std::variant_size_v<ScriptEffect>);

}  // namespace

ScriptEffect decodeScriptEffect(lua_State* L) {
  // Fixes the table's position as an absolute index. The decoders push fields on top of it, after
  // which -1 would no longer mean the table.
  const int slot = lua_gettop(L);
  const std::string kind = readScriptStringField(L, slot, "kind");
  for (const KindRule& rule : kKinds) {
    if (rule.kind == kind) return rule.decode(L, slot);
  }
  // Reached when no row matches. Nothing is returned after it, so the function relies on refuse
  // not coming back.
  refuse("Unknown script effect");
}

}  // namespace yorl
