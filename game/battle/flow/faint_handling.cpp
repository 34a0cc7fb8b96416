// Faints of a step in their order: the opponent's first, then the player's; experience, the next opponent, the
// forced switch and the battle's end.
#include "game/battle/flow/faint_handling.h"

#include <algorithm>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_context.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/battle_ending.h"
#include "game/battle/flow/experience_awards.h"
#include "game/battle/moves/move_state.h"
#include "game/links/moves_links.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Settles fainted battlers after a step and decides what the battle does next. The entry point
// handles the opponent's faint first, with its rewards, then the player's, and then ends the
// battle, brings in the next opponent or opens the forced switch. Two bit masks in the battle
// state, with 1 for the player's side and 2 for the opponent's, keep a faint from being announced
// or processed twice when several paths reach it. The active indices decide which battler each
// call sees, so the moment at which they change matters.
std::int32_t faintBit(bool side) { return side ? 1 : 2; }

std::string faintedName(BattleFeature& flow, bool side) {
  return flow.battlerRoleText(flow.activeBattler(side), side, BattleRole::Subject, true);
}

// The party size stands for "nobody left". Callers compare against it before they use the index,
// and opponentActive may hold it for a while.
std::int32_t firstStandingMember(const std::vector<Zevuduz>& party) {
  for (std::size_t i = 0; i < party.size(); ++i) {
    if (ableToBattle(party[i])) return static_cast<std::int32_t>(i);
  }
  return static_cast<std::int32_t>(party.size());
}

// The cry is attached to the last output, so the text has to be presented before it.
void announceNextOpponent(FeatureContext& ctx, const Zevuduz& next) {
  ctx.links.get<ZevuduzTexts>().recordSeen(next);
  const std::string trainer = opposingTrainerName(ctx);
  ctx.tools.present(
      ctx.tools.localize("battle.faint.next", "{trainer} sends out {zevuduz} next!",
                         {{"trainer", trainer}, {"zevuduz", localizedZevuduzName(ctx.tools.localization, next, true)}}),
      AudioEvent::MenuMove, false);
  // Every Zevuduz that enters a battle cries, the trainer's next ones as the first.
  ctx.tools.outputs.last().sounds.push_back(cryCueKeyFor(next.species, isShiny(next)));
}

}  // namespace

bool handleEnemyFaint(FeatureContext& ctx, BattleFeature& flow) {
  BattleState& battle = ctx.tools.battle;
  if (!battle.running || flow.activeBattler(false).hp > 0) return false;
  Zevuduz& opponent = flow.activeBattler(false);
  Zevuduz& player = flow.activeBattler(true);
  clearBide(opponent);
  if (player.hp <= 0) clearBide(player);
  player.bindTurns = 0;
  player.infatuated = false;
  announceFainted(ctx, flow, false);
  // The bit may have been set earlier in the step, in which case the call above stayed silent.
  // Clearing it lets the next opponent's faint be announced.
  battle.faintAnnounced &= ~faintBit(false);
  faintAndExperience(ctx, flow, false);
  return true;
}

bool announceFainted(FeatureContext& ctx, BattleFeature& flow, bool side) {
  BattleState& battle = ctx.tools.battle;
  if (flow.activeBattler(side).hp != 0 || (battle.faintAnnounced & faintBit(side)) != 0) return false;
  ctx.tools.present(ctx.tools.localize("battle.action.fainted", "{name} fainted!", {{"name", faintedName(flow, side)}}),
                    AudioEvent::ZevuduzFaint, true);
  battle.faintAnnounced |= faintBit(side);
  return true;
}

void faintAndExperience(FeatureContext& ctx, BattleFeature& flow, bool side) {
  BattleState& battle = ctx.tools.battle;
  Zevuduz& fainted = flow.activeBattler(side);
  if (!battle.running || fainted.hp >= 1 || (battle.faintProcessed & faintBit(side)) != 0) return;
  // The bit is set before the exits below, so a link battle, which gives neither friendship loss
  // nor experience, also counts as processed.
  battle.faintProcessed |= faintBit(side);
  if (flow.linkBattle) return;
  if (side) {
    const Zevuduz& opponent = flow.activeBattler(false);
    // Losing to a far stronger opponent costs more: a level 20 battler takes the larger loss
    // against level 50, the smaller one against level 49.
    if (opponent.level >= fainted.level + 30) {
      fainted.changeFriendship(-5, -5, -10);
    } else {
      fainted.changeFriendship(-1, -1, -1);
    }
    // A fallen battler no longer counts as a participant in the defeat of the current opponent.
    battle.participants.erase(battle.playerActive);
    return;
  }
  if (battle.kind == 2) return;
  std::vector<Zevuduz>& party = ctx.tools.state.party;
  const std::vector<ExperienceAward> awards = experienceAwards(fainted.species, fainted.level, !battle.wild, party,
                                                               battle.participants, ctx.tools.state.trainerId);
  for (std::size_t slot = 0; slot < awards.size() && slot < party.size(); ++slot) {
    Zevuduz& member = party[slot];
    // Training values come before the experience, because a level-up in awardExperience takes ev
    // over into appliedEV.
    gainTrainingValues(member, awards[slot].effort);
    if (awards[slot].experience == 0) continue;
    const std::string name = localizedZevuduzName(ctx.tools.localization, member, true);
    const std::string amount = std::to_string(awards[slot].experience);
    ctx.tools.present(
        awards[slot].experience == 1
            ? ctx.tools.localize("battle.faint.experience_one", "{zevuduz} gains {experience} experience point.",
                                 {{"zevuduz", name}, {"experience", amount}})
            : ctx.tools.localize("battle.faint.experience_many", "{zevuduz} gains {experience} experience points.",
                                 {{"zevuduz", name}, {"experience", amount}}),
        AudioEvent::MenuMove, false);
    // Evolution is not checked here, so a level-up leaves pendingEvolution set on the member.
    for (const GrowthEvent& event :
         awardExperience(ctx.tools.database, member, awards[slot].experience, ctx.tools.state.map, -1, false, party)) {
      ctx.tools.present(ctx.links.get<MoveLearning>().growthEventText(event), AudioEvent::LevelUp, true);
    }
    ctx.tools.state.caught.insert(member.species);
  }
}

