// The fixture package set reads against the shipped host contract, holds every kind of declaration the script tests
// lean on, and places its characters on free floor of shipped rooms. (A game over it is built in the fixture world
// tests.)
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/move_legality.h"
#include "game/script/fixture_package_set.h"
#include "script/packages/package_state.h"
#include "script/script_runtime.h"
#include "script/script_test_support.h"

namespace yorl::test {
namespace {

using scriptPackages::PackageRegistry;

// Checks the fixture packages as parsed data against literal values, from the whole set down to
// single declarations. The tests read one shared database, so none of them may change it; the one
// that adds catalogs does so on a copy. An ASSERT stands where later lines would dereference a
// null pointer or index past an end, an EXPECT where the test can go on and report more. Only the
// last test leaves the data and runs the packages' Lua in a runtime. Lists are copied into vectors
// through textsOf, so they compare with a literal, order included.
template <class Span>
std::vector<std::string> textsOf(const Span& span) {
  // The range constructor builds a std::string from each element, so a list of views works as well
  // as a list of strings.
  return std::vector<std::string>(span.begin(), span.end());
}

TEST(FixturePackages, ReadsAgainstTheShippedHostContract) {
  const Database& database = sharedFixtureDatabase();
  // The lines below dereference the contract, so a null pointer has to end the test here.
  ASSERT_NE(database.hostContract, nullptr);
  EXPECT_EQ(database.hostContract->baseWorld, "brindlewake");
  // Reads the packages once more, apart from the registry the database already holds. Whatever is
  // returned is dropped: the point is that nothing throws.
  EXPECT_NO_THROW(readFixtureRegistry(*database.hostContract));

  const PackageRegistry& registry = *database.packageRegistry;
  EXPECT_EQ(registry.baseWorld(), "brindlewake");
  EXPECT_EQ(registry.representation(), scriptPackages::PackageRepresentation::executable);
  // A new package changes this count and needs its two entries in the catalog list below, which
  // holds 7 packages times 2 languages, 14 in all.
  ASSERT_EQ(registry.packages().size(), 7u);
  for (const auto& package : registry.packages()) {
    // A plain text search: it shows that the source spells the function this way. That the
    // function also runs is left to ModulesRegisterAndAnswerTalkAndDescribe.
    EXPECT_NE(package.source.find("function M.handle"), std::string_view::npos) << package.id;
    EXPECT_NE(package.source.find("function M.describe"), std::string_view::npos) << package.id;
  }
  // Each package brings an English and a German catalog; the reader holds their keys equal.
  std::set<std::string> catalogs;
  for (const auto& catalog : registry.catalogs()) {
    // Joined into one text such as "arena_guild/de"; the set makes the comparison independent of
    // the order in which the registry lists its catalogs.
    catalogs.insert(std::string(catalog.package) + "/" + std::string(catalog.language));
  }
  EXPECT_EQ(catalogs, (std::set<std::string>{"arena_guild/de", "arena_guild/en", "fork_tales/de", "fork_tales/en",
                                             "hearth_games/de", "hearth_games/en", "lantern_watch/de",
                                             "lantern_watch/en", "market_hall/de", "market_hall/en", "meadow_folk/de",
                                             "meadow_folk/en", "wander_club/de", "wander_club/en"}));
  // The catalogs are localization documents the game's catalogs take in, and German differs from English.
  std::map<std::string, std::vector<std::string_view>> byDomain;
  // Several catalogs can share a domain, so their texts are gathered by domain first. The vectors
  // hold views, not copies: the text behind them has to live until addCatalog is done.
  for (const auto& catalog : registry.catalogs()) byDomain[std::string(catalog.domain)].push_back(catalog.text);
  // A copy, because adding catalogs and switching the language change the object, and the shared
  // database serves the other tests too.
  Localization localization = database.localization;
  ASSERT_NO_THROW(localization.addCatalog(byDomain));
  localization.setLanguagePreference("en");
  EXPECT_EQ(localization.text("meadow.guide.name", ""), "Shepherd Alwin");
  // Kept in a string of its own, so the English text is still at hand after the switch to German.
  const std::string english = localization.text("world.contacts.fork_caller.call", "");
  localization.setLanguagePreference("de");
  EXPECT_EQ(localization.text("meadow.guide.name", ""), "Schäfer Alwin");
  // Compares the two languages with each other and not with a literal, so either wording may
  // change as long as they differ.
  EXPECT_NE(localization.text("world.contacts.fork_caller.call", ""), english);
  // The shipped registry is not touched by the fixture's replacing it.
  EXPECT_NE(database.packageCatalogs->registry, database.packageRegistry);
}

// Walks a table of character and room and follows each id through three places: the world actor
// for the position, the actor for talking, and the room's grid for the tile. A character who is
// added or moved needs a changed row here.
TEST(FixturePackages, PlacesCharactersOnFreeFloorOfShippedRooms) {
  const Database& database = sharedFixtureDatabase();
  const PackageRegistry& registry = *database.packageRegistry;
  const std::vector<std::pair<std::string, std::string>> expected = {{"meadow_shepherd", "morgenau"},
                                                                     {"meadow_pedlar", "morgenau"},
                                                                     {"meadow_drover", "route1"},
                                                                     {"meadow_wanderer", "route1"},
                                                                     {"fork_caller", "fork"},
                                                                     {"lantern_keeper", "rest"},
                                                                     {"lantern_porter", "rest"},
                                                                     {"lantern_guard", "fork"},
                                                                     {"hearth_host", "home"},
                                                                     {"hearth_dice", "home"},
                                                                     {"hearth_loop", "home"},
                                                                     {"hearth_chain", "home"},
                                                                     {"hearth_shape", "home"},
                                                                     {"hearth_noise", "home"},
                                                                     {"wander_rambler", "foxwood_edge"},
                                                                     {"wander_crier", "foxwood_hollow"},
                                                                     {"wander_piper", "foxwood_hollow"},
                                                                     {"wander_drummer", "foxwood_hollow"},
                                                                     {"market_carer", "klang_center"},
                                                                     {"market_clerk", "klang_center"},
                                                                     {"market_porter", "klang_center"},
                                                                     {"arena_warden", "home_kitchen"},
                                                                     {"arena_squire", "home_kitchen"}};
  // The table has 23 different ids. The loop finds each of them, and the equal size rules out a
  // further character the table does not name.
  ASSERT_EQ(registry.worldActors().size(), expected.size());
  for (const auto& [id, room] : expected) {
    const auto* world = registry.findWorldActor(id);
    ASSERT_NE(world, nullptr) << id;
    EXPECT_EQ(world->room, room) << id;
    ASSERT_NE(registry.findActor(id), nullptr) << id;  // every fixture character can be talked to
    const auto map = database.maps.find(room);
    // The room name is looked up in the database's maps; a name without a map would leave an end
    // iterator, which the next lines must not dereference.
    ASSERT_NE(map, database.maps.end()) << id;
    // The row has to be proved before its length is read in the next check. With 10 rows, y = 9
    // passes and y = 10 stops the test. The cast keeps both sides of the comparison signed.
    ASSERT_LT(world->y, static_cast<std::int32_t>(map->second.grid.size())) << id;
    ASSERT_LT(world->x, static_cast<std::int32_t>(map->second.grid[world->y].size())) << id;
    // The grid is indexed by row first, so y comes before x.
    EXPECT_EQ(map->second.grid[world->y][world->x], '.') << id;
    for (const Actor& content : map->second.actors) {
      // A clash needs both coordinates to match: an actor at x 3, y 4 and a character at x 3, y 5
      // may share the column.
      EXPECT_FALSE(content.x == world->x && content.y == world->y) << id << " stands on " << content.id;
    }
  }
}

// Two teams are read here: the drover's own one in his world actor, and the one in the profile
// "meadow_duel", which names him as its opponent. The legality check runs over the profile's team.
TEST(FixturePackages, HoldsATrainerWithALegalAuthoredTeam) {
  const PackageRegistry& registry = *sharedFixtureDatabase().packageRegistry;
  const auto* drover = registry.findWorldActor("meadow_drover");
  ASSERT_NE(drover, nullptr);
  EXPECT_EQ(drover->kind, "trainer");
  EXPECT_EQ(drover->reward, 140);
  // Guards team[0] and team[1] below. The positions matter: the species is read from the first
  // member and the level from the second.
  ASSERT_EQ(drover->team.size(), 2u);
  EXPECT_EQ(drover->team[0].species, 16);
  EXPECT_EQ(drover->team[1].level, 6);
  ASSERT_NE(registry.findActor("meadow_drover"), nullptr);
  EXPECT_TRUE(registry.findActor("meadow_drover")->trainer);

  // A profile is found by package and profile name together, so both parts have to match.
  const auto* profile = registry.findTrainerProfile("meadow_folk", "meadow_duel");
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->opponent, "meadow_drover");
  ASSERT_EQ(profile->team.size(), 2u);
  const auto& withValues = profile->team[0];
  const auto& withoutValues = profile->team[1];
  // The two members cover both forms a declaration may take: the first lists its values, the
  // second leaves them out, and hasIvs tells the two apart.
  EXPECT_TRUE(withValues.hasIvs);
  // Compared position by position, so the same six numbers in another order would fail.
  EXPECT_EQ(withValues.ivs, (std::array<std::int32_t, 6>{10, 20, 30, 5, 15, 25}));
  EXPECT_FALSE(withoutValues.hasIvs);
  EXPECT_EQ(withoutValues.heldItem, "oran_berry");
  for (const auto& member : profile->team) {
    // With an empty move list the loop below would run zero times and the member would pass
    // without a check.
    ASSERT_FALSE(member.moves.empty());
    for (const auto move : member.moves) {
      // Legality is asked for species, level and move together, so a change of a member's level in
      // the package can make a move fail here although the move itself stayed the same.
      EXPECT_TRUE(moveLegality(member.species, member.level, move).legal) << member.species << " " << move;
      EXPECT_TRUE(sharedFixtureDatabase().moves.contains(std::string(move))) << move;
    }
  }
}

// Much of this test follows one character through several tables: meadow_wanderer has a presence
// observation, an environment actor, a schedule and an environment identity, all found by the same
// id.
TEST(FixturePackages, HoldsPresenceShopContactEnvironmentCalendarAndItem) {
  const Database& database = sharedFixtureDatabase();
  const PackageRegistry& registry = *database.packageRegistry;
  EXPECT_EQ(registry.presenceObservation("meadow_wanderer", "hums"), "meadow.wanderer.hums");

  // Guards the indexes below. Shops are read by position, so the pedlar has to stay before the
  // clerk.
  ASSERT_EQ(registry.shops().size(), 2u);
  EXPECT_EQ(registry.shops()[0].actor, "meadow_pedlar");
  EXPECT_EQ(textsOf(registry.shops()[0].items), (std::vector<std::string>{"potion", "antidote"}));
  // The market clerk sells at the item table's prices: no offers of its own.
  EXPECT_EQ(registry.shops()[1].actor, "market_clerk");
  EXPECT_EQ(textsOf(registry.shops()[1].items), (std::vector<std::string>{"potion", "awakening"}));
  ASSERT_EQ(registry.offers().size(), 2u);
  // With the count of 2 above, this shows that both offers are the pedlar's and that the clerk has
  // none.
  for (const auto& offer : registry.offers()) EXPECT_EQ(offer.actor, "meadow_pedlar");
  EXPECT_EQ(registry.offers()[0].currency, "cash");
  EXPECT_EQ(registry.offers()[1].currency, "game_coin");
  // The same offer turns up in the built game as offers[1], there with the price 40, in
  // TheShopAndTheContactComeFromThePackages.
  EXPECT_EQ(registry.offers()[1].cost, 40);

  ASSERT_EQ(registry.contacts().size(), 1u);
  const auto& contact = registry.contacts()[0];
  EXPECT_EQ(contact.actor, "fork_caller");
  EXPECT_EQ(contact.days, "135");
  // Numbers here, in this order; the built game holds the same list joined into the text "25,133".
  EXPECT_EQ(std::vector<std::int32_t>(contact.reserves.begin(), contact.reserves.end()),
            (std::vector<std::int32_t>{25, 133}));

  const auto* wanderer = registry.findEnvironmentActor("meadow_wanderer");
  ASSERT_NE(wanderer, nullptr);
  EXPECT_EQ(wanderer->stationary, 0);
  EXPECT_EQ(wanderer->spawn, "route1");
  EXPECT_FALSE(wanderer->moduleSource.empty());
  // The order counts, and the first room is also the wanderer's spawn. The exits checked next join
  // the rooms pairwise in this order.
  EXPECT_EQ(textsOf(wanderer->area), (std::vector<std::string>{"route1", "fork", "rest"}));
  // Neighbours by ordinary exits of the shipped host: route1 to fork, fork to rest.
  const auto& exits = database.hostContract->ordinaryExits;
  EXPECT_TRUE(exits.contains({"route1", "fork"}));
  EXPECT_TRUE(exits.contains({"fork", "rest"}));
  const auto* schedule = registry.findSchedule("meadow_wanderer");
  ASSERT_NE(schedule, nullptr);
  EXPECT_EQ(schedule->weekdays, "024");
  EXPECT_TRUE(registry.usesCalendar("meadow_folk"));
  // The counterpart to the line above: the answer differs between packages and is not true for the
  // whole set.
  EXPECT_FALSE(registry.usesCalendar("fork_tales"));
  // Every character standing in the roaming area, the wanderer included, can be spoken of by the environment.
  EXPECT_NE(registry.findEnvironmentIdentity("meadow_wanderer"), nullptr);
  EXPECT_NE(registry.findEnvironmentIdentity("meadow_drover"), nullptr);

  // The lookup goes by item id and leads to the package and the entry in it that answers for the
  // item.
  const auto* interaction = registry.findItemInteraction("fresh_water");
  ASSERT_NE(interaction, nullptr);
  EXPECT_EQ(interaction->package, "meadow_folk");
  EXPECT_EQ(interaction->entry, "pour_water");
  // The package names the item only by its id, so this ties that id to an entry in the database's
  // item table.
  EXPECT_TRUE(database.items.contains("fresh_water"));
}

// Looks each character up twice: the world actor gives the kind, the declared actor gives the
// package and what the character offers. All three flags are compared, so a flag set by mistake is
// noticed as well as a missing one.
TEST(FixturePackages, HoldsTheMarketsServiceCharacters) {
  const PackageRegistry& registry = *sharedFixtureDatabase().packageRegistry;
  const struct {
    const char* id;
    const char* kind;
    bool rest;
    bool commerce;
    bool contact;
  } cases[] = {{"market_carer", "healer", true, false, false},
               {"market_clerk", "shop", false, true, true},
               {"market_porter", "npc", true, false, false}};
  for (const auto& c : cases) {
    const auto* placed = registry.findWorldActor(c.id);
    const auto* declared = registry.findActor(c.id);
    ASSERT_NE(placed, nullptr) << c.id;
    // Both pointers are proved before the first field is read, since the checks below use them in
    // turn.
    ASSERT_NE(declared, nullptr) << c.id;
    EXPECT_EQ(placed->kind, c.kind) << c.id;
    EXPECT_EQ(declared->package, "market_hall") << c.id;
    EXPECT_EQ(declared->rest, c.rest) << c.id;
    EXPECT_EQ(declared->commerce, c.commerce) << c.id;
    EXPECT_EQ(declared->contact, c.contact) << c.id;
  }
  EXPECT_NE(registry.findPersonalState("market_hall"), nullptr);
  // A null pointer is how the registry answers for a declaration that is not there.
  EXPECT_EQ(registry.findDailyReward("market_clerk"), nullptr);
}

TEST(FixturePackages, HoldsPersonalStateOfEveryKind) {
  const PackageRegistry& registry = *sharedFixtureDatabase().packageRegistry;
  const auto* state = registry.findPersonalState("meadow_folk");
  ASSERT_NE(state, nullptr);
  // The counterpart to the package above: fork_tales declares no personal state, and the lookup
  // answers with null.
  EXPECT_EQ(registry.findPersonalState("fork_tales"), nullptr);
  using scriptPackages::StateFieldType;
  struct Expected {
    const char* name;
    StateFieldType type;
    const char* progressFlag;
  };
  // Compared by index, so the order is part of the check: the names run alphabetically. Only
  // bell_rung is tied to a progress flag.
  const Expected fields[] = {{"bell_rung", StateFieldType::boolean, "meadow_bell_rung"},
                             {"gift_claimed", StateFieldType::boolean, ""},
                             {"motto", StateFieldType::string, ""},
                             {"visits", StateFieldType::integer, ""}};
  // Ends the test on a different count, since the loop and the two lines after it index the
  // declared fields.
  ASSERT_EQ(state->fields.size(), std::size(fields));
  for (std::size_t index = 0; index < std::size(fields); ++index) {
    EXPECT_EQ(state->fields[index].name, fields[index].name);
    EXPECT_EQ(state->fields[index].type, fields[index].type) << fields[index].name;
    EXPECT_EQ(state->fields[index].progressFlag, fields[index].progressFlag) << fields[index].name;
  }
  // Index 2 is motto, the string field, and index 3 on the next line is visits, the integer field.
  // A field added before them shifts both.
  EXPECT_EQ(state->fields[2].maxBytes, 32);
  EXPECT_EQ(state->fields[3].maximum, 99);

  EXPECT_EQ(textsOf(state->inventoryItems), (std::vector<std::string>{"potion", "oran_berry"}));
  ASSERT_EQ(state->arrivalEdges.size(), 1u);
  // The edge from route1 to fork is one of the two exits that the presence test looks up in the
  // host contract.
  EXPECT_EQ(state->arrivalEdges[0].from, "route1");
  EXPECT_EQ(state->arrivalEdges[0].to, "fork");
  ASSERT_EQ(state->zevuduzRewards.size(), 1u);
  EXPECT_EQ(state->zevuduzRewards[0].id, "meadow_gift");
  // The reward points at a state field by name; gift_claimed is the boolean at index 1 of the
  // fields above.
  EXPECT_EQ(state->zevuduzRewards[0].claimedField, "gift_claimed");
  EXPECT_EQ(state->zevuduzRewards[0].species, 133);
  EXPECT_EQ(state->zevuduzRewards[0].level, 5);
  EXPECT_EQ(std::vector<std::int32_t>(state->currencies.begin(), state->currencies.end()),
            (std::vector<std::int32_t>{scriptPackages::kCurrencyCash, scriptPackages::kCurrencyGameCoin}));
}

TEST(FixturePackages, ModulesRegisterAndAnswerTalkAndDescribe) {
  const PackageRegistry& registry = *sharedFixtureDatabase().packageRegistry;
  // One runtime takes in all packages, so the modules also have to get along beside each other.
  ScriptRuntime runtime(kGameBudgets);
  for (const auto& package : registry.packages()) {
    const std::string module(package.id);
    const ScriptResult<bool> registered = runtime.registerModule(module, package.source, package.apiVersion);
    ASSERT_TRUE(registered.ok()) << module << ": " << registered.error;
    // The context is empty, so a handler has to answer "talk" without relying on any entry in it.
    const auto talk = runtime.handle(module, "talk", {});
    ASSERT_TRUE(talk.ok()) << module << ": " << talk.error;
    // Guards effects[0] and effects[1], which are read next.
    ASSERT_EQ(talk.value->effects.size(), 2u) << module;
    // get_if gives null when the effect is of another kind, so a wrong first effect ends the test
    // with the module's name instead of an exception.
    const auto* greeting = std::get_if<ScriptMessage>(&talk.value->effects[0]);
    ASSERT_NE(greeting, nullptr) << module;
    // Ties the script to its catalogs: the greeting's key has to be one the registry knows.
    EXPECT_TRUE(registry.hasTextKey(greeting->key)) << greeting->key;
    // The arena's warden answers with her offers; every other character closes after its greeting.
    if (module == "arena_guild") {
      const auto* offers = std::get_if<ScriptMenu>(&talk.value->effects[1]);
      ASSERT_NE(offers, nullptr);
      EXPECT_EQ(offers->id, "arena");
    } else {
      EXPECT_TRUE(std::holds_alternative<ScriptClose>(talk.value->effects[1])) << module;
    }
    // Any other event leaves the environment's characters idle.
    const auto tick = runtime.handle(module, "environment_tick", {});
    ASSERT_TRUE(tick.ok()) << module << ": " << tick.error;
    // An unhandled event has to succeed with an empty batch; an error would already have stopped
    // the test one line above.
    EXPECT_TRUE(tick.value->effects.empty()) << module;
    const auto description = runtime.describe(module, {});
    ASSERT_TRUE(description.ok()) << module << ": " << description.error;
    EXPECT_TRUE(registry.hasTextKey(description.value->key)) << description.value->key;
  }
}

}  // namespace
}  // namespace yorl::test
