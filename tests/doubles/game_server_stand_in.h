// A game server on 127.0.0.1 for the online account and Link Battles: accounts, battle rooms and battles in memory,
// the actions answered with their real shapes, every request recorded, and the next reply of an action scriptable.
// Like the real server it only records a battle: it never plays a turn and never computes a digest, it compares
// the digests the two games report.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
  // Close the connection instead of answering; with ownAnswer the request is carried out first, so the server
  // holds its effect while the game never hears of it.
  bool dropConnection = false;
};

// One online save slot of an account as the server keeps it.
struct StandInSave {
  bool exists = false;
  std::uint64_t revision = 0;
  std::string bytes;
  // Lower-case hex SHA-256 of the bytes; empty for an empty slot.
  std::string digest;
  std::string name;
};

// An upload the server accepted and stored.
struct StandInUpload {
  std::string account;
  int slot = 0;
  std::uint64_t revision = 0;
  std::string digest;
};

// One side's report of a played turn.
struct StandInAck {
  std::string digest;
  std::int64_t done = 0;
};

// A battle room and its battle as the server keeps them. Side a is the player who opened the room.
struct StandInBattle {
  std::string id;
  std::string room;
  std::string password;
  std::string rules;
  std::string nameA;
  std::string nameB;
  std::string teamA;
  std::string teamB;
  // The seed each side is handed; equal unless a test made side b's differ.
  std::uint32_t seedA = 0;
  std::uint32_t seedB = 0;
  // "pending" until a player joins, then "running", at the end "finished".
  std::string phase = "pending";
  std::string reason;
  // The turn whose commands are collected; it stays shown, with its commands, until both acks of it are in.
  std::uint32_t turn = 0;
  // Per side, as {"kind","index"}.
  std::array<std::optional<std::string>, 2> commands;
  std::array<std::optional<StandInAck>, 2> acks;
  // Both acks of every turn decided so far, in turn order: what the two games reported.
  std::vector<std::array<StandInAck, 2>> ackHistory;
  // Creation order; the room list and its cursors follow it.
  std::uint64_t serial = 0;
};

// One seat of a trade room.
struct StandInTradeSeat {
  std::string name;
  // The offer text as sent, and its digest; empty while nothing is offered.
  std::string offer;
  std::string digest;
  bool confirmed = false;
  bool acknowledged = false;
};

// A trade room and its trade as the server keeps them. Seat 0 ("a") is the player who opened the room.
struct StandInTrade {
  std::string id;
  std::string room;
  std::string password;
  // "open" until a player joins, "paired" while offers are made and confirmed, "committed" once both confirmed,
  // "complete" once both acknowledged, or "cancelled".
  std::string phase = "open";
  std::int64_t revision = 0;
  std::vector<StandInTradeSeat> seats;
  // The digests each side confirmed with, as sent.
  std::array<std::string, 2> confirmedOwn;
  std::array<std::string, 2> confirmedOther;
  std::uint64_t serial = 0;
};

// The smoke run's game API: one signed-in account, fixed documents, and every other action refused and remembered.
struct SmokeDocumentsSetup {
  std::string account = "SmokeAlice";
  // The token of the restored sign-in; a request without it is refused.
  std::string token;
  // The client's own compatibility record (JSON text), repeated in the realtime ticket.
  std::string compatibility;
  // The save name held in a save text; nothing when it holds none.
  std::function<std::optional<std::string>(const std::string&)> saveName;
};

class GameServerStandIn {
 public:
  // Serves with a certificate of the trusted test authority.
  GameServerStandIn();
  // The same, answering at that request path instead of "/api/index.php".
  explicit GameServerStandIn(std::string apiPath);
  // The same on that port of 127.0.0.1 (a free one for 0); throws when it is taken.
  GameServerStandIn(std::string apiPath, std::uint16_t port);
  ~GameServerStandIn();
  GameServerStandIn(const GameServerStandIn&) = delete;
  GameServerStandIn& operator=(const GameServerStandIn&) = delete;

