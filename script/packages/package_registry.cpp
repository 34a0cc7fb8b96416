// Queries of the package registry: linear searches over its record lists in registry order.
#include "script/packages/package_registry.h"

#include <algorithm>

#include "script/packages/package_registry_impl.h"

namespace yorl::scriptPackages {

namespace {

// Answers questions about a filled registry by scanning its record lists from the front, or by
// looking up a key in its maps and sets. Where records share a key, the list searches return the
// first one added. Absence is reported without an exception, as a null pointer, an empty view or
// span, or false. Pointers, spans and views lead into the registry's own data, so they must not
// outlive it, nor be kept while steps such as linkPresences still append to the lists.
template <class Record, class Predicate>
const Record* findFirst(const std::vector<Record>& records, Predicate predicate) {
  const auto found = std::find_if(records.begin(), records.end(), predicate);
  return found == records.end() ? nullptr : &*found;
}

}  // namespace

// A new registry holds just its representation; compiling and linking steps fill in the records
// later through impl().
PackageRegistry::PackageRegistry(PackageRepresentation representation) : impl_(std::make_unique<Impl>()) {
  impl_->representation = representation;
}

// Defined here because destroying the unique_ptr needs the complete Impl type, which the include
// of package_registry_impl.h supplies.
PackageRegistry::~PackageRegistry() = default;

std::unique_ptr<PackageRegistry> PackageRegistry::underConstruction(PackageRepresentation representation) {
  return std::unique_ptr<PackageRegistry>(new PackageRegistry(representation));
}

PackageRepresentation PackageRegistry::representation() const { return impl_->representation; }

std::string_view PackageRegistry::baseWorld() const { return impl_->baseWorld; }

std::span<const PackageEntry> PackageRegistry::packages() const { return impl_->packages; }

const PackageEntry* PackageRegistry::findPackage(std::string_view id) const {
  return findFirst(impl_->packages, [id](const PackageEntry& entry) { return entry.id == id; });
}

// Null has two causes: no owner was recorded, or the recorded owner is not among the packages.
const PackageEntry* PackageRegistry::journeyIntroductionPackage() const {
  if (impl_->journeyIntroductionOwner.empty()) return nullptr;
  return findPackage(impl_->journeyIntroductionOwner);
}

std::span<const PackageCatalog> PackageRegistry::catalogs() const { return impl_->catalogs; }

std::span<const WorldActorDeclaration> PackageRegistry::worldActors() const { return impl_->worldActors; }

// Searches the world records, which tell where an actor stands and what it carries. findActor
// searches the separate list of interactive records, so finding an id in one says nothing about
// the other.
const WorldActorDeclaration* PackageRegistry::findWorldActor(std::string_view actor) const {
  return findFirst(impl_->worldActors, [actor](const WorldActorDeclaration& record) { return record.id == actor; });
}

std::span<const ActorDeclaration> PackageRegistry::actors() const { return impl_->actors; }

const ActorDeclaration* PackageRegistry::findActor(std::string_view actor) const {
  return findFirst(impl_->actors, [actor](const ActorDeclaration& record) { return record.id == actor; });
}

// Returns the stored text key for the pair of actor and field. An empty result means no record or
// an empty key; addEnvironmentIdentity relies on this to move on to its next source of a name or
// description.
std::string_view PackageRegistry::actorText(std::string_view actor, std::string_view field) const {
  const auto* text = findFirst(impl_->actorTexts, [actor, field](const ActorTextDeclaration& record) {
    return record.actor == actor && record.field == field;
  });
  return text == nullptr ? std::string_view() : text->textKey;
}

// After linkPresences this list also holds the self presences it added, not just the declared
// ones.
std::span<const PresenceDeclaration> PackageRegistry::presences() const { return impl_->presences; }

// Two steps: the first presence of the actor, then the observation id within it. An unknown actor
// and an unknown observation both give an empty view, so a caller cannot tell them apart.
std::string_view PackageRegistry::presenceObservation(std::string_view actor, std::string_view observation) const {
  const auto* presence =
      findFirst(impl_->presences, [actor](const PresenceDeclaration& record) { return record.actor == actor; });
  if (presence == nullptr) return {};
  for (const auto& entry : presence->observations) {
    if (entry.id == observation) return entry.textKey;
  }
  return {};
}

std::span<const EnvironmentIdentity> PackageRegistry::environmentIdentities() const {
  return impl_->environmentIdentities;
}

// The key is the actor behind the presence, not the identity it shows. Null is normal for
// characters that linking passed over, such as contacts or those with a required item.
const EnvironmentIdentity* PackageRegistry::findEnvironmentIdentity(std::string_view actor) const {
  return findFirst(impl_->environmentIdentities,
                   [actor](const EnvironmentIdentity& record) { return record.actor == actor; });
}

std::span<const EnvironmentActorDeclaration> PackageRegistry::environmentActors() const {
  return impl_->environmentActors;
}

const EnvironmentActorDeclaration* PackageRegistry::findEnvironmentActor(std::string_view actor) const {
  return findFirst(impl_->environmentActors,
                   [actor](const EnvironmentActorDeclaration& record) { return record.actor == actor; });
}

// Scene ids are looked up within one actor's scenes, so two actors may use the same scene id
// without clashing. Null means that either the actor or the scene is unknown.
const EnvironmentSceneDeclaration* PackageRegistry::findEnvironmentScene(std::string_view actor,
                                                                         std::string_view scene) const {
  const auto* environmentActor = findEnvironmentActor(actor);
  if (environmentActor == nullptr) return nullptr;
  for (const auto& record : environmentActor->scenes) {
    if (record.id == scene) return &record;
  }
  return nullptr;
}

std::span<const WorldListenerDeclaration> PackageRegistry::worldListeners() const { return impl_->worldListeners; }

const WorldListenerDeclaration* PackageRegistry::findWorldListener(std::string_view id) const {
  return findFirst(impl_->worldListeners, [id](const WorldListenerDeclaration& record) { return record.id == id; });
}

// A speaker may be an environment actor or a world listener. Actors are tried first, so if one id
// names both, the actor's package is returned; an id that names neither gives an empty view.
std::string_view PackageRegistry::speakerPackage(std::string_view speaker) const {
  if (const auto* actor = findEnvironmentActor(speaker)) return actor->package;
  if (const auto* listener = findWorldListener(speaker)) return listener->package;
  return {};
}

std::span<const ShopStock> PackageRegistry::shops() const { return impl_->shops; }

std::span<const MerchantOffer> PackageRegistry::offers() const { return impl_->offers; }

// Returned whole, like shops and offers; a caller who wants the entries of one actor must filter
// by its id.
std::span<const ContactDeclaration> PackageRegistry::contacts() const { return impl_->contacts; }

std::span<const TrainerObservationDeclaration> PackageRegistry::trainerObservations() const {
  return impl_->trainerObservations;
}

// Ids are matched together with their package: "p1" and "p2" may both declare a profile "x", and
// each lookup finds its own.
const TrainerProfileDeclaration* PackageRegistry::findTrainerProfile(std::string_view package,
                                                                     std::string_view id) const {
  return findFirst(impl_->trainerProfiles, [package, id](const TrainerProfileDeclaration& record) {
    return record.package == package && record.id == id;
  });
}

std::span<const WildEncounterDeclaration> PackageRegistry::wildEncounters() const { return impl_->wildEncounters; }

// Both parts of the key must match here too, so a wild encounter id alone does not identify a
// record.
const WildEncounterDeclaration* PackageRegistry::findWildEncounter(std::string_view package,
                                                                   std::string_view id) const {
  return findFirst(impl_->wildEncounters, [package, id](const WildEncounterDeclaration& record) {
    return record.package == package && record.id == id;
  });
}

std::span<const ConditionDeclaration> PackageRegistry::conditions() const { return impl_->conditions; }

std::span<const ScheduleDeclaration> PackageRegistry::schedules() const { return impl_->schedules; }

// Gives only the first schedule of an actor. If it has several, say one for weekdays "12" and a
// later one for "6", the second is seen only through schedules().
const ScheduleDeclaration* PackageRegistry::findSchedule(std::string_view actor) const {
  return findFirst(impl_->schedules, [actor](const ScheduleDeclaration& record) { return record.actor == actor; });
}

std::span<const PersonalStateDeclaration> PackageRegistry::personalStates() const { return impl_->personalStates; }

// Null means that the package has no personal state, because compilePersonalState adds no record
// when the declaration is absent.
const PersonalStateDeclaration* PackageRegistry::findPersonalState(std::string_view package) const {
  return findFirst(impl_->personalStates,
                   [package](const PersonalStateDeclaration& record) { return record.package == package; });
}

// A package without session state gives an empty span here, where findPersonalState gives null, so
// callers can loop over the result without a check.
std::span<const StateFieldDeclaration> PackageRegistry::sessionStateFields(std::string_view package) const {
  const auto found = impl_->sessionStates.find(package);
  return found == impl_->sessionStates.end() ? std::span<const StateFieldDeclaration>() : found->second;
}

// The item alone is the key, so if two packages declare an interaction for the same item, the one
// registered first answers.
const ItemInteractionDeclaration* PackageRegistry::findItemInteraction(std::string_view item) const {
  return findFirst(impl_->itemInteractions,
                   [item](const ItemInteractionDeclaration& record) { return record.item == item; });
}

std::span<const JournalEntryDeclaration> PackageRegistry::journalEntries() const { return impl_->journalEntries; }

const JournalEntryDeclaration* PackageRegistry::findJournalEntry(std::string_view id) const {
  return findFirst(impl_->journalEntries, [id](const JournalEntryDeclaration& record) { return record.id == id; });
}

std::span<const PersonalViewDeclaration> PackageRegistry::personalViews() const { return impl_->personalViews; }

// The view lists actors and journals by id; a journal's own record comes from findJournalEntry.
const PersonalViewDeclaration* PackageRegistry::findPersonalView(std::string_view package) const {
  return findFirst(impl_->personalViews,
                   [package](const PersonalViewDeclaration& record) { return record.package == package; });
}

std::span<const DailyRewardDeclaration> PackageRegistry::dailyRewards() const { return impl_->dailyRewards; }

// Matches the record's source, not its key or item, so a source with several rewards yields the
// first.
const DailyRewardDeclaration* PackageRegistry::findDailyReward(std::string_view source) const {
  return findFirst(impl_->dailyRewards,
                   [source](const DailyRewardDeclaration& record) { return record.source == source; });
}

std::span<const FeedingEffectDeclaration> PackageRegistry::feedingEffects() const { return impl_->feedingEffects; }

bool PackageRegistry::declaresAudio(std::string_view package, std::string_view audio) const {
  const auto found = impl_->packageAudio.find(package);
  // The end test must come first, since found->second may not be read when the package has no
  // entry. An unknown package and an undeclared audio id both give false.
  return found != impl_->packageAudio.end() && found->second.contains(audio);
}

// An empty view means that no arrival audio is recorded for the actor; otherwise the view points
// at the text held in the map.
std::string_view PackageRegistry::arrivalAudio(std::string_view actor) const {
  const auto found = impl_->arrivalAudioByActor.find(actor);
  return found == impl_->arrivalAudioByActor.end() ? std::string_view() : std::string_view(found->second);
}

// Confirms that a key is known to the registry; it does not return the text or say which package
// or language supplies it.
bool PackageRegistry::hasTextKey(std::string_view key) const { return impl_->textKeys.contains(key); }

bool PackageRegistry::usesCalendar(std::string_view package) const { return impl_->calendarPackages.contains(package); }

bool PackageRegistry::usesPresenceService(std::string_view package) const {
  return impl_->presenceServicePackages.contains(package);
}

// An empty view means that no package owns the identity. checkIdentity reads the same map and asks
// for no dependency in that case, so an empty owner is a valid state and not an error.
std::string_view PackageRegistry::identityOwner(std::string_view identity) const {
  const auto found = impl_->identityOwners.find(identity);
  return found == impl_->identityOwners.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace yorl::scriptPackages
