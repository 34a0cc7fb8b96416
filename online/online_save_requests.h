// The game-API requests of the online saves session: each on a thread of its own with its own cancel flag, one at a
// time, the working copies it concerns recorded before it goes out; and the hand-off of a finished trade checkpoint.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "core/localized_text.h"
#include "net/http_transport.h"

namespace yorl {

class OnlineSavesWork;
class OnlineWorkingCopies;

class OnlineSaveRequests {
 public:
  using MakeTransport = std::function<std::unique_ptr<net::HttpTransport>()>;
  OnlineSaveRequests(std::string endpoint, MakeTransport makeTransport);
  // Cancels a request still on the wire and waits for its thread; its reply never reaches the session.
  ~OnlineSaveRequests();
  OnlineSaveRequests(const OnlineSaveRequests&) = delete;
  OnlineSaveRequests& operator=(const OnlineSaveRequests&) = delete;

  bool running() const { return pending_.valid(); }
  // Hands a finished reply (or the failure of its thread) to the session; true when one was handed over.
  bool collect(OnlineSavesWork& saves);
  // Sends the waiting request while none runs, recording the working copies it concerns in the signed-in account's
  // folder (none without `copies`); a request that cannot go out fails in the session and is answered with the
  // returned notice. True when a request was taken.
  bool send(OnlineSavesWork& saves, OnlineWorkingCopies* copies, const std::string& account,
            std::optional<LocalizedText>& notice);

 private:
  std::string endpoint_;
  MakeTransport makeTransport_;
  std::future<net::HttpResponse> pending_;
  std::shared_ptr<std::atomic<bool>> cancel_;
};

// The trade checkpoint being saved: from where its outcome comes (0 the online saves session, 1 OneDrive) and the
// SHA-256 of the checkpoint's save.
struct PendingCheckpoint {
  int target = 0;
  std::string digest;
};

// Takes a finished checkpoint's outcome from its target and reports it; the outcome renders empty on success. The
// record stays while the target has not finished. True when an outcome was reported.
bool finishTradeCheckpoint(
    std::optional<PendingCheckpoint>& pending,
    const std::function<std::optional<LocalizedText>(int target)>& takeOutcome, const Localization& localization,
    const std::function<void(const std::string& digest, bool saved, const LocalizedText& outcome)>& report);

}  // namespace yorl
