// The consistency checks of one stored Zevuduz: values, moves, origin and learning metadata.
#pragma once

#include <string_view>

#include "content/zevuduz.h"

namespace yorl {

class Database;

// The value checks in their order; std::runtime_error at the first failure.
void checkZevuduzValues(const Database& database, const Zevuduz& zevuduz);
void checkHeldItemAndLastMove(const Database& database, const Zevuduz& zevuduz);
void checkFriendship(const Zevuduz& zevuduz);
void checkEggAndDaycare(const Zevuduz& zevuduz);
void checkZevuduzStats(const Database& database, const Zevuduz& zevuduz);
void checkMoveSlot(const Database& database, const ZevuduzMove& move);

// Feeding record, caught ball, met date and egg origin.
void checkOriginMetadata(const Zevuduz& zevuduz);
// The pending-move queue and pending evolution; std::runtime_error "Ungültige Lernmetadaten.".
void validateLearningMetadata(const Database& database, const Zevuduz& zevuduz);

// 3 to 24 characters from A-Z, a-z, 0-9, "_" and "-".
bool isValidShortId(std::string_view text);
// True for the names of the balls a Zevuduz can be caught in.
bool isBallName(std::string_view text);
// Records the date an egg was last traded; anything but an egg is left as it is.
void setEggTradeDate(Zevuduz& zevuduz, const std::string& date);

}  // namespace yorl
