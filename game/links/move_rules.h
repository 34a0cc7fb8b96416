// The small rules of learning a move that the move menus need: which moves may be forgotten and the learning itself.
#pragma once

#include <cstddef>
#include <string>

#include "content/zevuduz.h"
#include "game/tables/table_model.h"

namespace yorl {

class Database;
class Game;
struct Toolbox;

// False for a slot out of range and for the field moves only the Move Deleter removes.
bool canForgetMove(const Zevuduz& member, std::size_t slot);
// Puts the move with full PP into the slot when the slot's move may be forgotten; "Unknown move" otherwise.
void learnMove(Zevuduz& member, const std::string& move, const Database& database, std::size_t slot);
// Most moves a Zevuduz knows at once.
inline constexpr std::size_t kKnownMoveLimit = 5;
// Learns the move without a slot to replace: a known move is not added again, with fewer than kKnownMoveLimit moves
// it is appended with full PP, else nothing changes; "Unknown move" when the content lacks it.
void learnMove(Zevuduz& member, const std::string& move, const Database& database);
// One column headed by the move's name: type, power, accuracy, PP and description; std::out_of_range for an index
// outside the Zevuduz's moves.
TableData moveDetailTable(const Toolbox& tools, const Zevuduz& member, int index);
// The move's detail table as one sentence.
std::string moveFullDetail(const Toolbox& tools, const Zevuduz& member, int index);
// For callers that still hold the whole game: the same, with the game's toolbox.
TableData moveDetailTable(const Game& game, const Zevuduz& member, int index);
std::string moveFullDetail(const Game& game, const Zevuduz& member, int index);

}  // namespace yorl