  // "https://127.0.0.1:<port>" followed by the request path ("/api/index.php" unless given).
  std::string endpoint() const;
  void addAccount(StandInAccount account);
  std::optional<StandInAccount> account(const std::string& name) const;
  // Marks the account's e-mail address as confirmed, as the link in the mail would.
  void verify(const std::string& name);
  // Whether a verification mail can be sent ("mailError": "mail_unavailable" when not).
  void setMailAvailable(bool available);
  // The next request of that action gets this reply.
  void scriptNext(const std::string& action, ScriptedReply reply);
  // The next request of that action by that account gets this reply; the other player's requests pass.
  void scriptNextFor(const std::string& player, const std::string& action, ScriptedReply reply);
  // The next request of that action (by that account when a name is given) is refused with the status and a reply
  // in the server's error shape; 404, 410 and 429 are what a battle meets.
  void failNext(const std::string& action, int status, const std::string& player = {});
  // The next request of that action gets the server's own answer after the delay.
  void delayNext(const std::string& action, std::chrono::milliseconds delay);
  std::vector<RecordedRequest> requests() const;
  // The "action" of each recorded request, in order.
  std::vector<std::string> actions() const;
  // The token issued to the account by its last sign-in; empty when none is valid.
  std::string tokenOf(const std::string& name) const;
  // How many recorded requests carried that token: one player's requests, when the other's may still be on their way.
  std::size_t requestsBy(const std::string& name) const;
  // Signs the (verified) account in as a login would and answers the token.
  std::string signIn(const std::string& name);
  // Every token of the account stops being valid, as when its sign-in expires.
  void expireSignIn(const std::string& name);

  // ---- battle rooms and battles ----
  // The rules tag rooms must be opened and joined with; the game's own unless changed.
  void setRulesTag(std::string tag);
  std::string rulesTag() const;
  // Rooms per page of "battle.rooms" (at least 1).
  void setRoomPageSize(std::size_t size);
  // Opens a room without a request, as that account would; answers the battle id.
  std::string addRoom(const std::string& host, const std::string& room, const std::string& password,
                      const std::string& team);
  // The seed of the next battle opened; afterwards seeds follow on from it.
  void setNextSeed(std::uint32_t seed);
  // The next battle opened hands side b this seed instead of the battle's own: the two games diverge.
  void divergeNextSeed(std::uint32_t seedForSideB);
  // The next view of a running battle that player is answered shows the turn after the real one, without commands.
  void viewAheadNext(const std::string& player);
  // The next view with details that player is answered carries this rules tag.
  void viewRulesNext(const std::string& player, std::string tag);
  // The next page of "battle.rooms" that continues a cursor answers that same cursor as its "next".
  void repeatCursorNext();
  std::optional<StandInBattle> battle(const std::string& id) const;
  // Every battle in the order they were opened.
  std::vector<StandInBattle> battles() const;
  // The battle of a shared encounter the room server confirmed: running at once between the inviter (side a) and
  // the invited player, under the encounter's id, with the teams they declared ready with.
  void addEncounterBattle(const std::string& id, const std::string& inviter, const std::string& inviterTeam,
                          const std::string& invited, const std::string& invitedTeam);

  // ---- trade rooms and trades ----
  // Rooms per page of "trade.rooms" (at least 1).
  void setTradePageSize(std::size_t size);
  // Opens a trade room without a request, as that account would; answers the trade id.
  std::string addTradeRoom(const std::string& host, const std::string& room, const std::string& password);
  std::optional<StandInTrade> trade(const std::string& id) const;
  // The next page of "trade.rooms" that continues a cursor answers that same cursor as its "next".
  void repeatTradeCursorNext();

  // ---- trades arranged in multiplayer rooms ----
  // Knows the encounter the room server confirmed as a trade between its two accounts: both seated, paired, no
  // room to list or join. A second call with the same id changes nothing.
  void addEncounterTrade(const std::string& id, const std::string& inviter, const std::string& invited);

  // ---- realtime: room tickets, block lists and reports ----
  // Where the tickets point; empty until set.
  void setRoomEndpoint(std::string endpoint);
  // The account a ticket was issued to; the ticket is used up by the call.
  std::optional<std::string> redeemTicket(const std::string& ticket);
  // The account's number in the realtime actions (1, 2, ... in the order accounts first asked for one).
  std::string accountId(const std::string& name);
  // The reports received, as {"targetId","description","requestId"} texts.
  std::vector<std::string> realtimeReports() const;

  // ---- online saves: five slots per account ----
  // Stores a save in the slot as an upload would, at the given revision.
  void putSave(const std::string& account, int slot, std::string bytes, std::uint64_t revision);
  StandInSave save(const std::string& account, int slot) const;
  // Every stored upload in order; a repeated upload of the same bytes that the server already holds is not one.
  std::vector<StandInUpload> uploads() const;
  // The answer of "saves.access" and the "sealedAccess" of "saves.list" and "saves.get".
  void setSealedAccess(bool access);
  // The next request of that action is carried out, then its connection closes without a reply.
  void dropReplyNext(const std::string& action);
  // The next request of that action is not carried out: its connection closes at once.
  void resetNext(const std::string& action);
  // The JSON text of a multipart body whose single part and boundary check out, else nothing.
  static std::optional<std::string> multipartJson(const RecordedRequest& request);

