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

}  // namespace yorl
