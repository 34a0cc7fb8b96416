// Stat-stage changes and the effect-chance roll of one dispatcher call, with their message helpers.
#include <stdexcept>
#include <string>

#include "content/battle_rules.h"
#include "core/random.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/stage_messages.h"
#include "game/battle/rules/stage_rules.h"

namespace yorl {

namespace {

// Catalog key and English text of each message kind, and of each stat name.
struct KeyText {
  const char* key;
  const char* text;
};
// The position of each row is the message kind, so the order here is a contract with
// statStageMessage and with the kinds picked in changeStatStage. Rows 6 and 7 use the {recipient}
// placeholder and the other rows use {owner}; a row that is moved or reworded must keep matching
// the parameter filled in there.
constexpr std::array<KeyText, 9> kStageMessages{{
    {"battle.stage.raise", "{owner} {stat} rose. "},
    {"battle.stage.raise_sharply", "{owner} {stat} rose sharply. "},
    {"battle.stage.lower", "{owner} {stat} fell. "},
    {"battle.stage.lower_sharply", "{owner} {stat} harshly fell. "},
    {"battle.stage.upper_limit", "{owner} {stat} won't go any higher. "},
    {"battle.stage.lower_limit", "{owner} {stat} won't go any lower. "},
    {"battle.stage.mist", "Mist protects {recipient} from the stat reduction. "},
    {"battle.stage.substitute", "The substitute protects {recipient} from the stat reduction. "},
    {"battle.stage.ability", "{owner} Ability prevents the stat reduction. "},
}};
// Indexed by the stat number, the same number that indexes a battler's stages array. Speed is 4
// here, after both special stats, although raisableStats visits it earlier.
constexpr std::array<KeyText, 7> kStatNames{{
    {"battle.stat.0", "Attack"},
    {"battle.stat.1", "Defense"},
    {"battle.stat.2", "Sp. Atk"},
    {"battle.stat.3", "Sp. Def"},
    {"battle.stat.4", "Speed"},
    {"battle.stat.5", "accuracy"},
    {"battle.stat.6", "evasiveness"},
}};

}  // namespace

// Builds one message from a stat number, the side it concerns (0 for the user, 1 for the target)
// and a row of kStageMessages. The range check comes first because the table lookups below are
// unchecked.
BattleMessageEvent statStageMessage(std::int32_t stat, std::int32_t owner, std::int32_t kind) {
  if (stat < 0 || stat > 6 || kind < 0 || kind > 8 || owner < 0 || owner > 1) {
    throw std::invalid_argument("Invalid stat stage message");
  }
  const auto index = static_cast<std::size_t>(kind);
  const bool recipient = kind == 6 || kind == 7;
  std::map<std::string, BattleMessageParameter> parameters;
  // Only one role parameter is filled in, under the name that the chosen text uses. Kind 7 with
  // owner 1, for example, supplies {recipient} for the target.
  if (recipient) {
    parameters.emplace("recipient", BattleRoleReference{owner, 1, false});
  } else {
    parameters.emplace("owner", BattleRoleReference{owner, 3, true});
  }
  const KeyText& statName = kStatNames[static_cast<std::size_t>(stat)];
  parameters.emplace("stat", localizedText(statName.key, statName.text, {}));
  return singleBattleMessage(kStageMessages[index].key, kStageMessages[index].text, std::move(parameters)).front();
}

// The class number is the position in kNames plus one, which leaves 0 free to mean that the effect
// is not in the list. BATTLE_EFFECT_RANDOM_STAT_UP_2 sits at index 2 and so gives 3; inserting a
// name in the middle would renumber those after it.
SelfEffectClass selfEffectClass(std::string_view effect) {
  static constexpr std::array<std::string_view, 6> kNames{"BATTLE_EFFECT_HEAL_STATUS",
                                                          "BATTLE_EFFECT_MAX_ATK_LOSE_HALF_MAX_HP",
                                                          "BATTLE_EFFECT_RANDOM_STAT_UP_2",
                                                          "BATTLE_EFFECT_TRANSFER_STATUS",
                                                          "BATTLE_EFFECT_STATUS_SLEEP_NEXT_TURN",
                                                          "BATTLE_EFFECT_FAINT_AND_ATK_SP_ATK_DOWN_2"};
  for (std::size_t index = 0; index < kNames.size(); ++index) {
    if (kNames[index] == effect) {
      return static_cast<SelfEffectClass>(index + 1);
    }
  }
  return 0;
}

// Collects the stats that still have room to rise, in kOrder and not in ascending order. With
// stages {6, 0, 6, 6, 0, 0, 0} the result is {1, 4, 5, 6}. If each stage is at 6 the list is
// empty, so a caller that picks from it has to handle that.
std::vector<std::int32_t> raisableStats(const std::array<std::int32_t, 7>& stages) {
  static constexpr std::array<std::int32_t, 7> kOrder{0, 1, 4, 2, 3, 5, 6};
  std::vector<std::int32_t> stats;
  for (const std::int32_t stat : kOrder) {
    const std::int32_t stage = stages[static_cast<std::size_t>(stat)];
    // One stage outside -6 to 6 rejects the whole request, even when other stats could be raised.
    if (stage < -6 || stage > 6) {
      throw std::invalid_argument("Invalid stat stage");
    }
    if (stage <= 5) {
      stats.push_back(stat);
    }
  }
  return stats;
}

// Clears the hazards in the caller's struct and returns one message per kind that was present.
// Three layers of Spikes still give a single line, and a side without hazards gives an empty list.
BattleMessages hazardRemovalMessages(EntryHazards& hazards) {
  BattleMessages messages;
  if (hazards.spikes != 0) {
    hazards.spikes = 0;
    messages.push_back(singleBattleMessage("battle.effect.spikes_removed", "The Spikes disappeared. ").front());
  }
  if (hazards.toxicSpikes != 0) {
    hazards.toxicSpikes = 0;
    messages.push_back(
        singleBattleMessage("battle.effect.toxic_spikes_removed", "The Toxic Spikes disappeared. ").front());
  }
  if (hazards.stealthRock) {
    hazards.stealthRock = false;
    messages.push_back(
        singleBattleMessage("battle.effect.stealth_rock_removed", "The pointed stones disappeared. ").front());
  }
  return messages;
}

// Ends a turn counter early and appends its closing messages. A counter that is not running adds
// nothing, so callers can pass each counter without checking it first.
void endCounterWithMessages(std::int32_t& counter, const BattleMessages& events, BattleMessages& messages) {
  if (counter <= 0) {
    return;
  }
  counter = 0;
  messages.insert(messages.end(), events.begin(), events.end());
}

// Asks resolveStatStageRequest for a verdict, stores the resulting stage and turns the verdict
// into a message. It returns true only when the outcome code is 0, meaning the change went
// through. The announce flag affects refusals only; a successful change is reported regardless.
bool changeStatStage(Zevuduz& battler, bool isUser, std::int32_t stat, std::int32_t amount, StatusSource source,
                     bool announce, std::int32_t userAbility, bool mist, AttackResult& result) {
  StatStageTarget request;
  // The acting user's ability comes first and the ability of the battler being changed second.
  // When the user changes its own stage, both entries concern the same battler.
  request.abilities = {userAbility, activeAbility(battler)};
  request.self = isUser;
  request.mist = mist;
  request.substitute = battler.substituteHp > 0;
  // The checked at() throws for a stat outside 0 to 6, before anything in the battler or the
  // result has changed.
  auto& stage = battler.stages.at(static_cast<std::size_t>(stat));
  const StatStageOutcome outcome = resolveStatStageRequest(stage, {stat, amount, source}, request);
  // Reason 7 is the substitute block. It marks a move as failed even when announce is false and no
  // message appears.
  if (source == StatusSource::Move && outcome.code == 2 && outcome.reason == 7) {
    result.failed = true;
  }
  stage = outcome.newStage;
  const std::int32_t owner = isUser ? 0 : 1;
  if (outcome.code == 0) {
    // A caller may set noMoveCue in advance, as foeStatusPrograms does; one successful change from
    // a move is enough to clear it again.
    if (source == StatusSource::Move) {
      result.noMoveCue = false;
    }
    // Shifting the amount by 2 maps -2 to 2 onto indexes 0 to 4: -2 gives kind 3 (harshly fell),
    // -1 gives 2, 1 gives 0 and 2 gives 1 (rose sharply). The amount must stay in that range,
    // because the lookup is unchecked.
    static constexpr std::array<std::int32_t, 5> kKindByAmount{3, 2, 0, 0, 1};
    result.messages.push_back(statStageMessage(stat, owner, kKindByAmount[static_cast<std::size_t>(amount + 2)]));
    return true;
  }
  // Refusals of secondary effects and of abilities stay silent even when announce is true.
  if (source != StatusSource::Secondary && source != StatusSource::Ability && announce) {
    // The ability message is the fallback for a refusal that is neither a stage limit, the
    // substitute nor Mist.
    std::int32_t kind = 8;
    if (outcome.code == 1) {
      kind = amount > 0 ? 4 : 5;
    } else if (outcome.reason == 7) {
      kind = 7;
    } else if (outcome.reason == 1) {
      kind = 6;
    }
    result.messages.push_back(statStageMessage(stat, owner, kind));
  }
  return false;
}

// The draw is taken before the chance is looked at, so each call uses one random number even if
// the outcome is certain. A scaled chance of 30 succeeds on draws 1 to 30; 100 succeeds on each
// draw and 0 on none.
bool rollEffectChance(Random& random, std::int32_t chance, std::int32_t userAbility) {
  const std::int32_t draw = random.nextInRange(1, 100);
  return abilityScaledEffectChance(chance, userAbility) >= draw;
}

namespace detail {

// Adds what the call already knows: the user's ability, the result to write to and whether Mist
// covers the battler's side. isUser must agree with the battler passed in, since it selects the
// side whose Mist counter is read. Without a battle there is no Mist.
bool EffectCall::changeStatStage(Zevuduz& battler, bool isUser, std::int32_t stat, std::int32_t amount,
                                 StatusSource source, bool announce) {
  const auto side = static_cast<std::size_t>(isUser ? userSide_ : targetSide_);
  const bool mist = battle_ != nullptr && battle_->mistTurns[side] > 0;
  // The yorl:: prefix is required, because the member of the same name hides the free function
  // inside this class.
  return yorl::changeStatStage(battler, isUser, stat, amount, source, announce, abilities_.user, mist, result_);
}

bool EffectCall::rollEffectChance() { return yorl::rollEffectChance(random_, move_.effectChance, abilities_.user); }

}  // namespace detail

}  // namespace yorl
