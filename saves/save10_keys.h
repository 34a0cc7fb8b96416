// The member names each level of the Save10 document knows; extension members may not use them.
#pragma once

#include <string_view>

namespace yorl {

inline constexpr std::string_view kRootKeys[] = {"format",        "generation", "writer",
                                                 "worldRevision", "requires",   "sections"};
// This list and those below serve both directions: the reader checks what is left of a level
// against them, and the writer checks the kept extensions before setting its own members. A new
// member therefore has to be added here, in the reader and in the writer. saveName is listed
// although a document may lack it.
inline constexpr std::string_view kPlayerKeys[] = {"trainerId", "playerName", "multiplayerName", "money", "saveName"};
inline constexpr std::string_view kJourneyKeys[] = {"map",       "x",     "y",        "steps", "repel",
                                                    "dailyZone", "flags", "defeated", "caught"};
inline constexpr std::string_view kCollectionKeys[] = {"party",     "storage",       "daycare",   "nursery",
                                                       "inventory", "breedingSteps", "hatchSteps"};
inline constexpr std::string_view kSettingsKeys[] = {"audio",  "vibration",         "stereo",    "music",
                                                     "volume", "vibrationStrength", "clockMode", "mix"};
// The mix object sits inside settings but is a level of its own, so music can be a boolean there
// and an integer here.
inline constexpr std::string_view kMixKeys[] = {"music", "effects", "ambience", "ducking"};
inline constexpr std::string_view kTransactionKeys[] = {"trade", "personalAction"};

}  // namespace yorl
