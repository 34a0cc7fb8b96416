// What the party offers the other feature groups; found through the feature list.
#pragma once

namespace yorl {

// The help of the battle's move menu, explained as every move list of the party is.
class BattleMoveHelp {
 public:
  virtual ~BattleMoveHelp() = default;
  // The focused move in full with the reason it cannot be chosen now, or the Struggle row; nothing outside a battle.
  virtual void battleMoveHelp() const = 0;
};

}  // namespace yorl
