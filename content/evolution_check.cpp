// The evolution check: matching a species' evolution entries against an occasion, and evolving the record.
#include "content/evolution_check.h"

#include <algorithm>
#include <ctime>
#include <mutex>

#include "content/battle_time.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"

namespace yorl {
namespace {

// The local hour of the system clock, 12 when the local time cannot be determined.
std::int32_t localHourNow() {
  // std::localtime returns a pointer to storage shared by the whole process, so the lock is held
  // until tm_hour has been read. Without it, another thread in this function could overwrite the
  // hour in between.
  static std::mutex clockMutex;
  const std::time_t now = std::time(nullptr);
  const std::lock_guard<std::mutex> lock(clockMutex);
  // std::time reports failure as -1, which must not be converted as if it were a real moment.
  const std::tm* local = now == static_cast<std::time_t>(-1) ? nullptr : std::localtime(&now);
  return local == nullptr ? 12 : local->tm_hour;
}

// Night and late night count as night; "Invalid battle hour" for an hour above 23.
bool isNightHour(std::int32_t hour) {
  // The cast to unsigned relies on findEvolution having replaced a negative hour before any entry
  // is matched.
  return isBattleNight(static_cast<std::uint32_t>(battleTimeOfDay(static_cast<std::uint32_t>(hour))));
}

bool knowsMove(const Zevuduz& record, const std::string& move) {
  const auto& moves = record.permanentMoves();
  return std::any_of(moves.begin(), moves.end(), [&](const ZevuduzMove& known) { return known.id == move; });
}

// The circumstances of one attempt, held by reference so that all matchers take the same two
// arguments. It must not outlive the arguments of findEvolution. Once evolve has run, record
// already shows the new species, so no further entry may be matched against the same occasion.
struct Occasion {
  const Database& database;
  const Zevuduz& record;
  const std::string& trigger;
  const std::string& item;
  std::int32_t hour;
  const std::string& location;
  std::span<const Zevuduz> party;
};

// Reached only for the "level" trigger. Of these methods only "level" and "stat" read
// minimumLevel; the others match at whatever level the gain happens. An unknown method matches
// nothing.
bool matchesLevelUp(const Occasion& occasion, const Evolution& entry) {
  const Zevuduz& record = occasion.record;
  const std::string& method = entry.method;
  if (method == "level") {
    return record.level >= entry.minimumLevel;
  }
  if (method == "level_location") {
    // A location without an entry in evolutionLocations matches nothing; several locations can
    // share one argument value.
    const auto place = occasion.database.evolutionLocations.find(occasion.location);
    return place != occasion.database.evolutionLocations.end() && place->second == entry.argument;
  }
  if (method == "level_move") {
    return knowsMove(record, entry.argument);
  }
  if (method == "level_party") {
    // The argument holds a species number as decimal text, so species 25 matches "25" but not
    // "025".
    return std::any_of(occasion.party.begin(), occasion.party.end(),
                       [&](const Zevuduz& member) { return std::to_string(member.species) == entry.argument; });
  }
  if (method == "level_held_day" || method == "level_held_night") {
    const bool night = isNightHour(occasion.hour);
    // The comparison of two booleans covers both methods: by day, night is false and only
    // "level_held_day" gives false on the right, so only that entry matches.
    return record.heldItem == entry.argument && night == (method == "level_held_night");
  }
  if (method == "stat") {
    if (record.level < entry.minimumLevel) {
      return false;
    }
    const Species& species = speciesAt(occasion.database, record.species);
    const std::int32_t attack = zevuduzStat(species, record, 1);
    const std::int32_t defense = zevuduzStat(species, record, 2);
    // Exactly one of the three relations holds for a given record, so entries that differ only in
    // this argument exclude each other.
    return (entry.argument == "atk_gt_def" && attack > defense) ||
           (entry.argument == "atk_lt_def" && attack < defense) ||
           (entry.argument == "atk_eq_def" && attack == defense);
  }
  return false;
}

// The friendship threshold comes first and applies to all three times of day: 219 fails whatever
// the hour, 220 goes on to the argument.
bool matchesHappiness(const Occasion& occasion, const Evolution& entry) {
  if (occasion.record.friendship < 220) {
    return false;
  }
  if (entry.argument == "tr_anytime") {
    return true;
  }
  if (entry.argument == "tr_mornday") {
    return !isNightHour(occasion.hour);
  }
  return entry.argument == "tr_nite" && isNightHour(occasion.hour);
}

bool matchesItem(const Occasion& occasion, const Evolution& entry) {
  if (occasion.item != entry.argument) {
    return false;
  }
  if (entry.method == "item") {
    return true;
  }
  if (entry.method == "item_male") {
    // A record that is neither male nor female matches neither of the two gendered methods.
    return gen4::genderOf(occasion.record) == Gender::Male;
  }
  return entry.method == "item_female" && gen4::genderOf(occasion.record) == Gender::Female;
}

bool matches(const Occasion& occasion, const Evolution& entry) {
  const std::string& trigger = occasion.trigger;
  // A link stone stands for a trade and never for an item entry.
  const bool tradeLike = trigger == "trade" || (trigger == "item" && occasion.item == "linkstone");
  if (entry.method == "trade") {
    return tradeLike && (entry.argument.empty() || occasion.record.heldItem == entry.argument);
  }
  // Happiness entries are tested before the level entries because they answer to two triggers. For
  // "friendship" they are the only entries that can match.
  if (entry.method == "happiness") {
    return (trigger == "level" || trigger == "friendship") && matchesHappiness(occasion, entry);
  }
  if (trigger == "level") {
    return matchesLevelUp(occasion, entry);
  }
  if (trigger == "item" && !tradeLike) {
    return matchesItem(occasion, entry);
  }
  return false;
}

// Both species and the old maximum HP are fetched before the record changes, since afterwards
// record.species no longer leads to the old form.
void evolve(const Database& database, Zevuduz& record, const Evolution& entry) {
  const Species& oldSpecies = speciesAt(database, record.species);
  const Species& newSpecies = speciesAt(database, entry.targetSpecies);
  const std::int32_t oldMaximum = zevuduzStat(oldSpecies, record, 0);
  record.species = entry.targetSpecies;
  record.appliedEV = record.ev;
  // Keeps the damage taken: 30 of 50 HP becomes 50 of 70 when the maximum rises by 20. A fainted
  // record stays at 0, so evolving does not revive it.
  if (record.hp > 0) {
    record.hp += zevuduzStat(newSpecies, record, 0) - oldMaximum;
  }
  // These entries use up the held item that made them match. A trade entry without an argument
  // leaves the held item alone.
  if (entry.method == "level_held_day" || entry.method == "level_held_night" ||
      (entry.method == "trade" && !entry.argument.empty())) {
    record.heldItem.clear();
  }
  for (const LevelUpMove& learnable : newSpecies.levelUpMoves) {
    if (learnable.level != record.level) {
      continue;
    }
    // Moves queued earlier in this same loop count too, so a move listed twice at this level is
    // offered once.
    const bool inUse = std::any_of(record.moves.begin(), record.moves.end(),
                                   [&](const ZevuduzMove& known) { return known.id == learnable.move; });
    const bool queued =
        learnable.move == record.pendingMove ||
        std::find(record.pendingMoves.begin(), record.pendingMoves.end(), learnable.move) != record.pendingMoves.end();
    if (inUse || queued) {
      continue;
    }
    // pendingMove is the front of the queue and is filled first; later moves wait in pendingMoves
    // in list order. Nothing is written to record.moves here.
    if (record.pendingMove.empty()) {
      record.pendingMove = learnable.move;
    } else {
      record.pendingMoves.push_back(learnable.move);
    }
  }
}

}  // namespace

bool findEvolution(const Database& database, Zevuduz& record, const std::string& trigger, const std::string& item,
                   std::int32_t hour, const std::string& location, std::span<const Zevuduz> party) {
  // An everstone stops level, friendship and trade triggers as well as the link stone, but no
  // other used item. Species 64 is exempt from the block.
  if (record.heldItem == "everstone" && !(trigger == "item" && item != "linkstone") && record.species != 64) {
    return false;
  }
  // Settled once before the loop, so all entries are judged by the same hour.
  if (hour < 0) {
    hour = localHourNow();
  }
  const auto entries = database.evolutions.find(record.species);
  if (entries == database.evolutions.end()) {
    return false;
  }
  const Occasion occasion{database, record, trigger, item, hour, location, party};
  // Entry order decides when several match. The return right after evolve also prevents a second
  // evolution in one call.
  for (const Evolution& entry : entries->second) {
    if (matches(occasion, entry)) {
      evolve(database, record, entry);
      return true;
    }
  }
  return false;
}

}  // namespace yorl
