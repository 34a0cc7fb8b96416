// What the story group offers the other feature groups: the story characters' conversations, their status lines and
// the hand-ins that complete their steps.
#pragma once

#include <string>

namespace yorl {

class Database;
struct Actor;
struct StoryEntry;

// For a step ending in "_report", the briefing or else the request step of its family when the content has one;
// empty otherwise.
std::string storyPrerequisiteStep(const Database& database, const std::string& id);

// The story steps of the story characters, the craftsman and the pastime characters.
class StorySteps {
 public:
  virtual ~StorySteps() = default;
  // Roles "story", "craft" and "pastime"; false for every other.
  virtual bool storyInteraction(const Actor& actor) = 0;
  // The status line of a story character.
  virtual std::string storyStepHelp(const Actor& actor) = 0;
  // What the step still asks for, in the game's language.
  virtual std::string storyRequirementText(const StoryEntry& step) = 0;
  // True when the hand-in of the item may go ahead now; else says why.
  virtual bool completeStoryHandIn(const Actor& actor, const StoryEntry& step, const std::string& item) = 0;
};

}  // namespace yorl
