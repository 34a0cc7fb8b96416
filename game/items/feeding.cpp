// Food among the healing items: the portions a party member counts per calendar day, the friendship a counted
// portion gives and the sentence that opens the text of the healing.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "content/zevuduz.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/items_feature.h"
#include "game/links/script_links.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

constexpr std::int32_t kPortionsPerDay = 3;
constexpr std::int32_t kMostFriendship = 255;

// The package set's feeding effect of the item; the first one counts.
const scriptPackages::FeedingEffectDeclaration* feedingEffectOf(const scriptPackages::PackageRegistry& registry,
                                                                const std::string& item) {
  const auto effects = registry.feedingEffects();
  const auto found =
      std::find_if(effects.begin(), effects.end(),
                   [&item](const scriptPackages::FeedingEffectDeclaration& effect) { return effect.item == item; });
  return found == effects.end() ? nullptr : &*found;
}

// The portions counted today before this one, or nothing when this portion does not count: no valid day, a full
// friendship, the day's three portions already eaten, or a day before the recorded one (a clock set back).
std::optional<std::int32_t> countedBefore(const Zevuduz& zevuduz, const std::string& today) {
  if (!parseCompactDate(today) || zevuduz.friendship >= kMostFriendship) return std::nullopt;
  if (!zevuduz.feedingDay) return 0;
  const FeedingDay& record = *zevuduz.feedingDay;
  if (record.date == today) {
    if (record.portions >= kPortionsPerDay) return std::nullopt;
    return record.portions;
  }
  // Eight-digit dates compare in calendar order as text.
  if (today < record.date) return std::nullopt;
  return 0;
}

}  // namespace

LocalizedText ItemsFeature::feedZevuduz(const std::string& item, Zevuduz& zevuduz) {
  // The name is rendered in whatever language the text is shown in.
  const LocalizedText name(
      [named = zevuduz](const Localization& localization) { return localizedZevuduzName(localization, named, true); });
  const scriptPackages::FeedingEffectDeclaration* effect =
      feedingEffectOf(links_.get<ScriptPackages>().packageRegistry(), item);
  const LocalizedText healed = localizedText("item_use.healed", "{zevuduz} was healed.", {{"zevuduz", name}});
  if (effect == nullptr) return healed;
  // Read before anything changes: a calendar that gives no day ends the use here.
  const std::string today = tools_.clock.todayText();
  if (const std::optional<std::int32_t> earlier = countedBefore(zevuduz, today)) {
    // An existing record keeps the members it was loaded with.
    FeedingDay& record = zevuduz.feedingDay ? *zevuduz.feedingDay : zevuduz.feedingDay.emplace();
    record.date = today;
    record.portions = *earlier + 1;
    zevuduz.changeFriendship(effect->friendshipGain, effect->friendshipGain, effect->friendshipGain);
  }
  if (tools_.battleRunning()) return healed;
  // The Bag count before this use varies the sentence, so that the same food twice in a row reads differently.
  const std::uint32_t mix = zevuduz.personality + static_cast<std::uint32_t>(bagCount(item));
  const LocalizedText food([item](const Localization& localization) { return localizedItemName(localization, item); });
  switch (mix % 3) {
    case 0:
      return localizedText("item_use.food.quiet", "{zevuduz} takes its time enjoying {item}.",
                           {{"zevuduz", name}, {"item", food}});
    case 1:
      return localizedText("item_use.food.content", "{zevuduz} eats {item} and makes a contented little sound.",
                           {{"zevuduz", name}, {"item", food}});
    default:
      return localizedText("item_use.food.crumbs", "{zevuduz} eats {item}, then searches for the very last crumb.",
                           {{"zevuduz", name}, {"item", food}});
  }
}

}  // namespace yorl
