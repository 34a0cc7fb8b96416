// Leaving a wild battle without a decision, and what a decided battle hands out beside the prize: the practice
// restore, the Pickup finds and the Pay Day coins.
#include "game/battle/battle_leaving.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "content/wild_field_rules.h"
#include "content/zevuduz_rules.h"
#include "game/battle/battle_ending.h"
#include "game/battle/battle_feature.h"
#include "game/battle/pickup_table.h"
#include "game/game.h"

namespace yorl {

namespace {

struct LeavingPickupFind {
  std::size_t member = 0;
  std::string item;
};

// The known item of a table constant, else empty.
std::string leavingKnownItem(const Database& database, std::string_view constant) {
  // Two failures end in the same empty result: a constant that originalItemId rejects, and an id
  // that the database does not hold.
  std::string item;
  try {
    item = originalItemId(constant);
  } catch (const std::invalid_argument&) {
    return {};
  }
  return database.items.count(item) > 0 ? item : std::string();
}

}  // namespace

void leaveWildBattle(Game& game, BattleFeature& flow, std::int32_t kind, bool side) {
  // Checked before anything is touched, so a wrong call throws with the battle and the party
  // unchanged.
  if (!game.battle.running || !game.battle.wild) {
    throw std::logic_error("Neutral leave requires an active wild battle");
  }
  // Made before anything changes: Teleport names the battler that used it.
  const std::string subject = flow.battlerRoleText(flow.activeBattler(side), side, BattleRole::Subject, true);
  // Must come before the record is closed, because it reads the contest entry from that record.
  endContestEntryUnscored(game, true);
  for (Zevuduz& member : game.state.party) member.clearBattleState();
  // Replaces the whole game state when a practice copy is kept, so references into the party taken
  // earlier must not be used after this.
  restorePracticeState(game);
  closeBattleRecord(game);
  // Nothing queued for the round that was left may speak after the leaving text.
  game.outputQueue().deferredSteps.clear();
  game.encounterGrace() = 2;
  std::string text;
  switch (kind) {
    case 1:
      text = game.localize("battle.leave.doll", "You distract the wild Dizirud with the Zire Doll and escape.");
      break;
    case 2:
      text = game.localize("battle.leave.phazed", "The wild Dizirud disappears.");
      break;
    case 3:
      text = game.localize("battle.leave.teleport", "{zevuduz} escapes with Teleport.", {{"zevuduz", subject}});
      break;
    // Takes kind 0 and any number without a text of its own.
    default:
      text = game.localize("battle.leave.escaped", "You got away safely.");
      break;
  }
  game.outputQueue().presentPersistent(std::move(text), AudioEvent::MenuCancel, true);
  // Attaches the sound to the newest output, so it has to follow directly after the leaving text
  // is presented.
  game.outputQueue().outputs.back().sounds.push_back("battle.flee");
}

void endContestEntryUnscored(Game& game, bool persistent) {
  // An empty entry means there is no contest to end, so neither the inventory nor the output
  // changes.
  if (game.battle.contestEntry.empty()) return;
  // Park Balls left over from the contest are taken away with it.
  if (game.battle.parkBallContest) game.state.inventory["park_ball"] = 0;
  std::string text = game.localize("battle.leave.contest_unscored", "The contest entry ends without a catch score.");
  if (persistent) {
    game.outputQueue().presentPersistent(std::move(text), AudioEvent::MenuMove, false);
  } else {
    game.present(std::move(text), AudioEvent::MenuMove, false);
  }
}

bool restorePracticeState(Game& game) {
  std::optional<State>& saved = game.battleSession().practiceSavedState;
  if (!saved) return false;
  game.state = std::move(*saved);
  // Moving out of an optional leaves it engaged. Without the reset, a second call would restore
  // the moved-from state, and practice would still be reported as kept.
  saved.reset();
  return true;
}

void handOutPickupFinds(Game& game, BattleFeature& flow) {
  // Finds are gathered first and handed out only after the whole party has been checked. If member
  // 0 finds something and member 3's item then turns out unknown, neither receives anything.
  std::vector<LeavingPickupFind> finds;
  try {
    for (std::size_t i = 0; i < game.state.party.size(); ++i) {
      const Zevuduz& member = game.state.party[i];
      const std::optional<std::string_view> constant =
          gen4::pickupItem(member.level, member.eggSteps > 0, !member.heldItem.empty(),
                           gen4::abilityOf(member.species, member), *game.random);
      if (!constant) continue;
      std::string item = leavingKnownItem(*game.database, *constant);
      if (item.empty()) throw std::logic_error("Missing original Pickup item: " + std::string(*constant));
      finds.push_back({i, std::move(item)});
    }
  } catch (const std::exception& error) {
    // The hook may be empty, and calling an empty std::function would throw out of this handler.
    if (flow.attackErrorLog) flow.attackErrorLog(error.what());
    return;
  }
  // The stored party index links each find to its member, since members without a find leave no
  // entry.
  for (LeavingPickupFind& find : finds) game.state.party[find.member].heldItem = std::move(find.item);
}

void payOutPayDay(Game& game, std::uint32_t award) {
  const std::int32_t before = game.state.money;
  game.state.money = moneyWithPrize(before, award);
  // Pays by the real change, not the award. With money 30 below the limit and an award of 100, the
  // sum is capped and the message names 30.
  const std::int64_t amount = static_cast<std::int64_t>(game.state.money) - before;
  // With the money already at the limit nothing was gained, so no message is given.
  if (amount <= 0) return;
  game.present(
      game.localize("battle.end.payday", "You pick up {money} Riredorided.", {{"money", std::to_string(amount)}}),
      AudioEvent::ItemPickup, true);
}

}  // namespace yorl
