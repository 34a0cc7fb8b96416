// The game-API requests of the online saves and the checks of every reply before anything of it is used.
#include <sstream>
#include <stdexcept>

#include "core/bounded_json.h"
#include "core/sha256.h"
#include "game/base/save_name_rule.h"
#include "game/game_parts.h"
#include "online/database_saves_impl.h"
#include "online/online_session.h"
#include "saves/legacy_conversion.h"
#include "saves/save10_document.h"
#include "saves/save_names.h"

namespace yorl {

namespace {

using Json = nlohmann::json;

// Replies are read with their integers as given: a revision of 1.5 or -1 must reach the checks, not the parser.
const JsonInputPolicy& savesReplyPolicy() {
  static const JsonInputPolicy policy = [] {
    JsonInputPolicy p;
    p.inputByteLimit = kOnlineReplyByteLimit;
    p.decodedTokenByteLimit = kOnlineReplyByteLimit;
    p.containerDepthLimit = kOnlineReplyDepthLimit;
    // A root that is not an object gets past the parser and is refused by readSavesReply(), with
    // the same text as broken JSON.
    p.requireObjectRoot = false;
    p.canonicalIntegers = false;
    return p;
  }();
  return policy;
}

// Goes by the stored JSON type, not the value: 7 read from a reply passes, while -1, 1.5 and "7"
// don't. A Json built from a signed int fails too, so revisions are kept as std::uint64_t.
bool isUnsignedInteger(const Json& value) { return value.is_number_unsigned(); }

LocalizedText invalidSavesReply() {
  return savesText("database.server.invalid",
                   "The online service returned an invalid response. Please retry the transfer later.");
}

}  // namespace

void DatabaseSaves::Impl::requireSignedIn() {
  if (online.token().empty()) {
    refuseWith(savesText("database.access.sign_in", "Please sign in through Online account first."));
  }
}

// Refusals come first, so a request turned away while another runs cannot change requestedSlot,
// against which the running one's reply is checked. The members are taken by value because the
// action is added to them.
void DatabaseSaves::Impl::request(const std::string& action, Json members) {
  if (inFlight.busy()) refuseWith(savesText("database.transfer.wait", "Please wait for the current transfer."));
  requireSignedIn();
  if (action == "saves.get") requestedSlot = members.at("slot").get<int>();
  members["action"] = action;
  // Strict dumping throws on invalid UTF-8. Replacing such bytes would upload a save whose digest
  // no longer matches the envelope. The token goes along so that response() can tell which sign-in
  // a 401 refers to.
  inFlight.send(action, members.dump(-1, ' ', false, Json::error_handler_t::strict), online.token());
  transferMenu();
}

// Shares inFlight with request(), so a local order and a request never overlap. The order is a
// copy, which keeps the "kind" member out of the caller's envelope or install order.
void DatabaseSaves::Impl::queueLocalWork(const std::string& kind, Json order) {
  if (inFlight.busy()) refuseWith(savesText("database.operation.busy", "A save operation is already in progress."));
  order["kind"] = kind;
  inFlight.queue(kind, order.dump());
  transferMenu();
}

// Returns nothing, so a save that fails can only be reported by exception, and callers may use the
// text once this returns. The first character that is not blank picks the reader: "\n {" has its
// brace at index 2 and is read as a save document, while text without a brace there, or wholly
// blank, goes to reloadSaveText().
void checkOnlineSavePayload(const Database& database, const std::string& text) {
  if (text.size() > kOnlineSaveByteLimit) refuseWith(savesText("database.payload.large", "The save is too large."));
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && text[first] == '{') {
    readSave10Document(database, text);
  } else {
    reloadSaveText(database, text);
  }
}

void DatabaseSaves::Impl::checkPayload(const std::string& text) const { checkOnlineSavePayload(database, text); }

