// The multiplayer session's parts take their back-references from the session.
#include "online/multiplayer_part.h"

#include "online/multiplayer_session_impl.h"

namespace yorl {

MultiplayerPart::MultiplayerPart(MultiplayerSession::Impl& owner)
    : session(owner),
      game(owner.game),
      context(owner.context),
      protocol(owner.protocol),
      online(owner.online),
      clock(owner.clock),
      neighbours(owner.neighbours) {}

}  // namespace yorl
