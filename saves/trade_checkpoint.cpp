// Checks of the stored link trade against the party, and its version-3 form in the Save10 document.
#include "saves/trade_checkpoint.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "core/instance_ids.h"
#include "core/localized_text.h"
#include "core/sha256.h"
#include "saves/save10_fields.h"
#include "saves/trade_payloads.h"
#include "saves/zevuduz_checks.h"
#include "saves/zevuduz_record.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// Reading and writing hand this same list to checkExtensionFields. It has to match the keys the
// writer sets below, so a new key belongs in both places.
constexpr std::string_view kCheckpointKeys[] = {"version",       "zevuduzId",     "phase",    "guard",
                                                "account",       "room",          "revision", "wireVersion",
                                                "offeredDigest", "receivedDigest"};
// One below the largest signed 32-bit value, so a stored revision plus one still fits: 2147483646
// passes, 2147483647 is refused.
constexpr std::int32_t kMaxRevision = 2147483646;

// The length must match exactly and capital letters fail, so "AB" is refused where "ab" passes for
// length 2.
bool isLowerHex(std::string_view text, std::size_t length) {
  return text.size() == length &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isHex64(std::string_view text) { return isLowerHex(text, 64); }

[[noreturn]] void throwInvalidCheckpoint() { throw std::invalid_argument("Invalid Save10 trade checkpoint"); }

// Visits party, storage, daycare and nursery, in that order; a search for an instance has to cover
// all four.
template <class Visit>
void forEachHeldZevuduz(const State& state, Visit visit) {
  for (const auto* list : {&state.party, &state.storage, &state.daycare, &state.nursery}) {
    for (const Zevuduz& zevuduz : *list) visit(zevuduz);
  }
}

}  // namespace

// Every broken rule ends in the same localized message, so the player sees a mismatch and not
// which rule failed.
void requireTradeCheckpointMatch(bool condition) {
  if (condition) return;
  throw LocalizedError<std::runtime_error>(
      localizedText("persistence.trade.checkpoint_mismatch",
                    "The stored trade does not match this team. Please load its matching save.", {}));
}

// Looks at the record alone, not at the party. Later code leans on what it establishes: a
// version-2 index that is not negative and a version-3 guard that is not null.
void checkTradeCheckpointForm(const TradeCheckpoint& record) {
  requireTradeCheckpointMatch(isValidShortId(record.account) && isLowerHex(record.room, 32) &&
                              isHex64(record.offeredDigest) && isHex64(record.receivedDigest));
  requireTradeCheckpointMatch(record.revision >= 0 && record.revision <= kMaxRevision);
  if (record.version == 2) {
    requireTradeCheckpointMatch(record.partyIndex >= 0 && record.partyIndex <= 5);
    // The result digest goes with the phase: an applied trade must have one, and a trade not yet
    // applied must leave it empty.
    requireTradeCheckpointMatch(record.applied ? isHex64(record.resultDigest) : record.resultDigest.empty());
    requireTradeCheckpointMatch(record.wireVersion == 2);
    requireTradeCheckpointMatch(record.localDigest.empty() || isHex64(record.localDigest));
  } else if (record.version == 3) {
    requireTradeCheckpointMatch((record.wireVersion == 2 || record.wireVersion == 3) &&
                                isZevuduzInstanceId(record.zevuduzId));
    // The null test has to come first, as the second half reads through the pointer. Version 3 is
    // compared by its guard, so the two digests below must be empty.
    requireTradeCheckpointMatch(record.guard != nullptr && record.guard->instanceId == record.zevuduzId);
    requireTradeCheckpointMatch(record.localDigest.empty());
    requireTradeCheckpointMatch(record.resultDigest.empty());
  } else {
    requireTradeCheckpointMatch(false);
  }
}

// The Zevuduz goes through the trade round trip with the account before it is hashed. The result
// digest below hashes the body as it stands, so the two digests are not interchangeable.
std::string offeredTradeDigest(const TradePayloads& payloads, const Zevuduz& zevuduz, std::string_view account) {
  return sha256Hex(payloads.writeTradeText(payloads.roundTripTradeZevuduz(zevuduz, account)));
}

std::string resultTradeDigest(const TradePayloads& payloads, const Zevuduz& zevuduz) {
  return sha256Hex(payloads.writeTradeBody(zevuduz));
}

// A state without a trade passes. The form check runs first, since the steps after it use the
// guard and the index without testing them again.
void checkTradeCheckpoint(const Database& database, const State& state, const TradePayloads* payloads) {
  if (!state.trade) return;
  const TradeCheckpoint& record = *state.trade;
  checkTradeCheckpointForm(record);
  if (record.version == 3) {
    const Zevuduz& slot = state.party[tradeZevuduzIndex(state, record.zevuduzId)];
    // The written JSON forms are compared, so a change to any field the record writes counts as a
    // mismatch, in either phase.
    requireTradeCheckpointMatch(writeZevuduzJson(database, slot) == writeZevuduzJson(database, *record.guard));
    return;
  }
  // The form check only bounds the index to 0 to 5; this ties it to the real party, so index 3 in
  // a party of three is refused.
  requireTradeCheckpointMatch(record.partyIndex < static_cast<std::int32_t>(state.party.size()));
  // A caller's mistake and not a fault of the save, hence a logic_error instead of the mismatch
  // message.
  if (payloads == nullptr) throw std::logic_error("A version-2 trade checkpoint is checked against trade payloads");
  const Zevuduz& slot = state.party[static_cast<std::size_t>(record.partyIndex)];
  requireTradeCheckpointMatch(record.applied
                                  ? resultTradeDigest(*payloads, slot) == record.resultDigest
                                  : offeredTradeDigest(*payloads, slot, record.account) == record.offeredDigest);
}