// Prepares a transfer but sends nothing: it fills the envelope and queues its staging, and
// retryTransfer() does the upload. Bytes given by the caller win over a prepared copy, and that
// over the running game.
void DatabaseSaves::Impl::beginTransfer(int slot, std::uint64_t revision, bool bind,
                                        const std::optional<std::string>& saveText, std::optional<int> rename) {
  std::string bytes;
  if (saveText)
    bytes = *saveText;
  else if (purpose == "copy")
    bytes = localCopies.preparedBytes();
  else
    bytes = runningSaveText();
  // Checked before the envelope is touched, so a refused save leaves an earlier pending transfer
  // and its staged flag intact.
  checkPayload(bytes);
  // The flag belongs to one envelope. Left set from the last transfer, it would let
  // retryTransfer() upload this one before it was staged.
  staged = false;
  envelope = Json{
      {"owner", signedInName()}, {"slot", slot}, {"revision", revision}, {"bytes", std::move(bytes)}, {"bind", bind}};
  // Uses the numbering of NameEdit::field: 1 is the player name, 0 the save name. Without a rename
  // the member is absent.
  if (rename) envelope["rename"] = *rename == 1 ? "player" : "save";
  queueLocalWork("stage", envelope);
}

// Picks the page the player lands on after an error; the first matching case wins. A checkpoint
// takes the text as its outcome and opens no menu, since the player is in the middle of a trade.
void DatabaseSaves::Impl::failed(const LocalizedText& text) {
  if (checkpoint.running()) {
    finishCheckpoint(text);
    return;
  }
  if (purpose == "sealed") {
    purpose = "manage";
    close();
  } else if (stayClosed == 1) {
    stayClosed = 0;
  } else if (!envelope.is_null()) {
    pendingMenu();
  } else {
    root();
  }
  view.announce(text);
}

// An error with its own localized text is passed on unchanged. Any other is wrapped in a general
// sentence, with its detail cut down by spokenErrorText().
LocalizedText DatabaseSaves::Impl::reportFailure(const std::exception& error) {
  if (const auto* localized = dynamic_cast<const LocalizedErrorInfo*>(&error)) return localized->text;
  return savesText("database.error.detail", "The save operation could not finish: {detail}",
                   {{"detail", spokenErrorText(error)}});
}

// The answer is taken from inFlight before any check, because the handlers below start new
// requests or local work, which are refused while something is in flight. Refusals leave by
// exception, whereas an error the server reports goes through failed().
void DatabaseSaves::Impl::response(std::uint32_t status, const std::string& body) {
  const OnlineSavesInFlight::Answer answer = inFlight.answered();
  // Expires the sign-in only if the refused token is still the current one. If the player signed
  // in again while the request ran, a late 401 for the old token must not end the new session.
  if (status == 401 && answer.sent && answer.token == online.token()) online.expireToken(answer.token);
  if (body.size() > kOnlineReplyByteLimit) {
    refuseWith(savesText("database.server.large", "The server response is too large."));
  }
  // A checkpoint counts only for the state it was taken from. If the account or the running game
  // changed while the request ran, even a successful reply is refused, as it confirms a save that
  // no longer matches the game.
  if (checkpoint.running()) {
    if (signedInName() != binding.owner) {
      refuseWith(savesText("database.checkpoint.owner",
                           "Please sign back in to the account that owns the loaded online save."));
    }
    if (sha256Hex(runningSaveText()) != checkpoint.digest()) {
      refuseWith(savesText("database.checkpoint.changed", "The running game changed while saving."));
    }
  }
  // Handled before the body is parsed, so the player hears the real reason even if the reply isn't
  // JSON.
  if (status == 413) {
    refuseWith(savesText("database.server.rejected_size",
                         "The online service rejected the transfer because the request is too large. The save "
                         "remains backed up on this device."));
  }
  const Json reply = readSavesReply(body);
  // Both signs must agree: a 200 with "ok" false is a failure, and so is any other status with
  // "ok" true.
  if (status != 200 || !reply.at("ok").get<bool>()) {
    const std::string error = reply.value("error", std::string());
    failed(error.empty() ? savesText("database.server.unavailable", "The online service is unavailable.")
                         : savesText("database.server.detail", "The online service reported: {detail}",
                                     {{"detail", LocalizedText(error)}}));
    return;
  }
  const Json data = reply.at("data");
  const std::string& requestAction = inFlight.action();
  if (requestAction == "saves.get") {
    applyGet(data);
  } else if (requestAction == "saves.put") {
    applyPut(data);
  } else if (requestAction == "saves.list") {
    applyList(data);
  } else if (requestAction == "saves.delete") {
    // The known list still shows the deleted save and its old revision, so it is fetched again.
    // The page returns as the load list.
    view.announce(savesText("database.delete.done", "Online save deleted."));
    list("load");
  } else if (requestAction == "saves.access") {
    // The screens are shut by hand instead of through close(), which would continue a script or
    // reopen a menu; here the region travel that asked for the access takes over.
    binding.sealedAccess = data.at("access").get<bool>();
    purpose = "manage";
    view.open = false;
    game.screen().onlineScreenActive = false;
    view.rowActions.clear();
    view.backAction = nullptr;
    game.feature<WorldOperations>().regionTravelRequest(binding.sealedAccess);
  }
}

