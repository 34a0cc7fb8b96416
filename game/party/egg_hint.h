// The spoken description of an Egg with the hint how soon it hatches.
#pragma once

#include <string>

namespace yorl {

class Localization;
class Zevuduz;

// Chosen by the remaining egg steps; callers call it for Eggs only.
std::string eggHatchHint(const Localization& localization, const Zevuduz& egg);

}  // namespace yorl
