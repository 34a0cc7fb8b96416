// The stored transfer envelope: its check at start, and how each local work outcome moves a transfer on.
#include <sstream>
#include <stdexcept>
#include <variant>

#include "core/bounded_json.h"
#include "core/sha256.h"
#include "game/base/feature_groups.h"
#include "game/fresh_journey.h"
#include "game/game_parts.h"
#include "online/database_saves_impl.h"
#include "online/online_saves_poll.h"
#include "online/online_session.h"
#include "saves/legacy_conversion.h"
#include "saves/legacy_save.h"
#include "saves/save_names.h"

namespace yorl {

namespace {

using Json = nlohmann::json;

// Built once, on the first call. The token limit equals the whole input limit, so one long string
// such as the save in "bytes" may take up nearly all of the text. A root that is no object passes
// the parser here and is refused by readStoredTransferEnvelope.
const JsonInputPolicy& storedTransferPolicy() {
  static const JsonInputPolicy policy = [] {
    JsonInputPolicy p;
    p.inputByteLimit = kStoredTransferByteLimit;
    p.decodedTokenByteLimit = kStoredTransferByteLimit;
    p.canonicalIntegers = false;
    p.requireObjectRoot = false;
    return p;
  }();
  return policy;
}

[[noreturn]] void refuseEnvelope(const char* what = "Invalid envelope") { throw std::invalid_argument(what); }

}  // namespace

// Null when the session has no driver; installSave hands the result on as it is.
const TradePayloads* driverTradePayloads(const DatabaseSaves::Impl& session) {
  return session.driver ? session.driver->tradePayloads() : nullptr;
}

// Returns the parsed envelope unchanged, so "rename" and "bind" may still be absent. A missing key
// or a wrong type surfaces as the JSON library's exception and the rest as std::invalid_argument;
// restorePendingTransfer catches both as std::exception.
Json readStoredTransferEnvelope(const std::string& text) {
  Json e = parseBoundedJson(text.data(), text.data() + text.size(), storedTransferPolicy());
  // "invalidEnvelope" is the marker restorePendingTransfer writes itself. A stored text that
  // already carries it must not pass for a readable transfer.
  if (!e.is_object() || e.contains("invalidEnvelope")) refuseEnvelope();
  if (!e.at("slot").is_number_integer()) refuseEnvelope();
  if (e.contains("rename") && e.at("rename") != "player" && e.at("rename") != "save") {
    refuseEnvelope("Invalid rename target");
  }
  const std::string owner = e.at("owner").get<std::string>();
  const std::int64_t slot = e.at("slot").get<std::int64_t>();
  // Slots run from 0 to 4. An integer too large for the signed type turns negative in the
  // conversion above and is refused here as well.
  if (slot < 0 || slot > 4) refuseEnvelope();
  if (owner.empty() || owner.size() > 24) refuseEnvelope();
  if (!e.at("revision").is_number_unsigned()) refuseEnvelope();
  // The size is taken through a reference, which spares a copy of a possibly very large save.
  if (!e.at("bytes").is_string() || e.at("bytes").get_ref<const std::string&>().size() > kOnlineSaveByteLimit) {
    refuseEnvelope();
  }
  if (e.contains("bind") && !e.at("bind").is_boolean()) refuseEnvelope();
  return e;
}

// Empty text means that nothing is pending. Any other text within the limit leaves a non-null
// envelope and staged set, even when it cannot be read.
void DatabaseSaves::Impl::restorePendingTransfer(const std::string& text) {
  if (inFlight.busy()) refuseWith(savesText("database.operation.busy", "A save operation is already in progress."));
  if (text.empty()) {
    envelope = nullptr;
    staged = false;
    return;
  }
  // Tested before envelope and staged are written, so an oversized text does not replace what they
  // hold.
  if (text.size() > kStoredTransferByteLimit) {
    refuseWith(
        savesText("database.pending.large", "The stored transfer exceeds 34 MiB. It is retained on this device."));
  }
  try {
    envelope = readStoredTransferEnvelope(text);
  } catch (const std::exception&) {
    // The unreadable text is represented by a marker and the digest of its exact bytes. Such an
    // envelope has no "slot", "owner" or "bytes", so at() on those keys throws; test for the
    // marker first.
    envelope = Json{{"invalidEnvelope", true}, {"journalDigest", sha256Hex(text)}};
  }
  staged = true;
}

// Receives the end of each local operation and passes it to the handler of its step. The step is
// taken only on success, so a failure starts no follow-up.
void DatabaseSaves::Impl::localResult(bool ok, const std::string& result) {
  inFlight.free();
  if (!ok) {
    const LocalizedText text = savesText("database.local.failed",
                                         "The local save operation could not finish. No further transfer was "
                                         "started.");
    if (stayClosed == 1) {
      failed(text);
    } else if (checkpoint.running()) {
      finishCheckpoint(text);
    } else {
      view.announce(text);
      root();
    }
    return;
  }
  const std::string step = inFlight.takeLocalStep();
  if (checkpoint.running() && step == "committed") {
    try {
      // The player or the account may have changed while the write ran. Both the signed-in name
      // and the digest of the running save must still match, or the checkpoint ends here and
      // committed() does not run.
      if (signedInName() != binding.owner || sha256Hex(runningSaveText()) != checkpoint.digest()) {
        finishCheckpoint(
            savesText("database.checkpoint.identity_changed", "The account or save changed while saving."));
        return;
      }
    } catch (const std::exception& error) {
      finishCheckpoint(reportFailure(error));
      return;
    }
  }
  if (step == "stage") {
    // Set before the transfer is tried, so it stays true when retryTransfer throws: the local copy
    // exists either way.
    staged = true;
    try {
      retryTransfer();
    } catch (const std::exception& error) {
      // Only a running checkpoint turns the error into its own result; otherwise the same
      // exception goes on to the caller.
      if (!checkpoint.running()) throw;
      finishCheckpoint(reportFailure(error));
    }
  } else if (step == "committed") {
    committed();
  } else if (step == "discard" || step == "discard-journal") {
    discarded(step == "discard-journal");
  } else if (step == "rename-name") {
    renamed(result);
  } else if (step == "install") {
    install(result);
  } else if (step == "local-list") {
    localCopies.listed(result);
  } else if (step == "local-read") {
    localCopies.read(result);
  } else if (step == "local-write") {
    localCopies.written(result);
  }
}

// Needs the envelope and, when the binding takes it, putReply. All that is used later is copied
// into locals first, because both are cleared halfway through.
void DatabaseSaves::Impl::committed() {
  const bool renaming = envelope.contains("rename");
  const int slot = envelope.at("slot").get<int>();
  // Asked before the binding's fields are overwritten below, since the answer concerns the old
  // binding.
  const bool rebound = binding.takes(envelope);
  binding.movingTo = -1;
  if (rebound) {
    binding.owner = envelope.at("owner").get<std::string>();
    binding.slot = slot;
    // Taken from the reply, not from the envelope. renamed() later compares a save's revision with
    // this one to tell whether it is the bound save.
    binding.revision = putReply.at("revision").get<std::uint64_t>();
    if (renaming) {
      const bool player = envelope.at("rename") == "player";
      // The name is read back out of the stored bytes, so the running game takes exactly what was
      // transferred. A save without the field gives an empty name.
      const std::string name = readSaveNameField(envelope.at("bytes").get<std::string>(),
                                                 player ? SaveNameField::playerName : SaveNameField::saveName)
                                   .value_or(std::string());
      if (player)
        game.setPlayerName(name);
      else
        game.setSaveName(name);
    }
  }
  envelope = nullptr;
  putReply = nullptr;
  const LocalizedText done = savesText("database.save.done", "Online save stored.");
  if (renaming) {
    view.focusSlot = slot;
    // A rename begun under the purpose "manage" returns to the list as "load"; other purposes are
    // kept.
    list(purpose == "manage" ? "load" : purpose);
    return;
  }
  if (checkpoint.running()) {
    // The empty text marks success; the failure paths pass a message.
    finishCheckpoint(LocalizedText(std::string()));
    return;
  }
  if (stayClosed == 1) {
    // Reset here, so the quiet ending holds for this one transfer.
    stayClosed = 0;
    view.announce(done);
    return;
  }
  if (rebound) {
    view.open = false;
    game.screen().onlineScreenActive = false;
    view.rowActions.clear();
    game.startScreen().showMessage(done.render(game.localization));
    return;
  }
  close();
  view.announce(done);
}

void DatabaseSaves::Impl::discarded(bool journal) {
  // Must come before envelope is cleared, as the binding reads it. A discarded journal is not
  // remembered.
  if (!journal) binding.rememberDiscarded(envelope);
  envelope = nullptr;
  installOrder = nullptr;
  putReply = nullptr;
  staged = false;
  localCopies.dropPrepared();
  inFlight.clear();
  root();
  view.announce(savesText("database.pending.discarded", "Pending transfer discarded. The local backup is retained."));
}

void DatabaseSaves::Impl::renamed(const std::string& result) {
  if (!nameEdit || nameEdit->data.is_null()) throw std::logic_error("Missing stored name edit");
  // A copy, so the values below do not depend on nameEdit, which is reset on the way out.
  const NameEdit edit = *nameEdit;
  // The account can change while the name is being entered; the save must not go out under another
  // one.
  if (signedInName() != edit.account) {
    refuseWith(savesText("database.retry.owner", "Please sign in as {account} to transfer this save.",
                         {{"account", LocalizedText(edit.account)}}));
  }
  const int slot = edit.data.at("slot").get<int>();
  const Json answer = Json::parse(result);
  const Json& name = answer.at("name");
  // A null name means none was given: the edit is dropped and no transfer begins.
  if (name.is_null()) {
    nameEdit.reset();
    slots(slot);
    return;
  }
  const auto field = static_cast<SaveNameField>(edit.field);
  const std::string bytes =
      writeSaveNameField(edit.data.at("bytes").get<std::string>(), field, name.get<std::string>());
  const std::uint64_t revision = edit.data.at("revision").get<std::uint64_t>();
  // True only if slot, account and revision all match the binding. With slot 2 bound at revision
  // 7, renaming revision 6 of slot 2 gives false.
  const bool bind = slot == binding.slot && signedInName() == binding.owner && revision == binding.revision;
  beginTransfer(slot, revision, bind, bytes, edit.field);
  // Reached only when beginTransfer returns; if it throws, the edit is still there.
  nameEdit.reset();
}

// The game is loaded before the binding changes. If loading throws, the old binding and
// installOrder both remain.
void DatabaseSaves::Impl::install(const std::string& result) {
  const Json order = installOrder;
  const bool newGame = order.value("newGame", false);
  if (newGame) {
    startNewGameOnline();
  } else {
    installSave(order, result);
  }
  binding.bind(order.at("owner").get<std::string>(), order.at("slot").get<int>(),
               order.at("revision").get<std::uint64_t>());
  // The resumed save still has its transfer pending, so the envelope is marked as belonging to the
  // save now bound.
  if (order.value("resume", false) && !envelope.is_null()) envelope["bind"] = true;
  view.open = false;
  game.screen().onlineScreenActive = false;
  // The name entry of a new journey speaks for itself; a notice now would talk over it.
  if (game.menus().current() != "nickname") {
    view.announce(order.value("resume", false)
                      ? savesText("database.install.resumed", "Backed-up save loaded. Transfer is still pending.")
                      : savesText("database.install.ready", "Online save ready. {location}",
                                  {{"location", LocalizedText(game.currentRoomName())}}));
  }
  installOrder = nullptr;
}

// Compares the prepared save with the one read back from local storage before the running game is
// replaced.
void DatabaseSaves::Impl::installSave(const Json& order, const std::string& result) {
  const std::string prepared = order.at("bytes").get<std::string>();
  if (result.empty()) {
    refuseWith(savesText("database.install.mismatch", "The confirmed local save does not match the prepared save."));
  }
  const std::string confirmed = Json::parse(result).at("bytes").get<std::string>();
  // Here both texts go to confirmMigratedSave; the other branch demands that they are equal byte
  // for byte.
  if (std::holds_alternative<Save10GameServices>(game.services)) {
    game.restoreState(confirmMigratedSave(database, prepared, confirmed, driverTradePayloads(*this)));
  } else {
    // A game that keeps older text saves reads the save itself, exactly as it was prepared.
    if (confirmed != prepared) {
      refuseWith(savesText("database.install.mismatch", "The confirmed local save does not match the prepared save."));
    }
    // Read without the game's own load, which always sends the player out of sealed regions: the server's answer
    // on access decides that below.
    std::istringstream in(prepared);
    game.restoreState(readLegacySave(database, in));
  }
  // Works on the restored state, so it has to follow both branches above.
  if (!binding.sealedAccess) game.feature<WorldOperations>().releaseSealedReferences();
}

void DatabaseSaves::Impl::startNewGameOnline() { startJourneyKeepingSettings(game, signedInName()); }

}  // namespace yorl
