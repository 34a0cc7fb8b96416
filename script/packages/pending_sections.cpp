// Declaration sections whose readers are not part of this build yet: each accepts only its default
// (absent or empty) and refuses any declaration, so nothing a package declares is silently dropped.
#include <stdexcept>
#include <string>

#include "script/packages/package_sections.h"

namespace yorl::scriptPackages {

namespace {

// Lets a declaration section pass only in its empty default form and throws for any other content,
// naming the section. Each compile function hands one member name to refuseOptional, which looks
// in the declarations, or to refuseRequired, which looks in the runtime object; both end in
// refuseDeclared. Nothing is written to the registry or the compilation.
enum class Default { absent, emptyArray, emptyObject };

void refuseDeclared(const Json& value, std::string_view name, Default fallback) {
  // The kind must match as well as the emptiness: {} is refused where an empty array is the
  // default, and [] where an empty object is. With Default::absent neither side can hold, so a
  // value that is present is refused whatever it contains.
  const bool empty = (fallback == Default::emptyArray && value.is_array() && value.empty()) ||
                     (fallback == Default::emptyObject && value.is_object() && value.empty());
  if (!empty) throw std::invalid_argument("Package declaration section is not supported yet: " + std::string(name));
}

void refuseOptional(const Json& owner, std::string_view name, Default fallback) {
  // A member that is not there needs no check, which is how an absent section passes for all three
  // defaults.
  if (const Json* value = findPackageMember(owner, name)) refuseDeclared(*value, name, fallback);
}

// A required runtime member: a missing one fails with the JSON library's own error first.
void refuseRequired(const Json& owner, std::string_view name) { refuseDeclared(owner.at(name), name, Default::emptyArray); }

}  // namespace

// collectActorIds has already read this section for every package by the time declarations are
// compiled, so a malformed or duplicate identity is reported there and a valid actor is refused
// here.
void compileActors(PackageRegistry&, PackageCompilation& compilation, const PackageHostContract&) {
  refuseOptional(compilation.declarations, "actors", Default::emptyArray);
}

void compileConditions(PackageRegistry&, PackageCompilation& compilation) {
  refuseOptional(compilation.declarations, "conditions", Default::emptyObject);
}

void compileTrainerObservations(PackageRegistry&, PackageCompilation& compilation) {
  refuseOptional(compilation.declarations, "trainer_observations", Default::emptyArray);
}

// Unlike the sections with an empty default, even an empty object is refused here; the member has
// to be left out.
void compilePersonalState(PackageRegistry&, PackageCompilation& compilation, const PackageHostContract&) {
  refuseOptional(compilation.declarations, "personal_state", Default::absent);
}

void compileTrainerProfiles(PackageRegistry&, PackageCompilation& compilation, const PackageHostContract&) {
  refuseOptional(compilation.declarations, "trainer_profiles", Default::emptyObject);
}

void compileWildEncounters(PackageRegistry&, PackageCompilation& compilation, const PackageHostContract&) {
  refuseOptional(compilation.declarations, "wild_encounters", Default::emptyObject);
}

void compileSessionState(PackageRegistry&, PackageCompilation& compilation) {
  refuseOptional(compilation.declarations, "session_state", Default::absent);
}

void compileItemInteractions(PackageRegistry&, PackageCompilation& compilation, const PackageHostContract&) {
  refuseOptional(compilation.declarations, "item_interactions", Default::emptyObject);
}

void compileJournalEntries(PackageRegistry&, PackageCompilation& compilation) {
  refuseOptional(compilation.declarations, "journal_entries", Default::emptyArray);
}

void compileFeedingEffects(PackageRegistry&, PackageCompilation& compilation, const PackageHostContract&) {
  refuseOptional(compilation.declarations, "feeding_effects", Default::emptyObject);
}

// Read from the runtime object, where the member must exist: [] passes, while leaving it out
// throws.
void compileDailyRewards(PackageRegistry&, PackageCompilation& compilation, const PackageHostContract&) {
  refuseRequired(compilation.runtime, "dailyRewards");
}

void compileWorldEvents(PackageRegistry&, PackageCompilation& compilation, const PackageHostContract&) {
  refuseOptional(compilation.declarations, "world_events", Default::emptyArray);
}

// The default is an empty array here too, so an empty object is refused.
void compileEnvironment(PackageRegistry&, PackageCompilation& compilation, const PackageHostContract&) {
  refuseRequired(compilation.runtime, "environment");
}

}  // namespace yorl::scriptPackages
