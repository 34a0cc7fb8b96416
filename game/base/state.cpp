// The saved game's feeding records, the older cheese-day flags and their migration, and the approach path check.
#include "game/base/state.h"

#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "core/localized_text.h"

namespace yorl {

namespace {

// Reads, checks and rewrites the progress flags that carry data in their text: feeding days, water
// trips and approach paths. The flags sit in a sorted set, so those sharing a prefix stand side by
// side; the functions jump to the first with lower_bound and stop at the first that no longer
// matches. Feeding days are moved from flags into the records of the Zevuduz, while approach paths
// are checked against the rooms of the database.
constexpr std::string_view kCheeseDayPrefix = "cheese:day:";
constexpr std::string_view kApproachPathPrefix = "approach:";

// Visits the lists in the order party, storage, daycare, nursery, which decides whose bad record
// is reported first. The visitor must not add or remove list entries, as that would invalidate the
// running loop.
template <class Visit>
void forEachZevuduz(const State& state, Visit visit) {
  for (const auto* list : {&state.party, &state.storage, &state.daycare, &state.nursery}) {
    for (const Zevuduz& zevuduz : *list) visit(zevuduz);
  }
}

template <class Visit>
void forEachZevuduz(State& state, Visit visit) {
  for (auto* list : {&state.party, &state.storage, &state.daycare, &state.nursery}) {
    for (Zevuduz& zevuduz : *list) visit(zevuduz);
  }
}

// Expects digits only and few of them; parseCompactDate checks the characters first and passes at
// most four.
int digitsValue(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

// The kept record wins over the candidate unless the candidate is newer or as new with more portions.
bool newerRecord(const FeedingDay& candidate, const FeedingDay& kept) {
  // Dates are compared as text, which matches calendar order because they have eight digits with
  // the year first. Records equal in both date and portions count as not newer, so the kept one
  // stays.
  if (candidate.date != kept.date) return candidate.date > kept.date;
  return candidate.portions > kept.portions;
}

}  // namespace

bool parseCompactDate(std::string_view text) {
  if (text.size() != 8) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const int year = digitsValue(text.substr(0, 4));
  const int month = digitsValue(text.substr(4, 2));
  const int day = digitsValue(text.substr(6, 2));
  // The month must be in range before it is used as an index into the table below.
  if (year <= 0 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kMonthLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int length = kMonthLength[month - 1];
  // 20240229 and 20000229 pass, 19000229 does not, since a century year is a leap year only when
  // divisible by 400.
  if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) length = 29;
  return day <= length;
}

// Reads every matching flag even after a newer one is found, so a single malformed entry makes the
// whole call throw.
std::optional<FeedingDay> State::latestCheeseDay() const {
  std::optional<FeedingDay> latest;
  for (auto it = flags.lower_bound(std::string(kCheeseDayPrefix)); it != flags.end(); ++it) {
    const std::string& flag = *it;
    if (!flag.starts_with(kCheeseDayPrefix)) break;
    // A valid flag looks like "cheese:day:20240517:2": 11 characters of prefix, 8 of date, a colon
    // at 19 and one digit from 1 to 3 at 20. The size is tested first so that both positions
    // exist.
    if (flag.size() != 21 || flag[19] != ':' || flag[20] < '1' || flag[20] > '3') {
      throw FixedMessageError<std::invalid_argument>(
          "Ungültiger Käsefütterungseintrag",
          localizedText("persistence.state.cheese_entry", "Invalid cheese feeding entry", {}));
    }
    FeedingDay record;
    record.date = flag.substr(11, 8);
    if (!parseCompactDate(record.date))
      throw FixedMessageError<std::invalid_argument>(
          "Ungültiges Käsefütterungsdatum",
          localizedText("persistence.state.cheese_date", "Invalid cheese feeding date", {}));
    record.portions = flag[20] - '0';
    if (!latest || newerRecord(record, *latest)) latest = std::move(record);
  }
  return latest;
}

void State::checkFeedingRecords() const {
  (void)latestCheeseDay();
  // The flags were checked above by running latestCheeseDay just for its exceptions; a Zevuduz
  // without a record is valid.
  forEachZevuduz(*this, [](const Zevuduz& zevuduz) {
    if (!zevuduz.feedingDay) return;
    const FeedingDay& record = *zevuduz.feedingDay;
    if (!parseCompactDate(record.date) || record.portions < 1 || record.portions > 3) {
      throw std::invalid_argument("Invalid feeding record");
    }
  });
}

void State::migrateCheeseDays() {
  // Checks everything before the first change, so a bad record throws while the state is still
  // untouched.
  checkFeedingRecords();
  const std::optional<FeedingDay> latest = latestCheeseDay();
  if (!latest) return;
  forEachZevuduz(*this, [&latest](Zevuduz& zevuduz) {
    // With a latest flag of 20240517 and 2 portions, a record of that day with 1 portion is
    // replaced and one with 3 is kept.
    if (!zevuduz.feedingDay || newerRecord(*latest, *zevuduz.feedingDay)) zevuduz.feedingDay = *latest;
  });
  // The flags go only after their newest record has been handed out. A second run then finds none
  // and returns early.
  for (auto it = flags.lower_bound(std::string(kCheeseDayPrefix)); it != flags.end();) {
    if (!it->starts_with(kCheeseDayPrefix)) break;
    it = flags.erase(it);
  }
}

// The prefix must not view into one of the stored flags, because erasing that flag would free the
// text still being compared.
void State::erasePrefixedFlags(std::string_view prefix) {
  auto flag = flags.lower_bound(std::string(prefix));
  while (flag != flags.end() && flag->starts_with(prefix)) flag = flags.erase(flag);
}

std::int32_t State::bagCount(const std::string& item) const {
  // Uses find rather than the index operator, which would add an entry for an item merely asked
  // about.
  const auto held = inventory.find(item);
  return held == inventory.end() ? 0 : held->second;
}

void State::eraseWaterTrip() { erasePrefixedFlags("watertrip:"); }

void State::eraseApproachPaths() { erasePrefixedFlags(kApproachPathPrefix); }

void State::dropStaleApproachPaths() {
  // With the map "home" the flag "approach:route>home" stays and "approach:home>route" goes. The
  // ">" keeps a room whose name merely ends in "home" from matching. The map must already be the
  // current one when this runs.
  const std::string ending = ">" + map;
  for (auto it = flags.lower_bound("approach:"); it != flags.end();) {
    if (!it->starts_with("approach:")) break;
    const bool leadsHere =
        it->size() >= ending.size() && it->compare(it->size() - ending.size(), ending.size(), ending) == 0;
    it = leadsHere ? std::next(it) : flags.erase(it);
  }
}

void State::migrateLegacyWaterPosition(const Database& database) {
  const auto shore = database.legacyWaterShores.find(map);
  if (shore == database.legacyWaterShores.end()) return;
  const auto trip = flags.lower_bound("watertrip:");
  // A stored trip means the position on the water is still in use, so it is left alone.
  if (trip != flags.end() && trip->starts_with("watertrip:")) return;
  map = shore->second;
  x = 3;
  y = 2;
}

// Stairs steps leave approach keys too, so a room reached by stairs counts as linked like a neighbour.
bool approachRoomsLinked(const Database& database, const std::string& from, const std::string& to) {
  const auto room = database.maps.find(from);
  // An empty target is refused because it would equal any exit or stairs field that is empty. Only
  // the fields of `from` are read, so the answer holds for that direction.
  if (room == database.maps.end() || to.empty()) return false;
  const Map& map = room->second;
  return std::find(map.exits.begin(), map.exits.end(), to) != map.exits.end() || map.stairsUp == to ||
         map.stairsDown == to;
}

void validateApproachPaths(const Database& database, const State& state) {
  const auto first = state.flags.lower_bound(std::string(kApproachPathPrefix));
  // No approach flag at all is valid. The test for the end also makes the step to the next flag
  // below legal.
  if (first == state.flags.end() || !first->starts_with(kApproachPathPrefix)) return;
  const auto next = std::next(first);
  const std::string_view path = std::string_view(*first).substr(kApproachPathPrefix.size());
  const auto arrow = path.find('>');
  const bool single = next == state.flags.end() || !next->starts_with(kApproachPathPrefix);
  // Exactly one flag with exactly one ">" is accepted, so the split into two room names is
  // unambiguous.
  if (!single || arrow == std::string_view::npos || path.find('>', arrow + 1) != std::string_view::npos) {
    throw FixedMessageError<std::runtime_error>(
        "Ungültiger gespeicherter Annäherungsweg.",
        localizedText("persistence.state.approach_invalid", "Invalid saved approach path.", {}));
  }
  const std::string from(path.substr(0, arrow));
  const std::string to(path.substr(arrow + 1));
  // Unknown rooms are sorted out before the link test, which would otherwise report them as an
  // invalid path.
  if (!database.maps.contains(from) || !database.maps.contains(to)) {
    throw FixedMessageError<std::runtime_error>(
        "Unbekannter gespeicherter Annäherungsweg.",
        localizedText("persistence.state.approach_unknown", "Unknown saved approach path.", {}));
  }
  // A path from a room to itself is refused even if the content lists the room as its own
  // neighbour.
  if (from == to || !approachRoomsLinked(database, from, to)) {
    throw FixedMessageError<std::runtime_error>(
        "Ungültiger gespeicherter Annäherungsweg.",
        localizedText("persistence.state.approach_invalid", "Invalid saved approach path.", {}));
  }
}

}  // namespace yorl
