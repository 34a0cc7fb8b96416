// The online saves session: access and busy rules, saving the bound game, the trade checkpoint, the driver's
// contract, and the feature through which the game's Save finds the binding.
#include "online/database_saves.h"

#include <sstream>
#include <stdexcept>
#include <utility>

#include "core/scope_restore.h"
#include "core/sha256.h"
#include "game/base/feature.h"
#include "game/game.h"
#include "game/links/online_save_links.h"
#include "online/database_saves_impl.h"
#include "online/online_saves_poll.h"
#include "online/online_session.h"
#include "saves/transfer_journal.h"

namespace yorl {

LocalizedText savesText(std::string key, std::string english, std::map<std::string, LocalizedText> arguments) {
  return localizedText(std::move(key), std::move(english), std::move(arguments));
}

// Refusals leave by exception, so the code after a call does not run and callers need no return
// value to check.
void refuseWith(LocalizedText text) { throw LocalizedError<std::runtime_error>(std::move(text)); }

LocalizedText spokenErrorText(const std::exception& error) { return exceptionText(error); }

// Offers the binding to the game's Save for as long as the session lives; the game keeps the feature in its list
// after that, answering that nothing is bound.
class BoundOnlineSaveFeature final : public Feature, public BoundOnlineSave {
 public:
  // The game owns this object while the session owns what it points to, so the pointer can go
  // stale. The session's destructor calls release for that reason, and the methods that use the
  // pointer test it for null first.
  explicit BoundOnlineSaveFeature(DatabaseSaves::Impl* session) : session_(session) {}
  std::span<const MenuIdPattern> menuIds() const override { return {}; }
  bool choose(const std::string&, int) override { return false; }
  bool holdsRunningGame() const override { return session_ != nullptr && session_->binding.slot >= 0; }
  void saveRunningGame(bool quick) override {
    if (session_ != nullptr) session_->self.saveOnline(quick);
  }
  bool sealedRegionAccess() const override {
    // Passes on whether a token is present, not the token itself, together with the name now
    // signed in.
    return session_ != nullptr &&
           session_->binding.sealedRegionAccess(session_->online.username(), !session_->online.token().empty());
  }
  void requestSealedRegionAccess() override {
    if (session_ != nullptr) session_->requestSealedAccess();
  }
  void release() { session_ = nullptr; }

