// The members of a package registry, written by the package set reader and the declaration section readers.
#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/packages/package_readers.h"
#include "script/packages/package_records.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_storage.h"

namespace yorl::scriptPackages {

using NameSet = std::set<std::string, std::less<>>;
// The transparent comparator lets find take a string_view without building a string. Indexing with
// operator[] still needs a std::string key, which is why the writer converts its arguments before
// it assigns.
template <class Value>
using NameMap = std::map<std::string, Value, std::less<>>;

// Every list grows only while the registry is built; once linked nothing changes.
struct PackageRegistry::Impl {
  PackageRepresentation representation = PackageRepresentation::executable;
  // JSON null until a document is set. It is kept whole beside the compiled records because
  // clientProjection copies and dumps it instead of rebuilding the text from them.
  Json document;
  // A view only, so its characters must live in storage or in something else that lasts as long as
  // the registry.
  std::string_view baseWorld;
  PackageStorage storage;

  // Like the other vectors here, this one may move its records when it grows, so a pointer or
  // reference to an entry is dependable only once nothing more is added.
  std::vector<PackageEntry> packages;
  std::vector<PackageDependencyDeclaration> packageDependencies;
  std::string_view journeyIntroductionOwner;
  NameMap<NameSet> packageAudio;
  NameSet textKeys;
  std::vector<PackageCatalog> catalogs;

  std::vector<WorldActorDeclaration> worldActors;
  std::vector<ActorDeclaration> actors;
  std::vector<ActorTextDeclaration> actorTexts;
  std::vector<ScheduleDeclaration> schedules;
  std::vector<TrainerObservationDeclaration> trainerObservations;
  // Keys and values are owned strings, so neither depends on storage.
  NameMap<std::string> identityOwners;
  NameMap<std::string> arrivalAudioByActor;
  NameSet calendarPackages;
  NameSet presenceServicePackages;

  std::vector<PersonalStateDeclaration> personalStates;
  // The map owns the package names but not the field arrays: each span points at fields that must
  // be held elsewhere, such as in storage.
  NameMap<std::span<const StateFieldDeclaration>> sessionStates;

  std::vector<ConditionDeclaration> conditions;
  std::vector<TrainerProfileDeclaration> trainerProfiles;
  std::vector<WildEncounterDeclaration> wildEncounters;

  std::vector<ItemInteractionDeclaration> itemInteractions;
  std::vector<JournalEntryDeclaration> journalEntries;
  std::vector<PersonalViewDeclaration> personalViews;
  std::vector<FeedingEffectDeclaration> feedingEffects;
  std::vector<DailyRewardDeclaration> dailyRewards;

  std::vector<WorldListenerDeclaration> worldListeners;
  std::vector<EnvironmentActorDeclaration> environmentActors;

  std::vector<PresenceDeclaration> presences;
  std::vector<ShopStock> shops;
  std::vector<MerchantOffer> offers;
  std::vector<ContactDeclaration> contacts;
  std::vector<EnvironmentIdentity> environmentIdentities;

  NameSet actorIds;
};

}  // namespace yorl::scriptPackages
