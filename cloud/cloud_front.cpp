// The OneDrive front: construction, the client id, the worker thread of cloud operations and the per-tick step.
#include "cloud/cloud_front.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "cloud/cloud_front_impl.h"
#include "cloud/graph_session.h"
#include "cloud/onedrive_reply.h"
#include "core/file_refusal_words.h"
#include "net/http_transport.h"
#include "platform/bounded_file.h"

namespace yorl {

namespace {

// The limit bounds how much of the first line is looked at, while the exact length of 36 is
// checked later by isClientIdText. A longer line is dropped whole instead of being cut down to
// something that might pass.
constexpr std::size_t kClientIdLineLimit = 128;
constexpr std::size_t kClientIdLength = 36;

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Lower-case hexadecimal digits with dashes at 8, 13, 18 and 23, like a revision identifier.
bool isClientIdText(const std::string& id) {
  // The length is checked first, so the loop can test fixed positions: index 8, 13, 18 or 23 must
  // hold a dash, and the remaining 32 must hold a digit or a to f. Upper-case digits fail, as does
  // an empty text.
  if (id.size() != kClientIdLength) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? id[i] != '-' : !isLowerHex(id[i])) return false;
  }
  return true;
}

LocalizedText busyRefusal() {
  return localizedText("cloud.operation.busy", "A OneDrive operation is already in progress.", {});
}

LocalizedText failedText() { return localizedText("cloud.operation.failed", "The OneDrive operation failed.", {}); }

}  // namespace

// Returns an empty string whenever no usable id is found. `refusal` may be null, and it is written
// only when the read failed with a file refusal. Other read failures and malformed text return
// empty and leave it untouched.
std::string readOneDriveClientId(const std::filesystem::path& file, std::optional<LocalizedMessage>* refusal) {
  // The registration ships in the program folder, read when the player first reaches the cloud: a FIFO or a device
  // at its name must not hold the game up.
  const platform::FileRead read = platform::readBoundedFile(file, platform::FileKind::cloudClient);
  if (!read) {
    if (refusal != nullptr && isFileRefusal(read.fault)) {
      LocalizedMessage notice;
      notice.key = "cloud.client.refused";
      notice.fallback = "{refusal} OneDrive is not configured; your saves stay on this device.";
      notice.nestedArguments["refusal"] = std::make_shared<const LocalizedMessage>(fileRefusalText(file, read));
      *refusal = std::move(notice);
    }
    return {};
  }
  // Only the first line counts, and only when it is short enough to be a client id at all.
  const std::string_view bytes = read.bytes;
  // Without a newline find gives npos, so the minimum takes over and at most 129 characters are
  // kept. A line of 200 characters becomes 129 long and fails the next check, while one of exactly
  // 128 passes on to the format test.
  const std::string_view firstLine = bytes.substr(0, std::min(bytes.find('\n'), kClientIdLineLimit + 1));
  if (firstLine.size() > kClientIdLineLimit) return {};
  std::string line(firstLine);
  // A file with CRLF line ends leaves the carriage return on the line: 37 characters become the 36
  // that isClientIdText demands.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!isClientIdText(line)) return {};
  return line;
}

