// The operation side of the OneDrive front: one cloud operation at a time on a thread of its own, the steps it leaves
// for the user-interface thread, and the sign-in and account every operation works with.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "cloud/cloud_adapters.h"
#include "cloud/cloud_coordinator.h"
#include "cloud/cloud_metadata.h"
#include "cloud/graph_session.h"
#include "cloud/onedrive_sign_in.h"
#include "net/http_transport.h"
#include "saves/slot_labels.h"

namespace yorl {

class Database;
class TradePayloads;

// What the caption of a cloud slot shows of its save.
struct CloudSlotPreview {
  std::string name;
  std::optional<SaveProgress> preview;
  bool previewFailed = false;
};

class CloudWorker {
 public:
  // Everything the coordinator of one OneDrive account works over; built once per account identity.
  struct Account {
    explicit Account(CloudWorker& worker);

    std::string appFolderId;
    std::string driveId;
    std::filesystem::path workingCopies;
    // Slot previews by the manifest text of the head they were read from.
    std::map<std::string, CloudSlotPreview> previewCache;
    onedrive::GraphSession graph;
    NativeRemote remote;
    NativeLocal local;
    FileCloudMetadataStore metadata;
    CloudCoordinator cloudCoordinator;
  };

  // Waits that long on the operation thread; throws the cancellation error once the flag is set.
  using Sleep = std::function<void(std::chrono::milliseconds time, const std::atomic<bool>* cancel)>;
  // Called on the operation thread with what an operation ended with; it queues what the player is told.
  using FailureHandler = std::function<void(std::exception_ptr failure)>;

  // The sign-in is kept in `cloudFolder`/auth.bin for the app registration `clientId`; requests go through the
  // transport (one of its own for those endpoints when none is given) and wait on the runtime's clock and sleep.
  // Working copies are read with the save rules of `database` and, for older saves, the trade payload formats.
  CloudWorker(const Database& database, std::filesystem::path cloudFolder, std::string clientId,
              net::HttpTransport* transport, onedrive::Runtime runtime, net::TransportEndpoints endpoints,
              const TradePayloads* tradePayloads = nullptr);
  // Cancels the running operation and waits for its thread.
  ~CloudWorker();
  CloudWorker(const CloudWorker&) = delete;
  CloudWorker& operator=(const CloudWorker&) = delete;

  // Cancels the running operation and waits for its thread; an owner whose state the operation touches calls it
  // before that state goes.
  void stop();
  // Another app registration, reached through that transport at those endpoints; refused (std::logic_error) once an
  // operation has run: the tokens and working copies belong to the registration they were made with.
  void reconnect(std::string clientId, net::HttpTransport& transport, net::TransportEndpoints endpoints);
  void setSleep(Sleep sleep);
  // Set once by the owner before the first operation.
  void setFailureHandler(FailureHandler handler);
  // Queued for the user-interface thread when a kept sign-in is found unusable and dropped.
  void setSignInDropped(std::function<void()> dropped);
  const std::string& clientId() const { return clientId_; }
  // Whether a sign-in is kept on this device for the app registration (only whether its file is there).
  bool keptSignIn() const;

  // Starts the work on its own thread; refused while another operation runs. What the work throws goes to the
  // failure handler; the operation ends after that.
  void begin(std::function<void()> work);
  // Queues a step for the user-interface thread; any thread may post. A step posted with `afterOperation` waits
  // until the running operation has ended.
  void post(std::function<void()> run, bool afterOperation);
  // The queued steps that may run now, in the order they were posted.
  std::deque<std::function<void()>> takeReady();
  // Joins the thread of an ended operation.
  void joinEnded();
  void cancel() { cancelRequested_.exchange(true); }
  bool cancelRequested() const { return cancelRequested_.load(); }
  const std::atomic<bool>* cancelFlag() const { return &cancelRequested_; }
  bool busy() const { return busy_.load(); }
  // Whether an operation's thread is still to be joined.
  bool running() const { return thread_.joinable(); }
  // How many operations were started.
  std::uint64_t operations() const { return operationCount_.load(); }

  // Operation thread: the device-code sign-in; the prompt callback runs once the code is known.
  onedrive::Token signIn(const std::function<void(const onedrive::DevicePrompt&)>& prompt);
  // Operation thread: keeps the approved sign-in (the file first: one that cannot be kept changes nothing in memory)
  // and forgets the account found with the one before.
  void keepSignIn(const onedrive::Token& token);
  // Operation thread: forgets the sign-in (the file first: tokens kept in memory after a failed deletion would still
  // sign this account in) and the account.
  void forgetSignIn();
  // Operation thread: the access token to send, refreshed when it ends within a minute.
  std::string validAccessToken();
  // The tokens in memory; empty until an operation needed them.
  const onedrive::Token& tokens() const { return tokens_; }
  // Operation thread: a token, the account's app folder and its account context.
  Account& openAccount();
  // The account of the last operation; null before one opened it.
  Account* account() { return account_.get(); }
  // The account's app folder as the first operation found it; empty before.
  const std::string& appFolderId() const { return appFolderId_; }
  // Takes another app folder for the account, as when the signed-in account changed under the game.
  void useAppFolder(std::string id) { appFolderId_ = std::move(id); }
  std::chrono::milliseconds now() const { return runtime_.now(); }

 private:
  const Database* database_;
  std::filesystem::path cloudFolder_;
  std::string clientId_;
  std::unique_ptr<net::HttpTransport> ownTransport_;
  net::HttpTransport* transport_ = nullptr;
  net::TransportEndpoints endpoints_;
  onedrive::Runtime runtime_;
  const TradePayloads* tradePayloads_ = nullptr;
  FailureHandler failed_;
  std::function<void()> signInDropped_;

  std::thread thread_;
  std::atomic<bool> cancelRequested_{false};
  std::atomic<bool> busy_{false};
  std::atomic<std::uint64_t> operationCount_{0};
  struct Step {
    std::function<void()> run;
    bool afterOperation = false;
  };
  std::mutex stepsMutex_;
  std::deque<Step> steps_;

  // Touched only by the operation thread.
  onedrive::Token tokens_;
  std::string appFolderId_;
  std::string driveId_;
  std::unique_ptr<Account> account_;
  std::unique_ptr<onedrive::GraphSession> graphClient_;
};

}  // namespace yorl
