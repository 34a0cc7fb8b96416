// The daily reward records that script packages keep in the progress flags, and their reading.
#pragma once

#include <map>
#include <string>

namespace yorl {

class State;

namespace scriptPackages {
class PackageRegistry;
}  // namespace scriptPackages

// One stored claim: its date ("undated" while the calendar failed) and whether the item is owed or waits.
struct DailyRewardRecord {
  std::string date;
  bool pending = false;
  bool waiting = false;

  bool operator==(const DailyRewardRecord&) const = default;
};

// Every record of a namespace the registry declares, by namespace + ":" + record id; throws
// std::invalid_argument "Invalid daily reward" at the first malformed record. Reads only.
std::map<std::string, DailyRewardRecord> readDailyRewardRecords(const State& state,
                                                                const scriptPackages::PackageRegistry& registry);

}  // namespace yorl
