// Prepare, apply and upgrade of the trade checkpoint, each made on a copy of the state and checked before it counts.
#include "saves/trade_transitions.h"

#include <memory>
#include <stdexcept>

#include "core/instance_ids.h"
#include "core/localized_text.h"
#include "core/sha256.h"
#include "game/zareruz/glyphet_letters.h"
#include "saves/trade_checkpoint.h"
#include "saves/trade_payloads.h"
#include "saves/zevuduz_checks.h"
#include "saves/zevuduz_record.h"

namespace yorl {
namespace {

// The header line alone decides the form; text without it is treated as a trade document.
bool isLegacyText(std::string_view text) { return text.starts_with(kLegacyTradeHeader); }

Zevuduz decodeReceived(const TradePayloads& payloads, std::string_view text) {
  return isLegacyText(text) ? payloads.readTradeText(text) : payloads.readTradeDocument(text);
}

// An egg does not count, whatever its hit points.
bool ableToBattle(const Zevuduz& zevuduz) { return zevuduz.hp > 0 && zevuduz.eggSteps == 0; }

}  // namespace

// Older text gets an identifier built from room, revision and the text's digest, while a document
// keeps the one it carries. Preparing uses this to refuse a clash and applying uses it to set the
// identifier, so both must pass the same answer fields.
std::string receivedTradeInstanceId(const Zevuduz& received, std::string_view room, std::int32_t revision,
                                    std::string_view receivedText) {
  if (isLegacyText(receivedText)) return legacyTradeInstanceId(room, revision, sha256Digest(receivedText));
  return received.instanceId;
}

// Works through the checks first and writes state.trade in its last statement, so a throw on the
// way leaves the state as it was.
void prepareTradeCheckpoint(const Database& database, const TradePayloads& payloads, State& state,
                            const TradeAnswer& answer, std::string_view offeredInstanceId, std::int32_t wireVersion) {
  requireTradeCheckpointMatch(!state.trade && isZevuduzInstanceId(offeredInstanceId));
  const std::size_t slot = tradeZevuduzIndex(state, offeredInstanceId);
  requireTradeCheckpointMatch(wireVersion == 2 || wireVersion == 3);
  const Zevuduz& offered = state.party[slot];
  if (wireVersion == 2) {
    requireTradeCheckpointMatch(isLegacyText(answer.offeredText));
    // The decoded value is dropped; the call matters only for a failure to decode.
    payloads.readTradeText(answer.offeredText);
    requireTradeCheckpointMatch(sha256Hex(answer.offeredText) == offeredTradeDigest(payloads, offered, answer.account));
  } else {
    const Zevuduz decoded = payloads.readTradeDocument(answer.offeredText);
    const Zevuduz prepared = payloads.prepareTradeZevuduz(offered, answer.account);
    // Both sides pass through the same writer, so this compares the content of the two Zevuduz and
    // not the spelling of the payload.
    requireTradeCheckpointMatch(writeZevuduzJson(database, decoded) == writeZevuduzJson(database, prepared));
  }
  const Zevuduz received = decodeReceived(payloads, answer.receivedText);
  // Without this test, applying the trade could leave two Zevuduz with the same identifier in the
  // state.
  requireTradeCheckpointMatch(!holdsZevuduzInstance(
      state, receivedTradeInstanceId(received, answer.room, answer.revision, answer.receivedText)));
  // The offered slot is left out because its Zevuduz is going away. With the offered one at 30 hit
  // points, a single other party member at 0 and an egg arriving, nobody is ready and the trade is
  // refused.
  bool teamReady = ableToBattle(received);
  for (std::size_t i = 0; i < state.party.size() && !teamReady; ++i)
    teamReady = i != slot && ableToBattle(state.party[i]);
  if (!teamReady) {
    throw LocalizedError<std::runtime_error>(localizedText(
        "persistence.trade.no_ready", "This trade would leave your team without a Dizirud that can battle.", {}));
  }

  TradeCheckpoint record;
  record.account = answer.account;
  record.room = answer.room;
  record.revision = answer.revision;
  record.offeredDigest = sha256Hex(answer.offeredText);
  record.receivedDigest = sha256Hex(answer.receivedText);
  record.wireVersion = wireVersion;
  record.version = 3;
  record.zevuduzId = std::string(offeredInstanceId);
  // The guard is a separate copy of the offered Zevuduz as it stands now, so later changes to the
  // party do not alter it.
  record.guard = std::make_shared<const Zevuduz>(offered);
  // The consistency check needs a state that already contains the record, so it runs on a copy and
  // the real state receives the record only after it passes.
  State candidate = state;
  candidate.trade = record;
  checkTradeCheckpoint(database, candidate, &payloads);
  state.trade = std::move(record);
}

// Can be repeated with the same answer: the first call places the Zevuduz, and a later one passes
// the same answer checks and returns false. The changes are collected in a copy that replaces the
// state at the end.
bool applyTradeCheckpoint(const Database& database, const TradePayloads& payloads, State& state,
                          const TradeAnswer& answer, const std::string& today) {
  requireTradeCheckpointMatch(state.trade.has_value());
  checkTradeCheckpoint(database, state, &payloads);
  const TradeCheckpoint& record = *state.trade;
  // The payloads are matched through their SHA-256 digests, so a changed byte in either text is
  // refused along with a different account, room or revision.
  requireTradeCheckpointMatch(
      record.account == answer.account && record.room == answer.room && record.revision == answer.revision &&
      record.offeredDigest == sha256Hex(answer.offeredText) && record.receivedDigest == sha256Hex(answer.receivedText));
  if (record.version == 3) {
    if (record.wireVersion == 2) {
      requireTradeCheckpointMatch(isLegacyText(answer.offeredText));
    } else {
      requireTradeCheckpointMatch(record.wireVersion == 3);
      payloads.readTradeDocument(answer.offeredText);
    }
    decodeReceived(payloads, answer.receivedText);
  } else {
    requireTradeCheckpointMatch(isLegacyText(answer.receivedText));
  }
  // Comes after the comparisons, so a repeat with a different answer throws instead of being
  // reported as already done.
  if (record.applied) return false;

  const std::size_t slot = tradeCheckpointZevuduzIndex(state);
  ReceivedTradeZevuduz received = payloads.receiveTradeText(answer.receivedText);
  if (record.version == 3) {
    received.zevuduz.instanceId =
        receivedTradeInstanceId(received.zevuduz, answer.room, answer.revision, answer.receivedText);
    // Tested again although preparing did so, because the state may have gained a Zevuduz with
    // this identifier in between.
    requireTradeCheckpointMatch(!holdsZevuduzInstance(state, received.zevuduz.instanceId));
  }

  // Party, caught entries, flags and record change together here, so a failure in a later step
  // cannot leave the Zevuduz placed with the record still marked as not applied.
  State candidate = state;
  Zevuduz& placed = candidate.party[slot];
  placed = std::move(received.zevuduz);
  // Leaves a hatched Zevuduz alone; for an egg it throws on a malformed date, which is still
  // before the state changes.
  setEggTradeDate(placed, today);
  // An egg is not recorded as caught. After an evolution caused by the trade, both the species
  // that arrived and the one it became are entered.
  if (placed.eggSteps == 0) {
    candidate.caught.insert(received.speciesBefore);
    candidate.caught.insert(placed.species);
    if (const auto letter = glyphetLetter(placed)) candidate.flags.insert(std::string("glyphet:caught:") + *letter);
  }
  TradeCheckpoint& updated = *candidate.trade;
  updated.applied = true;
  // The offered Zevuduz has left the slot, so the record must now point to the placed one: by
  // identifier and guard in version 3, by result digest in version 2. The check below runs against
  // these new values.
  if (updated.version == 3) {
    updated.zevuduzId = placed.instanceId;
    updated.guard = std::make_shared<const Zevuduz>(placed);
  } else {
    updated.resultDigest = resultTradeDigest(payloads, placed);
  }
  checkTradeCheckpoint(database, candidate, &payloads);
  state = std::move(candidate);
  return true;
}

// Returns a checked copy that upgradeTradeCheckpoint later takes as its `before` argument. An
// absent trade gives an empty result, while a record of another version is refused.
std::optional<TradeCheckpoint> copyLegacyTradeCheckpoint(const Database& database, const TradePayloads& payloads,
                                                         const State& state) {
  if (!state.trade) return std::nullopt;
  requireTradeCheckpointMatch(state.trade->version == 2);
  checkTradeCheckpoint(database, state, &payloads);
  return state.trade;
}

void upgradeTradeCheckpoint(const Database& database, const TradePayloads& payloads, State& state,
                            const TradeCheckpoint& before) {
  const auto& record = state.trade;
  // The record must equal the earlier copy field by field. The digests were checked against the
  // party when that copy was taken, and they are cleared below, so a difference must be caught
  // here.
  requireTradeCheckpointMatch(
      record && record->version == 2 && before.version == 2 && record->account == before.account &&
      record->room == before.room && record->revision == before.revision && record->partyIndex == before.partyIndex &&
      record->applied == before.applied && record->wireVersion == before.wireVersion &&
      record->offeredDigest == before.offeredDigest && record->receivedDigest == before.receivedDigest &&
      record->localDigest == before.localDigest && record->resultDigest == before.resultDigest &&
      record->extension == before.extension);
  // Tested before the index is used, since a negative value cast to std::size_t would become a
  // huge one.
  requireTradeCheckpointMatch(before.partyIndex >= 0 &&
                              before.partyIndex < static_cast<std::int32_t>(state.party.size()));
  State candidate = state;
  TradeCheckpoint& upgraded = *candidate.trade;
  const Zevuduz& slot = candidate.party[static_cast<std::size_t>(before.partyIndex)];
  upgraded.version = 3;
  // The slot must already have its identifier at this point, because the upgraded record takes it
  // over.
  upgraded.zevuduzId = slot.instanceId;
  upgraded.guard = std::make_shared<const Zevuduz>(slot);
  upgraded.localDigest.clear();
  upgraded.resultDigest.clear();
  checkTradeCheckpoint(database, candidate, &payloads);
  // Only the record is taken from the copy; the rest of the state is not written.
  state.trade = std::move(candidate.trade);
}

}  // namespace yorl
