// The experience of a defeated battler shared out over the party, and experience applied with its level-ups.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "content/zevuduz.h"
#include "game/links/growth_event.h"

namespace yorl {

class Database;

// One award per party slot, in party order. std::invalid_argument "Invalid defeated Zevuduz" for a level outside
// 1..100 or a species missing from the table.
std::vector<ExperienceAward> experienceAwards(std::int32_t defeatedSpecies, std::int32_t defeatedLevel,
                                              bool trainerBattle, const std::vector<Zevuduz>& party,
                                              const std::set<std::int32_t>& participants,
                                              std::uint32_t playerTrainerId);
// Applies the experience: levels, HP, friendship and the moves of each level passed, in the order they happened.
std::vector<GrowthEvent> awardExperience(const Database& database, Zevuduz& zevuduz, std::int64_t amount,
                                         const std::string& place, std::int32_t hour, bool checkEvolution,
                                         std::span<const Zevuduz> party);

}  // namespace yorl
