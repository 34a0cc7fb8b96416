// The sections of a Zevuduz's profile: their numbers, which are both the rows of the profile menu and the argument
// of the profile table, and their labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yorl {

class Localization;

enum class ProfileSection : std::int32_t {
  Identity = 0,
  Nature = 1,
  Stats = 2,
  Moves = 3,
  Item = 4,
  Appearance = 5,
  Evolution = 6,
  Cry = 7,
  Nickname = 8,
};

// The label of one section in the localization's language; std::invalid_argument "Unknown profile section" outside
// 0..8.
std::string profileSectionLabel(const Localization& localization, int section);
// The labels of sections 0 to 8 in order; the nickname's is left out where renaming is not allowed.
std::vector<std::string> profileSectionLabels(const Localization& localization, bool allowRename);

}  // namespace yorl