  // ---- the smoke run's documents ----
  // From now on every request is answered from the smoke documents alone (the accounts, rooms and saves above are no
  // longer consulted): the battle room and its view, the realtime ticket and block list, five save slots and one
  // trade. Anything else is refused and its action remembered.
  void useSmokeDocuments(SmokeDocumentsSetup setup);
  // Requests answered since the documents were taken into use, failed ones included.
  std::uint64_t smokeRequests() const;
  // The action of the first request the documents have no answer for; nothing while every request had one.
  std::optional<std::string> unexpectedSmokeAction() const;
  // The battle the room request opened ends: every later battle request sees it finished, cancelled by side b.
  void finishSmokeBattle();
  // The next "saves.get" runs this first (once), as a change of the local working copy made during the download.
  void armSmokeInstall(std::function<void()> install);
  // Slot 0 to 4 of the smoke documents holds these bytes under that name from now on, with their digest; its revision
  // and whether it exists stay as they were (the server's copy changed without an upload).
  void setSmokeSaveBytes(int slot, const std::string& bytes, const std::string& name);
  // The other player's offer in the smoke trade (its text; the digest follows from it).
  void setSmokeTradeOffer(const std::string& offer);
  // Copies of the smoke documents (JSON texts): the five save slots and the trade view.
  std::string smokeSlots() const;
  std::string smokeTradeView() const;

 private:
  struct SmokeDocuments;
  // Runs with the mutex held.
  ScriptedReply smokeAnswer(const RecordedRequest& request);
  // Shared so that the files that do not know the documents can still destroy the server.
  std::shared_ptr<SmokeDocuments> smoke_;

  struct RoomCursor {
    std::uint64_t afterSerial = 0;
    bool used = false;
  };

  // Each runs with the mutex held.
  ScriptedReply answer(const RecordedRequest& request);
  ScriptedReply battleAnswer(const std::string& action, const std::string& bodyText, const std::string& player);
  ScriptedReply savesAnswer(const std::string& action, const std::string& bodyText, const std::string& player);
  ScriptedReply tradeAnswer(const std::string& action, const std::string& bodyText, const std::string& player);
  ScriptedReply realtimeAnswer(const std::string& action, const std::string& bodyText, const std::string& player);
  std::string accountIdLocked(const std::string& name);
  std::string openTrade(const std::string& host, const std::string& id, const std::string& room,
                        const std::string& password);
  std::string issueToken(const std::string& name);
  std::string openBattle(const std::string& host, const std::string& room, const std::string& password,
                         const std::string& team);

  std::string apiPath_ = "/api/index.php";
  std::unique_ptr<HttpsStandIn> server_;
  mutable std::mutex mutex_;
  std::map<std::string, StandInAccount> accounts_;
  std::map<std::string, std::string> tokens_;  // token -> account name
  std::map<std::string, ScriptedReply> scripted_;
  // account name -> action -> reply
  std::map<std::string, std::map<std::string, ScriptedReply>> scriptedFor_;
  bool mailAvailable_ = true;
  std::uint64_t issued_ = 0;
  std::int64_t reports_ = 0;

  std::map<std::string, StandInBattle> battles_;
  std::map<std::string, RoomCursor> cursors_;
  std::string rulesTag_;
  std::size_t pageSize_ = 20;
  std::uint64_t serials_ = 0;
  std::uint64_t cursorsIssued_ = 0;
  std::uint32_t nextSeed_ = 0x2f6b1d35U;
  std::optional<std::uint32_t> divergentSeed_;
  std::set<std::string> viewAhead_;
  std::map<std::string, std::string> viewRules_;
  bool repeatCursor_ = false;

  std::map<std::string, StandInTrade> trades_;
  std::map<std::string, RoomCursor> tradeCursors_;
  std::size_t tradePageSize_ = 20;
  std::uint64_t tradeSerials_ = 0;
  bool repeatTradeCursor_ = false;

  std::string roomEndpoint_;
  std::map<std::string, std::string> tickets_;  // ticket -> account name
  std::uint64_t ticketsIssued_ = 0;
  std::map<std::string, std::string> accountIds_;
  std::map<std::string, std::map<std::string, std::string>> blocks_;  // account -> id -> name
  std::vector<std::string> realtimeReports_;

  std::map<std::string, std::array<StandInSave, 5>> saves_;
  std::vector<StandInUpload> uploads_;
  bool sealedAccess_ = false;
};

}  // namespace yorl::test
