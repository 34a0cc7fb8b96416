// The declaration sections that the package compiler hands to their own readers, in compile order.
#pragma once

#include "script/packages/package_declarations.h"

namespace yorl::scriptPackages {

// The longest text a package may give for a name, speaker, behaviour or reward field.
inline constexpr std::size_t kLongText = 65536;

// "actors": world, interactive, text, schedule and arrival audio records of the package's actors;
// fills compilation.actorIds and compilation.visibleActors.
void compileActors(PackageRegistry& registry, PackageCompilation& compilation, const PackageHostContract& contract);
// "conditions".
void compileConditions(PackageRegistry& registry, PackageCompilation& compilation);
// "trainer_observations".
void compileTrainerObservations(PackageRegistry& registry, PackageCompilation& compilation);
// "personal_state".
void compilePersonalState(PackageRegistry& registry, PackageCompilation& compilation,
                          const PackageHostContract& contract);
// "trainer_profiles".
void compileTrainerProfiles(PackageRegistry& registry, PackageCompilation& compilation,
                            const PackageHostContract& contract);
// "wild_encounters".
void compileWildEncounters(PackageRegistry& registry, PackageCompilation& compilation,
                           const PackageHostContract& contract);
// "session_state".
void compileSessionState(PackageRegistry& registry, PackageCompilation& compilation);
// "item_interactions".
void compileItemInteractions(PackageRegistry& registry, PackageCompilation& compilation,
                             const PackageHostContract& contract);
// "journal_entries", then the package's personal view.
void compileJournalEntries(PackageRegistry& registry, PackageCompilation& compilation);
// "feeding_effects".
void compileFeedingEffects(PackageRegistry& registry, PackageCompilation& compilation,
                           const PackageHostContract& contract);
// The runtime's "dailyRewards" (required).
void compileDailyRewards(PackageRegistry& registry, PackageCompilation& compilation,
                         const PackageHostContract& contract);
// "world_events".
void compileWorldEvents(PackageRegistry& registry, PackageCompilation& compilation,
                        const PackageHostContract& contract);
// The runtime's "environment" (required).
void compileEnvironment(PackageRegistry& registry, PackageCompilation& compilation,
                        const PackageHostContract& contract);

}  // namespace yorl::scriptPackages
