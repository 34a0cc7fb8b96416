// The short spoken texts about one Zevuduz's condition: its status, shiny look, hit points and battle status lines.
#pragma once

#include <cstdint>
#include <string>

namespace yorl {

class Localization;
class Database;
struct FeatureContext;
class Zevuduz;

// The main status followed by the battle-only conditions present, joined with ", ".
std::string statusConditionText(const Localization& localization, const Zevuduz& zevuduz);
// The condition a healing item is chosen by: "fainted" at 0 HP, the status text at full HP, and below it the
// status problems present or "no status problem".
std::string treatmentConditionText(const Localization& localization, const Database& database, const Zevuduz& zevuduz);

// The description of the species' shiny look; std::invalid_argument "Missing shiny appearance: {key}" without one.
std::string shinyAppearanceText(const Localization& localization, std::int32_t species);

// Hit points: exact ("13 out of 20") or in percent, truncated and never 0 while any remain;
// std::out_of_range for a species the content does not know.
std::string hpText(const Localization& localization, const Database& database, const Zevuduz& zevuduz, bool exact);

// One battler's line: "{zevuduz}, level {level}, HP {hp}, {status}."; "fainted" at 0 HP whatever the status.
std::string battleStatusLine(const Localization& localization, const Database& database, const Zevuduz& zevuduz,
                             bool exact);

// ---- with the game's catalogs, party and battle ----
// True when the Zevuduz is one of the party list's own entries (by identity), inverted in a link battle in which
// the local player is side 1.
bool isPlayerSideZevuduz(const FeatureContext& ctx, const Zevuduz& zevuduz);
// The lead (a blank added unless it is empty or ends in one), the change sentence when the HP differ from
// previousHp, and "HP: {hp}.": exact outside battle and for the player's side, in percent for the opponent's.
std::string hpChangeText(const FeatureContext& ctx, const Zevuduz& zevuduz, std::int32_t previousHp, std::string lead);
// The opponent's active Zevuduz's status line in percent, else "No battle is in progress.".
std::string activeBattleStatusText(const FeatureContext& ctx);
// "Your Dizirud: {own} Opponent: {foe}", the own one exact, the foe in percent.
std::string battleOverviewLine(const FeatureContext& ctx, const Zevuduz& own, const Zevuduz& foe);
// The overview line of the two active battlers, else "No battle is in progress.".
std::string battleOverviewText(const FeatureContext& ctx);

}  // namespace yorl
