// Item interactions, journal entries with the personal view, feeding effects and daily rewards of a package.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/refuse.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_sections.h"

namespace yorl::scriptPackages {

namespace {

// Compiles four kinds of package data about items and journals into registry records, with one
// entry point for each kind. Entries are checked against the host's items and texts, the actors of
// the package and the records already in the registry, so duplicates are also caught between
// packages. The package's actor ids and visible actors must be collected beforehand, because
// rewards, journals and the personal view draw on them.
constexpr std::size_t kMaxItemInteractions = 64;
constexpr std::size_t kMaxJournalEntries = 8;
constexpr std::size_t kMaxFeedingEffects = 256;
constexpr std::size_t kMaxDailyRewards = 64;
// A reward is a positional array: source actor, key, namespace, item, item text, quantity.
constexpr std::size_t kDailyRewardMembers = 6;
// Record is deduced from the argument, so this takes a real span; a vector would not convert by
// itself. An empty span gives false.
template <class Record, class Predicate>
bool anyOf(std::span<const Record> records, Predicate predicate) {
  return std::any_of(records.begin(), records.end(), predicate);
}

// A daily reward is one policy per source, and one per namespace and key, across the whole set.
bool dailyRewardConflicts(const PackageRegistry& registry, std::string_view source, std::string_view key,
                          std::string_view namespace_) {
  // After a reward with source a, namespace n and key k, another from a is refused whatever its
  // key, and so is one from b with n and k. One from b with n and a different key passes.
  return anyOf(registry.dailyRewards(), [&](const DailyRewardDeclaration& earlier) {
    return earlier.source == source || (earlier.namespace_ == namespace_ && earlier.key == key);
  });
}

// Works in two passes. The first reads the members as plain texts and checks them against the
// host, the package and earlier rewards; the second reads them again under the stricter identity
// rules and stores them. The record is appended last, so a bad quantity adds no reward.
void compileDailyReward(PackageRegistry& registry, const PackageCompilation& compilation, const Json& reward,
                        const PackageHostContract& contract) {
  if (!reward.is_array() || reward.size() > kDailyRewardMembers) refuse("Invalid package array");
  if (reward.size() < kDailyRewardMembers) refuse("Invalid daily reward");
  const std::string source = readPackageText(reward[0], kLongText);
  // Tests the actors of this package, not those of the whole registry, so a package cannot declare
  // a reward for another package's actor.
  if (!compilation.actorIds.contains(source)) refuse("Invalid daily reward");
  const std::string item = readPackageText(reward[3], kLongText);
  if (!contract.items.contains(item)) refuse("Invalid daily reward");
  const std::string itemText = readPackageText(reward[4], kLongText);
  // The text key is fixed by the item: for "potion" it must be "terms.item.potion", and the host
  // must know that key.
  if (itemText != "terms.item." + item || !contract.textKeys.contains(itemText)) {
    refuse("Invalid daily reward item text");
  }
  const std::string key = readPackageText(reward[1], kLongText);
  const std::string namespace_ = readPackageText(reward[2], kLongText);
  if (dailyRewardConflicts(registry, source, key, namespace_)) refuse("Duplicate daily reward policy");
  // A namespace belongs to the package whose actors first used it.
  if (anyOf(registry.dailyRewards(), [&](const DailyRewardDeclaration& earlier) {
        // One earlier reward in this namespace from an actor outside this package is enough to
        // refuse. Several actors of the same package may share a namespace.
        return earlier.namespace_ == namespace_ && !compilation.actorIds.contains(earlier.source);
      })) {
    refuse("Daily reward namespace belongs to another package");
  }

  auto& impl = registry.impl();
  DailyRewardDeclaration declaration;
  declaration.source = impl.storage.storeText(readPackageIdentity(reward[0]));
  declaration.key = impl.storage.storeText(readPackageIdentity(reward[1]));
  declaration.namespace_ = impl.storage.storeText(readPackageIdentity(reward[2]));
  declaration.item = impl.storage.storeText(readPackageIdentity(reward[3]));
  declaration.itemText = impl.storage.storeText(readPackageText(reward[4], kLongText));
  declaration.quantity = static_cast<std::int32_t>(readPackageInteger(reward[5], 1, 9999));
  impl.dailyRewards.push_back(declaration);
  // Adds the host's item text to the registry's own keys. Two rewards for the same item bring the
  // same key, and the second emplace then changes nothing.
  impl.textKeys.emplace(declaration.itemText);
}

}  // namespace

void compileItemInteractions(PackageRegistry& registry, PackageCompilation& compilation,
                             const PackageHostContract& contract) {
  const Json* section = findPackageMember(compilation.declarations, "item_interactions");
  if (section == nullptr) return;
  if (!section->is_object() || section->size() > kMaxItemInteractions) refuse("Invalid package object");
  auto& impl = registry.impl();
  for (const auto& member : section->items()) {
    checkPackageFields(member.value(), {"entry"});
    const std::string& item = member.key();
    // The search covers the whole registry, so an item has at most one interaction across all
    // packages.
    if (!contract.items.contains(item) || registry.findItemInteraction(item) != nullptr) {
      refuse("Unknown or duplicate item interaction");
    }
    const std::string entry = readPackageIdentity(member.value().at("entry"));
    impl.itemInteractions.push_back({impl.storage.storeText(item), compilation.package, impl.storage.storeText(entry)});
  }
}

void compileJournalEntries(PackageRegistry& registry, PackageCompilation& compilation) {
  auto& impl = registry.impl();
  // A missing section does not end the function, because visible actors alone are enough for a
  // personal view below.
  if (const Json* section = findPackageMember(compilation.declarations, "journal_entries")) {
    if (!section->is_array() || section->size() > kMaxJournalEntries) refuse("Invalid package array");
    for (const Json& journal : *section) {
      checkPackageFields(journal, {"id", "actor"});
      const std::string id = readPackageIdentity(journal.at("id"));
      const std::string actor = readPackageIdentity(journal.at("actor"));
      if (!compilation.actorIds.contains(actor) || registry.findJournalEntry(id) != nullptr) {
        refuse("Unknown journal actor or duplicate journal");
      }
      // One stored copy serves both the journal record and the compilation's list; the local id
      // ends with this pass of the loop.
      const std::string_view stored = impl.storage.storeText(id);
      impl.journalEntries.push_back({stored, compilation.package, impl.storage.storeText(actor)});
      compilation.journals.push_back(stored);
    }
  }
  // The personal view gathers what a player sees of this package: its visible actors and journals.
  if (compilation.visibleActors.empty() && compilation.journals.empty()) return;
  impl.personalViews.push_back({compilation.package, impl.storage.storeList(compilation.visibleActors),
                                impl.storage.storeList(compilation.journals)});
}

void compileFeedingEffects(PackageRegistry& registry, PackageCompilation& compilation,
                           const PackageHostContract& contract) {
  const Json* section = findPackageMember(compilation.declarations, "feeding_effects");
  if (section == nullptr) return;
  if (!section->is_object() || section->size() > kMaxFeedingEffects) refuse("Invalid package object");
  auto& impl = registry.impl();
  for (const auto& member : section->items()) {
    checkPackageFields(member.value(), {"friendship_gain"});
    const std::string& item = member.key();
    // An item has one feeding effect across all packages; a second package naming it is refused
    // even with the same gain.
    if (!contract.items.contains(item) ||
        anyOf(registry.feedingEffects(),
              [&item](const FeedingEffectDeclaration& earlier) { return earlier.item == item; })) {
      refuse("Unknown/duplicate feeding item");
    }
    const auto gain = static_cast<std::int32_t>(readPackageInteger(member.value().at("friendship_gain"), 1, 255));
    impl.feedingEffects.push_back({impl.storage.storeText(item), gain});
  }
}

// The member is required, but its array may be empty. Rewards are compiled in order, so each is
// also checked against the earlier ones of its own package.
void compileDailyRewards(PackageRegistry& registry, PackageCompilation& compilation,
                         const PackageHostContract& contract) {
  const Json& rewards = compilation.runtime.at("dailyRewards");
  if (!rewards.is_array() || rewards.size() > kMaxDailyRewards) refuse("Invalid package array");
  for (const Json& reward : rewards) compileDailyReward(registry, compilation, reward, contract);
}

}  // namespace yorl::scriptPackages
