// The names of the package format: the members of a package's runtime and of its declarations, the kinds of its
// actors and the services an interactive actor may offer. The compiler accepts exactly these.
#pragma once

#include <array>
#include <string_view>

namespace yorl::scriptPackages {

// The members of a package's "runtime" object: its frame (schema, identity, Lua API, source, declarations and
// catalogs) and the declarations kept beside "declarations" (environment actors, daily rewards and the client
// capabilities the package needs).
inline constexpr std::array<std::string_view, 9> kPackageRuntimeMembers = {
    "schema", "id", "api", "source", "declarations", "catalogs", "environment", "dailyRewards", "clientCapabilities"};

// The members of a package's "declarations" object, in the order the compiler reads them.
inline constexpr std::array<std::string_view, 20> kPackageDeclarationMembers = {"journey_introduction",
                                                                                "text_dependencies",
                                                                                "audio",
                                                                                "capabilities",
                                                                                "package_dependencies",
                                                                                "actors",
                                                                                "conditions",
                                                                                "trainer_observations",
                                                                                "shops",
                                                                                "offers",
                                                                                "contacts",
                                                                                "npc_presence",
                                                                                "personal_state",
                                                                                "trainer_profiles",
                                                                                "wild_encounters",
                                                                                "session_state",
                                                                                "item_interactions",
                                                                                "journal_entries",
                                                                                "feeding_effects",
                                                                                "world_events"};

// The kinds ("actor"."kind") of a package actor.
inline constexpr std::array<std::string_view, 10> kPackageActorKinds = {
    "pc", "npc", "shop", "guide", "healer", "object", "trainer", "excavation", "script_object", "rock_paper_scissors"};

// The services ("services") an interactive package actor may offer.
inline constexpr std::array<std::string_view, 9> kPackageActorServices = {
    "commerce", "presence", "excavation", "party", "calendar", "contact", "rest", "journey", "trainer"};

}  // namespace yorl::scriptPackages
