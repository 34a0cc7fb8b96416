// The OneDrive worker: the operation thread and its queue of steps for the user-interface thread, the sign-in's
// tokens and the account context every operation runs in.
#include "cloud/cloud_worker.h"

#include <stdexcept>
#include <system_error>

#include "cloud/digests.h"
#include "cloud/sign_in_store.h"
#include "cloud/working_copies.h"
#include "core/localized_text.h"
#include "platform/protected_data.h"

namespace yorl {

namespace {

// A token ending within this margin is refreshed before it is sent.
constexpr std::int64_t kTokenMarginMs = 60000;

}  // namespace

CloudWorker::Account::Account(CloudWorker& worker)
    : appFolderId(worker.appFolderId_),
      driveId(worker.driveId_),
      workingCopies(workingCopiesFolder(worker.cloudFolder_, worker.clientId_, driveId, appFolderId)),
      graph(*worker.transport_, worker.runtime_, worker.endpoints_),
      remote(
          graph, appFolderId, [&worker] { return worker.validAccessToken(); }, &worker.cancelRequested_),
      local(*worker.database_, SaveSlots{workingCopies}, worker.cloudFolder_ / "work", worker.tradePayloads_),
      metadata(worker.cloudFolder_ / "metadata"),
      cloudCoordinator(worker.clientId_, driveId, appFolderId, remote, local, metadata, &onedrive::sha256,
                       &newRevisionId, [this](const std::string& bytes) { local.checkTransfer(bytes); }) {}

CloudWorker::CloudWorker(const Database& database, std::filesystem::path cloudFolder, std::string clientId,
                         net::HttpTransport* transport, onedrive::Runtime runtime, net::TransportEndpoints endpoints,
                         const TradePayloads* tradePayloads)
    : database_(&database),
      cloudFolder_(std::move(cloudFolder)),
      clientId_(std::move(clientId)),
      endpoints_(std::move(endpoints)),
      runtime_(std::move(runtime)),
      tradePayloads_(tradePayloads) {
  if (transport != nullptr) {
    transport_ = transport;
  } else {
    ownTransport_ = std::make_unique<net::HttpsTransport>(net::kOneDriveMode, endpoints_);
    transport_ = ownTransport_.get();
  }
}

CloudWorker::~CloudWorker() { stop(); }

void CloudWorker::stop() {
  // The running operation stops at its next check, so this waits for that, not for the network.
  cancelRequested_.exchange(true);
  if (thread_.joinable()) thread_.join();
}

void CloudWorker::reconnect(std::string clientId, net::HttpTransport& transport, net::TransportEndpoints endpoints) {
  if (operationCount_.load() != 0 || busy_.load()) {
    throw std::logic_error("The OneDrive front cannot change its app registration after an operation");
  }
  clientId_ = std::move(clientId);
  transport_ = &transport;
  ownTransport_.reset();
  endpoints_ = std::move(endpoints);
}

void CloudWorker::setSleep(Sleep sleep) { runtime_.sleep = std::move(sleep); }

void CloudWorker::setFailureHandler(FailureHandler handler) { failed_ = std::move(handler); }

void CloudWorker::setSignInDropped(std::function<void()> dropped) { signInDropped_ = std::move(dropped); }

bool CloudWorker::keptSignIn() const {
  if (clientId_.empty()) return false;
  // Only whether the file is there counts now; its content is read when an operation needs a token.
  std::error_code error;
  return std::filesystem::is_regular_file(cloudFolder_ / "auth.bin", error) && !error;
}

void CloudWorker::begin(std::function<void()> work) {
  if (busy_.load()) {
    throw LocalizedError<std::runtime_error>(
        localizedText("cloud.operation.busy", "A OneDrive operation is already in progress.", {}));
  }
  if (thread_.joinable()) thread_.join();
  operationCount_.fetch_add(1);
  cancelRequested_.exchange(false);
  busy_.exchange(true);
  try {
    thread_ = std::thread([this, work = std::move(work)] {
      try {
        work();
      } catch (...) {
        try {
          if (failed_) failed_(std::current_exception());
        } catch (...) {
          // The handler only queues steps; a failure there leaves the operation's end to the tick.
        }
      }
      // The last touch of the worker: any step the failure queued is there before the tick can see the end.
      busy_.exchange(false);
    });
  } catch (...) {
    busy_.exchange(false);
    throw;
  }
}

void CloudWorker::post(std::function<void()> run, bool afterOperation) {
  std::lock_guard lock(stepsMutex_);
  steps_.push_back(Step{std::move(run), afterOperation});
}

std::deque<std::function<void()>> CloudWorker::takeReady() {
  std::deque<std::function<void()>> taken;
  std::lock_guard lock(stepsMutex_);
  const bool ended = !busy_.load();
  for (auto it = steps_.begin(); it != steps_.end();) {
    if (ended || !it->afterOperation) {
      taken.push_back(std::move(it->run));
      it = steps_.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

void CloudWorker::joinEnded() {
  if (!busy_.load() && thread_.joinable()) thread_.join();
}

onedrive::Token CloudWorker::signIn(const std::function<void(const onedrive::DevicePrompt&)>& prompt) {
  onedrive::Client client(*transport_, clientId_, runtime_, endpoints_);
  return client.signIn(prompt, &cancelRequested_);
}

void CloudWorker::keepSignIn(const onedrive::Token& token) {
  onedrive::SignInStore(cloudFolder_ / "auth.bin", clientId_).save(token.refreshToken);
  tokens_ = token;
  appFolderId_.clear();
  driveId_.clear();
  account_.reset();
  graphClient_.reset();
}

void CloudWorker::forgetSignIn() {
  onedrive::SignInStore(cloudFolder_ / "auth.bin", clientId_).remove();
  tokens_ = {};
  appFolderId_.clear();
  account_.reset();
  graphClient_.reset();
}

std::string CloudWorker::validAccessToken() {
  if (cancelRequested_.load()) {
    throw LocalizedError<std::runtime_error>(
        localizedText("cloud.operation.cancelled", "OneDrive operation cancelled.", {}));
  }
  const std::int64_t nowMs = runtime_.now().count();
  if (!tokens_.accessToken.empty() && tokens_.expiresAt > nowMs + kTokenMarginMs) return tokens_.accessToken;
  const onedrive::SignInStore store(cloudFolder_ / "auth.bin", clientId_);
  std::string kept = tokens_.refreshToken;
  // The refresh token loaded (or copied) here is wiped on every way out, once the refresh has sent it.
  const struct WipedToken {
    std::string& bytes;
    ~WipedToken() { platform::wipeBytes(bytes); }
  } wiped{kept};
  if (kept.empty()) {
    try {
      if (std::optional<std::string> stored = store.load()) kept = std::move(*stored);
    } catch (const std::exception&) {
      // A sign-in that can never be opened again is dropped: its error is heard once, and the front counts as
      // signed out until the player signs in again, which replaces a damaged key.
      if (store.dropUnusable() && signInDropped_) post(signInDropped_, true);
      throw;
    }
  }
  if (kept.empty()) {
    throw LocalizedError<std::runtime_error>(
        localizedText("cloud.login.first", "Please sign in through the OneDrive menu first.", {}));
  }
  onedrive::Client client(*transport_, clientId_, runtime_, endpoints_);
  const onedrive::Token token = client.refresh(kept, &cancelRequested_);
  store.save(token.refreshToken);
  tokens_ = token;
  return tokens_.accessToken;
}

CloudWorker::Account& CloudWorker::openAccount() {
  const std::string token = validAccessToken();
  if (appFolderId_.empty()) {
    if (!graphClient_) graphClient_ = std::make_unique<onedrive::GraphSession>(*transport_, runtime_, endpoints_);
    const onedrive::AppFolder folder = onedrive::appFolder(*graphClient_, token, &cancelRequested_);
    appFolderId_ = folder.id;
    driveId_ = folder.driveId;
  }
  if (!account_ || account_->appFolderId != appFolderId_ || account_->driveId != driveId_) {
    account_ = std::make_unique<Account>(*this);
  }
  return *account_;
}

}  // namespace yorl
