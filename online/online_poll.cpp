// The online poll: one request in flight on its own worker, replies handed back on the caller's thread.
#include "online/online_poll.h"

#include <chrono>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "core/localized_text.h"
#include "game/game_parts.h"
#include "online/online_session.h"
#include "online/sign_in_file.h"

namespace yorl {

namespace {

constexpr std::uint64_t kResponseLimit = 262144;

std::string unreachableText(const GameParts& game) {
  return onlineText("windows.online.unreachable",
                    "The online service is currently unreachable. The connection will be checked again.")
      .render(game.localization);
}

}  // namespace

OnlinePoll::OnlinePoll(Game& game, OnlineSession& session, std::string endpoint, OnlinePollHooks hooks)
    : game_(game), session_(session), endpoint_(std::move(endpoint)), hooks_(std::move(hooks)) {
  noteStoredSignIn();
}

OnlinePoll::~OnlinePoll() {
  if (pending_.valid()) pending_.wait();
}

void OnlinePoll::noteStoredSignIn() { storedSignIn_ = session_.credentialsJson(); }

bool OnlinePoll::collect() {
  if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  std::future<net::HttpResponse> task = std::move(pending_);
  try {
    const net::HttpResponse reply = task.get();
    session_.response(static_cast<std::uint32_t>(reply.status), reply.body);
  } catch (const std::exception&) {
    // The transport's reason may name the address or the reply: the player hears the one plain notice.
    session_.requestFailed(unreachableText(game_));
  }
  return true;
}

void OnlinePoll::storeSignIn() {
  const std::string credentials = session_.credentialsJson();
  if (credentials == storedSignIn_) return;
  storedSignIn_ = credentials;
  try {
    if (session_.token().empty()) {
      if (hooks_.removeSignIn) hooks_.removeSignIn();
    } else if (hooks_.saveSignIn) {
      hooks_.saveSignIn(credentials);
    }
  } catch (const SignInInUse& busy) {
    // Another copy of the game saves the sign-in now: the file is that copy's, and this one keeps its own in memory.
    if (hooks_.announce) hooks_.announce(busy.text.render(game_.localization));
  } catch (const std::exception&) {
    if (hooks_.announce) {
      hooks_.announce(onlineText("windows.online.session_only",
                                 "Your sign-in cannot be saved on this device. It remains valid until you close the "
                                 "game.")
                          .render(game_.localization));
    }
  }
}

bool OnlinePoll::send() {
  if (pending_.valid()) return false;
  std::string body = session_.takeRequest();
  if (body.empty()) return false;
  if (isPlaceholderAddress(endpoint_)) {
    // No service stands behind the address yet: the player hears so at once, and no sign-in leaves the device.
    session_.requestFailed(serviceNotAvailableText().render(game_.localization));
    return true;
  }
  std::string token = session_.token();
  auto work = [body = std::move(body), token = std::move(token), endpoint = endpoint_,
               make = hooks_.makeTransport]() -> net::HttpResponse {
    std::unique_ptr<net::HttpTransport> transport = make();
    net::HttpRequest request;
    request.method = "POST";
    request.url = endpoint;
    request.body = body;
    request.headers["Content-Type"] = "application/json";
    if (!token.empty()) request.headers["Authorization"] = "Bearer " + token;
    request.responseLimit = kResponseLimit;
    return transport->request(request, nullptr);
  };
  try {
    pending_ = std::async(std::launch::async, std::move(work));
  } catch (const std::system_error&) {
    // No worker could start: the request is lost, so the session must not stay busy waiting for it.
    session_.requestFailed(unreachableText(game_));
    return true;
  }
  return false;
}

bool OnlinePoll::poll() {
  bool refresh = collect();
  if (session_.isOpen()) session_.tick(hooks_.clock ? hooks_.clock() : 0);
  storeSignIn();
  // A request leaves before a waiting form is shown: one refused before it left (no service behind the address)
  // brings its form back in this same poll, with its reason still waiting for the form to say it. Sent after the
  // form, the reason would be said on its own by the refresh between the two forms, and then again by the form.
  if (send()) refresh = true;
  std::string description = session_.formDescription();
  // A form that comes straight back (refused by its own check, or by a request that could not leave) is shown again
  // within this poll, its reason still waiting for it to say once; the refresh after the poll would say it first.
  while (!description.empty() && hooks_.showForm && !(hooks_.dialogOpen && hooks_.dialogOpen())) {
    session_.submitForm(hooks_.showForm(description));
    refresh = true;
    send();
    description = session_.formDescription();
  }
  if (description.empty() && hooks_.askRoomPrompt) {
    const std::string message = session_.roomPromptText();
    if (!message.empty() && !(hooks_.dialogOpen && hooks_.dialogOpen())) {
      session_.submitRoomForm(hooks_.askRoomPrompt(message, session_.roomPromptValue(), session_.isPasswordPrompt()));
      refresh = true;
    }
  }
  storeSignIn();
  if (std::string address = session_.takeBrowserUrl(); !address.empty() && hooks_.openBrowser) {
    hooks_.openBrowser(address);
  }
  return refresh;
}

}  // namespace yorl
