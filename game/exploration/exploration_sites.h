// What the exploration services offer the other feature groups: the objects of a site they take over, and whether a
// character's exploration quest holds back its own reward.
#pragma once

#include <string>

namespace yorl {

class Game;
class State;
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

// The character's step is done: "story:" + id for role "story", else "quest:" + id.
bool actorQuestDone(const State& state, const Actor& actor);

// True when the step is done, the character has no exploration quest, "explore:" + id + ":ready" is set or the
// quest's condition holds.
bool explorationQuestReady(const Game& game, const Actor& actor);

// The quest's blocked text in the game's language; empty without a quest, with the step done or the quest ready.
std::string explorationQuestBlockedText(const Game& game, const Actor& actor);

// Whether the character's exploration presence lets it appear now: its appear condition holds and its vanish
// condition, when given, does not. True without a presence record.
bool explorationPresenceHolds(const Game& game, const Actor& actor);

}  // namespace yorl
