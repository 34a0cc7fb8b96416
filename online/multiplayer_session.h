// The multiplayer session: the player's presence in the shared world. It asks the game server for a room ticket,
// lets the room protocol authenticate and join the player's room, follows the player from room to room, reconnects
// with back-off after a loss and narrates who comes and goes. It performs no input or output itself: a driver (the
// main window's poll, or a test) takes its requests and outgoing texts, runs them, and hands back replies and
// transport events with the connection handle they were made under.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/action.h"
#include "online/multiplayer_chat_view.h"

namespace yorl {

class Game;
class MultiplayerChat;
class MultiplayerInvitations;
class MultiplayerMenus;
class MultiplayerNarration;
class MultiplayerPersonalViews;
class MultiplayerRemoteConversation;
class OnlineSession;
class Random;
class RoomProtocol;

// What the session asks of the other sessions of the window; every member may be empty (then "no").
struct MultiplayerNeighbours {
  // The trade session holds a trade that is running.
  std::function<bool()> tradeActive;
  // The trade session waits for the game server or is open.
  std::function<bool()> tradeBusy;
  // Ends a running trade after the room connection was lost.
  std::function<void()> abandonTrade;
  // Opens the Trade Center on the confirmed trade encounter with this id; throws when it cannot. When the encounter
  // was arranged over the world (`backToTheRoom`), the trade's end hands the player back to the room she stood in,
  // else to the multiplayer screen.
  std::function<void(const std::string& encounterId, bool backToTheRoom)> openEncounterTrade;
};

// The room connection the driver should open.
struct MultiplayerConnectRequest {
  std::uint64_t handle = 0;
  std::string endpoint;

  bool operator==(const MultiplayerConnectRequest&) const = default;
};

// What a driver calls once per tick, in the order of MultiplayerDriver::poll; the session implements it.
class MultiplayerDriven {
 public:
  virtual ~MultiplayerDriven() = default;
  virtual int connectionState() const = 0;
  virtual void tick() = 0;
  virtual void response(std::uint64_t handle, std::int32_t status, const std::string& body) = 0;
  virtual std::optional<MultiplayerConnectRequest> takeConnectRequest() = 0;
  virtual void onConnectionOpened(std::uint64_t handle) = 0;
  // Also used when a send on the connection was refused.
  virtual void onConnectionClosed(std::uint64_t handle) = 0;
  virtual void onRoomMessage(std::uint64_t handle, const std::string& text) = 0;
  virtual std::uint64_t connectionHandle() const = 0;
  virtual std::vector<std::string> takeOutgoing() = 0;
  virtual void announceEvents() = 0;
  // The next realtime request body; empty when none waits. The request stays pending until its reply.
  virtual std::string takeRequest() = 0;
  virtual std::string requestToken() const = 0;
  // The pending text prompt in the player's language; empty when none.
  virtual std::string textPrompt() const = 0;
  virtual std::string textPromptValue() const = 0;
  virtual void submitText(const std::optional<std::string>& text) = 0;
};

class MultiplayerSession final : public MultiplayerDriven {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Throws std::bad_function_call for an empty clock, before anything is installed into the game.
  MultiplayerSession(Game& game, OnlineSession& online, Clock clock, MultiplayerNeighbours neighbours = {});
  ~MultiplayerSession() override;
  MultiplayerSession(const MultiplayerSession&) = delete;
  MultiplayerSession& operator=(const MultiplayerSession&) = delete;

  // ---- what the player asks ----
  // "Join multiplayer": checks the moment and the sign-in, then asks for a room ticket.
  void connect();
  // Leaves the room and forgets the connection; the session stays ready for the next connect.
  void disconnect();
  bool isOpen() const;
  // The multiplayer actions; true when handled.
  bool action(Action action);
  // The multiplayer command while the screen is closed: continues a connection that waited for a sign-in or a
  // loaded game, else opens the root menu.
  void runDeferredOpen();
  // Opens the screen on its root menu.
  void openRoot();
  // Runs that row of the open screen, as Confirm on it would; while a realtime request is pending it only says to wait.
  void choose(int row);

