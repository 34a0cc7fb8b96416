// The game server stand-in: the account actions over the HTTPS stand-in.
#include "doubles/game_server_stand_in.h"

#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "doubles/loopback_trust.h"

namespace yorl::test {

namespace {

using Json = nlohmann::json;

ScriptedReply reply(int status, const Json& body) { return {status, body.dump(), {}, false}; }

ScriptedReply success(const Json& data) { return reply(200, Json{{"ok", true}, {"data", data}}); }

ScriptedReply failure(int status, const std::string& code, const std::string& text, const std::string& field = {}) {
  Json body{{"ok", false}, {"errorCode", code}, {"error", text}};
  if (!field.empty()) body["field"] = field;
  return reply(status, body);
}

std::string textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

GameServerStandIn::GameServerStandIn() {
  server_ = std::make_unique<HttpsStandIn>(trustedAuthority().issueServer(),
                                           [this](const RecordedRequest& request, ReplyChannel& channel) {
                                             const ScriptedReply answer = this->answer(request);
                                             if (answer.delay.count() > 0 && !channel.pause(answer.delay)) return;
                                             channel.write(httpAnswer(answer.status, answer.body,
                                                                      {{"Content-Type", "application/json"}}));
                                           });
}

GameServerStandIn::~GameServerStandIn() { server_->stop(); }

std::string GameServerStandIn::endpoint() const { return server_->url("/api/index.php"); }

void GameServerStandIn::addAccount(StandInAccount account) {
  const std::lock_guard lock(mutex_);
  const std::string name = account.name;
  accounts_[name] = std::move(account);
}

std::optional<StandInAccount> GameServerStandIn::account(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  const auto it = accounts_.find(name);
  if (it == accounts_.end()) return std::nullopt;
  return it->second;
}

void GameServerStandIn::verify(const std::string& name) {
  const std::lock_guard lock(mutex_);
  accounts_.at(name).verified = true;
}

void GameServerStandIn::setMailAvailable(bool available) {
  const std::lock_guard lock(mutex_);
  mailAvailable_ = available;
}

void GameServerStandIn::scriptNext(const std::string& action, ScriptedReply reply) {
  const std::lock_guard lock(mutex_);
  scripted_[action] = std::move(reply);
}

void GameServerStandIn::delayNext(const std::string& action, std::chrono::milliseconds delay) {
  scriptNext(action, ScriptedReply{200, {}, delay, true});
}

std::vector<RecordedRequest> GameServerStandIn::requests() const { return server_->requests(); }

std::vector<std::string> GameServerStandIn::actions() const {
  std::vector<std::string> names;
  for (const RecordedRequest& request : requests()) {
    const Json body = Json::parse(request.body, nullptr, false);
    names.push_back(body.is_object() ? textOf(body, "action") : std::string());
  }
  return names;
}

std::string GameServerStandIn::tokenOf(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  std::string found;
  for (const auto& [token, owner] : tokens_) {
    if (owner == name) found = token;
  }
  return found;
}

ScriptedReply GameServerStandIn::answer(const RecordedRequest& request) {
  const std::lock_guard lock(mutex_);
  if (request.method != "POST" || request.target != "/api/index.php") return failure(404, "not_found", "Not found");
  const Json body = Json::parse(request.body, nullptr, false);
  if (!body.is_object()) return failure(400, "invalid_request", "Invalid request");
  const std::string action = textOf(body, "action");
  std::chrono::milliseconds delay{0};
  if (const auto it = scripted_.find(action); it != scripted_.end()) {
    ScriptedReply scripted = std::move(it->second);
    scripted_.erase(it);
    if (!scripted.ownAnswer) return scripted;
    delay = scripted.delay;
  }
  ScriptedReply own = [&] {
    const std::string bearer = request.header("Authorization");
    const auto signedIn = [&]() -> std::string {
      if (!bearer.starts_with("Bearer ")) return {};
      const auto it = tokens_.find(bearer.substr(7));
      return it == tokens_.end() ? std::string() : it->second;
    };
    const auto verificationState = [&] {
      Json data{{"state", "verification_required"}, {"mailSent", mailAvailable_}};
      if (!mailAvailable_) data["mailError"] = "mail_unavailable";
      return success(data);
    };
    const std::string name = textOf(body, "username");
    const std::string password = textOf(body, "password");
    if (action == "register") {
      if (accounts_.contains(name)) return failure(409, "username_taken", "Taken", "username");
      accounts_[name] = StandInAccount{name, password, textOf(body, "email"), false};
      return verificationState();
    }
    if (action == "login" || action == "account.resend") {
      const auto it = accounts_.find(name);
      if (it == accounts_.end() || it->second.password != password) {
        return failure(401, "invalid_credentials", "Wrong name or password", "password");
      }
      if (action == "account.resend" && it->second.verified) return success(Json{{"alreadyVerified", true}});
      if (!it->second.verified) return verificationState();
      char token[65];
      ++issued_;
      std::snprintf(token, sizeof token, "%016llx%016llx%016llx%016llx", 0x5eedULL,
                    static_cast<unsigned long long>(issued_ * 7919U), static_cast<unsigned long long>(name.size()),
                    static_cast<unsigned long long>(issued_));
      tokens_[token] = name;
      return success(Json{{"username", name}, {"token", token}});
    }
    if (action == "password.request") return success(Json{{"accepted", true}});
    if (action == "logout") {
      if (signedIn().empty()) return failure(401, "authentication_required", "Sign in first");
      tokens_.erase(bearer.substr(7));
      return success(Json::object());
    }
    if (action == "reports.create") {
      if (signedIn().empty()) return failure(401, "authentication_required", "Sign in first");
      return success(Json{{"id", ++reports_}});
    }
    return failure(400, "unknown_action", "Unknown action");
  }();
  own.delay = delay;
  return own;
}

}  // namespace yorl::test
