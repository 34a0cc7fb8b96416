// Reading and checking the daily reward records of the progress flags.
#include "game/daily_reward_records.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/refuse.h"
#include "game/state.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

// Counted in bytes over the whole flag, with its namespace and colons. The flags come from the
// saved progress, and the reader turns each well-formed one, such as "ns:gift:undated:2", into a
// record under the key "ns:gift". Flags of undeclared namespaces are passed over, but a malformed
// flag in a declared one refuses the whole reading.
constexpr std::size_t kDailyRecordLimit = 160;
constexpr std::string_view kDailyRecordUndated = "undated";

bool declaresDailyNamespace(const scriptPackages::PackageRegistry& registry, std::string_view prefix) {
  const auto rewards = registry.dailyRewards();
  return std::any_of(rewards.begin(), rewards.end(),
                     [&](const scriptPackages::DailyRewardDeclaration& reward) { return reward.namespace_ == prefix; });
}

// Accepts 1 to 64 ASCII letters, digits, underscores or hyphens. The explicit ranges keep the
// answer independent of the locale.
bool isDailyRecordId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Keeps empty fields, so "a::b" gives three. The fields are views into the flag and must not
// outlive it.
std::vector<std::string_view> splitDailyRecord(std::string_view flag) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t colon = flag.find(':'); colon != std::string_view::npos; colon = flag.find(':', start)) {
    fields.push_back(flag.substr(start, colon - start));
    start = colon + 1;
  }
  fields.push_back(flag.substr(start));
  return fields;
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
    if (flag.size() > kDailyRecordLimit || flag.back() == ':') refuse("Invalid daily reward");
    const std::vector<std::string_view> fields = splitDailyRecord(flag);
    // The count is tested first because fields[1] to fields[3] exist only with four fields; the
    // lines below rely on refuse not returning.
    if (fields.size() != 4 || !isDailyRecordId(fields[1])) refuse("Invalid daily reward");
    const std::string_view date = fields[2];
    const std::string_view digit = fields[3];
    if (!parseCompactDate(date) && date != kDailyRecordUndated) refuse("Invalid daily reward");
    if (digit != "0" && digit != "1" && digit != "2") refuse("Invalid daily reward");
    // A record without a date is accepted only with digit 2.
    if (date == kDailyRecordUndated && digit != "2") refuse("Invalid daily reward");
    // Digit 0 leaves both booleans false, 1 sets the first and 2 the second, so they are never
    // both true.
    DailyRewardRecord record{std::string(date), digit == "1", digit == "2"};
    std::string key = std::string(fields[0]) + ':' + std::string(fields[1]);
    // Two flags that differ only in date or digit share a key; the second is refused rather than
    // replacing the first.
    if (!records.emplace(std::move(key), std::move(record)).second) refuse("Invalid daily reward");
  }
  return records;
}

}  // namespace yorl
