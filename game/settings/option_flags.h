// The keys of the player's option flags, kept as plain progress flags of the state, and the small reads and writes
// on them; absence is every option's default.
#pragma once

#include <string_view>

namespace yorl {

class State;

// Letter shortcuts need Shift; plain letters search menu rows.
inline constexpr std::string_view kShiftMenuShortcutsFlag = "setting:shift-menu-shortcuts";
// The multiplayer session joins by itself once per loaded journey.
inline constexpr std::string_view kAutomaticMultiplayerFlag = "setting:automatic-multiplayer";
// Each Zevuduz's last chosen move is preselected in its next battle.
inline constexpr std::string_view kRememberMovesFlag = "setting:remember-moves";
// Saving writes the current slot at once.
inline constexpr std::string_view kQuickSaveFlag = "setting:quick-save";
// The OneDrive entries were shown when the journey was last written.
inline constexpr std::string_view kShowOneDriveFlag = "setting:show-onedrive";
// The OneDrive entries are hidden for this journey.
inline constexpr std::string_view kHideOneDriveFlag = "setting:hide-onedrive";
// The multiplayer session never offers itself in a prompt.
inline constexpr std::string_view kMultiplayerPromptOffFlag = "setting:multiplayer-prompt-off";
// No chime for people met in the wild.
inline constexpr std::string_view kNoWildPersonChimeFlag = "option:no_wild_person_chime";
// No chime when other players are in the room.
inline constexpr std::string_view kNoPlayerChimeFlag = "option:no_player_chime";
// The wild-encounter text leaves out its already-caught hint.
inline constexpr std::string_view kNoCaughtHintFlag = "option:no_caught_hint";
// No occasional observations.
inline constexpr std::string_view kAmbientDisabledFlag = "ambient:disabled";

// Whether the flag is present in the state.
bool hasOptionFlag(const State& state, std::string_view flag);
// Inserts the flag when present is true, else erases it; touches no other flag.
void setOptionFlag(State& state, std::string_view flag, bool present);

}  // namespace yorl