 private:
  DatabaseSaves::Impl* session_;
};

DatabaseSaves::Impl::Impl(DatabaseSaves& owner, Game& g, const Database& db, OnlineSession& account)
    : self(owner), game(g), database(db), online(account) {}

// Tells the player and returns true, and the menu methods then simply return. checkpoint does not
// use this; it throws when busy, because its caller has to learn that nothing was started.
bool DatabaseSaves::Impl::stillRunning() {
  if (!inFlight.busy()) return false;
  view.announce(savesText("database.transfer.still_running", "The transfer is still in progress."));
  return true;
}

// Failures end in failed here and are not thrown on, unlike in open. The purpose is set before the
// request goes out.
void DatabaseSaves::Impl::requestSealedAccess() {
  if (stillRunning()) return;
  view.open = true;
  game.screen().onlineScreenActive = true;
  purpose = "sealed";
  try {
    request("saves.access", Json::object());
  } catch (const std::exception& error) {
    failed(reportFailure(error));
  }
}

void DatabaseSaves::Impl::checkAccess() {
  // The safe-point test applies when the screen is first opened from a running game. An open
  // screen or the start screen passes without it, but the account menu test below always applies.
  if (!view.open && !game.screen().atStartScreen && !game.isSafePoint()) {
    refuseWith(savesText("database.access.finish", "Please finish the battle or dialogue first."));
  }
  if (online.isOpen()) {
    refuseWith(savesText("database.access.account_menu", "Please close the online account menu first."));
  }
}

// The request state is cleared before the result is set, so the session is not left busy once the
// checkpoint has its ending.
void DatabaseSaves::Impl::finishCheckpoint(LocalizedText text) {
  inFlight.clear();
  checkpoint.finish(std::move(text));
}

std::string DatabaseSaves::Impl::signedInName() const { return online.username(); }

// Writes the running game into memory rather than a file; checkpoint hashes this text to notice a
// change between two attempts.
std::string DatabaseSaves::Impl::runningSaveText() const {
  std::ostringstream out;
  game.writeSave(out);
  return out.str();
}

DatabaseSaves::DatabaseSaves(Game& game, const Database& database, OnlineSession& online)
    : impl_(std::make_unique<Impl>(*this, game, database, online)) {
  // The renderer and the feature keep this raw pointer. It stays valid because Impl lives on the
  // heap, and the destructor withdraws both before Impl goes.
  Impl* impl = impl_.get();
  impl->view.menuHandle = game.menus().registerLanguageRenderer(
      "database", [impl] { impl->view.present(impl->game.menus().selection(), true); }, {}, {});
  impl->bindingFeature = &game.addFeature(std::make_unique<BoundOnlineSaveFeature>(impl));
}

DatabaseSaves::~DatabaseSaves() {
  // The driver waits for a request still in flight before the state it reports to goes.
  impl_->driver.reset();
  // The game keeps the feature object, so it has to forget the session now; after this it answers
  // that nothing is bound.
  impl_->bindingFeature->release();
  impl_->game.menus().releaseLanguageRenderer(impl_->view.menuHandle);
}

void DatabaseSaves::attachDriver(const OnlineSavesPollHooks& hooks) {
  // Attaching again replaces the driver: the new one is built first, then the old one is
  // destroyed.
  impl_->driver = std::make_unique<OnlineSavesPoll>(*this, hooks);
}

OnlineSavesPoll* DatabaseSaves::driver() { return impl_->driver.get(); }

std::string DatabaseSaves::signedInAccount() const { return impl_->signedInName(); }

GameParts& DatabaseSaves::workGame() { return impl_->game; }

const Database& DatabaseSaves::workDatabase() const { return impl_->database; }

void DatabaseSaves::poll() {
  // Without a driver this does nothing, and requests wait until someone collects them through
  // takeRequest.
  if (impl_->driver) impl_->driver->poll();
}

// The session takes the text first and the driver gets the journal afterwards. If the session
// refuses by throwing, the driver is not given that file.
void DatabaseSaves::restorePendingTransfer(const std::filesystem::path& journal) {
  // An oversized file is refused as the session refuses its text, before anything of it is read.
  checkLocalJournalPath(journal);
  std::error_code error;
  // When the size cannot be read, file_size returns the largest possible number, which would look
  // oversized. The test of error at the end prevents that wrong message and leaves the case to
  // readLocalJournal.
  if (std::filesystem::is_regular_file(journal, error) &&
      std::filesystem::file_size(journal, error) > kStoredTransferByteLimit && !error) {
    // Busy is reported before the size, so a running operation is named as the reason even when
    // the file is also too large.
    if (impl_->inFlight.busy())
      refuseWith(savesText("database.operation.busy", "A save operation is already in progress."));
    refuseWith(
        savesText("database.pending.large", "The stored transfer exceeds 34 MiB. It is retained on this device."));
  }
  // The driver receives the very text the session accepted, not a second reading of the file,
  // which could have changed in between.
  const std::string text = readLocalJournal(journal);
  restorePendingTransfer(text);
  if (impl_->driver) impl_->driver->useJournal(journal, text);
}

void DatabaseSaves::restorePendingTransfer(const std::string& text) { impl_->restorePendingTransfer(text); }

bool DatabaseSaves::isOpen() const { return impl_->view.open; }
bool DatabaseSaves::isBusy() const { return impl_->inFlight.busy(); }
int DatabaseSaves::boundSlot() const { return impl_->binding.slot; }
std::uint64_t DatabaseSaves::boundRevision() const { return impl_->binding.revision; }
std::string DatabaseSaves::boundOwner() const { return impl_->binding.owner; }
bool DatabaseSaves::hasBoundSave() const { return impl_->binding.slot >= 0; }
// A non-null envelope is a transfer without a confirmed ending. While it exists, saving and
// renaming lead to the pending menu, and checkpoint accepts nothing but a retry of the same one.
bool DatabaseSaves::hasUnconfirmedTransfer() const { return !impl_->envelope.is_null(); }

namespace {

// Whether the start menu is shown with the given entry focused: pressed there, the entry's row opened the screen.
bool focusedStartSavesEntryIs(GameParts& game, const std::string& entry) {
  if (!game.screen().atStartScreen || game.menus().current() != "start") return false;
  const std::vector<std::string>& ids = game.menus().menuEntryIds();
  const std::int32_t row = game.menus().selection();
  // A selection outside the entries counts as not focused, so the list is not read out of range.
  return row >= 0 && static_cast<std::size_t>(row) < ids.size() && ids[static_cast<std::size_t>(row)] == entry;
}

}  // namespace

void DatabaseSaves::open(const std::string& purpose) {
  Impl& s = *impl_;
  if (s.stillRunning()) return;
  s.checkAccess();
  // Noted just when the screen goes from closed to open. A second call while it is open must keep
  // the answer, because the start menu may no longer be the current one.
  if (!s.view.open) s.view.openedByStartRow = focusedStartSavesEntryIs(s.game, "database");
  s.view.open = true;
  s.view.rootRow = 0;
  s.game.screen().onlineScreenActive = true;
  if (purpose == "manage") {
    s.root();
    return;
  }
  // If the list cannot be requested, the root menu is shown so that the open screen still has
  // rows, and the error goes on to the caller.
  try {
    s.list(purpose);
  } catch (...) {
    s.root();
    throw;
  }
}

void DatabaseSaves::choose(int row) {
  Impl& s = *impl_;
  if (s.stillRunning() || row < 0 || static_cast<std::size_t>(row) >= s.view.rowActions.size()) return;
  // Running a row usually replaces the rows, the running one among them.
  if (s.view.rootShown) s.view.rootRow = row;
  const Impl::Action action = s.view.rowActions[static_cast<std::size_t>(row)];
  if (action) action();
}

void DatabaseSaves::back() {
  Impl& s = *impl_;
  if (s.stillRunning()) return;
  if (s.view.backAction) {
    // Copied before it runs, because the action may set a new backAction and would otherwise
    // destroy itself while running.
    const Impl::Action action = s.view.backAction;
    action();
  } else {
    s.close();
  }
}

void DatabaseSaves::repeatFocusedRow() {
  Impl& s = *impl_;
  const auto& rows = s.game.menus().rows();
  // A selection of -1 becomes a huge unsigned number, so the single upper bound test below covers
  // negative selections too.
  const auto selected = static_cast<std::size_t>(s.game.menus().selection());
  if (rows.empty() || selected >= rows.size()) return;
  // The name keeps the returned object alive until the function ends, so it is still there during
  // the present call; an unnamed result would be gone before it.
  const auto waiting = s.game.outputQueue().waitingWhile(true);
  s.game.outputQueue().present(rows[selected], AudioEvent::MenuMove, false);
}

// The result says whether the key was used up. An empty slot or a pending transfer counts as used,
// because the player gets an answer; a running transfer is announced but still returns false.
bool DatabaseSaves::requestSelectedSlot(bool playerName) {
  Impl& s = *impl_;
  if (s.stillRunning() || !s.view.open || !s.view.listShown) return false;
  if (!s.envelope.is_null()) {
    s.pendingMenu();
    return true;
  }
  const int k = s.game.menus().selection();
  // Rows 0 to 4 are the save slots; a row after them has no slot entry to read.
  if (k < 0 || k > 4) return false;
  const Impl::Json& entry = s.slotList.at(static_cast<std::size_t>(k));
  if (!entry.at("exists").get<bool>()) {
    s.view.announce(savesText("persistence.rename.empty", "This slot is empty. Save or import a game first."));
    return true;
  }
  // The edit is stored before the request goes out, with 1 for the player name, 0 otherwise, and
  // the account signed in at this moment.
  s.nameEdit = Impl::NameEdit{playerName ? 1 : 0, nullptr, s.signedInName()};
  s.request("saves.get", Impl::Json{{"slot", k}});
  return true;
}

void DatabaseSaves::saveOnline(bool quick) {
  Impl& s = *impl_;
  if (s.stillRunning()) return;
  s.checkAccess();
  s.requireSignedIn();
  // The binding remembers its owner. Without this test, signing in to another account would send
  // the loaded game to that account's slot.
  if (s.binding.slot < 0 || s.signedInName() != s.binding.owner) {
    refuseWith(
        savesText("database.checkpoint.owner", "Please sign back in to the account that owns the loaded online save."));
  }
  s.view.open = true;
  s.game.screen().onlineScreenActive = true;
  // An unconfirmed transfer comes before any new one, quick or not, so its envelope is not
  // replaced here.
  if (!s.envelope.is_null()) {
    s.pendingMenu();
    return;
  }
  if (!quick) {
    s.list("save");
    return;
  }
  // A discarded binding does not go straight to a transfer; the list of saves is requested first,
  // under a purpose of its own.
  if (s.binding.discarded) {
    s.purpose = "quick-save";
    s.request("saves.list", Impl::Json::object());
    return;
  }
  s.purpose = "save";
  // Sends the bound revision along with the slot. No save text is given here, whereas checkpoint
  // passes its own.
  s.beginTransfer(s.binding.slot, s.binding.revision, true, std::nullopt, std::nullopt);
}

void DatabaseSaves::unbindLoadedSave() {
  Impl& s = *impl_;
  // A running checkpoint was started for the bound slot and owner, so the binding must stay until
  // it has ended.
  if (s.checkpoint.running()) {
    refuseWith(savesText("database.checkpoint.wait", "Please wait for the trade to finish saving."));
  }
  s.binding.unbind();
}

// Starts the save or throws; the ending is collected later through takeCheckpoint. Signing in, an
// idle session, a closed screen and a binding owned by this account are all required first.
void DatabaseSaves::checkpoint(const std::string& saveText) {
  Impl& s = *impl_;
  s.requireSignedIn();
  if (s.inFlight.busy() || s.view.open || s.checkpoint.running()) {
    refuseWith(savesText("database.operation.busy", "A save operation is already in progress."));
  }
  if (s.binding.slot < 0 || s.signedInName() != s.binding.owner) {
    refuseWith(
        savesText("database.checkpoint.owner", "Please sign back in to the account that owns the loaded online save."));
  }
  s.checkPayload(saveText);
  // This is the digest of the running game, not of saveText. On a retry it is compared with the
  // earlier one, so a game that has changed meanwhile is refused.
  const std::string digest = sha256Hex(s.runningSaveText());
  if (!s.envelope.is_null()) {
    if (!s.checkpoint.digest().empty() && s.checkpoint.digest() != digest) {
      refuseWith(savesText("database.checkpoint.changed", "The running game changed while saving."));
    }
    const Impl::Json& e = s.envelope;
    // A held rename would be confirmed through the rename's own ending, which reopens the slot list and never
    // ends the checkpoint: the trade would wait for ever. Only the same plain checkpoint may be retried.
    const bool sameCheckpoint = e.value("invalidEnvelope", false) != true && !e.contains("rename") &&
                                e.value("owner", std::string()) == s.binding.owner &&
                                e.value("slot", -1) == s.binding.slot && e.value("bytes", std::string()) == saveText &&
                                e.value("bind", false);
    // Fields missing from the envelope read as values that fail the test: slot -1 cannot equal the
    // bound slot, which is at least 0 here, and bind reads as false.
    if (!sameCheckpoint) {
      refuseWith(savesText("database.checkpoint.pending", "Please finish the previous transfer first."));
    }
  }
  // Started before the transfer, so the checkpoint is already running when the request is
  // prepared.
  s.checkpoint.start(digest);
  try {
    if (s.envelope.is_null()) {
      s.purpose = "save";
      s.beginTransfer(s.binding.slot, s.binding.revision, true, saveText, std::nullopt);
    } else {
      s.retryTransfer();
    }
  } catch (...) {
    // Without this, a failed start would leave the checkpoint running, and both unbindLoadedSave
    // and the next checkpoint would be refused.
    s.checkpoint.abandon();
    throw;
  }
}

std::optional<LocalizedText> DatabaseSaves::takeCheckpoint() { return impl_->checkpoint.take(); }

// The driving side collects a request here, reads token() for it and ends it with either response
// or serviceFailed.
std::string DatabaseSaves::takeRequest() { return impl_->inFlight.takeRequest(); }

std::string DatabaseSaves::token() const { return impl_->inFlight.token(); }

void DatabaseSaves::response(std::uint32_t status, const std::string& body) {
  Impl& s = *impl_;
  try {
    s.response(status, body);
  } catch (const std::exception& error) {
    // The request is freed before the failure is handled, so the session does not stay busy after
    // an answer it could not process.
    s.inFlight.free();
    s.failed(Impl::reportFailure(error));
  }
}

void DatabaseSaves::serviceFailed() {
  Impl& s = *impl_;
  (void)s.inFlight.answered();
  // The text promises that the save is still on this device, so this path leaves the envelope
  // alone.
  s.failed(savesText("database.server.failed",
                     "The online service is unavailable. Any save not yet transferred remains backed up on this "
                     "device."));
}

// Work on this device follows the same pattern as a request: it is taken here and answered through
// localResult.
std::string DatabaseSaves::takeLocalWork() { return impl_->inFlight.takeLocalWork(); }

void DatabaseSaves::localResult(bool ok, const std::string& result) { impl_->localResult(ok, result); }

}  // namespace yorl
