// Reading and checking the daily reward records of the progress flags.
#include "game/links/daily_reward_records.h"

#include <algorithm>
#include <string_view>

#include "core/refuse.h"
#include "game/base/state.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

// Goes through the state's flags once and makes a map entry of each one whose text before the
// first colon is a declared daily namespace; other flags are skipped. A matching flag must then
// pass the checks on length, fields, id, date and digit. The first failure ends the whole read
// through refuse, so a caller gets a complete map or none.
constexpr std::size_t kDailyRecordLimit = 160;
constexpr std::string_view kDailyRecordUndated = "undated";

bool declaresDailyNamespace(const scriptPackages::PackageRegistry& registry, std::string_view prefix) {
  const auto rewards = registry.dailyRewards();
  return std::any_of(rewards.begin(), rewards.end(),
                     [&](const scriptPackages::DailyRewardDeclaration& reward) { return reward.namespace_ == prefix; });
}

bool isDailyRecordId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

std::map<std::string, DailyRewardRecord> readDailyRewardRecords(const State& state,
                                                                const scriptPackages::PackageRegistry& registry) {
  std::map<std::string, DailyRewardRecord> records;
  for (const std::string& flag : state.flags) {
    const std::size_t colon = flag.find(':');
    if (colon == std::string::npos || !declaresDailyNamespace(registry, std::string_view(flag).substr(0, colon))) {
      continue;
    }
    // The limit binds only flags of a declared namespace, so a longer foreign flag passes
    // unnoticed. The colon found above means the flag is not empty, which back() needs.
    if (flag.size() > kDailyRecordLimit || flag.back() == ':') refuse("Invalid daily reward");
    // Exactly four fields: namespace, record id, date and state digit.
    const std::string_view text = flag;
    const std::size_t idEnd = text.find(':', colon + 1);
    // A missing second colon is carried on as npos, because npos + 1 would wrap to 0 and search
    // from the start. For "daily:gift:undated:2" the colons are at 5, 10 and 18, giving "gift",
    // "undated" and "2".
    const std::size_t dateEnd = idEnd == std::string_view::npos ? idEnd : text.find(':', idEnd + 1);
    if (dateEnd == std::string_view::npos || text.find(':', dateEnd + 1) != std::string_view::npos) {
      refuse("Invalid daily reward");
    }
    const std::string_view id = text.substr(colon + 1, idEnd - colon - 1);
    const std::string_view date = text.substr(idEnd + 1, dateEnd - idEnd - 1);
    const std::string_view digit = text.substr(dateEnd + 1);
    if (!isDailyRecordId(id)) refuse("Invalid daily reward");
    if (!parseCompactDate(date) && date != kDailyRecordUndated) refuse("Invalid daily reward");
    if (digit != "0" && digit != "1" && digit != "2") refuse("Invalid daily reward");
    if (date == kDailyRecordUndated && digit != "2") refuse("Invalid daily reward");
    // Digit "0" leaves both flags false; they are never both true.
    DailyRewardRecord record{std::string(date), digit == "1", digit == "2"};
    std::string key(text.substr(0, idEnd));
    // The key leaves out date and digit, so two flags differing only in those collide here and are
    // refused.
    if (!records.emplace(std::move(key), std::move(record)).second) refuse("Invalid daily reward");
  }
  return records;
}

}  // namespace yorl
