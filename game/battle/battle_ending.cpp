// Ending a battle: the record is closed first, then the outcome is told and rewarded, or the party is defeated.
#include "game/battle/battle_ending.h"

#include <algorithm>

#include "content/database.h"
#include "content/world_text.h"
#include "game/battle/battle_feature.h"
#include "game/game.h"

namespace yorl {

namespace {

// Returns a pointer into the database's own actor list, valid only while those maps stay
// unchanged. Null means that no actor has the id, which the reward code accepts.
const Actor* battleOpponentActor(const Database& database, const std::string& id) {
  if (id.empty()) return nullptr;
  for (const auto& [room, map] : database.maps) {
    for (const Actor& actor : map.actors) {
      if (actor.id == id) return &actor;
    }
  }
  return nullptr;
}

void rewardTrainerWin(Game& game, const std::string& trainerId) {
  // Recorded before the actor is looked up, so a trainer without an actor still counts as
  // defeated.
  game.state.defeated.insert(trainerId);
  std::int32_t prize = 0;
  if (const Actor* actor = battleOpponentActor(*game.database, trainerId)) {
    // A negative reward counts as no prize. Without an actor the prize stays 0 and the closing
    // message still comes.
    prize = std::max(actor->reward, 0);
    const std::string name = actor->name.render(game.localization);
    const std::string words = actor->afterDialogue.render(game.localization);
    if (!words.empty()) game.present(name + ": " + words, AudioEvent::MenuMove, false);
    if (!actor->badge.empty()) {
      // The flag is what records the badge in the state; the lines below only announce it.
      game.state.flags.insert("badge:" + actor->badge);
      const std::string badge =
          localizeKey(checkWorldTextContext("world.actor." + actor->id + ".badge"), game.localization);
      game.presentTagged(
          game.localize("battle.end.badge", "{trainer} gives you the {badge}!", {{"trainer", name}, {"badge", badge}}),
          AudioEvent::BadgeReceived, 7);
    }
  }
  game.state.money = moneyWithPrize(game.state.money, prize);
  game.present(game.localize("battle.end.reward", "You won! You receive {money} Riredorided.",
                             {{"money", std::to_string(prize)}}),
               AudioEvent::GymVictory, true);
}

}  // namespace

std::int32_t moneyWithPrize(std::int32_t money, std::int64_t amount) {
  // Adds in 64 bits, so a large prize cannot overflow before the limit is applied. A negative
  // amount adds nothing.
  const std::int64_t total = static_cast<std::int64_t>(money) + std::max<std::int64_t>(amount, 0);
  return static_cast<std::int32_t>(std::min<std::int64_t>(total, kMoneyLimit));
}

void concludeBattle(Game& game, BattleFeature& flow, bool won) {
  // Without a running battle nothing is changed, rewarded or announced.
  if (!game.battle.running) return;
  const bool wild = game.battle.wild;
  const bool tower = game.towerRun.active;
  // Copied, not referenced, because the record it comes from is replaced below and the reward
  // still needs the id.
  const std::string trainerId = game.battle.trainerId;
  if (!tower) game.encounterGrace = 2;
  game.battle = BattleState();
  game.menuId.clear();
  game.rows.clear();
  for (Zevuduz& member : game.state.party) member.clearBattleState();
  // The challenge tells its own results.
  if (tower) {
    // Tower battles stop after this optional hook: no prize, no party defeat and no pending
    // learning from here.
    if (flow.towerBattleEnded) flow.towerBattleEnded(won);
    return;
  }
  if (won && wild) {
    game.presentPersistent(game.localize("battle.end.finished", "The battle is over."), AudioEvent::MenuMove, false);
  } else if (won) {
    rewardTrainerWin(game, trainerId);
  } else {
    // Evolutions still pending are dropped before the defeat is handled, so a lost battle leaves
    // none behind.
    for (Zevuduz& member : game.state.party) member.pendingEvolution = false;
    game.world().handlePartyDefeat(game.localize("travel.lost_battle", "You lost the battle."));
  }
  // Runs last for wild wins, trainer wins and defeats, after their messages have been presented.
  flow.processPendingLearning();
}

}  // namespace yorl
