// Move tutor lessons apart from the conversation: the menu identifier every tutor menu carries, the party
// signature that notices a changed team, who may take a lesson, its price in shards and the texts naming it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/gen4/tables.h"
#include "content/tables/service_records.h"

namespace yorl {

class Database;
class Localization;
class State;
class Zevuduz;

// The parsed form of a tutor menu identifier. "offers" and "partner" carry -1 for both numbers and no signature.
struct TutorMenuId {
  std::string kind;
  std::string actor;
  std::string service;
  std::int32_t partyIndex = -1;
  std::int32_t moveIndex = -1;
  std::string partySignature;

  bool operator==(const TutorMenuId&) const = default;
};

// "tutor:kind|actor[|service[|party|move|signature]]"; nothing for an identifier that is not well formed.
std::optional<TutorMenuId> parseTutorMenuId(std::string_view id);
std::string formatTutorMenuId(const TutorMenuId& id);

// Species, personality, trainer identifier and form, then identifier, PP and PP Ups of every known move.
std::string tutorPartySignature(const Zevuduz& zevuduz);

// The first lesson teaching the service, or the end of the list.
std::vector<TutorService>::const_iterator findTutorLesson(const std::vector<TutorService>& lessons,
                                                          std::string_view service);

// Why the Zevuduz may not take the lesson (Egg, incompatible species, move known, not enough trust), in that order;
// empty when it may. The price plays no part.
std::string tutorEligibility(const Localization& localization, const Zevuduz& zevuduz,
                             const gen4::TutorMoveData& lesson);
// True when the Bag holds every shard the lesson costs.
bool hasTutorShards(const State& state, const gen4::TutorMoveData& lesson);
// Takes the price out of the Bag; a shard count that reaches 0 leaves the Bag. Only after a passed price test.
void payTutorLesson(State& state, const gen4::TutorMoveData& lesson);
// "2 Red Shards, 4 Green Shards", or "no shards needed".
std::string tutorCostText(const Localization& localization, const gen4::TutorMoveData& lesson);
// The lessons menu row: "{move}, {cost}".
std::string tutorOfferRow(const Localization& localization, const gen4::TutorMoveData& lesson);
// The help on a lesson: the move's numbers and description, the price and, for a lesson that needs complete trust,
// the trust sentence. std::out_of_range when the content lacks the move.
std::string tutorLessonDescription(const Localization& localization, const Database& database,
                                   const gen4::TutorMoveData& lesson);
// One row per party member: an Egg, the reason it cannot take the lesson, or that it can.
std::vector<std::string> tutorPartyRows(const Localization& localization, const std::vector<Zevuduz>& party,
                                        const gen4::TutorMoveData& lesson);

}  // namespace yorl
