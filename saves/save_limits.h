// The limits of a saved game that every save format and the save writer share.
#pragma once

#include <cstddef>

namespace yorl {

inline constexpr std::size_t kSaveMaxProgressFlags = 200000;
inline constexpr std::size_t kSaveMaxDefeatedTrainers = 10000;
inline constexpr std::size_t kSaveMaxParty = 6;
inline constexpr std::size_t kSaveMaxStorage = 10000;
inline constexpr std::size_t kSaveMaxDaycare = 2;
inline constexpr std::size_t kSaveMaxNursery = 1;
inline constexpr std::size_t kSaveMaxBagEntries = 10000;

}  // namespace yorl
