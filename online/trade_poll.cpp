// The trade's requests and saves between the trade progress and the world outside.
#include "online/trade_poll.h"

#include <chrono>
#include <functional>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/localization.h"
#include "core/localized_text.h"
#include "core/sha256.h"
#include "online/multipart_body.h"
#include "online/trade_progress.h"

namespace yorl {
namespace {

LocalizedText unreachableText() {
  return localizedText("windows.trade.unreachable", "The trade service is currently unreachable. Please try again.",
                       {});
}

}  // namespace

TradePoll::TradePoll(TradeTraffic& progress, TradePollHooks hooks) : progress_(progress), hooks_(std::move(hooks)) {}

TradePoll::~TradePoll() {
  if (pending_.valid()) pending_.wait();
}

bool TradePoll::collect() {
  if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  auto task = std::move(pending_);
  net::HttpResponse reply;
  try {
    reply = task.get();
  } catch (const std::exception&) {
    // The transport's reason may quote the address; the trade keeps its own plain sentence.
    progress_.requestFailed(unreachableText());
    return true;
  }
  progress_.applyResponse(reply.status, reply.body);
  return true;
}

bool TradePoll::checkpoint() {
  if (!slotCheckpointDigest_.empty()) {
    std::optional<LocalizedText> outcome = hooks_.checkpointOutcome();
    if (!outcome) return false;
    const std::string digest = std::exchange(slotCheckpointDigest_, {});
    // An empty text says the checkpoint was written.
    bool success = true;
    try {
      success = outcome->render(Localization()).empty();
    } catch (const std::bad_function_call&) {
    }
    progress_.checkpointResult(digest, success, success ? LocalizedText() : *outcome);
    return true;
  }
  const std::string bytes = progress_.takeCheckpoint();
  if (bytes.empty()) return false;
  const std::string digest = sha256Hex(bytes);
  try {
    if (hooks_.currentSave() != bytes) {
      // Nothing is written: the trade keeps its commit for a retry and the player hears why.
      const LocalizedText changed = localizedText("windows.trade.changed", "The save changed during the trade.", {});
      progress_.checkpointResult(digest, false, changed);
      if (hooks_.announce) hooks_.announce(changed);
      return true;
    }
    if (!hooks_.beginCheckpoint) {
      hooks_.writeSave(bytes);
    } else if (hooks_.beginCheckpoint(bytes)) {
      slotCheckpointDigest_ = digest;
      return true;
    }
  } catch (const std::exception& failure) {
    progress_.checkpointResult(digest, false, exceptionText(failure));
    return true;
  }
  progress_.checkpointResult(digest, true, LocalizedText());
  return true;
}

bool TradePoll::send() {
  if (pending_.valid()) return false;
  std::string body = progress_.takeRequest();
  if (body.empty()) return false;
  net::HttpRequest request;
  request.method = "POST";
  request.url = hooks_.endpoint;
  request.responseLimit = kTradeResponseByteLimit;
  try {
    if (nlohmann::json::parse(body).at("action") == "trade.offer") {
      auto [type, multipart] = multipartRequestBody(body);
      request.headers["Content-Type"] = std::move(type);
      request.body = std::move(multipart);
    } else {
      request.headers["Content-Type"] = "application/json";
      request.body = std::move(body);
    }
  } catch (const std::exception& failure) {
    progress_.requestFailed(exceptionText(failure));
    return true;
  }
  request.headers["Authorization"] = "Bearer " + hooks_.token();
  auto task = [request = std::move(request), make = hooks_.makeTransport]() -> net::HttpResponse {
    std::unique_ptr<net::HttpTransport> transport = make();
    return transport->request(request, nullptr);
  };
  try {
    pending_ = std::async(std::launch::async, std::move(task));
  } catch (const std::system_error&) {
    progress_.requestFailed(unreachableText());
  }
  return true;
}

bool TradePoll::poll() {
  bool changed = collect();
  changed = checkpoint() || changed;
  changed = send() || changed;
  return changed;
}

}  // namespace yorl
