// The personal room of the developer path: "SmokeAlice" joins a loopback room, talks to the package character
// "rps_feline", whose conversation the room server runs, and receives its daily prize; the checks prove the reward is
// applied once, without a save receipt and without a written save, and that a replay of the result changes nothing.
// One procedure in two halves, so that a group can run its own checks between them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "script/protocol/script_event.h"

namespace yorl::smoke {

struct DebugRun;

// What the first half hands the second: the room the run joined and the result the server sent.
struct PersonalSmoke {
  std::uint64_t connection = 0;
  std::string room;
  std::string accountId;
  std::uint64_t generation = 0;
  // The output that carried the prize; sent again for the replay.
  scriptProtocol::ScriptOutput completion;
  // The active slot's save file when the run began; empty when there was none.
  std::string storedBytes;
};

// The room server and the interaction counter of the personal room, kept for the whole run (made by the first run).
class PersonalFixture;

// Signs in, joins the room, talks to "rps_feline", chooses "rock" from the server's menu and receives the prize: seven
// checks. Each run opens a new interaction (48 × "b", then "c", "d" …). Replaces the game state, the sign-in and the
// multiplayer session; a broken fixture raises.
PersonalSmoke runPersonalFixture(DebugRun& run);
// The reward once, the save file untouched, one acknowledgement reporting "awarded" (a check per acknowledgement),
// and a replayed result that neither writes, grants nor acknowledges again; leaves the session disconnected.
void checkPersonalCompletion(DebugRun& run, const PersonalSmoke& smoke);

}  // namespace yorl::smoke
