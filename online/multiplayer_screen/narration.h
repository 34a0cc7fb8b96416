// What the player hears of the room: each room event told under the mute, focus and ambient rules, and the arrival in
// a room, held back until the room is complete for the game. The session owns one and hands it the room's events.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "online/multiplayer_part.h"
#include "online/multiplayer_session.h"
#include "online/room_protocol.h"

namespace yorl {

struct GameOutput;

class MultiplayerNarration : private MultiplayerPart {
 public:
  explicit MultiplayerNarration(MultiplayerSession::Impl& owner) : MultiplayerPart(owner) {}

  // Narrates one room event under the mute, focus and ambient rules.
  void announce(const RoomEvent& event);
  // The arrival in a room is told once the room is complete for the game: its packages and its environment are in
  // place for the player's room and its personal views are current.
  bool arrivalCurrent() const;
  // What the arrival says: "Connected" once after a loss the player was told of, nothing after a loss that healed
  // unnoticed, else who is present (then `presence` is set, and the arrival brings the presence chimes).
  std::string arrivalText(bool& presence);
  // The presence chimes of the player's room on the arrival's output, while another player is here.
  void addArrivalChimes(GameOutput& output);
  // Whether an invitation's change is told as a room event: never an offer to the player or the player's own decline,
  // nor what the invitation screen says itself.
  bool invitationNarrated(const RoomInvitation& invitation) const;
  // Says an arrival that was held back until the room became complete.
  void announceHeldArrival();
  // Tells the arrivals gathered in a second that is over as one count.
  void announceGatheredArrivals();

  // An arrival waits to be told; a connection begun from the screen tells its arrival with the room instead.
  bool arrivalHeld = false;

 private:
  // The players who entered the room within one second of the first of them: the first few are told by name, the
  // others counted, so that a flood of arrivals is heard as a few lines, never as one line per arrival.
  struct ArrivalSecond {
    std::chrono::steady_clock::time_point start;
    std::string room;
    std::uint64_t connection = 0;
    std::size_t told = 0;
    std::uint64_t gathered = 0;
  };
  // Whether an arrival is told by name now; else it is counted for the second it falls in.
  bool arrivalToldByName();

  std::optional<ArrivalSecond> arrivals;
};

}  // namespace yorl
