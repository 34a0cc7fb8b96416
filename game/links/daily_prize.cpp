// Claiming a package character's daily prize and storing its record.
#include "game/links/daily_prize.h"

#include <algorithm>
#include <exception>

#include "content/database.h"
#include "core/refuse.h"
#include "game/base/state.h"
#include "game/links/items_links.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// The date text, or empty when the calendar failed or gave no valid date.
std::string availableDate(const DailyPrizeDate& today) {
  std::string text;
  try {
    text = today();
  } catch (const std::exception&) {
    return {};
  }
  return parseCompactDate(text) ? text : std::string();
}

}  // namespace

std::string dailyRewardRecordKey(const scriptPackages::DailyRewardDeclaration& reward) {
  return std::string(reward.namespace_) + ":" + std::string(reward.key);
}

void storeDailyRewardRecord(State& state, const scriptPackages::DailyRewardDeclaration& reward,
                            const DailyRewardRecord& record) {
  // The closing colon keeps a key ending in "gift" from also matching the flags of one ending in
  // "gift2".
  const std::string prefix = dailyRewardRecordKey(reward) + ":";
  // Old flags go before the new one is added, so each reward keeps a single record.
  std::erase_if(state.flags, [&prefix](const std::string& flag) { return flag.starts_with(prefix); });
  const char digit = record.waiting ? '2' : record.pending ? '1' : '0';
  state.flags.insert(prefix + record.date + ":" + digit);
}

DailyPrizeOutcome claimDailyReward(const Database& database, const scriptPackages::PackageRegistry& registry,
                                   State& state, std::string_view source, bool earned, const DailyPrizeDate& today) {
  const scriptPackages::DailyRewardDeclaration* reward = registry.findDailyReward(source);
  const auto presences = registry.presences();
  const bool present =
      std::any_of(presences.begin(), presences.end(),
                  [source](const scriptPackages::PresenceDeclaration& p) { return p.actor == source; });
  // Everything is validated before the first write. refuse has to throw, because the code after it
  // dereferences reward.
  if (reward == nullptr || !present || !database.items.contains(std::string(reward->item)) || reward->quantity <= 0) {
    refuse("Invalid daily reward");
  }
  const auto records = readDailyRewardRecords(state, registry);
  const auto found = records.find(dailyRewardRecordKey(*reward));
  DailyRewardRecord record = found == records.end() ? DailyRewardRecord{} : found->second;
  const std::string item(reward->item);

  const auto handOver = [&]() {
    // A full Bag returns without touching the record, so the claim stored as pending stays open
    // for the next visit.
    if (bagRoom(state, item) < reward->quantity) return DailyPrizeOutcome::BagFull;
    state.inventory[item] += reward->quantity;
    record.pending = false;
    storeDailyRewardRecord(state, *reward, record);
    return DailyPrizeOutcome::Awarded;
  };
  const auto grant = [&](const std::string& date) {
    record = DailyRewardRecord{date, true, false};
    // Stored before the handover, so the claim survives a full Bag; success overwrites it with a
    // settled record.
    storeDailyRewardRecord(state, *reward, record);
    return handOver();
  };

  // A pending prize was already granted, so neither earned nor today's date is asked for again.
  if (record.pending) return handOver();
  if (record.waiting) {
    const std::string date = availableDate(today);
    if (date.empty()) return DailyPrizeOutcome::DateError;
    // The fixed year, month, day order makes text comparison follow the calendar. "undated" needs
    // its own test because letters sort after digits, so no date would ever be greater.
    if (record.date == "undated" || date > record.date) return grant(date);
    record.waiting = false;
    storeDailyRewardRecord(state, *reward, record);
    return DailyPrizeOutcome::AlreadyClaimed;
  }
  if (!earned) return DailyPrizeOutcome::Nothing;
  const std::string date = availableDate(today);
  if (date.empty()) {
    // An earlier claim date is kept, so that the waiting claim can later be compared with it; only
    // a first claim becomes "undated".
    if (record.date.empty()) record.date = "undated";
    record.waiting = true;
    storeDailyRewardRecord(state, *reward, record);
    return DailyPrizeOutcome::DateError;
  }
  // A calendar set back to an earlier day also counts as already claimed.
  if (!record.date.empty() && date <= record.date) return DailyPrizeOutcome::AlreadyClaimed;
  return grant(date);
}

}  // namespace yorl
