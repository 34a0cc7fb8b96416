// The immutable package registry compiled from a package set, and the entry points that read package sets.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "script/packages/package_records.h"

namespace yorl::scriptPackages {

struct PackageHostContract;

// Built once by readPackageSet and shared as a pointer to const. Queries are linear searches in
// registry order; a "find" gives null and a text query an empty view when nothing matches.
class PackageRegistry {
 public:
  struct Impl;

  // A new, empty registry under construction. Only the package set reader (and tests of the
  // section readers) make one; it is complete once link has succeeded.
  static std::unique_ptr<PackageRegistry> underConstruction(PackageRepresentation representation);

  ~PackageRegistry();
  PackageRegistry(const PackageRegistry&) = delete;
  PackageRegistry& operator=(const PackageRegistry&) = delete;

  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

  // Checks of the complete set after every package is compiled; throws on the first violation.
  void link(const PackageHostContract& contract);
  // The registry-wide checks of personal state and context budgets; called by link.
  void assemble() const;

  PackageRepresentation representation() const;
  std::string_view baseWorld() const;
  std::span<const PackageEntry> packages() const;
  const PackageEntry* findPackage(std::string_view id) const;
  const PackageEntry* journeyIntroductionPackage() const;
  std::span<const PackageCatalog> catalogs() const;
  std::span<const WorldActorDeclaration> worldActors() const;
  const WorldActorDeclaration* findWorldActor(std::string_view actor) const;
  std::span<const ActorDeclaration> actors() const;
  const ActorDeclaration* findActor(std::string_view actor) const;
  std::string_view actorText(std::string_view actor, std::string_view field) const;
  std::span<const PresenceDeclaration> presences() const;
  std::string_view presenceObservation(std::string_view actor, std::string_view observation) const;
  std::span<const EnvironmentIdentity> environmentIdentities() const;
  const EnvironmentIdentity* findEnvironmentIdentity(std::string_view actor) const;
  std::span<const EnvironmentActorDeclaration> environmentActors() const;
  const EnvironmentActorDeclaration* findEnvironmentActor(std::string_view actor) const;
  const EnvironmentSceneDeclaration* findEnvironmentScene(std::string_view actor, std::string_view scene) const;
  std::span<const WorldListenerDeclaration> worldListeners() const;
  const WorldListenerDeclaration* findWorldListener(std::string_view id) const;
  std::string_view speakerPackage(std::string_view speaker) const;
  std::span<const ShopStock> shops() const;
  std::span<const MerchantOffer> offers() const;
  std::span<const ContactDeclaration> contacts() const;
  std::span<const TrainerObservationDeclaration> trainerObservations() const;
  const TrainerProfileDeclaration* findTrainerProfile(std::string_view package, std::string_view id) const;
  std::span<const WildEncounterDeclaration> wildEncounters() const;
  const WildEncounterDeclaration* findWildEncounter(std::string_view package, std::string_view id) const;
  std::span<const ConditionDeclaration> conditions() const;
  std::span<const ScheduleDeclaration> schedules() const;
  const ScheduleDeclaration* findSchedule(std::string_view actor) const;
  std::span<const PersonalStateDeclaration> personalStates() const;
  const PersonalStateDeclaration* findPersonalState(std::string_view package) const;
  std::span<const StateFieldDeclaration> sessionStateFields(std::string_view package) const;
  const ItemInteractionDeclaration* findItemInteraction(std::string_view item) const;
  std::span<const JournalEntryDeclaration> journalEntries() const;
  const JournalEntryDeclaration* findJournalEntry(std::string_view id) const;
  std::span<const PersonalViewDeclaration> personalViews() const;
  const PersonalViewDeclaration* findPersonalView(std::string_view package) const;
  std::span<const DailyRewardDeclaration> dailyRewards() const;
  const DailyRewardDeclaration* findDailyReward(std::string_view source) const;
  std::span<const FeedingEffectDeclaration> feedingEffects() const;
  bool declaresAudio(std::string_view package, std::string_view audio) const;
  std::string_view arrivalAudio(std::string_view actor) const;
  bool hasTextKey(std::string_view key) const;
  bool usesCalendar(std::string_view package) const;
  bool usesPresenceService(std::string_view package) const;
  // The package that declared an actor identity; empty when none did.
  std::string_view identityOwner(std::string_view identity) const;

 private:
  explicit PackageRegistry(PackageRepresentation representation);

  std::unique_ptr<Impl> impl_;
};

// Where reading a package set has got to: the package being read and the member of it, so that whoever reports a
// failure can say where it lies. Empty while no package is being read.
struct PackageSetPosition {
  std::string package;
  std::string member;
};

// Reads a package set document against a host contract and returns the complete registry, or throws. `position`,
// when given, follows the reading.
std::shared_ptr<const PackageRegistry> readPackageSet(std::string_view text, const PackageHostContract& contract,
                                                      PackageRepresentation representation,
                                                      PackageSetPosition* position = nullptr);

// The registry of the built-in empty package set (executable).
std::shared_ptr<const PackageRegistry> emptyPackageSet();

// The text of the built-in empty package set.
inline constexpr std::string_view kEmptyPackageSetText = R"({"schema":1,"baseWorld":"empty-fixture","packages":[]})";

}  // namespace yorl::scriptPackages
