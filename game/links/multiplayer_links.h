// What the game asks a multiplayer session while one serves the journey, and the seat through which the core finds
// it. The session group's feature offers the seat in the feature list; the multiplayer session takes it while it
// lives and gives it up when it ends, so a session that is gone leaves nothing behind in the game. With the seat
// empty every question has its single-player answer (RoomAnswers below).
//
// The questions once lived on the game as loose hooks; their old names, for readers of older notes:
//   multiplayerSettled = localPlayAllowed, savingAllowed = saveGuard, remoteWaiting = remoteRequestRunning,
//   remoteWaitingNotice = showRemoteWaiting, openRoomPlayer = roomEntryHandler,
//   scriptQueryPending = pendingScriptQuery, worldPhase = onlinePeriodSource,
//   remoteInteraction = remoteScriptInteraction, remoteScriptsServed = remoteScriptCheck,
//   remoteDescription = remoteDescriptionService, remoteInteractionActive (unchanged),
//   arrivalReady = arrivalReadiness, remotePackageReady = onlineViewConfirmed, roomChanged = roomChangeHandler,
//   afterMove = presenceRefreshHandler, environmentEventSink = environmentEventForwarder,
//   multiplayerActive = multiplayerActivity; the script feature's remoteEnvironmentTest and remoteModuleTest =
//   remoteScriptsServed and remoteModuleServed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/base/player_travel.h"
#include "game/base/script_description_types.h"

namespace yorl {

struct Actor;
struct EnvironmentEvent;
class Links;
class OnlineHooks;

class MultiplayerQuestions {
 public:
  virtual ~MultiplayerQuestions() = default;

  // ---- holding the game ----
  // False while the room holds the game back (joining, a package change, the player's room not yet the room's):
  // input other than repeat and explain waits, and nothing passing is said.
  virtual bool multiplayerSettled() const = 0;
  // False while the session does not allow saving.
  virtual bool savingAllowed() const = 0;
  // True while a conversation's input waits for the room server's answer.
  virtual bool remoteWaiting() const = 0;
  // Says once per waiting input that the request is still running; false when the session has nothing of its own
  // to say (the game then says its plain wait text).
  virtual bool remoteWaitingNotice() = 0;
  // True while a script interaction of the room is still pending (the game is then not at a safe point).
  virtual bool scriptQueryPending() const = 0;
  // True while the session is in use for this journey (the game then makes no passing observations).
  virtual bool multiplayerActive() const = 0;
  // Whether an arrival the game holds back may be spoken now (the room's personal views are current).
  virtual bool arrivalReady() const = 0;

  // ---- the room and its players ----
  // The shared world phase of the room, or nothing (the game then keeps its own clock).
  virtual std::optional<std::int64_t> worldPhase() const = 0;
  // The player chose another player's entry in the room menu; false when the session takes no room entries.
  virtual bool openRoomPlayer(const std::string& account) = 0;
  // The player's room changed, with how the player travelled.
  virtual void roomChanged(const std::string& room, const std::optional<PlayerTravel>& travel) = 0;
  // After a move or a repeated arrival: tell the room where the player is and how available.
  virtual void afterMove() = 0;

  // ---- characters the room server runs ----
  // True when the session took the conversation with this character (the game then does not run it itself).
  virtual bool remoteInteraction(const Actor& actor) = 0;
  // True while a conversation with a character of the room runs.
  virtual bool remoteInteractionActive() const = 0;
  // True while the room serves the game's package scripts (descriptions then come from the room).
  virtual bool remoteScriptsServed() const = 0;
  // Whether the room answers for this package's personal view while it serves the scripts; the game then keeps the
  // room's view of the package and reads none it computed itself.
  virtual bool remoteModuleServed(const std::string& package) const = 0;
  // The room's description of a package character or item: pending (asked, the text follows) or ready.
  virtual ScriptDescriptionResult remoteDescription(const scriptProtocol::DescriptionTarget& target) = 0;
  // Whether the room has confirmed the player's personal view of the package.
  virtual bool remotePackageReady(const std::string& package) const = 0;
  // Takes a character chat line of the game's own environment into the room's chat history instead of speaking it;
  // false when the session leaves the line to the game.
  virtual bool environmentEventSink(const EnvironmentEvent& event) = 0;
};

// Offered by the session group: the seat the multiplayer session and the online account session take while they
// run. Taking it again replaces the holder; giving it up clears it only for the holder that gives it up.
class MultiplayerSeat {
 public:
  virtual ~MultiplayerSeat() = default;
  virtual MultiplayerQuestions* multiplayerQuestions() const = 0;
  virtual void seatMultiplayer(MultiplayerQuestions* questions) = 0;
  virtual void unseatMultiplayer(const MultiplayerQuestions* questions) = 0;
  // The online account session's answers (signed in or not); null while none runs.
  virtual const OnlineHooks* onlineHooks() const = 0;
  virtual void seatOnline(const OnlineHooks* hooks) = 0;
  virtual void unseatOnline(const OnlineHooks* hooks) = 0;
};

// What a group asks of the multiplayer room and the online account through the seat, with the single-player answer
// while no session sits there (or no group offers the seat).
class RoomAnswers {
 public:
  explicit RoomAnswers(const Links& links) : links_(links) {}

  // What the online account session tells the game while it is installed; null without one.
  const OnlineHooks* onlineHooks() const;
  // True while the multiplayer session waits for its room to answer a request.
  bool remoteRequestRunning() const;
  // Whether the multiplayer session lets a held arrival complete now; true without a session.
  bool arrivalReady() const;
  // True while the multiplayer session still waits on a script interaction.
  bool scriptQueryPending() const;
  // Hands a chosen room entry to the multiplayer session; false when no session takes room entries.
  bool enterRemoteRoomEntry(const std::string& id) const;
  // The room's description of a package character or item while the room serves the game's scripts; none when it
  // does not.
  std::optional<ScriptDescriptionResult> remoteScriptDescription(const scriptProtocol::DescriptionTarget& target) const;
  // Whether the room runs the conversation with this package character (it then has started it).
  bool remoteScriptInteraction(const Actor& character) const;
  // True while the room runs a conversation with a package character.
  bool remoteInteractionActive() const;
  // Whether the room has confirmed its personal view of the package.
  bool onlineViewConfirmed(const std::string& package) const;
  // Whether a room's server runs the package scripts now: it is then the authority for the personal views and the
  // characters, and the game computes and moves none of its own. False without a session.
  bool remoteScriptsServed() const;
  // Whether the room answers for this package's personal view; false without a session.
  bool remoteModuleServed(const std::string& package) const;
  // Asks the session to tell its room who is present; nothing without a session.
  void refreshPresence() const;
  // Hands the environment's character chat to the session in place of a spoken line; false when no session takes it.
  bool forwardEnvironmentEvent(const EnvironmentEvent& event) const;

 private:
  MultiplayerQuestions* room() const;

  const Links& links_;
};

}  // namespace yorl
