// The registry-wide checks of personal state declarations and of every package's personal context budget.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "script/packages/package_registry_impl.h"

namespace yorl::scriptPackages {

namespace {

// Runs the checks that need the filled registry rather than one declaration. assemble first looks
// for clashes between personal state declarations, then adds up how many context entries each
// package and each of its actors would need and refuses totals above 128. Nothing is changed: a
// check either passes silently or throws std::invalid_argument at the first problem, so the
// packages, actors, conditions and schedules must all be in place before the call.
constexpr std::int64_t kContextEntryBudget = 128;

// The closing colon keeps neighbouring names apart: "quest:" is accepted, while "quest", "Quest:"
// and ":" are not. The emptiness test has to come first, because front and back need at least one
// character.
bool isLegacyRecordPrefix(std::string_view prefix) {
  if (prefix.empty() || prefix.size() > 64 || prefix.front() < 'a' || prefix.front() > 'z' || prefix.back() != ':') {
    return false;
  }
  return std::all_of(prefix.begin(), prefix.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-';
  });
}

void checkPersonalStates(const PackageRegistry::Impl& impl) {
  // These two collections span all personal states, so a flag or prefix used by one package
  // clashes with the same one in another. Edges and currencies are collected anew for each state
  // and may repeat between states.
  std::set<std::string_view> backings;
  std::vector<std::string_view> prefixes;
  for (const auto& state : impl.personalStates) {
    for (const auto& field : state.fields) {
      if (!field.progressFlag.empty() && !backings.insert(field.progressFlag).second) {
        throw std::invalid_argument("Duplicate progress flag backing");
      }
    }
    std::set<std::pair<std::string_view, std::string_view>> edges;
    for (const auto& edge : state.arrivalEdges) {
      if (!edges.emplace(edge.from, edge.to).second) throw std::invalid_argument("Duplicate personal arrival edge");
    }
    std::set<std::int32_t> currencies;
    for (const auto currency : state.currencies) {
      if (!currencies.insert(currency).second) throw std::invalid_argument("Duplicate personal currency");
    }
    for (const auto prefix : state.legacyRecordPrefixes) {
      if (!isLegacyRecordPrefix(prefix)) throw std::invalid_argument("Invalid legacy record prefix");
      for (const auto accepted : prefixes) {
        // Testing both directions makes the result independent of declaration order. "quest:" and
        // "quest:main:" clash whichever comes first, and equal prefixes clash too, while "quest:"
        // and "quest-b:" can stand together because neither begins the other.
        if (prefix.starts_with(accepted) || accepted.starts_with(prefix)) {
          throw std::invalid_argument("Overlapping legacy record prefix");
        }
      }
      prefixes.push_back(prefix);
    }
  }
}

// Entries of the package's "actors" declaration as stored in the document.
std::int64_t declaredActorEntries(const Json& document, std::string_view package) {
  const Json* packages = findPackageMember(document, "packages");
  if (packages == nullptr || !packages->is_array()) return 0;
  for (const Json& entry : *packages) {
    const Json* runtime = findPackageMember(entry, "runtime");
    const Json* id = runtime == nullptr ? nullptr : findPackageMember(*runtime, "id");
    // The id is compared as a JSON value, so a number never matches a package name. The first
    // entry that matches decides the result, and a missing entry or declaration counts as 0.
    if (id == nullptr || *id != Json(package)) continue;
    const Json* declarations = findPackageMember(*runtime, "declarations");
    const Json* actors = declarations == nullptr ? nullptr : findPackageMember(*declarations, "actors");
    if (actors == nullptr) return 0;
    // A null or a single plain value has no entries to count and is charged as one.
    if (actors->is_object() || actors->is_array()) return static_cast<std::int64_t>(actors->size());
    return 1;
  }
  return 0;
}

template <class Record>
std::int64_t countOfPackage(const std::vector<Record>& records, std::string_view package) {
  return std::count_if(records.begin(), records.end(),
                       [package](const Record& record) { return record.package == package; });
}

std::int64_t personalContextSize(const PackageRegistry& registry, std::string_view package) {
  const auto& impl = registry.impl();
  // Adds up the entries shared by all actors of the package. With 3 conditions, 4 session fields
  // and a personal state of 5 fields, 2 inventory items and 1 currency the sum is 17 + 3 + 4 + 5 +
  // 4 + 2 = 35. Legacy prefixes add 33 once, however many there are.
  std::int64_t size = 17 + countOfPackage(impl.conditions, package);
  size += static_cast<std::int64_t>(registry.sessionStateFields(package).size());
  if (const auto* state = registry.findPersonalState(package)) {
    size += static_cast<std::int64_t>(state->fields.size() + 2 * state->inventoryItems.size() +
                                      2 * state->currencies.size());
    if (!state->legacyRecordPrefixes.empty()) size += 33;
  }
  if (registry.usesCalendar(package)) size += 6 + 2 * countOfPackage(impl.schedules, package);
  if (registry.usesPresenceService(package)) size += declaredActorEntries(impl.document, package);
  return size;
}

void checkContextBudgets(const PackageRegistry& registry) {
  const auto& impl = registry.impl();
  for (const auto& package : registry.packages()) {
    const std::int64_t size = personalContextSize(registry, package.id);
    if (size > kContextEntryBudget) throw std::invalid_argument("Personal context exceeds entry budget");
    const std::int64_t observed = countOfPackage(impl.trainerObservations, package.id);
    for (const auto& actor : impl.actors) {
      if (actor.package != package.id) continue;
      // Actor features come on top of the package's size. A party adds 68, so with no other extras
      // a size of 60 just fits and 61 is refused. Party and excavation together add 118, which
      // cannot fit, since the size alone is at least 17.
      const std::int64_t composed = size + observed + (actor.trainer ? 1 : 0) + (actor.party ? 68 : 0) +
                                    (actor.excavation ? 50 : 0) + (actor.rest ? 2 : 0) + (actor.journey ? 1 : 0);
      if (composed > kContextEntryBudget) throw std::invalid_argument("Composed personal context exceeds entry budget");
    }
  }
}

}  // namespace

void PackageRegistry::assemble() const {
  checkPersonalStates(*impl_);
  checkContextBudgets(*this);
}

}  // namespace yorl::scriptPackages