// Guarantees an object with a boolean "ok" and, if present, a text "error", so response() can read
// both without a type error. "data" is left to the handler of each action.
Json readSavesReply(const std::string& body) {
  Json reply;
  try {
    reply = parseBoundedJson(body.data(), body.data() + body.size(), savesReplyPolicy());
  } catch (const std::exception&) {
    refuseWith(invalidSavesReply());
  }
  if (!reply.is_object() || !reply.contains("ok") || !reply.at("ok").is_boolean() ||
      (reply.contains("error") && !reply.at("error").is_string())) {
    refuseWith(invalidSavesReply());
  }
  return reply;
}

// Returns the save only when slot, revision type, content and digest all hold. The slot is
// compared in 64 bits: cut down to an int, 4294967298 would pass for slot 2.
std::string readFetchedSave(const Database& database, const Json& data, int requestedSlot) {
  const Json& slot = data.at("slot");
  if (!slot.is_number_integer() || slot.get<std::int64_t>() != requestedSlot ||
      !isUnsignedInteger(data.at("revision"))) {
    refuseWith(savesText("database.load.wrong_slot", "The response does not match the requested save slot."));
  }
  std::string bytes = data.at("bytes").get<std::string>();
  checkOnlineSavePayload(database, bytes);
  // Catches damage that still reads as a valid save. The comparison is of text, so the digest must
  // be spelled exactly as sha256Hex() writes it.
  if (sha256Hex(bytes) != data.at("digest").get<std::string>()) {
    refuseWith(savesText("database.load.incomplete", "The save was not fully transferred."));
  }
  return bytes;
}

// A stored upload raises the revision by exactly one: sent at 7, it must come back as 8, for the
// same slot and with the digest of the bytes sent. The null test comes first because at() throws
// on a null envelope.
bool confirmsUpload(const Json& data, const Json& envelope) {
  return !envelope.is_null() && data.at("slot") == envelope.at("slot") && isUnsignedInteger(data.at("revision")) &&
         isUnsignedInteger(envelope.at("revision")) &&
         data.at("revision").get<std::uint64_t>() == envelope.at("revision").get<std::uint64_t>() + 1 &&
         data.at("digest") == sha256Hex(envelope.at("bytes").get<std::string>());
}

// Ensures that entry i describes slot i. slots(), chooseSlot() and applyList() index the list by
// slot number, so a reordered list would make the player overwrite or delete the wrong save.
void checkListedSlots(const Json& slots) {
  if (!slots.is_array() || slots.size() != 5) {
    refuseWith(savesText("database.list.incomplete", "The save slot list is incomplete."));
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Json& entry = slots[i];
    const Json& slot = entry.at("slot");
    if (!slot.is_number_integer() || slot.get<std::int64_t>() != static_cast<std::int64_t>(i) ||
        !isUnsignedInteger(entry.at("revision"))) {
      refuseWith(savesText("database.list.invalid", "The save slot list is invalid."));
    }
    validateSaveName(entry.at("name").get<std::string>());
  }
}