  // ---- chat on the game screen and in the chat window ----
  using ChatView = MultiplayerChatView;
  // What the chat window shows; changes nothing.
  ChatView chatView() const;
  // The chat window's focus, on every change.
  void setChatWindowState(ChatWindowState state);
  void setReadAutomatically(bool on);
  // The chat window's channel choice: its draft and history follow at once.
  void setChatChannel(ChatChannel channel);
  // The chat window's message field, on every change; false when the text is refused (the field keeps its old
  // text).
  bool setChatDraft(const std::string& text);
  // Takes the room draft written in another room over for the player's room.
  void moveChatDraft();
  // Sends the current channel's draft (the window's send button and Enter).
  void sendChatDraft();
  // A chat prompt is pending on the game screen: every key edits it.
  bool wantsAction() const;
  // Typed characters while composing on the game screen.
  void insertText(const std::string& text);
  // Editing keys while composing on the game screen: 0 left, 1 right, 2 home, 3 end, 4 backspace, 5 delete,
  // 6 send, 7 cancel, 8 read again.
  void editText(int code);
  // The n-th newest line (1 = newest) of the current channel, in the player's language.
  std::optional<std::string> recentChatMessage(int n) const;
  // Switches the current channel and says its name.
  void switchChatChannel();
  // Says the n-th newest line of the current channel, or why there is none.
  void readRecentChatMessage(int n);
  // What the history key n answers, in the player's language: the n-th newest line, or why there is none (no room
  // joined yet, or no line that far back in the channel).
  std::string recentChatAnswer(int n) const;
  // The current channel, and switching it without saying its name (for a caller that says it itself).
  ChatChannel chatChannel() const;
  void changeChatChannel();

  // ---- the driver contract ----
  int connectionState() const override;
  void tick() override;
  void response(std::uint64_t handle, std::int32_t status, const std::string& body) override;
  std::optional<MultiplayerConnectRequest> takeConnectRequest() override;
  void onConnectionOpened(std::uint64_t handle) override;
  void onConnectionClosed(std::uint64_t handle) override;
  void onRoomMessage(std::uint64_t handle, const std::string& text) override;
  std::uint64_t connectionHandle() const override;
  std::vector<std::string> takeOutgoing() override;
  void announceEvents() override;
  std::string takeRequest() override;
  std::string requestToken() const override;
  bool requestPending() const;
  std::string textPrompt() const override;
  std::string textPromptValue() const override;
  void submitText(const std::optional<std::string>& text) override;

  // ---- the screen's parts and what the room is told ----
  // The screen's menus, its chat prompts and its invitations, each with its own state.
  MultiplayerMenus& menus();
  MultiplayerChat& chat();
  MultiplayerInvitations& invitations();
  // What the player hears of the room's events, with an arrival it holds back.
  MultiplayerNarration& narration();
  // The personal views the room answers for, and the conversation with a room character.
  MultiplayerPersonalViews& personalViews();
  MultiplayerRemoteConversation& remoteConversation();
  // The room as the session holds it: its players, chat histories, invitation, ready declaration and close reason.
  const RoomProtocol& room() const;
  // The player's own availability as the room is told it: 1 available, 2 busy, 3 in a battle, 4 trading. With
  // ignoreMenus an open menu does not make the player busy (as an invitation asks).
  std::int32_t availability(bool ignoreMenus) const;

  struct Impl;
  // The private state, for the session's own files.
  Impl& internals() { return *impl_; }
  const Impl& internals() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// A room ticket: exactly 64 lower-case hexadecimal digits.
bool isRoomTicket(const std::string& ticket);
// A room address: "ws://" or "wss://", at most 2048 bytes, without "?" and without blanks or controls.
bool isRoomEndpoint(const std::string& endpoint);

}  // namespace yorl
