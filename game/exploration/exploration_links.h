// What the exploration group offers the other feature groups: whether a character's exploration quest holds back
// its step, and why, and whether a radio show is on the air.
#pragma once

#include <string>

namespace yorl {

struct Actor;

// The exploration quests that stand before some characters' steps.
class ExplorationQuests {
 public:
  virtual ~ExplorationQuests() = default;
  // True when the step is done, the character has no exploration quest, "explore:" + id + ":ready" is set or the
  // quest's condition holds.
  virtual bool questReadyFor(const Actor& actor) const = 0;
  // The quest's blocked text in the game's language; empty without a quest, with the step done or the quest ready.
  virtual std::string questBlockedTextFor(const Actor& actor) const = 0;
};

class RadioShowSchedule {
 public:
  virtual ~RadioShowSchedule() = default;
  // Whether the radio's password show can be heard now.
  virtual bool radioShowOpen(const std::string& show) const = 0;
};

}  // namespace yorl
