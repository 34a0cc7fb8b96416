/*
 * Ties a session to the driver that works on it and turns each poll into at most one refresh.
 */
#include "app/screens/multiplayer/multiplayer_rooms.h"

#include <chrono>
#include <utility>

#include "game/game.h"
#include "platform/tick_count.h"

namespace yorl::shell {

// The driver is built from session_, so session_ must stay declared first; its clock counts
// platform ticks, which need not match steady_clock::now().
SessionMultiplayerRooms::SessionMultiplayerRooms(Game& game, OnlineSession& online, MultiplayerDriverHooks hooks,
                                                 std::function<void()> refresh, MultiplayerNeighbours neighbours)
    : game_(game),
      session_(
          game, online,
          [] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(platform::tickCountMs())); },
          std::move(neighbours)),
      driver_(session_, std::make_unique<TransportRoomLink>(), std::move(hooks)),
      refresh_(std::move(refresh)) {}

void SessionMultiplayerRooms::poll() {
  const bool changed = driver_.poll();
  // Waiting outputs trigger the refresh even when the poll reports no change.
  if ((changed || !game_.outputQueue().outputs().empty()) && refresh_) refresh_();
}

}  // namespace yorl::shell
