// The end of a battle with a decision: the texts, the beaten trainer, badge and prize, or the party's defeat.
#pragma once

#include <cstdint>
#include <string>

#include "game/base/feature_context.h"

namespace yorl {

class BattleFeature;

// The highest amount of money the player can hold.
inline constexpr std::int32_t kMoneyLimit = 2147483647;

// The display name of the running battle's opposing trainer; "Your opponent" when no character answers to it.
std::string opposingTrainerName(const FeatureContext& ctx);
// Money after adding a non-negative amount, never past kMoneyLimit.
std::int32_t moneyWithPrize(std::int32_t money, std::int64_t amount);
// Replaces the battle record by a fresh one and closes the turn menu.
void closeBattleRecord(FeatureContext& ctx);
// Once everything the battle's end queued has been heard, says where the player stands, as an arrival does;
// a conversation, menu or battle that follows speaks for itself instead.
void sayPlaceAfterBattle(FeatureContext& ctx, int laterSteps = 0);
// Closes the running battle with the player's win or loss and hands out what the outcome brings.
void concludeBattle(FeatureContext& ctx, BattleFeature& flow, bool won);

}  // namespace yorl
