// What the exploration group offers the other feature groups: the site objects it takes over, whether a character's
// exploration quest holds back its step, and why, whether the character appears now, and whether a radio show is on
// the air.
#pragma once

#include <string>

namespace yorl {

struct Actor;
struct WorldObject;

// The site objects of the room screen and of using an object; found through the feature list.
class ExplorationSites {
 public:
  virtual ~ExplorationSites() = default;
  // Greets with the object and opens its exploration options; false for an object without options and while an
  // option is collecting the object itself, so that its ordinary handling runs.
  virtual bool explorationCollectObject(const WorldObject& object) = 0;
};

// The exploration quests that stand before some characters' steps.
class ExplorationQuests {
 public:
  virtual ~ExplorationQuests() = default;
  // True when the step is done, the character has no exploration quest, "explore:" + id + ":ready" is set or the
  // quest's condition holds.
  virtual bool questReadyFor(const Actor& actor) const = 0;
  // The quest's blocked text in the game's language; empty without a quest, with the step done or the quest ready.
  virtual std::string questBlockedTextFor(const Actor& actor) const = 0;
  // Whether the character's exploration presence lets it appear now: its appear condition holds and its vanish
  // condition, when given, does not. True without a presence record.
  virtual bool presenceHoldsFor(const Actor& actor) const = 0;
};

class RadioShowSchedule {
 public:
  virtual ~RadioShowSchedule() = default;
  // Whether the radio's password show can be heard now.
  virtual bool radioShowOpen(const std::string& show) const = 0;
};

}  // namespace yorl