bool handleBattleFaints(FeatureContext& ctx, BattleFeature& flow) {
  BattleState& battle = ctx.tools.battle;
  if (!battle.running) return true;
  // Remembered now, because after opponentActive moves on the same call returns the replacement.
  const bool opponentFainted = flow.activeBattler(false).hp == 0;
  for (const bool side : {true, false}) {
    Zevuduz& battler = flow.activeBattler(side);
    if (battler.hp >= 1) continue;
    clearBide(battler);
    battler.usedMoveSlots.clear();
    battler.firstActionRound = -1;
  }
  if (opponentFainted) {
    handleEnemyFaint(ctx, flow);
    // When both sides fall, the player's faint must be processed before opponentActive changes:
    // the friendship loss compares levels with the opponent that was on the field.
    if (flow.activeBattler(true).hp == 0) faintAndExperience(ctx, flow, true);
    battle.opponentActive = firstStandingMember(battle.opponents);
  }
  Zevuduz& player = flow.activeBattler(true);
  if (player.hp <= 0) {
    // The index may lie past the end of the list when the last opponent has fallen, so it is
    // tested before the battler is touched.
    if (battle.opponentActive < static_cast<std::int32_t>(battle.opponents.size())) {
      flow.activeBattler(false).bindTurns = 0;
      flow.activeBattler(false).infatuated = false;
    }
    faintAndExperience(ctx, flow, true);
    // The text is skipped if the faint was already announced during the step. The bit is then
    // cleared for the next battler sent out.
    if ((battle.faintAnnounced & 1) == 0) {
      ctx.tools.outputs.presentTagged(
          ctx.tools.localize("battle.action.fainted", "{name} fainted!", {{"name", faintedName(flow, true)}}),
          AudioEvent::ZevuduzFaint, 3);
    }
    battle.faintAnnounced &= ~1;
    // The player's party is tested before the opponents', so when both sides have nobody left the
    // battle ends with false.
    if (firstStandingMember(ctx.tools.state.party) >= static_cast<std::int32_t>(ctx.tools.state.party.size())) {
      flow.endBattle(false);
      return true;
    }
  }
  if (battle.opponentActive >= static_cast<std::int32_t>(battle.opponents.size())) {
    flow.endBattle(true);
    return true;
  }
  if (!opponentFainted) {
    // With both battlers standing there is nothing to take over, and the caller continues its own
    // flow.
    if (player.hp > 0) return false;
    flow.switchMenu(ctx.tools.state.party, battle.playerActive, "forcedpick", true);
    return true;
  }
  // Participation starts anew for the next opponent. A fallen player's battler is left out and its
  // replacement is not yet chosen.
  battle.participants.clear();
  if (player.hp > 0) battle.participants.insert(battle.playerActive);
  announceNextOpponent(ctx, flow.activeBattler(false));
  flow.enterReplacements(BattleSides::opponent);
  // Entering the field can itself bring a replacement down to 0 HP. The loop rewards that faint
  // and sends out the next one until one stands, none is left or the battle has ended.
  while (battle.running && flow.activeBattler(false).hp <= 0) {
    handleEnemyFaint(ctx, flow);
    battle.opponentActive = firstStandingMember(battle.opponents);
    if (battle.opponentActive >= static_cast<std::int32_t>(battle.opponents.size())) {
      flow.endBattle(true);
      return true;
    }
    Zevuduz& next = flow.activeBattler(false);
    next.clearBattleState();
    announceNextOpponent(ctx, next);
    flow.enterReplacements(BattleSides::opponent);
  }
  if (!battle.running) return true;
  // HP is read again, since the entries above may have changed it. Moves waiting to be learned
  // come before the next turn.
  if (flow.activeBattler(true).hp > 0) {
    if (!flow.processPendingLearning()) flow.presentBattleTurn();
    return true;
  }
  flow.switchMenu(ctx.tools.state.party, battle.playerActive, "forcedpick", true);
  return true;
}

}  // namespace yorl
