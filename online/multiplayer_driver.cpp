// The multiplayer session's tick between the session and the world outside.
#include "online/multiplayer_driver.h"

#include <chrono>
#include <exception>
#include <system_error>
#include <utility>

#include "online/multiplayer_session.h"

namespace yorl {

// Moves data between the session, the room link and a worker thread for HTTP requests, once per
// poll. Each poll ticks the session, hands it a finished reply and the room's events, sends its
// outgoing texts, and then starts at most one new request. The session is called only on the
// polling thread; the worker gets its own copies. Replies and failures return with the connection
// handle that was current when the request began, and a failure arrives as status 0 with no body.
MultiplayerDriver::MultiplayerDriver(MultiplayerDriven& session, std::unique_ptr<RoomLink> link,
                                     MultiplayerDriverHooks hooks)
    : session_(session), link_(std::move(link)), hooks_(std::move(hooks)) {}

// Waits for a running request to end, but does not hand its reply to the session.
MultiplayerDriver::~MultiplayerDriver() {
  link_->close();
  if (pending_.valid()) pending_.wait();
}

void MultiplayerDriver::closeConnection() { link_->close(); }

bool MultiplayerDriver::collect() {
  if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  // Moved out first, so that pending_ is free for the next request even when get() throws.
  auto task = std::move(pending_);
  try {
    const net::HttpResponse reply = task.get();
    session_.response(pendingHandle_, reply.status, reply.body);
  } catch (const std::exception&) {
    // The worker's reason may quote the address; the session decides what the player hears.
    session_.response(pendingHandle_, 0, std::string());
  }
  return true;
}

bool MultiplayerDriver::deliverRoomEvents() {
  const std::vector<RoomTransportEvent> events = link_->takeEvents();
  for (const RoomTransportEvent& event : events) {
    if (event.kind == kRoomOpened)
      session_.onConnectionOpened(event.handle);
    else if (event.kind == kRoomMessage)
      session_.onRoomMessage(event.handle, event.text);
    else
      session_.onConnectionClosed(event.handle);
  }
  return !events.empty();
}

bool MultiplayerDriver::sendOutgoing() {
  // The handle is stored because startRequest uses it for the request of the same poll, so this
  // must run before it.
  sendHandle_ = session_.connectionHandle();
  for (std::string& text : session_.takeOutgoing()) {
    if (!link_->send(sendHandle_, std::move(text))) {
      // The connection is gone: the rest would go nowhere.
      session_.onConnectionClosed(sendHandle_);
      return true;
    }
  }
  return false;
}

void MultiplayerDriver::startRequest() {
  // One request at a time: the session's next one is not taken until the current one has been
  // collected, so it is not lost.
  if (pending_.valid()) return;
  std::string body = session_.takeRequest();
  if (body.empty()) return;
  pendingHandle_ = sendHandle_;
  net::HttpRequest request;
  request.method = "POST";
  request.url = hooks_.endpoint;
  request.body = std::move(body);
  request.responseLimit = kRealtimeResponseLimit;
  request.headers["Content-Type"] = "application/json";
  // Sent also while signed out, with an empty token: the server answers that with 401.
  request.headers["Authorization"] = "Bearer " + session_.requestToken();
  auto task = [request = std::move(request), make = hooks_.makeTransport]() -> net::HttpResponse {
    std::unique_ptr<net::HttpTransport> transport = make();
    return transport->request(request, nullptr);
  };
  try {
    // The launch policy forces a separate thread, so poll does not wait for the network. If no
    // thread can be started, the session hears of a failed request at once.
    pending_ = std::async(std::launch::async, std::move(task));
  } catch (const std::system_error&) {
    session_.response(pendingHandle_, 0, std::string());
  }
}

bool MultiplayerDriver::poll() {
  // A prompt may run its own event loop and call poll again; the flag stops such a nested call
  // from ticking the session.
  if (promptOpen_ || (hooks_.dialogOpen && hooks_.dialogOpen())) return false;
  const int stateBefore = session_.connectionState();
  session_.tick();
  bool changed = collect();
  if (std::optional<MultiplayerConnectRequest> connect = session_.takeConnectRequest())
    link_->open(connect->handle, std::move(connect->endpoint));
  changed = deliverRoomEvents() || changed;
  changed = sendOutgoing() || changed;
  if (const int state = session_.connectionState(); state == 0 || state == 5) link_->close();
  session_.announceEvents();
  startRequest();
  if (const std::string prompt = session_.textPrompt(); !prompt.empty() && hooks_.askText) {
    promptOpen_ = true;
    std::optional<std::string> answer;
    try {
      answer = hooks_.askText(prompt, session_.textPromptValue());
    } catch (...) {
      // Without this reset, every later poll would return at the first line.
      promptOpen_ = false;
      throw;
    }
    promptOpen_ = false;
    // Events that arrived while the prompt was open reach the session before the answer, so it
    // judges the answer by the current connection.
    deliverRoomEvents();
    session_.submitText(answer);
    return true;
  }
  return changed || session_.connectionState() != stateBefore;
}

}  // namespace yorl
