// What the story group offers the other feature groups: a conversation with a story character. Found through the
// feature list.
#pragma once

namespace yorl {

struct Actor;

class StoryConversations {
 public:
  virtual ~StoryConversations() = default;
  // The story step of the character (its gift, hand-in or words); true when the story answered.
  virtual bool storyInteraction(const Actor& actor) = 0;
};

}  // namespace yorl
