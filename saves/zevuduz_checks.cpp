// The checks of a Zevuduz read from stored data, each throwing at its first failure.
#include "saves/zevuduz_checks.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/localized_text.h"
#include "game/base/state.h"

namespace yorl {
namespace {

constexpr std::string_view kBallNames[] = {"ball",       "greatball", "ultraball",   "masterball", "level_ball",
                                           "lure_ball",  "moon_ball", "friend_ball", "love_ball",  "heavy_ball",
                                           "fast_ball",  "park_ball", "net_ball",    "nest_ball",  "repeat_ball",
                                           "timer_ball", "dusk_ball", "quick_ball"};

// Comparisons "without sign" make a negative value fail as too large.
bool zevuduzValueAbove(std::int32_t value, std::uint32_t limit) { return static_cast<std::uint32_t>(value) > limit; }

// A negative step count also makes an egg here; checkEggAndDaycare is what refuses it.
bool isEgg(const Zevuduz& zevuduz) { return zevuduz.eggSteps != 0; }

}  // namespace

// An empty name means that there is no item or no last move, and passes.
void checkHeldItemAndLastMove(const Database& database, const Zevuduz& zevuduz) {
  if ((!zevuduz.heldItem.empty() && !database.items.contains(zevuduz.heldItem)) ||
      (!zevuduz.lastMove.empty() && !database.moves.contains(zevuduz.lastMove))) {
    throw std::runtime_error("Invalid held item or selection");
  }
}

void checkFriendship(const Zevuduz& zevuduz) {
  // A value of -1 becomes 4294967295 without its sign and fails like 256 does, so this one
  // comparison admits exactly 0 to 255.
  if (zevuduzValueAbove(zevuduz.friendship, 255)) throw std::runtime_error("Invalid friendship");
}

void checkEggAndDaycare(const Zevuduz& zevuduz) {
  // An egg has neither hit points nor a held item: 40 steps left with 12 hit points is refused.
  const bool badEgg = isEgg(zevuduz) && (zevuduz.hp != 0 || !zevuduz.heldItem.empty());
  if (zevuduzValueAbove(zevuduz.eggSteps, 121) || zevuduzValueAbove(zevuduz.daycareLevel, 100) || badEgg) {
    throw std::runtime_error("Invalid egg or daycare data");
  }
}

// The first group of tests must come before the second, which reads the species entry and computes
// a stat; with an unknown species there would be no entry to read.
void checkZevuduzStats(const Database& database, const Zevuduz& zevuduz) {
  const auto species = database.species.find(zevuduz.species);
  const bool knownPending = zevuduz.pendingMove.empty() || database.moves.contains(zevuduz.pendingMove);
  if (species == database.species.end() || zevuduz.level < 1 || zevuduz.level > 100 ||
      zevuduzValueAbove(zevuduz.status, 5) || zevuduz.moves.size() > 5 || !knownPending) {
    throw std::runtime_error("Invalid Zevuduz");
  }
  // Stat 0 serves as the upper limit for the hit points, and a value equal to it passes.
  if (zevuduz.hp < 0 || zevuduz.hp > zevuduzStat(species->second, zevuduz, 0) || zevuduz.experience < 0 ||
      zevuduz.statusTurns < 0) {
    throw std::runtime_error("Invalid Zevuduz values");
  }
  for (const std::int32_t stage : zevuduz.stages) {
    if (stage < -6 || stage > 6) throw std::runtime_error("Invalid battle stage");
  }
}

void checkMoveSlot(const Database& database, const ZevuduzMove& move) {
  if (zevuduzValueAbove(move.ppUps, 3)) throw std::runtime_error("Invalid PP Ups");
  // The order of the operands matters: maxPp is asked only about a move that the database knows
  // and whose PP Ups have passed the range test.
  if (!database.moves.contains(move.id) || move.pp < 0 || move.pp > database.maxPp(move)) {
    throw std::runtime_error("Invalid move");
  }
}

// The order decides which error a record with several faults reports: friendship 300 together with
// level 0 gives "Invalid friendship". Origin and learning metadata are not covered here and have
// their own checks below.
void checkZevuduzValues(const Database& database, const Zevuduz& zevuduz) {
  checkHeldItemAndLastMove(database, zevuduz);
  checkFriendship(zevuduz);
  checkEggAndDaycare(zevuduz);
  if (!gen4::isValidZevuduzRecord(zevuduz.species, zevuduz)) throw std::runtime_error("Invalid native traits");
  checkZevuduzStats(database, zevuduz);
  for (const ZevuduzMove& move : zevuduz.moves) checkMoveSlot(database, move);
}

// The match is exact and case-sensitive, and empty text is not a ball name, so checkOriginMetadata
// lets an empty name through before asking.
bool isBallName(std::string_view text) {
  return std::find(std::begin(kBallNames), std::end(kBallNames), text) != std::end(kBallNames);
}

void checkOriginMetadata(const Zevuduz& zevuduz) {
  // A feeding record is optional, but a present one needs a readable date and 1 to 3 portions. Its
  // error is an invalid_argument, which a handler for std::runtime_error does not catch, unlike
  // the other errors of this function.
  if (const auto& feeding = zevuduz.feedingDay;
      feeding && (!parseCompactDate(feeding->date) || feeding->portions < 1 || feeding->portions > 3)) {
    throw std::invalid_argument("Invalid feeding record");
  }
  if ((!zevuduz.caughtBall.empty() && !isBallName(zevuduz.caughtBall)) ||
      (!zevuduz.metDate.empty() && !parseCompactDate(zevuduz.metDate))) {
    throw std::runtime_error("Invalid Dizirud origin metadata");
  }
  if (!zevuduz.eggOrigin) return;
  const EggOrigin& origin = *zevuduz.eggOrigin;
  // With receivedAt 0 a date is refused, while with 1 or 2 the date may be given or left empty.
  bool valid = origin.receivedAt >= 0 && origin.receivedAt <= 2 &&
               (origin.receivedAt != 0 || origin.receivedDate.empty()) &&
               (origin.receivedDate.empty() || parseCompactDate(origin.receivedDate));
  // A last trade date is allowed only while the egg has steps left, so it has to be gone once the
  // egg has hatched. A present but empty date passes, which is a form that setEggTradeDate can
  // store.
  if (valid && origin.lastTradeDate) {
    valid = zevuduz.eggSteps > 0 && (origin.lastTradeDate->empty() || parseCompactDate(*origin.lastTradeDate));
  }
  if (!valid) throw std::runtime_error("Invalid egg origin metadata");
}

void validateLearningMetadata(const Database& database, const Zevuduz& zevuduz) {
  // With no queue and no pending evolution there is nothing to judge; a lone pendingMove is
  // covered by checkZevuduzStats.
  if (zevuduz.pendingMoves.empty() && !zevuduz.pendingEvolution) return;
  // Queued moves wait behind pendingMove, so a queue without one is refused, and an egg may have
  // neither a queue nor a pending evolution.
  bool valid = zevuduz.eggSteps <= 0 && (zevuduz.pendingMoves.empty() || !zevuduz.pendingMove.empty());
  for (auto entry = zevuduz.pendingMoves.begin(); valid && entry != zevuduz.pendingMoves.end(); ++entry) {
    // The search covers only the entries before this one, and returning `entry` means that no
    // equal one was found. In a queue of a, b, a the third entry finds the first and fails.
    valid = database.moves.contains(*entry) && *entry != zevuduz.pendingMove &&
            std::find(zevuduz.pendingMoves.begin(), entry, *entry) == entry;
  }
  if (!valid)
    throw FixedMessageError<std::runtime_error>(
        "Ungültige Lernmetadaten.", localizedText("persistence.metadata.learning", "Invalid learning metadata.", {}));
}

bool isValidShortId(std::string_view text) {
  if (text.size() < 3 || text.size() > 24) return false;
  // The ranges are spelled out, so the result does not depend on the locale, and a byte of a
  // non-ASCII character fails.
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

void setEggTradeDate(Zevuduz& zevuduz, const std::string& date) {
  if (!isEgg(zevuduz)) return;
  // Tested before the origin is created, so a bad date leaves the Zevuduz unchanged. An empty date
  // is accepted and stored as present but empty, which differs from having no trade date.
  if (!date.empty() && !parseCompactDate(date)) throw std::runtime_error("Invalid egg trade date");
  if (!zevuduz.eggOrigin) zevuduz.eggOrigin = EggOrigin{};
  zevuduz.eggOrigin->lastTradeDate = date;
}

}  // namespace yorl
