// The checks of feature records kept in the progress flags: day stamps and letters, daily rewards.
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "content/database.h"
#include "core/localized_text.h"
#include "game/links/daily_reward_records.h"
#include "game/records/album_snapshot.h"
#include "saves/state_checks.h"

namespace yorl {
namespace {

// Checks the feature records a state keeps as prefixed strings among its flags, and daily rewards
// through the database's package registry. The state is only read; the first bad care date or
// letter ends the check with an exception.
constexpr std::string_view kGlyphetPrefix = "glyphet:caught:";
constexpr std::array<std::string_view, 2> kCareDatePrefixes = {"festival:zevuduz_care:", "festival:zevuduz_grooming:"};

void checkCareDates(const State& state, std::string_view prefix) {
  bool seen = false;
  // The flags are ordered, so those sharing a prefix lie side by side: lower_bound finds the
  // first, and the loop stops at the first flag without it.
  for (auto flag = state.flags.lower_bound(std::string(prefix)); flag != state.flags.end() && flag->starts_with(prefix);
       ++flag) {
    // One date per prefix: a second flag is refused even when its own date parses.
    if (seen || !parseCompactDate(std::string_view(*flag).substr(prefix.size())))
      throw FixedMessageError<std::invalid_argument>(
          "Ungültiges Pflegedatum", localizedText("persistence.feature.care_date", "Invalid care date", {}));
    seen = true;
  }
}

}  // namespace

void validateFestivalAndGlyphetTags(const State& state) {
  state.checkFeedingRecords();
  (void)readAlbumSnapshots(state);
  for (const std::string_view prefix : kCareDatePrefixes) checkCareDates(state, prefix);
  for (auto flag = state.flags.lower_bound(std::string(kGlyphetPrefix));
       flag != state.flags.end() && flag->starts_with(kGlyphetPrefix); ++flag) {
    const char letter = flag->back();
    // "glyphet:caught:A" passes; the bare prefix (its last character is ':') and
    // "glyphet:caught:AB" do not.
    if (flag->size() != kGlyphetPrefix.size() + 1 || letter < 'A' || letter > 'Z') {
      throw FixedMessageError<std::invalid_argument>(
          "Ungültiges Glyphet-Zeichen",
          localizedText("persistence.feature.glyphet_letter", "Invalid Glyphet letter", {}));
    }
  }
}

void validateDailyRewards(const State& state, const Database& database) {
  // The records read are dropped; a database without a package registry skips this step.
  if (database.packageRegistry) (void)readDailyRewardRecords(state, *database.packageRegistry);
}

}  // namespace yorl
