// The other player of the live multiplayer smoke: a game without a window in the test game server's process, signed
// in to one of its accounts, in the same room of the shared world as the window's player. It invites that player to
// a link battle, or accepts that player's invitation, and plays the other seat by the game's own link battle code,
// always with its first move; or the same to a trade, where it offers its one Zevuduz once the other offer stands
// and agrees. Played by its driver's commands instead, it invites, leaves the next offer with Escape, offers only
// when told, reads its game menu while told to be busy, lags behind the room while told to be away, and tells what it
// sees: every change of the invitation it holds, of the other player's availability in its room, of its own menu, and
// its offer once the game server holds it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "game/base/mersenne_random.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_session.h"
#include "online/online_poll.h"
#include "online/online_session.h"
#include "online/room_protocol.h"
#include "online/trade_documents.h"
#include "online/trade_session.h"

namespace yorl {
class Game;
}  // namespace yorl

namespace yorl::test {

class LivePartner {
 public:
  // Signs in with the token at the game server's endpoint and stands at home. For a battle its team is one weak
  // Zevuduz; for a trade (`trade` true) it holds one Zevuduz of `species` to give away. With `invites` it invites the
  // other player, else it waits for that player's invitation and accepts it.
  // What the partner tells its driver: one JSON object per event.
  using Tell = std::function<void(const nlohmann::json& event)>;

  LivePartner(const Database& database, const std::string& endpoint, const std::string& account,
              const std::string& token, std::string invitee, bool trade, bool invites, int species);
  // Played by commands (see `command`); each event is told through `tell`.
  void takeCommands(Tell tell);
  // "invite": invites the other player as soon as that player is free; "escape": leaves the next offer to this
  // player with Escape; "offer": offers its Zevuduz on the trade's offer row; "busy": opens its game menu, as a player
  // who reads it is busy for the room; "free": closes that menu again; "away": stops hearing and telling the room,
  // as a player whose connection lags (what it does meanwhile reaches the room, and the room's word reaches it, only
  // after "back"); "back": hears and tells the room again. Throws on any other word.
  void command(const std::string& word);
  ~LivePartner();
  LivePartner(const LivePartner&) = delete;
  LivePartner& operator=(const LivePartner&) = delete;

  // One step: the room connection, the game-server requests, then the next move of the plan.
  void poll();

 private:
  using Time = std::chrono::steady_clock::time_point;
  void drainOutputs();
  // Invites, or accepts the invitation its screen offers, and declares ready once the invitation is accepted.
  void arrange();
  void battle();
  void trade();
  // Opens the game menu (`open`) or closes every menu, and tells the menu it then reads.
  void readMenu(bool open);
  // Focuses the row and confirms it, the way a key press would.
  void choose(int row);
  // The row of the open menu that begins with the text, or -1.
  int rowStarting(const std::string& text) const;
  // Tells the driver what changed since the last poll.
  void tellChanges();

  std::string invitee_;
  bool trading_;
  bool inviting_;
  MersenneRandom random_;
  // Held by pointer so the server program that only starts this player compiles without the game.
  std::unique_ptr<Game> ownedGame_;
  Game& game_;
  OnlineSession online_;
  TradeDocuments payloads_;
  // Built before the rooms: a confirmed trade encounter opens it.
  TradeSession tradeSession_;
  MultiplayerSession session_;
  std::unique_ptr<MultiplayerDriver> driver_;
  std::unique_ptr<OnlinePoll> poll_;
  bool connecting_ = false;
  bool inWorld_ = false;
  bool ready_ = false;
  bool started_ = false;
  bool offered_ = false;
  bool agreed_ = false;
  // The invitation of the other player this one answered.
  std::string accepted_;
  // Played by commands: what the driver asked for and not yet done, and what was told last.
  Tell tell_;
  bool inviteAsked_ = false;
  bool escapeAsked_ = false;
  bool offerAsked_ = false;
  bool offerTold_ = false;
  std::optional<bool> menuAsked_;
  bool away_ = false;
  std::optional<std::pair<std::string, RoomInvitationStatus>> invitationTold_;
  std::optional<RoomAvailability> availabilityTold_;
  std::optional<Time> availableSince_;
  Time withdrawAt_{};
  Time nextMove_{};
};

}  // namespace yorl::test
