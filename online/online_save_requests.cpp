// Requests on their own threads: the UI thread only starts them and asks, without waiting, whether one finished.
#include "online/online_save_requests.h"

#include <chrono>
#include <exception>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "online/database_saves.h"
#include "online/database_saves_impl.h"
#include "online/multipart_body.h"
#include "online/online_working_copies.h"
#include "saves/slot_files.h"

namespace yorl {

namespace {

using Json = nlohmann::json;

// Moves game-server requests from the session to a worker thread and their replies back. send()
// takes the waiting text, records the working copies it touches and starts a job holding copies of
// what it needs; collect(), called repeatedly, passes the finished reply or a failure to the
// session. The one future marks whether a request runs, so it is tested before a new one is taken.
// The function at the end passes on a trade checkpoint's outcome in the same polled way.
Json parseRequest(const std::string& text) { return parseBoundedJson(std::string_view(text), nullptr, true, false); }

// Runs on the request's own thread over its own copies; nothing of the window is touched here.
struct RequestJob {
  std::string text;
  std::string token;
  // Shared with OnlineSaveRequests, whose destructor raises it while this thread reads it; shared
  // ownership keeps the flag alive for both sides.
  std::shared_ptr<std::atomic<bool>> cancel;
  std::string endpoint;
  OnlineSaveRequests::MakeTransport makeTransport;

  net::HttpResponse operator()() const {
    // An exception here or in the transport is stored in the future and comes out of get() in
    // collect().
    const Json parsed = parseRequest(text);
    const std::string action = parsed.at("action").get<std::string>();
    net::HttpRequest request;
    request.method = "POST";
    request.url = endpoint;
    request.responseLimit = kOnlineReplyByteLimit;
    // A whole save travels with "saves.get" and "saves.put": those get the long time limits.
    request.transfer = action == "saves.get" || action == "saves.put" ? 1 : 0;
    if (action == "saves.put") {
      // Type and body come from one call and are used together.
      auto [type, body] = multipartRequestBody(text);
      request.headers["Content-Type"] = std::move(type);
      request.body = std::move(body);
    } else {
      request.headers["Content-Type"] = "application/json";
      request.body = text;
    }
    // Without a token the request goes out with no Authorization header at all.
    if (!token.empty()) request.headers["Authorization"] = "Bearer " + token;
    const std::unique_ptr<net::HttpTransport> transport = makeTransport();
    return transport->request(request, cancel.get());
  }
};

}  // namespace

OnlineSaveRequests::OnlineSaveRequests(std::string endpoint, MakeTransport makeTransport)
    : endpoint_(std::move(endpoint)), makeTransport_(std::move(makeTransport)) {}

OnlineSaveRequests::~OnlineSaveRequests() {
  if (!pending_.valid()) return;
  // Raised before the wait; the other way round, the destructor would sit through the whole
  // request before asking it to stop.
  if (cancel_) cancel_->store(true);
  pending_.wait();
}

bool OnlineSaveRequests::collect(OnlineSavesWork& saves) {
  if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  // Moving the future out makes running() false before the session sees the reply, and leaves the
  // place free even when get() throws.
  std::future<net::HttpResponse> finished = std::move(pending_);
  net::HttpResponse reply;
  try {
    reply = finished.get();
  } catch (const std::exception&) {
    // The transport's reason may quote the address or the reply; the session speaks its own plain sentence.
    saves.serviceFailed();
    return true;
  }
  try {
    saves.response(static_cast<std::uint32_t>(reply.status), reply.body);
  } catch (const std::exception&) {
    // A reply the session throws on ends as a service failure too, and still counts as handed
    // over.
    saves.serviceFailed();
  }
  return true;
}

bool OnlineSaveRequests::send(OnlineSavesWork& saves, OnlineWorkingCopies* copies, const std::string& account,
                              std::optional<LocalizedText>& notice) {
  // Tested before takeRequest(), so a waiting request stays with the session while another runs.
  if (pending_.valid()) return false;
  std::string text = saves.takeRequest();
  if (text.empty()) return false;
  try {
    const Json request = parseRequest(text);
    const Json& action = request.at("action");
    if (copies != nullptr && action == "saves.list") {
      // A list concerns the file of every slot, while a get or put records just the slot it names.
      for (int slot = 0; slot < static_cast<int>(kSaveSlotCount); ++slot)
        copies->record(copies->slotFile(account, slot), true);
    } else if (copies != nullptr && (action == "saves.get" || action == "saves.put")) {
      // A download always replaces the record; an upload keeps what an earlier download recorded.
      copies->record(copies->slotFile(account, order::slot(request, true)), action == "saves.get");
    }
    // A new flag for each request, so none starts with a flag raised for an earlier one.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    RequestJob job{std::move(text), saves.token(), cancel_, endpoint_, makeTransport_};
    pending_ = std::async(std::launch::async, std::move(job));
  } catch (const std::exception& error) {
    // Reached when parsing, recording or starting the thread fails. The text has already been
    // taken from the session, so the session is told, and the result is still true.
    saves.serviceFailed();
    notice = savesText("windows.database.local_unavailable", "The local online save is unavailable: {error}",
                       {{"error", spokenErrorText(error)}});
  }
  return true;
}

bool finishTradeCheckpoint(std::optional<PendingCheckpoint>& pending,
                           const std::function<std::optional<LocalizedText>(int target)>& takeOutcome,
                           const Localization& localization,
                           const std::function<void(const std::string&, bool, const LocalizedText&)>& report) {
  if (!pending) return false;
  const std::optional<LocalizedText> outcome = takeOutcome(pending->target);
  // No outcome yet: the record stays and the next call asks the same target again.
  if (!outcome) return false;
  const PendingCheckpoint finished = std::move(*pending);
  // Emptied before report() runs, so a checkpoint that the callback might set is not wiped
  // afterwards.
  pending.reset();
  report(finished.digest, outcome->render(localization).empty(), *outcome);
  return true;
}

}  // namespace yorl