namespace {

// Only the clock of the system runtime is replaced, so the worker measures time with the same
// clock that the front uses.
onedrive::Runtime runtimeOn(const WindowsCloudUi::Clock& clock) {
  onedrive::Runtime runtime = onedrive::Runtime::system();
  runtime.now = clock;
  return runtime;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here. The
// worker's arguments read cloudFolder, clock and callbacks and write clientRefusal, so these four
// must stay declared before worker.
WindowsCloudUi::Impl::Impl(const Database& database_, const Localization& localization_, SaveSlots localSlots_,
                           const std::filesystem::path& clientIdFile, std::filesystem::path cloudFolder_,
                           Callbacks callbacks_, net::HttpTransport* transport_, Clock clock_,
                           net::TransportEndpoints endpoints_)
    : database(&database_),
      localization(&localization_),
      localSlots(std::move(localSlots_)),
      cloudFolder(std::move(cloudFolder_)),
      callbacks(std::move(callbacks_)),
      clock(clock_ ? std::move(clock_) : onedrive::Runtime::system().now),
      worker(database_, cloudFolder, readOneDriveClientId(clientIdFile, &clientRefusal), transport_, runtimeOn(clock),
             std::move(endpoints_), callbacks.tradePayloads) {
  worker.setFailureHandler([this](std::exception_ptr failure) { failed(std::move(failure)); });
  // With syncDue down, poll starts no synchronisation for a sign-in that is gone, and dropping the
  // overview keeps the old account's slots from counting as known.
  worker.setSignInDropped([this] {
    signedIn = false;
    syncDue = false;
    overview.reset();
  });
  signedIn = worker.keptSignIn();
  // The notice is queued, not spoken here; the first poll announces it.
  if (clientRefusal) notices.emplace_back(*clientRefusal);
}

WindowsCloudUi::Impl::~Impl() {
  // The running operation touches the front's state: it ends before any of it goes.
  worker.stop();
}

void WindowsCloudUi::Impl::requireAccess() const {
  if (!callbacks.cloudAllowed()) {
    throw LocalizedError<std::runtime_error>(localizedText(
        "cloud.access.finish", "Please finish the battle, dialogue or Vodara Zozuv challenge first.", {}));
  }
}

void WindowsCloudUi::Impl::announce(const LocalizedText& text) const { callbacks.announce(text.render(*localization)); }

// The work is handed over first: if worker.begin throws, the sign-in prompt stays as it was and no
// start is announced.
void WindowsCloudUi::Impl::begin(std::function<void()> work, bool announceStart) {
  worker.begin(std::move(work));
  signInPrompt.reset();
  if (announceStart) {
    announce(localizedText("cloud.operation.started",
                           "OneDrive operation started. You can cancel it in the OneDrive menu.", {}));
  }
  if (callbacks.cloudMenuOpen()) show(0);
}

// Rethrows the failure to sort it by type. The specific types must come before std::exception,
// which would otherwise catch them too. Texts are taken out of the exception inside the handler
// because the posted steps run later, when the exception may no longer exist.
void WindowsCloudUi::Impl::failed(std::exception_ptr failure) {
  try {
    std::rethrow_exception(std::move(failure));
  } catch (const CloudRetryLater& pause) {
    const auto delay = std::chrono::milliseconds(pause.retryAfter);
    LocalizedText text = exceptionText(pause);
    post(
        [this, delay, text = std::move(text)] {
          // The pause counts from the moment this step runs. With a delay of 30000 ms and a clock
          // at 100000 ms both limits become 130000, so poll starts no due synchronisation at
          // 129999. Setting retryNotBefore as well also holds back a synchronisation that was
          // already due.
          nextSyncAt = now() + delay;
          retryNotBefore = nextSyncAt;
          notices.push_back(text);
        },
        true);
  } catch (const CloudStuckRecord& stuck) {
    LocalizedText text = exceptionText(stuck);
    post(
        [this, slot = stuck.slot, text = std::move(text)] {
          signInPrompt.reset();
          notices.push_back(text);
          // The way out is told once, when the slot is first found stuck.
          if (stuckSlots.insert(slot).second) {
            // Slots count from 0 in the code but from 1 for the player, so slot 0 is announced as
            // save slot 1.
            notices.push_back(localizedText("cloud.stuck.hint",
                                            "Manage OneDrive now offers to set the stuck transfer of save slot "
                                            "{slot} aside.",
                                            {{"slot", LocalizedText(std::to_string(slot + 1))}}));
          }
        },
        true);
  } catch (const std::invalid_argument& error) {
    post(
        [this, cause = std::string(error.what())] {
          // The raw cause goes to the log only, if there is one; the player hears a general text
          // about the cloud files.
          if (callbacks.log) callbacks.log(cause);
          signInPrompt.reset();
          notices.push_back(localizedText("cloud.revision.invalid",
                                          "OneDrive revision data is invalid. Please check the cloud files.", {}));
        },
        true);
  } catch (const std::exception& error) {
    LocalizedText text = exceptionText(error);
    post(
        [this, text = std::move(text), cause = std::string(error.what())] {
          if (callbacks.log) callbacks.log(cause);
          signInPrompt.reset();
          notices.push_back(text);
        },
        true);
  } catch (...) {
    // Something other than a std::exception carries no text to read, so the general failure text
    // is used and nothing is logged.
    post(
        [this] {
          signInPrompt.reset();
          notices.push_back(failedText());
        },
        true);
  }
}

// Both refusals are thrown before any state changes. What follows forgets what was learnt under
// the previous account, including the retry pause. As stuckSlots is emptied, the hint about a
// stuck slot can be told again.
void WindowsCloudUi::Impl::prepareAccountChange() {
  requireAccess();
  if (worker.busy()) throw LocalizedError<std::runtime_error>(busyRefusal());
  workingCopies.reset();
  slotPreviews = {};
  stuckSlots.clear();
  retryNotBefore = std::chrono::milliseconds(0);
  localChanged = false;
}

void WindowsCloudUi::Impl::poll() {
  // A change of language while the menu is open rebuilds it in the new language. The focused row
  // is fetched first so that the player's place is known to the rebuild.
  if (callbacks.cloudMenuOpen() && menuLanguage != localization->language()) {
    if (callbacks.focusedRow) menuFocus = callbacks.focusedRow();
    presentMenu();
  }
  const bool open = callbacks.cloudMenuOpen();
  // This fires once per closing, on the step from open to closed, because menuWasOpen is updated
  // right after it.
  if (!open && menuWasOpen) menuGeneration.fetch_add(1);
  menuWasOpen = open;

  const auto runReady = [this] {
    for (const std::function<void()>& task : worker.takeReady()) {
      // Each task has its own try, so one that throws becomes a notice and the tasks after it
      // still run.
      try {
        task();
      } catch (const std::exception& error) {
        notices.push_back(exceptionText(error));
      } catch (...) {
        notices.push_back(failedText());
      }
    }
  };
  runReady();

  worker.joinEnded();
  // An operation that ended since the steps above were taken left the steps it keeps for its end; they are run now,
  // before a due synchronisation can begin the next operation and hold them back until that one ends too.
  if (!worker.busy()) runReady();
  if (!worker.busy() && refreshAfterOperation) {
    try {
      if (callbacks.cloudMenuOpen() && callbacks.cloudAllowed()) show(0);
    } catch (const std::exception& error) {
      notices.push_back(exceptionText(error));
    }
  }
  // A local change raises syncDue only from nextSyncAt on. The flag then stays up through a busy
  // worker or a retry pause until the block below can act on it.
  if (localChanged && signedIn && now() >= nextSyncAt) syncDue = true;
  if (!worker.busy() && syncDue && signedIn && now() >= retryNotBefore) {
    // Lowered before the call, so that a request raised while sync runs is not wiped out, and a
    // throwing sync is not repeated on the strength of the old flag.
    syncDue = false;
    try {
      sync(true);
    } catch (const std::exception& error) {
      notices.push_back(exceptionText(error));
    }
  }

  // The list is emptied before anything is spoken: a notice added by the announce callback cannot
  // disturb the loop and waits for the next poll. The clear is needed because a moved-from vector
  // has no guaranteed content.
  std::vector<LocalizedText> said = std::move(notices);
  notices.clear();
  for (const LocalizedText& text : said) announce(text);
}

WindowsCloudUi::WindowsCloudUi(const Database& database, const Localization& localization, SaveSlots localSlots,
                               const std::filesystem::path& clientIdFile, std::filesystem::path cloudFolder,
                               Callbacks callbacks, net::HttpTransport* transport, Clock clock,
                               const net::TransportEndpoints& endpoints)
    : impl_(std::make_unique<Impl>(database, localization, std::move(localSlots), clientIdFile, std::move(cloudFolder),
                                   std::move(callbacks), transport, std::move(clock), endpoints)) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
WindowsCloudUi::~WindowsCloudUi() = default;

void WindowsCloudUi::reconnect(const std::string& clientId, net::HttpTransport& transport,
                               const net::TransportEndpoints& endpoints) {
  Impl& impl = *impl_;
  impl.worker.reconnect(clientId, transport, endpoints);
  // The sign-in state is read again because the worker now runs with another client id and
  // transport.
  impl.signedIn = impl.worker.keptSignIn();
}

void WindowsCloudUi::setSleep(Sleep sleep) { impl_->worker.setSleep(std::move(sleep)); }

void WindowsCloudUi::show() { show(0); }

void WindowsCloudUi::show(int focus) {
  Impl& impl = *impl_;
  impl.newGame = false;
  impl.menuGeneration.fetch_add(1);
  impl.show(focus);
  // The menu is shown first, then a synchronisation starts only if no overview is held yet.
  // Reopening the menu with an overview at hand therefore starts none.
  if (impl.callbacks.playSave && impl.signedIn && !impl.worker.busy() && !impl.overview) impl.sync(false);
}

void WindowsCloudUi::select(int row) { impl_->select(row); }

void WindowsCloudUi::back() {
  impl_->menuGeneration.fetch_add(1);
  if (!impl_->menuBack) return;
  // The action is copied before the call because it may set menuBack anew, which would destroy the
  // function while it runs.
  auto action = impl_->menuBack;
  action();
}

void WindowsCloudUi::chooseSource(bool newGame, const std::function<void()>& local, const std::function<void()>& online,
                                  bool offerOneDrive) {
  // The question is asked on every new game and load, also without the OneDrive entry: the player always hears
  // where the game lives and may choose the online saves.
  impl_->menuGeneration.fetch_add(1);
  impl_->chooseSource(newGame, local, online, offerOneDrive);
}

void WindowsCloudUi::chooseSave(const std::filesystem::path& saveFile, int slot, const SaveFileVersion& version,
                                const SaveTarget& done) {
  impl_->chooseSave(saveFile, slot, version, done, -1);
}

void WindowsCloudUi::poll() { impl_->poll(); }

// The save is recorded even when signed out. Saving one file twice leaves a single entry in
// unsyncedSaves but a count of 2 in saveCounts. Only a file that is one of the known working
// copies also makes a synchronisation due, which a later poll starts.
void WindowsCloudUi::noteSaved(const std::filesystem::path& file) {
  Impl& impl = *impl_;
  impl.unsyncedSaves.insert(file);
  ++impl.saveCounts[file];
  if (!impl.signedIn || !impl.workingCopies) return;
  for (unsigned slot = 0; slot < kSaveSlotCount; ++slot) {
    if (file == saveSlotPath(*impl.workingCopies, slot)) {
      impl.localChanged = true;
      impl.syncDue = true;
      // The held overview describes the slot before this save, so it is dropped.
      impl.overview.reset();
      return;
    }
  }
}

bool WindowsCloudUi::hasUnsyncedSaves() const { return !impl_->unsyncedSaves.empty(); }

bool WindowsCloudUi::isInstalling() const { return impl_->installingCloudSave; }

bool WindowsCloudUi::isBusy() const { return impl_->worker.busy(); }

void WindowsCloudUi::start(std::function<void()> work, bool announceStart) {
  impl_->begin(std::move(work), announceStart);
}

void WindowsCloudUi::synchronise() { impl_->sync(false); }

void WindowsCloudUi::manage() { impl_->management(); }

void WindowsCloudUi::signInAgain() { impl_->login(); }

void WindowsCloudUi::disconnect() { impl_->disconnect(); }

void WindowsCloudUi::showDeviceCopies() { impl_->offlineMenu(); }

void WindowsCloudUi::showVersions(int slot) { impl_->showSlot(slot); }

CloudWorker& WindowsCloudUi::worker() { return impl_->worker; }

// Hands out the live state, not a copy; the reference is valid only as long as this front exists.
CloudFrontState& WindowsCloudUi::state() { return *impl_; }

const CloudFrontState& WindowsCloudUi::state() const { return *impl_; }

}  // namespace yorl
