// What the party offers the other feature groups; found through the feature list.
#pragma once

namespace yorl {

struct WorldObject;

// The help of the battle's move menu, explained as every move list of the party is.
class BattleMoveHelp {
 public:
  virtual ~BattleMoveHelp() = default;
  // The focused move in full with the reason it cannot be chosen now, or the Struggle row; nothing outside a battle.
  virtual void battleMoveHelp() const = 0;
};

// The field-move spots of a room: objects that a Zevuduz's field move or the matching travel help opens once.
class FieldMoveSpots {
 public:
  virtual ~FieldMoveSpots() = default;
  // Explores a spot of the current room (an object of kind "hm_" and a move) and speaks the one result: the find
  // with the scene or the Zevuduz at work, or why it stays closed.
  virtual void exploreFieldMoveSpot(const WorldObject& spot) = 0;
};

}  // namespace yorl
