// The once-a-day prize of a package character: whether it can be handed over today, handing it into the Bag, and
// the record of the last claim kept in the progress flags.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/links/records_links.h"

namespace yorl {

class Database;

namespace scriptPackages {
struct DailyRewardDeclaration;
}  // namespace scriptPackages

// What a claim did, as the script hears it.
enum class DailyPrizeOutcome : std::int32_t {
  Awarded = 0,
  BagFull = 1,
  AlreadyClaimed = 2,
  DateError = 3,
  Nothing = 4,
};

// Today's date text (YYYYMMDD); a thrown std::exception counts as a calendar that failed.
using DailyPrizeDate = std::function<std::string()>;

// The record's key: namespace ":" record id.
std::string dailyRewardRecordKey(const scriptPackages::DailyRewardDeclaration& reward);
// Replaces every flag of the reward's key by namespace:id:date:digit (2 waiting, 1 pending, 0 settled).
void storeDailyRewardRecord(State& state, const scriptPackages::DailyRewardDeclaration& reward,
                            const DailyRewardRecord& record);
// Claims the prize of the package character `source`; `earned` is the script's verdict for today. Reads every record
// through the same reader as the state checks. std::invalid_argument "Invalid daily reward" for an unknown source,
// a source without its package presence, an item the content lacks, a quantity below 1 or any bad record; the state
// is untouched then.
DailyPrizeOutcome claimDailyReward(const Database& database, const scriptPackages::PackageRegistry& registry,
                                   State& state, std::string_view source, bool earned, const DailyPrizeDate& today);

}  // namespace yorl
