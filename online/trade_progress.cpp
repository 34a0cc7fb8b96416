// One trade from the first trade state to the last save, checked against the stored trade at every step.
#include "online/trade_progress.h"

#include <set>
#include <stdexcept>

#include "core/sha256.h"
#include "game/base/state.h"
#include "online/trade_documents.h"
#include "saves/trade_checkpoint.h"
#include "saves/trade_payloads.h"
#include "saves/trade_transitions.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// A revision has to stay below this, so that it fits the std::int32_t it is read into: 2147483646
// passes, 2147483647 is refused.
constexpr std::int64_t kTradeRevisionLimit = 2147483647;
// How often in a row an offer may meet a trade changed under it before the change is the player's to look at.
constexpr std::uint32_t kOfferCrossingLimit = 3;

template <class E = std::runtime_error>
[[noreturn]] void tradeFail(const char* key, const char* english) {
  throw LocalizedError<E>(localizedText(key, english, {}));
}

[[noreturn]] void tradeMismatch() {
  tradeFail("persistence.trade.mismatch", "The trade data does not match. Please open the trade again.");
}

void requireTradeMatch(bool condition) {
  if (!condition) tradeMismatch();
}

bool isTradeId(const std::string& id) {
  if (id.size() != 32) return false;
  for (const char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool twoSeatPhase(const std::string& phase) { return phase == "paired" || phase == "committed" || phase == "complete"; }

}  // namespace

// The stages run 0, 1, 2, and retry() leads from 2 back to 0. A settled commit still occupies the
// slot, so discard() has to come before the next begin().
void SaveCommit::begin(std::string bytes) {
  if (commit_) throw std::logic_error("A save commit is already active");
  if (bytes.empty()) throw std::invalid_argument("A save commit requires nonempty bytes");
  std::string digest = sha256Hex(bytes);
  commit_ = Commit{std::move(bytes), std::move(digest), 0};
}

// Hands out a copy and keeps the bytes, since checkpointResult() and retry() compare the running
// game with them later. An empty string means there is nothing to save, which is why begin()
// refuses empty bytes.
std::string SaveCommit::take() {
  if (!commit_ || commit_->stage != 0) return {};
  commit_->stage = 1;
  return commit_->bytes;
}

// The digest ties a result to its save: one for another save, or a second one for the same save,
// answers false and changes nothing. Stage 2 says that a result came in, not that it was a
// success.
bool SaveCommit::settle(const std::string& digest) {
  if (!commit_ || commit_->stage == 2 || commit_->digest != digest) return false;
  commit_->stage = 2;
  return true;
}

void SaveCommit::retry() {
  if (!commit_ || commit_->stage != 2) throw std::logic_error("No failed save commit to retry");
  commit_->stage = 0;
}

const SaveCommit::Commit& SaveCommit::active() const {
  if (!commit_) throw std::logic_error("No active save commit");
  return *commit_;
}

TradeProgress::TradeProgress(TradeHost& host, const Database& database, const TradePayloads& payloads)
    : host_(host), database_(database), payloads_(payloads) {}

// account_ is fixed in begin(), so signing out or changing the account during a trade stops the
// next step here.
void TradeProgress::checkOwner() const {
  if (host_.signInToken().empty() || host_.signInName() != account_) {
    tradeFail("persistence.trade.owner", "Please sign in to the account that owns this trade.");
  }
}

// A failed save is settled and so no longer in progress, but its saveKind_ is still set. Testing
// that too leaves retry() as the way on, since offer(), confirm(), cancel() and refresh() come
// through here.
void TradeProgress::requireIdle() const {
  checkOwner();
  if (!active_ || requestOutstanding_ || saveCommit_.isInProgress() || saveKind_ != 0) {
    tradeFail("persistence.trade.busy", "Please finish the current trade action first.");
  }
}

// Clears what an earlier trade left, then asks for the state; what follows is decided in
// reconcile(). The game stays held until endWithoutStoredTrade() or a successful save of kind 3.
void TradeProgress::begin(const std::string& id) {
  requireTradeMatch(!active_ && !requestOutstanding_ && !saveCommit_.isInProgress() && isTradeId(id));
  account_ = host_.signInName();
  checkOwner();
  tradeId_ = id;
  offeredIndex_ = -1;
  state_ = nullptr;
  abandoned_ = confirmSaved_ = receivedSaved_ = false;
  saveKind_ = 0;
  offerAgain_ = -1;
  offerCrossings_ = 0;
  error_.reset();
  active_ = true;
  host_.holdForTrade(true);
  request("trade.get");
}

void TradeProgress::start(const std::string& id) {
  if (!host_.tradeSafePoint()) tradeFail("persistence.trade.finish", "Please finish the current action first.");
  begin(id);
}

void TradeProgress::resumeStoredTrade() {
  const State& game = host_.tradeState();
  requireTradeMatch(game.trade.has_value());
  // Checked before begin(), which would adopt whatever name is signed in as the trade's account.
  if (host_.signInName() != game.trade->account) {
    tradeFail("persistence.trade.owner", "Please sign in to the account that owns this trade.");
  }
  begin(game.trade->room);
  // Set after begin(), which clears it. A trade still open or paired is then cancelled by
  // reconcile(), while a committed one is still received, saved and acknowledged.
  abandoned_ = true;
}

// With a request or save under way, or a failed save waiting for retry(), just the flag is set;
// reconcile() and checkpointResult() read it later and send the cancel where it still applies.
void TradeProgress::abandon() {
  if (!active_) return;
  abandoned_ = true;
  if (!requestOutstanding_ && !saveCommit_.isInProgress() && saveKind_ == 0) request("trade.cancel");
}

// One request at a time: the text waits in pendingRequest_ until takeRequest() fetches it, while
// requestOutstanding_ stays set until applyResponse() or requestFailed().
void TradeProgress::request(const std::string& action, Json body) {
  checkOwner();
  requireTradeMatch(!requestOutstanding_ && !saveCommit_.isInProgress());
  body["action"] = action;
  body["id"] = tradeId_;
  pendingRequest_ = body.dump();
  requestOutstanding_ = true;
  outstandingAction_ = action;
  error_.reset();
}

std::string TradeProgress::takeRequest() { return std::exchange(pendingRequest_, {}); }

void TradeProgress::refresh() {
  requireIdle();
  request("trade.get");
}

void TradeProgress::cancel() {
  requireIdle();
  request("trade.cancel");
}

// Written afresh from the party on each call. canConfirm() and confirm() compare it with the text
// the server holds, so a Zevuduz that changed after its offer no longer matches. An index outside
// the party throws through at().
std::string TradeProgress::offerDocument(std::int32_t partyIndex) const {
  const State& game = host_.tradeState();
  const Zevuduz& offered = game.party.at(static_cast<std::size_t>(partyIndex));
  return writeTradeDocument(database_, payloads_.prepareTradeZevuduz(offered, account_));
}

void TradeProgress::offer(std::int32_t partyIndex) {
  requireIdle();
  requireTradeMatch(!abandoned_ && !host_.tradeState().trade && !state_.is_null());
  requireTradeMatch(partyIndex >= 0 && static_cast<std::size_t>(partyIndex) < host_.tradeState().party.size());
  std::string document = offerDocument(partyIndex);
  offeredIndex_ = partyIndex;
  request("trade.offer", {{"revision", state_.at("revision")}, {"zevuduz", std::move(document)}});
}

// Makes the checks of confirm() without changing anything; whatever throws on the way, such as a
// busy trade or a missing field, counts as no.
bool TradeProgress::canConfirm() const {
  try {
    requireIdle();
    if (abandoned_ || host_.tradeState().trade || state_.is_null()) return false;
    if (state_.at("phase") != "paired" || offeredIndex_ < 0) return false;
    const Json* partner = findPartnerSeat(state_);
    if (partner == nullptr || partner->at("zevuduz").is_null()) return false;
    return findTradeSeat(state_).at("zevuduz") == Json(offerDocument(offeredIndex_));
  } catch (const std::exception&) {
    return false;
  }
}

void TradeProgress::confirm() {
  requireIdle();
  State& game = host_.tradeState();
  requireTradeMatch(!abandoned_ && !game.trade && !state_.is_null() && state_.at("phase") == "paired");
  const Json& own = findTradeSeat(state_);
  const Json* partner = findPartnerSeat(state_);
  requireTradeMatch(partner != nullptr && !partner->at("zevuduz").is_null() && offeredIndex_ >= 0);
  requireTradeMatch(own.at("zevuduz") == Json(offerDocument(offeredIndex_)));
  TradeAnswer answer{account_, tradeId_, state_.at("revision").get<std::int32_t>(),
                     own.at("zevuduz").get<std::string>(), partner->at("zevuduz").get<std::string>()};
  // The stored trade is prepared first, then the save is written, and checkpointResult() sends
  // "trade.confirm" once that save succeeded. Confirming earlier could leave a committed trade
  // without its stored trade after a restart, which reconcile() refuses.
  prepareTradeCheckpoint(database_, payloads_, game, answer,
                         game.party.at(static_cast<std::size_t>(offeredIndex_)).instanceId, 3);
  beginSave(1);
}

void TradeProgress::retry() {
  checkOwner();
  requireTradeMatch(active_ && !requestOutstanding_ && !saveCommit_.isInProgress());
  // A failed save is tried again with its old bytes, so the running game must still write exactly
  // those; otherwise the save and the game would differ. With no save waiting, the trade is read
  // anew.
  if (saveKind_ != 0) {
    if (host_.writeTradeSave() != saveCommit_.active().bytes) {
      tradeFail("persistence.trade.save_changed", "The current game changed during the trade.");
    }
    saveCommit_.retry();
    error_.reset();
    return;
  }
  request("trade.get");
}

// The kind tells checkpointResult() what follows: 1 keeps the stored trade before "trade.confirm",
// 2 the received Zevuduz before "trade.ack", and 3 the game after the stored trade was removed,
// which ends the trade.
void TradeProgress::beginSave(std::uint32_t kind) {
  checkOwner();
  requireTradeMatch(!requestOutstanding_ && !saveCommit_.isInProgress());
  saveKind_ = kind;
  saveCommit_.begin(host_.writeTradeSave());
  error_.reset();
}

// Revision and digests come from the stored trade, not from state_, so the server is told what the
// save holds.
void TradeProgress::sendConfirm() {
  const TradeCheckpoint& stored = host_.tradeState().trade.value();
  request("trade.confirm",
          {{"revision", stored.revision}, {"ownDigest", stored.offeredDigest}, {"otherDigest", stored.receivedDigest}});
}

void TradeProgress::sendAck() {
  request("trade.ack", {{"receivedDigest", host_.tradeState().trade.value().receivedDigest}});
}

void TradeProgress::catchInto(const std::exception& failure) { error_ = exceptionText(failure); }

void TradeProgress::applyResponse(std::int32_t status, const std::string& body) {
  // A late or repeated reply, such as one after requestFailed(), is dropped.
  if (!requestOutstanding_) return;
  // Cleared before the reply is read, because reconcile() may send the next request and request()
  // refuses while one is outstanding.
  requestOutstanding_ = false;
  pendingRequest_.clear();
  const std::string answered = std::exchange(outstandingAction_, {});
  try {
    checkOwner();
    if (body.size() > kTradeResponseByteLimit) {
      throw Json::parse_error::create(101, 0, "trade response byte limit exceeded", nullptr);
    }
    const Json reply = Json::parse(body);
    const bool ok = reply.is_object() && reply.value("ok", false);
    if (status == 200 && ok) {
      error_.reset();
      // An accepted offer ends the run of crossings. The "trade.get" in between must not, or the
      // limit would never be reached.
      if (answered == "trade.offer") offerCrossings_ = 0;
      reconcile(reply.at("data"));
      return;
    }
    offerAgain_ = -1;
    // The count rises last, once the other conditions hold: the first three 409 replies in a row
    // bring a new "trade.get", the fourth makes it 4 and falls through to the error.
    if (status == 409 && answered == "trade.offer" && reply.is_object() && !ok && !abandoned_ &&
        !host_.tradeState().trade && offeredIndex_ >= 0 && ++offerCrossings_ <= kOfferCrossingLimit) {
      // The trade changed while the offer was on its way (the partner offered first): it is read anew and the offer
      // goes out again on what it holds now, as the player meant it.
      offerAgain_ = offeredIndex_;
      request("trade.get");
      return;
    }
    // With no stored trade and no save waiting, nothing is left to settle, so the trade just ends.
    // With a stored trade it stays active and shows the error.
    if ((status == 404 || status == 410) && reply.is_object() && reply.contains("ok") && !ok &&
        !host_.tradeState().trade && saveKind_ == 0) {
      endWithoutStoredTrade();
      error_ = localizedText("trade.room.unavailable", "The selected room is no longer available.", {});
      return;
    }
    if (reply.is_object() && reply.contains("error")) {
      error_ = localizedText("trade.service.detail", "The trade service reported: {detail}",
                             {{"detail", LocalizedText(reply.at("error").get<std::string>())}});
    } else {
      error_ = localizedText("persistence.trade.unavailable", "The trade service is unavailable.", {});
    }
  } catch (const std::exception& failure) {
    offerAgain_ = -1;
    catchInto(failure);
  }
}

void TradeProgress::requestFailed(const LocalizedText& detail) {
  if (!requestOutstanding_) return;
  // The request is over, whatever the server made of it. The trade is given up: the next state in which it is
  // still open is cancelled, while a trade the server committed meanwhile is still received, saved and
  // acknowledged, so the stored trade and its saves keep both Zevuduz safe.
  requestOutstanding_ = false;
  pendingRequest_.clear();
  outstandingAction_.clear();
  offerAgain_ = -1;
  error_ = detail;
  abandoned_ = true;
}

// The reference points into the document, so the document has to outlive it.
const Json& TradeProgress::findTradeSeat(const Json& document) const {
  const Json& side = document.at("side");
  for (const Json& seat : document.at("players")) {
    if (seat.at("side") == side) return seat;
  }
  tradeFail("persistence.trade.seat", "Your place in the trade room is missing.");
}

const Json* TradeProgress::findPartnerSeat(const Json& document) const {
  const Json& side = document.at("side");
  for (const Json& seat : document.at("players")) {
    if (seat.at("side") != side) return &seat;
  }
  return nullptr;
}

// Runs before state_ is replaced, so a refused document leaves the last accepted state in place.
void TradeProgress::parseTradeState(const Json& document) const {
  requireTradeMatch(document.is_object() && document.at("id") == Json(tradeId_) &&
                    document.at("revision").is_number_integer());
  const Json& revision = document.at("revision");
  // An unsigned value is compared as unsigned, because one above the signed range would turn
  // negative if read as std::int64_t.
  requireTradeMatch(revision.is_number_unsigned()
                        ? revision.get<std::uint64_t>() < kTradeRevisionLimit
                        : revision.get<std::int64_t>() >= 0 && revision.get<std::int64_t>() < kTradeRevisionLimit);
  const Json& phaseValue = document.at("phase");
  requireTradeMatch(phaseValue.is_string());
  const std::string phase = phaseValue.get<std::string>();
  requireTradeMatch(phase == "open" || phase == "paired" || phase == "complete" || phase == "committed" ||
                    phase == "cancelled");
  requireTradeMatch(document.at("side") == "a" || document.at("side") == "b");
  const Json& players = document.at("players");
  requireTradeMatch(players.is_array() && !players.empty() && players.size() <= 2);
  const State& game = host_.tradeState();
  const bool legacyWire = game.trade && game.trade->wireVersion == 2;
  std::set<std::string> sides;
  std::set<std::string> names;
  for (const Json& seat : players) {
    const std::string side = seat.at("side").get<std::string>();
    const std::string name = seat.at("username").get<std::string>();
    // Distinct sides and names make sure that the own seat and the partner's are two different
    // players.
    requireTradeMatch((side == "a" || side == "b") && sides.insert(side).second && names.insert(name).second);
    requireTradeMatch(seat.at("confirmed").is_boolean() && seat.at("acknowledged").is_boolean());
    if (phase == "complete" || phase == "cancelled") continue;
    const Json& offered = seat.at("zevuduz");
    const Json& digest = seat.at("digest");
    if (offered.is_null()) {
      requireTradeMatch(digest.is_null());
      continue;
    }
    const std::string text = offered.get<std::string>();
    if (legacyWire) {
      payloads_.readTradeText(text);
    } else {
      payloads_.readTradeDocument(text);
    }
    // The digest is computed here because reconcile() compares just the digests with the stored
    // trade, so they must stand for the text.
    requireTradeMatch(digest == Json(sha256Hex(text)));
  }
  requireTradeMatch(findTradeSeat(document).at("username") == Json(account_));
  if (twoSeatPhase(phase)) requireTradeMatch(players.size() == 2);
}

// Picks the next step from the server's phase and the stored trade. A call starts at most one
// request or save, whose result leads to the next step.
void TradeProgress::reconcile(const Json& document) {
  checkOwner();
  parseTradeState(document);
  state_ = document;
  const std::int32_t offerAgain = std::exchange(offerAgain_, -1);
  const Json& own = findTradeSeat(state_);
  const Json* partner = findPartnerSeat(state_);
  State& game = host_.tradeState();
  if (game.trade) {
    try {
      checkTradeCheckpoint(database_, game, &payloads_);
    } catch (const std::exception&) {
      tradeMismatch();
    }
    requireTradeMatch(game.trade->account == account_ && game.trade->room == tradeId_);
  }
  const std::string phase = state_.at("phase").get<std::string>();
  const std::int32_t revision = state_.at("revision").get<std::int32_t>();
  if (phase == "complete") {
    if (!game.trade || !game.trade->applied) {
      tradeFail("persistence.trade.newer", "This trade belongs to a newer save. Please load that save.");
    }
    requireTradeMatch(revision == game.trade->revision);
    endStep();
    return;
  }
  if (phase == "cancelled") {
    // A stored trade not yet applied is dropped by endStep(); one already applied contradicts the
    // cancellation.
    if (game.trade && game.trade->applied) {
      tradeFail("persistence.trade.cancelled_received",
                "A Dizirud already received does not match the cancelled trade.");
    }
    endStep();
    return;
  }
  if (phase == "committed") {
    if (!game.trade)
      tradeFail("persistence.trade.consent_save", "Please load the save you used to confirm this trade.");
    requireTradeMatch(partner != nullptr && !own.at("zevuduz").is_null() && !partner->at("zevuduz").is_null());
    const bool acknowledged = own.at("acknowledged").get<bool>();
    if (acknowledged && !game.trade->applied) {
      tradeFail("persistence.trade.received_newer", "This trade has already been received in a newer save.");
    }
    // Runs for a repeated committed state too, when the trade may be applied already. "trade.ack"
    // has to wait for save 2, or a restart could lose a Zevuduz the server counts as received.
    applyTradeCheckpoint(database_, payloads_, game,
                         TradeAnswer{account_, tradeId_, revision, own.at("zevuduz").get<std::string>(),
                                     partner->at("zevuduz").get<std::string>()},
                         host_.tradeToday());
    // After a restart with the trade applied and acknowledged, receivedSaved_ is false, so save 2
    // and an ack go out once more; the next committed state then ends the trade.
    if (receivedSaved_) {
      if (acknowledged) {
        endStep();
      } else {
        sendAck();
      }
      return;
    }
    beginSave(2);
    return;
  }
  // Tested after the committed phase, so that giving up cancels just an open or paired trade.
  if (abandoned_) {
    request("trade.cancel");
    return;
  }
  if (!game.trade) {
    // The offer that crossed the partner's goes out on the trade as it stands now, unless this seat holds it already.
    if (offerAgain >= 0 && phase == "paired" && static_cast<std::size_t>(offerAgain) < game.party.size()) {
      std::string document = offerDocument(offerAgain);
      if (own.at("zevuduz") != Json(document))
        request("trade.offer", {{"revision", state_.at("revision")}, {"zevuduz", std::move(document)}});
    }
    return;
  }
  if (game.trade->applied) {
    tradeFail("persistence.trade.unconfirmed", "The server has not confirmed the trade already received.");
  }
  const bool matches = partner != nullptr && revision == game.trade->revision &&
                       own.at("digest") == Json(game.trade->offeredDigest) &&
                       partner->at("digest") == Json(game.trade->receivedDigest);
  // The stored consent covers one revision and two digests, and a difference in any of them
  // cancels. Once the seat is confirmed, nothing is sent and the next state has to be asked for.
  if (!matches) {
    request("trade.cancel");
  } else if (!confirmSaved_) {
    beginSave(1);
  } else if (!own.at("confirmed").get<bool>()) {
    sendConfirm();
  }
}

void TradeProgress::endStep() {
  State& game = host_.tradeState();
  if (game.trade) {
    // Removed before beginSave() writes the game, so that save 3 no longer holds it. active_ stays
    // set until that save succeeded.
    game.trade.reset();
    beginSave(3);
    return;
  }
  endWithoutStoredTrade();
}

void TradeProgress::endWithoutStoredTrade() {
  active_ = false;
  host_.holdForTrade(false);
  saveKind_ = 0;
  saveCommit_.discard();
}

void TradeProgress::checkpointResult(const std::string& digest, bool success, const LocalizedText& error) {
  if (!saveCommit_.settle(digest)) return;
  try {
    checkOwner();
    // Compared even after a success, as the game may have moved on while the save was written.
    // saveKind_ then stays set, which holds back further actions until retry() finds the same
    // bytes.
    if (host_.writeTradeSave() != saveCommit_.active().bytes) {
      tradeFail("persistence.trade.save_changed", "The current game changed during the trade.");
    }
    if (!success) {
      error_ = error;
      return;
    }
    const std::uint32_t kind = saveKind_;
    // Kind and commit are cleared before the next request, since its reply may lead to
    // beginSave(), which needs an empty slot.
    saveKind_ = 0;
    saveCommit_.discard();
    error_.reset();
    if (kind == 1) {
      confirmSaved_ = true;
      // The trade was given up during the save: the consent is stored but not yet sent, so a
      // cancel goes out in its place.
      if (abandoned_) {
        request("trade.cancel");
      } else {
        sendConfirm();
      }
    } else if (kind == 2) {
      receivedSaved_ = true;
      sendAck();
    } else if (kind == 3) {
      active_ = false;
      host_.holdForTrade(false);
    }
  } catch (const std::exception& failure) {
    catchInto(failure);
  }
}

// An empty text becomes the general notice, so that a failure does not show a blank error.
void TradeProgress::checkpointResult(const std::string& digest, bool success, const std::string& error) {
  checkpointResult(digest, success,
                   error.empty() ? localizedText("persistence.trade.unsaved",
                                                 "The trade has not been saved yet. Please try again.", {})
                                 : LocalizedText(error));
}

// Empty before the first accepted state; text that is not valid UTF-8 makes the strict handler
// throw.
std::string TradeProgress::stateText() const {
  if (state_.is_null()) return {};
  return state_.dump(-1, ' ', false, Json::error_handler_t::strict);
}

}  // namespace yorl
