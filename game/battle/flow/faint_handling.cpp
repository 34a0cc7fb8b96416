// Faints of a step in their order: the opponent's first, then the player's; experience, the next opponent, the
// forced switch and the battle's end.
#include "game/battle/flow/faint_handling.h"

#include <algorithm>

#include "content/database.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/experience_awards.h"
#include "game/battle/moves/move_state.h"
#include "game/game.h"
#include "game/moves/growth_text.h"
#include "game/moves/training_values.h"
#include "game/party/battle_readiness.h"
#include "game/party/party_links.h"
#include "game/terms.h"

namespace yorl {

namespace {

std::int32_t faintBit(bool side) { return side ? 1 : 2; }

std::string faintedName(BattleFeature& flow, bool side) {
  return flow.battlerRoleText(flow.activeBattler(side), side, BattleRole::Subject, true);
}

std::int32_t firstStandingMember(const std::vector<Zevuduz>& party) {
  for (std::size_t i = 0; i < party.size(); ++i) {
    if (ableToBattle(party[i])) return static_cast<std::int32_t>(i);
  }
  return static_cast<std::int32_t>(party.size());
}

void announceNextOpponent(Game& game, const Zevuduz& next) {
  game.featureContext().links.get<ZevuduzTexts>().recordSeen(next);
  const std::string trainer = game.battle.trainerId;
  game.present(game.localize("battle.faint.next", "{trainer} sends out {zevuduz} next!",
                             {{"trainer", trainer}, {"zevuduz", localizedZevuduzName(game.localization, next, true)}}),
               AudioEvent::MenuMove, false);
}

}  // namespace

bool handleEnemyFaint(Game& game, BattleFeature& flow) {
  BattleState& battle = game.battle;
  if (!battle.running || flow.activeBattler(false).hp > 0) return false;
  Zevuduz& opponent = flow.activeBattler(false);
  Zevuduz& player = flow.activeBattler(true);
  clearBide(opponent);
  if (player.hp <= 0) clearBide(player);
  player.bindTurns = 0;
  player.infatuated = false;
  announceFainted(game, flow, false);
  battle.faintAnnounced &= ~faintBit(false);
  faintAndExperience(game, flow, false);
  return true;
}

bool announceFainted(Game& game, BattleFeature& flow, bool side) {
  BattleState& battle = game.battle;
  if (flow.activeBattler(side).hp != 0 || (battle.faintAnnounced & faintBit(side)) != 0) return false;
  game.present(game.localize("battle.action.fainted", "{name} fainted!", {{"name", faintedName(flow, side)}}),
               AudioEvent::ZevuduzFaint, true);
  battle.faintAnnounced |= faintBit(side);
  return true;
}

void faintAndExperience(Game& game, BattleFeature& flow, bool side) {
  BattleState& battle = game.battle;
  Zevuduz& fainted = flow.activeBattler(side);
  if (!battle.running || fainted.hp >= 1 || (battle.faintProcessed & faintBit(side)) != 0) return;
  battle.faintProcessed |= faintBit(side);
  if (flow.linkBattle) return;
  if (side) {
    const Zevuduz& opponent = flow.activeBattler(false);
    if (opponent.level >= fainted.level + 30) {
      fainted.changeFriendship(-5, -5, -10);
    } else {
      fainted.changeFriendship(-1, -1, -1);
    }
    battle.participants.erase(battle.playerActive);
    return;
  }
  if (battle.kind == 2) return;
  std::vector<Zevuduz>& party = game.state.party;
  const std::vector<ExperienceAward> awards =
      experienceAwards(fainted.species, fainted.level, !battle.wild, party, battle.participants, game.state.trainerId);
  for (std::size_t slot = 0; slot < awards.size() && slot < party.size(); ++slot) {
    Zevuduz& member = party[slot];
    gainTrainingValues(member, awards[slot].effort);
    if (awards[slot].experience == 0) continue;
    const std::string name = localizedZevuduzName(game.localization, member, true);
    const std::string amount = std::to_string(awards[slot].experience);
    game.present(awards[slot].experience == 1
                     ? game.localize("battle.faint.experience_one", "{zevuduz} gains {experience} experience point.",
                                     {{"zevuduz", name}, {"experience", amount}})
                     : game.localize("battle.faint.experience_many", "{zevuduz} gains {experience} experience points.",
                                     {{"zevuduz", name}, {"experience", amount}}),
                 AudioEvent::MenuMove, false);
    for (const GrowthEvent& event :
         awardExperience(*game.database, member, awards[slot].experience, game.state.map, -1, false, party)) {
      game.present(growthEventText(game, event), AudioEvent::LevelUp, true);
    }
    game.state.caught.insert(member.species);
  }
}

bool handleBattleFaints(Game& game, BattleFeature& flow) {
  BattleState& battle = game.battle;
  if (!battle.running) return true;
  const bool opponentFainted = flow.activeBattler(false).hp == 0;
  for (const bool side : {true, false}) {
    Zevuduz& battler = flow.activeBattler(side);
    if (battler.hp >= 1) continue;
    clearBide(battler);
    battler.usedMoveSlots.clear();
    battler.firstActionRound = -1;
  }
  if (opponentFainted) {
    handleEnemyFaint(game, flow);
    if (flow.activeBattler(true).hp == 0) faintAndExperience(game, flow, true);
    battle.opponentActive = firstStandingMember(battle.opponents);
  }
  Zevuduz& player = flow.activeBattler(true);
  if (player.hp <= 0) {
    if (battle.opponentActive < static_cast<std::int32_t>(battle.opponents.size())) {
      flow.activeBattler(false).bindTurns = 0;
      flow.activeBattler(false).infatuated = false;
    }
    faintAndExperience(game, flow, true);
    if ((battle.faintAnnounced & 1) == 0) {
      game.outputQueue().presentTagged(
          game.localize("battle.action.fainted", "{name} fainted!", {{"name", faintedName(flow, true)}}),
          AudioEvent::ZevuduzFaint, 3);
    }
    battle.faintAnnounced &= ~1;
    if (firstStandingMember(game.state.party) >= static_cast<std::int32_t>(game.state.party.size())) {
      flow.endBattle(false);
      return true;
    }
  }
  if (battle.opponentActive >= static_cast<std::int32_t>(battle.opponents.size())) {
    flow.endBattle(true);
    return true;
  }
  if (!opponentFainted) {
    if (player.hp > 0) return false;
    flow.switchMenu(game.state.party, battle.playerActive, "forcedpick", true);
    return true;
  }
  battle.participants.clear();
  if (player.hp > 0) battle.participants.insert(battle.playerActive);
  announceNextOpponent(game, flow.activeBattler(false));
  flow.enterReplacements(BattleSides::opponent);
  while (battle.running && flow.activeBattler(false).hp <= 0) {
    handleEnemyFaint(game, flow);
    battle.opponentActive = firstStandingMember(battle.opponents);
    if (battle.opponentActive >= static_cast<std::int32_t>(battle.opponents.size())) {
      flow.endBattle(true);
      return true;
    }
    Zevuduz& next = flow.activeBattler(false);
    next.clearBattleState();
    announceNextOpponent(game, next);
    flow.enterReplacements(BattleSides::opponent);
  }
  if (!battle.running) return true;
  if (flow.activeBattler(true).hp > 0) {
    if (!flow.processPendingLearning()) flow.presentBattleTurn();
    return true;
  }
  flow.switchMenu(game.state.party, battle.playerActive, "forcedpick", true);
  return true;
}

}  // namespace yorl
