// What the world offers the other feature groups; found through the feature list.
#pragma once

#include <string>

namespace yorl {

// The content conditions (story flags, badges, days) that offers and boardings name.
class ContentConditions {
 public:
  virtual ~ContentConditions() = default;
  // Whether the condition holds now; an empty condition always does.
  virtual bool conditionHolds(const std::string& condition) const = 0;
};

// The wild Zevuduz of the current room.
class WildEncounters {
 public:
  virtual ~WildEncounters() = default;
  // Calls a wild Zevuduz of the current room into a battle.
  virtual void startWildEncounter() = 0;
};

// What an arrival by other means than walking (an Escape Rope) says and records.
class RoomArrivals {
 public:
  virtual ~RoomArrivals() = default;
  // The caption for the way from one room to another (a route's name when it changes), or empty.
  virtual std::string routeChangeCaption(const std::string& from, const std::string& to) const = 0;
  // Records the healers of the current room as found.
  virtual void noteHealerHere() = 0;
};

// The water routes a field move offers from the current room.
class WaterRoutes {
 public:
  virtual ~WaterRoutes() = default;
  // Leaves the open menu and presents the routes for "surf", "whirlpool" or "waterfall", or that there is none.
  virtual void waterRoutesText(const std::string& move) = 0;
  // The confirmed row of "waterconfirm": makes the waiting crossing; false for any other menu.
  virtual bool waterConfirmChoice(const std::string& menuId) = 0;
};

// The destination the world guides the player toward.
class NavigationTargets {
 public:
  virtual ~NavigationTargets() = default;
  // Forgets the destination, as when the player is taken away from the way toward it.
  virtual void clearNavigationTarget() = 0;
};

}  // namespace yorl
