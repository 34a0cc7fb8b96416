// The exploration group's own rules of a character's step.
#pragma once

namespace yorl {

class State;
struct Actor;

// The character's step is done: "story:" + id for role "story", else "quest:" + id.
bool actorQuestDone(const State& state, const Actor& actor);

}  // namespace yorl
