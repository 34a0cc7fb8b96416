// Whether a character's exploration quest lets its task go on, as the journal and research read it.
#pragma once

#include <string>

namespace yorl {

class Game;
struct Actor;

// True when the character's task may go on: its task is done, it has no exploration quest, or the quest is ready.
bool explorationQuestReady(const Game& game, const Actor& actor);
// Why the character's exploration quest still holds its task, in the player's language; empty when it is ready.
std::string explorationQuestBlockedText(const Game& game, const Actor& actor);

}  // namespace yorl
