// What the online account session answers the game while it is installed. The session implements it and installs
// itself on the game; the settings menus ask it through the core, never the session's own objects.
#pragma once

namespace yorl {

class OnlineHooks {
 public:
  virtual ~OnlineHooks() = default;
  // True while an account is signed in; the automatic-multiplayer setting is offered only then.
  virtual bool accountSignedIn() const = 0;
};

}  // namespace yorl
