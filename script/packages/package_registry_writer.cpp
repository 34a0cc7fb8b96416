// Writing records into a registry under construction.
#include "script/packages/package_registry_writer.h"

#include <algorithm>
#include <string>

#include "script/packages/package_registry_impl.h"

namespace yorl::scriptPackages {

namespace {

// Left without a general definition on purpose: only the record types specialized below have a
// list. A new record kind needs a line in the table below and a matching instantiation of add.
template <class Record>
std::vector<Record>& listOf(PackageRegistry::Impl& impl);

// Each use ties one record type to one vector of the registry. For example, the pair ShopStock and
// shops yields a listOf<ShopStock> that returns impl.shops, so the choice of list is made at
// compile time.
#define ORVANE_RECORD_LIST(Record, member)                            \
  template <>                                                         \
  std::vector<Record>& listOf<Record>(PackageRegistry::Impl & impl) { \
    return impl.member;                                               \
  }

ORVANE_RECORD_LIST(PackageEntry, packages)
ORVANE_RECORD_LIST(PackageDependencyDeclaration, packageDependencies)
ORVANE_RECORD_LIST(PackageCatalog, catalogs)
ORVANE_RECORD_LIST(WorldActorDeclaration, worldActors)
ORVANE_RECORD_LIST(ActorDeclaration, actors)
ORVANE_RECORD_LIST(ActorTextDeclaration, actorTexts)
ORVANE_RECORD_LIST(ScheduleDeclaration, schedules)
ORVANE_RECORD_LIST(TrainerObservationDeclaration, trainerObservations)
ORVANE_RECORD_LIST(PersonalStateDeclaration, personalStates)
ORVANE_RECORD_LIST(ConditionDeclaration, conditions)
ORVANE_RECORD_LIST(WildEncounterDeclaration, wildEncounters)
ORVANE_RECORD_LIST(ItemInteractionDeclaration, itemInteractions)
ORVANE_RECORD_LIST(FeedingEffectDeclaration, feedingEffects)
ORVANE_RECORD_LIST(DailyRewardDeclaration, dailyRewards)
ORVANE_RECORD_LIST(WorldListenerDeclaration, worldListeners)
ORVANE_RECORD_LIST(EnvironmentActorDeclaration, environmentActors)
ORVANE_RECORD_LIST(PresenceDeclaration, presences)
ORVANE_RECORD_LIST(ShopStock, shops)
ORVANE_RECORD_LIST(MerchantOffer, offers)
ORVANE_RECORD_LIST(ContactDeclaration, contacts)
ORVANE_RECORD_LIST(EnvironmentIdentity, environmentIdentities)

#undef ORVANE_RECORD_LIST

}  // namespace

// Keeps a reference to the registry's members and owns nothing, so the registry must outlive the
// writer.
PackageRegistryWriter::PackageRegistryWriter(PackageRegistry& registry) : impl_(registry.impl()) {}

// Put the returned view into records, not the argument: it refers to the registry's storage, while
// the argument may point at a caller's short-lived buffer.
std::string_view PackageRegistryWriter::text(std::string_view value) { return impl_.storage.storeText(value); }

PackageStorage& PackageRegistryWriter::storage() { return impl_.storage; }

// The name goes through text first because baseWorld is only a view and would dangle once the
// caller's string is gone.
void PackageRegistryWriter::setBaseWorld(std::string_view world) { impl_.baseWorld = text(world); }

// Replaces any earlier document and touches nothing else. No records are derived from it, so a
// fixture must keep the document and the added records in step itself.
void PackageRegistryWriter::setDocument(nlohmann::json document) { impl_.document = std::move(document); }

// The body lives in this source file, so other files can call add only for the types instantiated
// explicitly below.
template <class Record>
Record& PackageRegistryWriter::add(Record record) {
  std::vector<Record>& records = listOf<Record>(impl_);
  // Appending may reallocate this vector and so invalidate earlier references to records of the
  // same kind; other kinds have their own vectors and are unaffected. Nothing is compared with
  // existing records, so two with the same id both stay, in the order they were added.
  records.push_back(std::move(record));
  return records.back();
}

template PackageEntry& PackageRegistryWriter::add(PackageEntry);
template PackageDependencyDeclaration& PackageRegistryWriter::add(PackageDependencyDeclaration);
template PackageCatalog& PackageRegistryWriter::add(PackageCatalog);
template WorldActorDeclaration& PackageRegistryWriter::add(WorldActorDeclaration);
template ActorDeclaration& PackageRegistryWriter::add(ActorDeclaration);
template ActorTextDeclaration& PackageRegistryWriter::add(ActorTextDeclaration);
template ScheduleDeclaration& PackageRegistryWriter::add(ScheduleDeclaration);
template TrainerObservationDeclaration& PackageRegistryWriter::add(TrainerObservationDeclaration);
template PersonalStateDeclaration& PackageRegistryWriter::add(PersonalStateDeclaration);
template ConditionDeclaration& PackageRegistryWriter::add(ConditionDeclaration);
template WildEncounterDeclaration& PackageRegistryWriter::add(WildEncounterDeclaration);
template ItemInteractionDeclaration& PackageRegistryWriter::add(ItemInteractionDeclaration);
template FeedingEffectDeclaration& PackageRegistryWriter::add(FeedingEffectDeclaration);
template DailyRewardDeclaration& PackageRegistryWriter::add(DailyRewardDeclaration);
template WorldListenerDeclaration& PackageRegistryWriter::add(WorldListenerDeclaration);
template EnvironmentActorDeclaration& PackageRegistryWriter::add(EnvironmentActorDeclaration);
template PresenceDeclaration& PackageRegistryWriter::add(PresenceDeclaration);
template ShopStock& PackageRegistryWriter::add(ShopStock);
template MerchantOffer& PackageRegistryWriter::add(MerchantOffer);
template ContactDeclaration& PackageRegistryWriter::add(ContactDeclaration);
template EnvironmentIdentity& PackageRegistryWriter::add(EnvironmentIdentity);

// The key is copied into the set, so the argument need not outlive the call, and declaring it
// twice leaves one entry.
void PackageRegistryWriter::declareTextKey(std::string_view key) { impl_.textKeys.emplace(key); }

// Looks the key up first and erases by iterator, which avoids building a string for the search. A
// key that was never declared is ignored.
void PackageRegistryWriter::forgetTextKey(std::string_view key) {
  if (const auto found = impl_.textKeys.find(key); found != impl_.textKeys.end()) impl_.textKeys.erase(found);
}

// The first audio of a package creates its set and later ones join it. Two different names for one
// package give one map entry holding two names, and a repeated name changes nothing.
void PackageRegistryWriter::declareAudio(std::string_view package, std::string_view audio) {
  impl_.packageAudio[std::string(package)].emplace(audio);
}

void PackageRegistryWriter::declareActorId(std::string_view id) { impl_.actorIds.emplace(id); }

// The last call wins: naming a second package for the same identity overwrites the first without
// an error.
void PackageRegistryWriter::setIdentityOwner(std::string_view identity, std::string_view package) {
  impl_.identityOwners[std::string(identity)] = std::string(package);
}

void PackageRegistryWriter::useCalendar(std::string_view package) { impl_.calendarPackages.emplace(package); }

void PackageRegistryWriter::usePresenceService(std::string_view package) {
  impl_.presenceServicePackages.emplace(package);
}

// Stores the span, not the fields, so they must outlive the registry's use of them; a span
// returned by list meets this. A second call for the same package replaces its fields and does not
// merge them.
void PackageRegistryWriter::setSessionState(std::string_view package, std::span<const StateFieldDeclaration> fields) {
  impl_.sessionStates[std::string(package)] = fields;
}

// Both package and id must match, so a condition with the same id in another package stays. Later
// records shift down to close the gap, which invalidates references that add returned for them.
void PackageRegistryWriter::removeCondition(std::string_view package, std::string_view id) {
  std::erase_if(impl_.conditions, [package, id](const ConditionDeclaration& condition) {
    return condition.package == package && condition.id == id;
  });
}

// Removes every record of this actor, but leaves its entries in actorIds and identityOwners, which
// are kept separately.
void PackageRegistryWriter::removeEnvironmentActor(std::string_view actor) {
  std::erase_if(impl_.environmentActors,
                [actor](const EnvironmentActorDeclaration& declared) { return declared.actor == actor; });
}

// Packages marked through usePresenceService stay marked; only the presence records go.
void PackageRegistryWriter::clearPresences() { impl_.presences.clear(); }

}  // namespace yorl::scriptPackages
