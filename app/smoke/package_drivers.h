// Drivers for the characters and per-package records of the shipped script packages: talking to a character of the
// player's room by its identifier, and reading the herding phase and the noughts-and-crosses board from the save.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "script/personal_transaction.h"

namespace yorl {
class WindowFace;
}

namespace yorl::smoke {

class SmokeReport;

// Opens the room's interaction list with O, walks Down until the spoken text names the character (at most as many
// presses as the room has characters and objects), talks with Space and answers every waiting text with Space (at
// most 20). A character missing from the room fails "native scenario NPC exists" and presses nothing. A current room
// missing from the content throws the lookup's out-of-range error.
void talkToCharacter(WindowFace& frame, SmokeReport& report, const std::string& characterId);

// The integer "phase" of the player's record of "schilfling_herding"; -1 when the package declares no record or the
// player has none. A record without "phase" throws std::out_of_range, a phase that is no integer
// std::bad_variant_access.
std::int64_t herdingPhase(WindowFace& frame);

// The player's record of "tic_tac_toe" (value name to value): the board. No declared record throws "Missing
// authored board policy", no readable record "Invalid authored board state" (both std::runtime_error).
using AuthoredBoard = std::map<std::string, ScriptStateValue>;
AuthoredBoard ticTacToeBoard(WindowFace& frame);

}  // namespace yorl::smoke
