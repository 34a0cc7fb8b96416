// Leaving a wild battle without a decision, and what a decided battle hands out beside the prize: the practice
// restore, the Pickup finds and the Pay Day coins.
#include "game/battle/flow/battle_leaving.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "content/wild_field_rules.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "core/sound_keys.h"
#include "game/base/feature_context.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/battle_ending.h"
#include "game/battle/rules/pickup_table.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// Ends a wild battle that has no winner and settles the extras that follow a decided one. A
// neutral exit works in a fixed order: the contest entry, the party's battle state, a practice
// restore and the battle record are dealt with first, then waiting steps are dropped and the
// leaving text is told. Pickup finds are gathered in a list before the party is touched, so a
// failure halfway hands out nothing. The Pay Day text reports the real change in money rather than
// the award passed in.
struct LeavingPickupFind {
  std::size_t member = 0;
  std::string item;
};

// The known item of a table constant, else empty.
std::string leavingKnownItem(const Database& database, std::string_view constant) {
  std::string item;
  // A constant that cannot be resolved and an id the database lacks both end as an empty string,
  // so the caller has a single case to test.
  try {
    item = originalItemId(constant);
  } catch (const std::invalid_argument&) {
    return {};
  }
  return database.items.count(item) > 0 ? item : std::string();
}

}  // namespace

void leaveWildBattle(FeatureContext& ctx, BattleFeature& flow, std::int32_t kind, bool side) {
  if (!ctx.tools.battle.running || !ctx.tools.battle.wild) {
    throw std::logic_error("Neutral leave requires an active wild battle");
  }
  // Made before anything changes: Teleport names the battler that used it.
  const std::string subject = flow.battlerRoleText(flow.activeBattler(side), side, BattleRole::Subject, true);
  // Reads the contest fields of the battle, so it goes before closeBattleRecord.
  endContestEntryUnscored(ctx, true);
  for (Zevuduz& member : ctx.tools.state.party) member.clearBattleState();
  // Replaces the whole state when a practice copy exists; the party cleared just above is then
  // discarded along with it.
  restorePracticeState(ctx);
  closeBattleRecord(ctx);
  // Nothing queued for the round that was left may speak after the leaving text.
  ctx.tools.outputs.clearSteps();
  ctx.links.get<EncounterGraces>().graceEncounters(2);
  std::string text;
  switch (kind) {
    case 1:
      text = ctx.tools.localize("battle.leave.doll", "You distract the wild Dizirud with the Zire Doll and escape.");
      break;
    case 2:
      text = ctx.tools.localize("battle.leave.phazed", "The wild Dizirud disappears.");
      break;
    case 3:
      text = ctx.tools.localize("battle.leave.teleport", "{zevuduz} escapes with Teleport.", {{"zevuduz", subject}});
      break;
    // Kind 0 and any number without its own case get the plain escape text.
    default:
      text = ctx.tools.localize("battle.leave.escaped", "You got away safely.");
      break;
  }
  ctx.tools.outputs.presentPersistent(std::move(text), AudioEvent::MenuCancel, true);
  // last() must still be the leaving text, so nothing may be presented between these two lines or
  // the flee sound would go to another output.
  ctx.tools.outputs.last().sounds.emplace_back(sound_keys::kBattleFlee);
}

void endContestEntryUnscored(FeatureContext& ctx, bool persistent) {
  // An event's contest and the park's own both end their entry aloud.
  if (ctx.tools.battle.contestEntry.empty() && !ctx.tools.battle.parkBallContest) return;
  // Only the park's own contest empties the balls; an event entry leaves the inventory alone.
  if (ctx.tools.battle.parkBallContest) ctx.tools.state.inventory["park_ball"] = 0;
  std::string text =
      ctx.tools.localize("battle.leave.contest_unscored", "The contest entry ends without a catch score.");
  if (persistent) {
    ctx.tools.outputs.presentPersistent(std::move(text), AudioEvent::MenuMove, false);
  } else {
    ctx.tools.present(std::move(text), AudioEvent::MenuMove, false);
  }
}

bool restorePracticeState(FeatureContext& ctx) {
  // Taken by reference, so the reset below empties the session's own copy.
  std::optional<State>& saved = ctx.links.get<BattleSessions>().battleSession().practiceSavedState;
  if (!saved) return false;
  ctx.tools.state = std::move(*saved);
  // A moved-from optional still counts as filled. Without the reset a second call would restore a
  // hollow state and return true.
  saved.reset();
  return true;
}

void handOutPickupFinds(FeatureContext& ctx, BattleFeature& flow) {
  std::vector<LeavingPickupFind> finds;
  try {
    for (std::size_t i = 0; i < ctx.tools.state.party.size(); ++i) {
      const Zevuduz& member = ctx.tools.state.party[i];
      const std::optional<std::string_view> constant =
          gen4::pickupItem(member.level, member.eggSteps > 0, !member.heldItem.empty(),
                           gen4::abilityOf(member.species, member), ctx.tools.random);
      if (!constant) continue;
      std::string item = leavingKnownItem(ctx.tools.database, *constant);
      if (item.empty()) throw std::logic_error("Missing original Pickup item: " + std::string(*constant));
      finds.push_back({i, std::move(item)});
    }
  } catch (const std::exception& error) {
    // The hook is a replaceable function and may be empty, and calling an empty one would throw
    // out of this handler.
    if (flow.attackErrorLog) flow.attackErrorLog(error.what());
    return;
  }
  // Reached only after the loop has gone through the whole party, with the indexes still valid
  // because nothing has reordered it.
  for (LeavingPickupFind& find : finds) ctx.tools.state.party[find.member].heldItem = std::move(find.item);
}

void payOutPayDay(FeatureContext& ctx, std::uint32_t award) {
  const std::int32_t before = ctx.tools.state.money;
  ctx.tools.state.money = moneyWithPrize(before, award);
  // Widened before the subtraction so it cannot overflow. With 500 before and an award of 300 that
  // moneyWithPrize lowers to 100, the state holds 600 and the text says 100.
  const std::int64_t amount = static_cast<std::int64_t>(ctx.tools.state.money) - before;
  // Money already at its limit gives a difference of 0, and nothing is told.
  if (amount <= 0) return;
  ctx.tools.present(
      ctx.tools.localize("battle.end.payday", "You pick up {money} Riredorided.", {{"money", std::to_string(amount)}}),
      AudioEvent::ItemPickup, true);
}

}  // namespace yorl
