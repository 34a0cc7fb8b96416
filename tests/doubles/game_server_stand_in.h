// A game server on 127.0.0.1 for the online account: accounts in memory, the account actions answered with their
// real shapes, every request recorded, and the next reply of an action scriptable.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "doubles/https_stand_in.h"

namespace yorl::test {

struct StandInAccount {
  std::string name;
  std::string password;
  std::string email;
  bool verified = false;
};

// A reply given in place of the server's own answer, after the delay.
struct ScriptedReply {
  int status = 200;
  std::string body;
  std::chrono::milliseconds delay{0};
  // Answer as the server would, only later.
  bool ownAnswer = false;
};

class GameServerStandIn {
 public:
  // Serves with a certificate of the trusted test authority.
  GameServerStandIn();
  ~GameServerStandIn();
  GameServerStandIn(const GameServerStandIn&) = delete;
  GameServerStandIn& operator=(const GameServerStandIn&) = delete;

  // "https://127.0.0.1:<port>/api/index.php".
  std::string endpoint() const;
  void addAccount(StandInAccount account);
  std::optional<StandInAccount> account(const std::string& name) const;
  // Marks the account's e-mail address as confirmed, as the link in the mail would.
  void verify(const std::string& name);
  // Whether a verification mail can be sent ("mailError": "mail_unavailable" when not).
  void setMailAvailable(bool available);
  // The next request of that action gets this reply.
  void scriptNext(const std::string& action, ScriptedReply reply);
  // The next request of that action gets the server's own answer after the delay.
  void delayNext(const std::string& action, std::chrono::milliseconds delay);
  std::vector<RecordedRequest> requests() const;
  // The "action" of each recorded request, in order.
  std::vector<std::string> actions() const;
  // The token issued to the account by its last sign-in; empty when none is valid.
  std::string tokenOf(const std::string& name) const;

 private:
  ScriptedReply answer(const RecordedRequest& request);

  std::unique_ptr<HttpsStandIn> server_;
  mutable std::mutex mutex_;
  std::map<std::string, StandInAccount> accounts_;
  std::map<std::string, std::string> tokens_;  // token -> account name
  std::map<std::string, ScriptedReply> scripted_;
  bool mailAvailable_ = true;
  std::uint64_t issued_ = 0;
  std::int64_t reports_ = 0;
};

}  // namespace yorl::test