std::size_t tradeZevuduzIndex(const State& state, std::string_view instanceId) {
  std::size_t count = 0;
  forEachHeldZevuduz(state, [&](const Zevuduz& zevuduz) { count += zevuduz.instanceId == instanceId ? 1 : 0; });
  const auto found = std::find_if(state.party.begin(), state.party.end(),
                                  [&](const Zevuduz& zevuduz) { return zevuduz.instanceId == instanceId; });
  // The instance must exist once among all four lists and be in the party. One in the party plus a
  // copy in storage counts 2 and is refused; a single one in storage counts 1 but is not found in
  // the party.
  requireTradeCheckpointMatch(count == 1 && found != state.party.end());
  return static_cast<std::size_t>(found - state.party.begin());
}

// Unlike tradeZevuduzIndex this accepts duplicates and any of the four lists, and answers false
// instead of throwing.
bool holdsZevuduzInstance(const State& state, std::string_view instanceId) {
  bool held = false;
  forEachHeldZevuduz(state, [&](const Zevuduz& zevuduz) { held = held || zevuduz.instanceId == instanceId; });
  return held;
}

std::size_t tradeCheckpointZevuduzIndex(const State& state) {
  requireTradeCheckpointMatch(state.trade.has_value());
  const TradeCheckpoint& record = *state.trade;
  if (record.version == 2) {
    // The form check is not run here, so the index is tested at both ends before the cast to an
    // unsigned type.
    requireTradeCheckpointMatch(record.partyIndex >= 0 &&
                                record.partyIndex < static_cast<std::int32_t>(state.party.size()));
    return static_cast<std::size_t>(record.partyIndex);
  }
  requireTradeCheckpointMatch(record.version == 3);
  return tradeZevuduzIndex(state, record.zevuduzId);
}

// Refuses to replace a trade the state already has. The state is changed only by the last line, so
// a throw on the way leaves it as it was.
void readSave10TradeCheckpoint(const Database& database, Json value, State& state) {
  if (!value.is_object() || state.trade) throwInvalidCheckpoint();
  TradeCheckpoint record;
  const Json version = save10Field(value, "version");
  // Compared in 64 bits, so 4294967299 is not cut down to 3. The integer test refuses 3.0 and "3".
  if (!version.is_number_integer() || version.get<std::int64_t>() != 3) throwInvalidSave10Field("version");
  record.version = 3;
  record.zevuduzId = readSave10String(value, "zevuduzId", "zevuduzId");
  const std::string phase = readSave10String(value, "phase", "phase");
  if (phase != "prepared" && phase != "applied") throwInvalidCheckpoint();
  record.applied = phase == "applied";
  record.guard = std::make_shared<const Zevuduz>(readZevuduzJson(database, save10Field(value, "guard")));
  record.account = readSave10String(value, "account", "account");
  record.room = readSave10String(value, "room", "room");
  record.revision = readSave10Int(value, "revision");
  if (record.revision < 0 || record.revision > kMaxRevision) throwInvalidSave10Field("revision");
  record.wireVersion = readSave10Int(value, "wireVersion");
  if (record.wireVersion != 2 && record.wireVersion != 3) throwInvalidSave10Field("wireVersion");
  record.offeredDigest = readSave10String(value, "offeredDigest", "offeredDigest");
  record.receivedDigest = readSave10String(value, "receivedDigest", "receivedDigest");
  // Has to stay behind the other reads, because it moves the value away.
  record.extension = checkExtensionFields(std::move(value), kCheckpointKeys);

  // The check needs a state that holds the trade, so it runs on a copy. The party must already be
  // loaded by then, or the trade's Zevuduz is not found.
  State candidate = state;
  candidate.trade = record;
  checkTradeCheckpoint(database, candidate);
  state.trade = std::move(record);
}

Json writeSave10TradeCheckpoint(const Database& database, const State& state) {
  if (!state.trade || state.trade->version != 3) throwInvalidCheckpoint();
  // Nothing is written for a trade that no longer matches the party; passing also means the guard
  // below is not null.
  checkTradeCheckpoint(database, state);
  const TradeCheckpoint& record = *state.trade;
  // The extension fields go in first and the known keys are set over them, so a known key always
  // has the record's value.
  Json object = checkExtensionFields(record.extension.get(), kCheckpointKeys).get();
  object["version"] = 3;
  object["zevuduzId"] = record.zevuduzId;
  object["phase"] = record.applied ? "applied" : "prepared";
  object["guard"] = writeZevuduzJson(database, *record.guard);
  object["account"] = record.account;
  object["room"] = record.room;
  object["revision"] = record.revision;
  object["wireVersion"] = record.wireVersion;
  object["offeredDigest"] = record.offeredDigest;
  object["receivedDigest"] = record.receivedDigest;
  return object;
}

}  // namespace yorl
