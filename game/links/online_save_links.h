// Where the game's Save goes: a running game bound to an online save slot is saved there, not to the local slot. The
// online saves session offers it through the feature list while it lives.
#pragma once

namespace yorl {

class BoundOnlineSave {
 public:
  virtual ~BoundOnlineSave() = default;
  // True while the running game is bound to an online save slot.
  virtual bool holdsRunningGame() const = 0;
  // Saves the running game to its online slot: quick at once, otherwise through the slot list. Throws the
  // localized refusal when saving cannot start now.
  virtual void saveRunningGame(bool quick) = 0;
  // Whether the running game may enter sealed regions: the server granted access to the bound save of the account
  // signed in now.
  virtual bool sealedRegionAccess() const = 0;
  // Asks the server for access to sealed regions; the answer reaches the region travel that waits for it.
  virtual void requestSealedRegionAccess() = 0;
};

}  // namespace yorl
