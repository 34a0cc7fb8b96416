// What the world offers the other feature groups; found through the feature list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/world/travel_tools.h"

namespace yorl {

struct Actor;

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

// The characters of the world as other groups look them up.
class WorldActors {
 public:
  virtual ~WorldActors() = default;
  // Whether the character stands where the world places it now (its conditions, days and hours).
  virtual bool actorAvailable(const Actor& actor, bool skipPersonalView) const = 0;
  // The character of the identifier when it stands in the current room now, else null.
  virtual const Actor* actorHere(const std::string& id, bool skipPersonalView) const = 0;
  // The characters standing in the current room now.
  virtual std::vector<const Actor*> actorsHere() const = 0;
};

// The steps after an event during which no wild Zevuduz appears.
class EncounterGraces {
 public:
  virtual ~EncounterGraces() = default;
  virtual void graceEncounters(std::int32_t steps) = 0;
};

}  // namespace yorl
