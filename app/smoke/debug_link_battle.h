// The link battle group's pieces that a test outside the smoke run plays as well.
#pragma once

#include <functional>

#include "content/zevuduz.h"

namespace yorl {
class WindowFace;
class Database;
}  // namespace yorl

namespace yorl::smoke {

// The one Zevuduz of the link battle team: species 25 at level 40 with "tackle" (35 PP) and "quick" (30 PP), at full
// health. Throws std::out_of_range when the content has no species 25.
Zevuduz linkBattleZevuduz(const Database& database);

// Polls the window's online account (and redraws) until `done` holds; false when the settle limit passed first.
bool settleOnlineAccount(WindowFace& frame, const std::function<bool()>& done);

// From the online account's root: "Create battle room", the room name "Smoke" and its password through the room
// prompts, then "Battle with this team"; settled until the battle runs.
void openSmokeBattleRoom(WindowFace& frame);

}  // namespace yorl::smoke