// The checked save goes one of three ways: into the rename form, to a local slot, or into the
// running game. A name edit is tested first because it decides regardless of the purpose.
void DatabaseSaves::Impl::applyGet(const Json& data) {
  const std::string bytes = readFetchedSave(database, data, requestedSlot);
  binding.sealedAccess = data.value("sealedAccess", false);
  if (nameEdit) {
    // The sign-in may have changed since the edit began, and the renamed save must go back to the
    // account it came from.
    if (signedInName() != nameEdit->account) {
      refuseWith(savesText("database.retry.owner", "Please sign in as {account} to transfer this save.",
                           {{"account", LocalizedText(nameEdit->account)}}));
    }
    nameEdit->data = data;
    const auto field = static_cast<SaveNameField>(nameEdit->field);
    const LocalizedText prompt =
        nameEdit->field == 1 ? savesText("player.rename.prompt", "Your new name (1 to 24 characters):")
                             : savesText("database.rename.prompt", "Save name (blank to show the slot number):");
    // Before a list has been fetched slotList is empty, so the label comes from the reply itself.
    const Json& entry = slotList.is_array() && static_cast<std::size_t>(requestedSlot) < slotList.size()
                            ? slotList.at(static_cast<std::size_t>(requestedSlot))
                            : data;
    Json form{{"title", view.label(entry).render(game.localization)},
              {"submit", savesText("database.rename.save", "&Save").render(game.localization)},
              {"cancel", savesText("account.report.cancel", "Ca&ncel").render(game.localization)},
              {"field", "name"},
              {"fields", Json::array({Json{{"name", "name"},
                                           {"type", "text"},
                                           {"label", prompt.render(game.localization)},
                                           {"value", readSaveNameField(bytes, field).value_or(std::string())}}})}};
    queueLocalWork("rename-name", Json{{"form", std::move(form)}});
  } else if (purpose == "copy-local") {
    localCopies.copyToLocal(bytes);
  } else {
    // The reply's data becomes the order as it stands. The owner is added from the sign-in, giving
    // this order the same "owner" member as the one for a new game and the envelope.
    installOrder = data;
    installOrder["owner"] = signedInName();
    queueLocalWork("install", installOrder);
  }
}

// Accepts the upload only if it matches the envelope, then leaves the rest to the "committed"
// work. The envelope is not cleared here, so the transfer still counts as pending until that work
// is done.
void DatabaseSaves::Impl::applyPut(const Json& data) {
  if (!confirmsUpload(data, envelope))
    refuseWith(savesText("database.save.unconfirmed", "Saving was not confirmed correctly."));
  const std::uint64_t revision = data.at("revision").get<std::uint64_t>();
  const bool ownSave = binding.takes(envelope);
  // A save sent to a different slot leaves the revision alone, because it still describes the slot
  // the game is bound to.
  if (ownSave && envelope.at("slot") == binding.slot) binding.revision = revision;
  putReply = data;
  // A copy, so the envelope keeps describing what was uploaded while the order carries the
  // confirmed revision and the binding decision.
  Json confirmedEnvelope = envelope;
  confirmedEnvelope["confirmedRevision"] = revision;
  confirmedEnvelope["bind"] = ownSave;
  queueLocalWork("committed", std::move(confirmedEnvelope));
}

void DatabaseSaves::Impl::applyList(const Json& data) {
  binding.sealedAccess = data.value("sealedAccess", false);
  slotList = data.at("slots");
  checkListedSlots(slotList);
  binding.reconcile(slotList, signedInName());
  // A quick save skips the slot page only if the bound slot is unchanged: bound at 7 and listed at
  // 7 it uploads, listed at 8 it refuses. The purpose then becomes "save", which
  // continueInBackground() requires before it lets the player go on.
  if (purpose == "quick-save") {
    if (signedInName() == binding.owner && binding.slot >= 0 &&
        slotList.at(static_cast<std::size_t>(binding.slot)).at("revision").get<std::uint64_t>() == binding.revision) {
      purpose = "save";
      beginTransfer(binding.slot, binding.revision, true, std::nullopt, std::nullopt);
      return;
    }
    refuseWith(savesText("database.save.changed",
                         "This save was changed on another device. Choose another slot or load the other save."));
  }
  // The remembered slot is used for one page and then dropped. Without it, -1 lets slots() pick
  // the bound slot.
  slots(view.focusSlot.value_or(-1));
  view.focusSlot.reset();
}

}  // namespace yorl
