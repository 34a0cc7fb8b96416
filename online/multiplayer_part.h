// The back-references every part of the multiplayer session holds: the session, the game's parts, the feature
// context, the room protocol, the online session, the clock and the neighbouring sessions, taken once from the session.
#pragma once

#include "online/multiplayer_session.h"

namespace yorl {

class GameParts;
struct FeatureContext;

class MultiplayerPart {
 public:
  MultiplayerPart(const MultiplayerPart&) = delete;
  MultiplayerPart& operator=(const MultiplayerPart&) = delete;

 protected:
  // The session must have built everything the references point at before it builds its parts.
  explicit MultiplayerPart(MultiplayerSession::Impl& owner);
  ~MultiplayerPart() = default;

  MultiplayerSession::Impl& session;
  GameParts& game;
  FeatureContext& context;
  RoomProtocol& protocol;
  OnlineSession& online;
  MultiplayerSession::Clock& clock;
  MultiplayerNeighbours& neighbours;
};

}  // namespace yorl
