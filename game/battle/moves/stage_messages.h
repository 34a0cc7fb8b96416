// Stage messages, the stats a battler can still raise, self-effect classes and the clearing of side records.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/flow/battle_messages.h"
#include "game/battle/moves/attack_contract.h"
#include "game/battle/rules/hazards_durations.h"

namespace yorl {

class Random;
class Zevuduz;

// 0 none, 1 heal status, 2 Belly Drum, 3 Acupressure, 4 Psycho Shift, 5 Yawn, 6 Memento.
using SelfEffectClass = std::int32_t;

// The stage message of `kind` 0..8 (raise, raise_sharply, lower, lower_sharply, upper_limit, lower_limit, mist,
// substitute, ability) about `stat` 0..6 of the battler `owner` (0 user, 1 target).
BattleMessageEvent statStageMessage(std::int32_t stat, std::int32_t owner, std::int32_t kind);
SelfEffectClass selfEffectClass(std::string_view effect);
// The stats whose stage is 5 or less, in the order Attack, Defense, Speed, Sp. Atk, Sp. Def, accuracy, evasion.
std::vector<std::int32_t> raisableStats(const std::array<std::int32_t, 7>& stages);
// Changes one stage of `battler` (the user when `isUser`) as the user with `userAbility` asks and appends at most
// one stage message to `result`; `mist` tells whether Mist guards the battler's side. True when the change took
// hold.
bool changeStatStage(Zevuduz& battler, bool isUser, std::int32_t stat, std::int32_t amount, StatusSource source,
                     bool announce, std::int32_t userAbility, bool mist, AttackResult& result);
// Draws 1..100 first, then compares it with `chance` as the user's ability scales it.
bool rollEffectChance(Random& random, std::int32_t chance, std::int32_t userAbility);
// Clears every hazard of one side and tells, in the order Spikes, Toxic Spikes, Stealth Rock, which were set.
BattleMessages hazardRemovalMessages(EntryHazards& hazards);
// Ends a running per-side counter and appends its events to `messages`; a counter at 0 changes nothing.
void endCounterWithMessages(std::int32_t& counter, const BattleMessages& events, BattleMessages& messages);

}  // namespace yorl
