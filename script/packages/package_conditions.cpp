// The "conditions", "trainer_profiles" and "wild_encounters" declarations of a package.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/refuse.h"
#include "script/packages/declaration_conditions.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_lists.h"
#include "script/packages/package_sections.h"
#include "script/packages/state_field_policy.h"
#include "script/packages/trainer_teams.h"

namespace yorl::scriptPackages {

namespace {

// Compiles a package's named conditions, its trainer profiles and its wild encounters, each from a
// JSON object whose member names become the ids. The compile functions at the end fetch a section
// through objectSection, and the helpers above them check one member and append a record. Trainer
// profiles and wild encounters lean on records made earlier: interactive actors, world actors, the
// package's personal state and its conditions. Those sections therefore have to be compiled first,
// which compileDeclarations sees to.
constexpr std::size_t kMaxConditions = 32;
constexpr std::size_t kMaxTrainerProfiles = 32;
constexpr std::size_t kMaxWildEncounters = 32;
constexpr std::size_t kMaxRequiredConditions = 32;
constexpr ScriptApiVersion kWildEncounterApi{8, 3, 0};

// The interactive record of an actor of this package, or null.
const ActorDeclaration* ownInteractiveActor(const PackageRegistry& registry, const PackageCompilation& compilation,
                                            std::string_view actor) {
  const ActorDeclaration* declaration = registry.findActor(actor);
  // An actor of another package is treated exactly like an unknown one, so callers need a single
  // null check.
  return declaration != nullptr && declaration->package == compilation.package ? declaration : nullptr;
}

// A win or catch may only set a progress flag that this package's own personal state backs.
bool ownsProgressFlag(const PackageRegistry& registry, const PackageCompilation& compilation, std::string_view flag) {
  // Looks for the personal state of this package alone. A package that declares none owns no
  // progress flag, whatever the flag's name.
  const PersonalStateDeclaration* state = registry.findPersonalState(compilation.package);
  return state != nullptr && isOwnedProgressFlag(state->fields, flag);
}

// A missing member gives an empty string, which the callers here take as "not set".
std::string optionalText(const Json& object, std::string_view name, std::size_t maximumBytes) {
  const Json* member = findPackageMember(object, name);
  return member == nullptr ? std::string() : readPackageText(*member, maximumBytes);
}

// The member name is the profile's id and goes through the same identity check as the ids inside
// it. The record is appended as the last step, after all checks have passed.
void compileTrainerProfile(PackageRegistry& registry, const PackageCompilation& compilation, const std::string& key,
                           const Json& profile, const PackageHostContract& contract) {
  checkPackageFields(profile, {"source", "opponent", "team", "policy", "completion_flag"});
  const std::string source = readPackageIdentity(profile.at("source"));
  const std::string opponent = readPackageIdentity(profile.at("opponent"));
  const std::string id = readPackageIdentity(Json(key));

  const ActorDeclaration* offering = ownInteractiveActor(registry, compilation, source);
  const WorldActorDeclaration* fought = registry.findWorldActor(opponent);
  // The source must be an interactive actor of this package. The opponent need not be interactive,
  // but this package must declare it, it must be of kind "trainer", and both must be in the same
  // room.
  if (offering == nullptr || !compilation.actorIds.contains(opponent) || fought == nullptr ||
      fought->kind != "trainer" || fought->room != offering->room) {
    refuse("Invalid trainer profile authority");
  }

  const std::string completionFlag = optionalText(profile, "completion_flag", 128);
  // The flag is optional, but once given it must have the form of a progress flag and also be
  // backed by this package's state. The two checks are apart so that each gives its own message.
  if (!completionFlag.empty()) {
    if (!isProgressFlagBacking(completionFlag)) refuse("Invalid trainer completion flag");
    if (!ownsProgressFlag(registry, compilation, completionFlag)) {
      refuse("Trainer completion requires owned progress flag");
    }
  }
  const std::string policy = readPackageText(profile.at("policy"), 65536);
  const bool supervised = policy == "supervised";
  // A supervised profile can't do without a completion flag, while a standard one may leave it
  // out. Any other policy text is refused on the next line.
  if (supervised && completionFlag.empty()) refuse("Supervised trainer requires completion flag");
  if (!supervised && policy != "standard") refuse("Invalid trainer completion policy");

  const auto team = readTrainerTeam(registry, profile.at("team"), contract);
  if (team.empty()) refuse("Empty trainer profile team");

  auto& storage = registry.impl().storage;
  registry.impl().trainerProfiles.push_back({compilation.package, storage.storeText(id), storage.storeText(source),
                                             storage.storeText(opponent), storage.storeText(completionFlag), team,
                                             supervised ? 1 : 0});
}

// The package is compared as well as the id, so a condition of the same name in another package
// doesn't satisfy a "requires" entry.
bool declaresCondition(const PackageRegistry& registry, const PackageCompilation& compilation,
                       std::string_view condition) {
  const auto conditions = registry.conditions();
  return std::any_of(conditions.begin(), conditions.end(), [&](const ConditionDeclaration& declaration) {
    return declaration.package == compilation.package && declaration.id == condition;
  });
}

// Source, species, flag, item, conditions and level are checked in turn, and the record is
// appended at the end. Because of that, the search for a repeated flag doesn't meet the encounter
// being compiled.
void compileWildEncounter(PackageRegistry& registry, const PackageCompilation& compilation, const std::string& key,
                          const Json& encounter, const PackageHostContract& contract) {
  checkPackageFields(encounter, {"source", "species", "level", "capture_flag", "consume_item", "requires"});
  const std::string source = readPackageIdentity(encounter.at("source"));
  const std::string id = readPackageIdentity(Json(key));
  if (ownInteractiveActor(registry, compilation, source) == nullptr) refuse("Invalid wild encounter source");

  const auto species = static_cast<std::int32_t>(readPackageInteger(encounter.at("species"), 1, 493));
  // The range check alone isn't enough: the host contract must also accept the number. If the
  // contract supplies no species check, no encounter can pass.
  if (!contract.species || !contract.species(species)) refuse("Unknown wild encounter species");

  const std::string captureFlag = readPackageText(encounter.at("capture_flag"), 128);
  if (!isProgressFlagBacking(captureFlag)) refuse("Invalid wild capture flag");
  if (!ownsProgressFlag(registry, compilation, captureFlag)) refuse("Wild capture requires owned progress flag");
  // The comparison is by flag alone, without looking at the package, so two encounters in the list
  // can't share a capture flag even when their species differ.
  const auto earlier = registry.wildEncounters();
  if (std::any_of(earlier.begin(), earlier.end(),
                  [&](const WildEncounterDeclaration& other) { return other.captureFlag == captureFlag; })) {
    refuse("Duplicate wild capture flag");
  }

  const std::string consumeItem = optionalText(encounter, "consume_item", 64);
  // An encounter that consumes nothing has an empty item here and skips the lookup; a named item
  // must be known to the host.
  if (!consumeItem.empty() && !contract.items.contains(consumeItem)) refuse("Unknown wild encounter item");

  // The trailing underscore is needed because "requires" is a keyword since C++20. The span stays
  // empty when the member is missing, which means the encounter has no conditions.
  std::span<const std::string_view> requires_;
  if (const Json* member = findPackageMember(encounter, "requires")) {
    requires_ = readPackageList(registry, *member, kMaxRequiredConditions);
    for (const auto condition : requires_) {
      if (!declaresCondition(registry, compilation, condition)) refuse("Unknown wild encounter condition");
    }
  }
  const auto level = static_cast<std::int32_t>(readPackageInteger(encounter.at("level"), 1, 100));

  auto& storage = registry.impl().storage;
  registry.impl().wildEncounters.push_back({compilation.package, storage.storeText(id), storage.storeText(source),
                                            storage.storeText(captureFlag), storage.storeText(consumeItem), species,
                                            level, requires_});
}

// Returns null when the section is missing, so callers can tell that apart from a section that is
// present but empty. A value that isn't an object or has too many members is refused.
const Json* objectSection(const PackageCompilation& compilation, std::string_view name, std::size_t maximum) {
  const Json* section = findPackageMember(compilation.declarations, name);
  if (section != nullptr && (!section->is_object() || section->size() > maximum)) refuse("Invalid package object");
  return section;
}

}  // namespace

void compileConditions(PackageRegistry& registry, PackageCompilation& compilation) {
  const Json* conditions = objectSection(compilation, "conditions", kMaxConditions);
  if (conditions == nullptr) return;
  auto& storage = registry.impl().storage;
  for (const auto& member : conditions->items()) {
    const std::string id = readPackageIdentity(Json(member.key()));
    const std::string expression = readPackageText(member.value(), 2048);
    // The parsed term is used just to prove that the expression can be read. What gets stored is
    // the expression text itself, under the condition's id.
    if (!readConditionTerm(expression)) refuse("Invalid condition expression");
    registry.impl().conditions.push_back({compilation.package, storage.storeText(id), storage.storeText(expression)});
  }
}

void compileTrainerProfiles(PackageRegistry& registry, PackageCompilation& compilation,
                            const PackageHostContract& contract) {
  const Json* profiles = objectSection(compilation, "trainer_profiles", kMaxTrainerProfiles);
  if (profiles == nullptr) return;
  for (const auto& member : profiles->items()) {
    compileTrainerProfile(registry, compilation, member.key(), member.value(), contract);
  }
}

void compileWildEncounters(PackageRegistry& registry, PackageCompilation& compilation,
                           const PackageHostContract& contract) {
  const Json* encounters = objectSection(compilation, "wild_encounters", kMaxWildEncounters);
  // An empty section returns before the version check. A package for API 8.2.0 may therefore carry
  // an empty "wild_encounters" object, but is refused as soon as it holds one encounter.
  if (encounters == nullptr || encounters->empty()) return;
  if (!packageApiAtLeast(compilation.apiVersion, kWildEncounterApi)) refuse("Wild encounters require Lua API 8.3.0");
  for (const auto& member : encounters->items()) {
    compileWildEncounter(registry, compilation, member.key(), member.value(), contract);
  }
}

}  // namespace yorl::scriptPackages
