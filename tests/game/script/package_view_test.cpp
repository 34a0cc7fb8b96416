// The package view of the world: what a registry's declarations become, its refusals, and how the game installs and
// drops a multiplayer room's projection. Registries are planted record by record; the shipped data is read once.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "content/database.h"
#include "game/played_harness.h"
#include "game/script/package_view.h"
#include "game/script/script_feature.h"
#include "game/shipped_world.h"
#include "game/world/world_feature.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_registry_writer.h"

namespace yorl {
namespace {

using scriptPackages::PackageRegistry;
using scriptPackages::PackageRepresentation;
using test::KeptGame;
using test::PlayedGame;

// Turns a thrown std::invalid_argument into its message, so a test can compare the exact refusal
// with EXPECT_EQ. An action that finishes normally gives "", which matches no expected refusal in
// this suite. Exceptions of another type pass through and fail the test that ran the action.
template <class Action>
std::string packageViewRefusal(Action&& action) {
  try {
    action();
    return "";
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
}

// A registry whose records a test plants one by one, as the package set reader would leave them.
class PlantedRegistry {
 public:
  // The defaults give what an offline package set needs: executable representation and the base
  // world "brindle". projectionRegistry overrides the first, and one refusal case overrides the
  // second to get a projection of a foreign world.
  explicit PlantedRegistry(PackageRepresentation representation = PackageRepresentation::executable,
                           std::string_view baseWorld = "brindle")
      : registry_(PackageRegistry::underConstruction(representation)), write_(*registry_) {
    write_.setBaseWorld(baseWorld);
  }

  // Strings go through the writer before they enter a record, because callers may pass
  // temporaries: catalog() hands in a JSON dump that dies at the end of its statement, while the
  // registry built from it lives on.
  std::string_view text(std::string_view value) { return write_.text(value); }
  template <class Item>
  std::span<const Item> list(std::vector<Item> items) {
    // The vector is moved into the writer and the record gets the span that comes back, so a
    // helper's local vector may end with its function.
    return write_.list(std::move(items));
  }

  // The record stays valid until the next placement.
  scriptPackages::LegacyActorRecord& place(std::string_view id, std::string_view room, std::string_view kind = "npc",
                                           std::int32_t position = 0) {
    // Fields not set here keep the record's defaults. A test sets them through the returned
    // reference, as PlacedActorsBecomeCharacters does with the coordinates and
    // AuthoredTeamsOfTheShippedContent does with the team.
    scriptPackages::LegacyActorRecord record;
    record.id = text(id);
    record.room = text(room);
    record.kind = text(kind);
    record.position = position;
    return write_.add(record);
  }
  // The field name picks which text of the character the key fills. The tests use "name",
  // "dialogue" and "short_description"; a field without a declaration renders as "".
  void actorText(std::string_view actor, std::string_view field, std::string_view key) {
    write_.add(scriptPackages::ActorTextDeclaration{text(actor), text(field), text(key)});
  }
  // The owner is the character that shows the presence, the identity says who it is. The two may
  // differ: PresencesNameTheirIdentity lets "apprentice" appear under the identity "sage".
  void presence(std::string_view owner, std::string_view identity,
                std::vector<std::pair<std::string_view, std::string_view>> observations = {}) {
    std::vector<scriptPackages::PresenceObservation> stored;
    // The order of the pairs is kept, and the presence test reads the observations back by index
    // in that order.
    for (const auto& [id, key] : observations) stored.push_back({text(id), text(key)});
    write_.add(scriptPackages::PresenceDeclaration{text(owner), text(identity), list(std::move(stored))});
  }
  void shop(std::string_view actor, const std::vector<std::string_view>& items) {
    std::vector<std::string_view> stored;
    for (const auto item : items) stored.push_back(text(item));
    write_.add(scriptPackages::ShopStock{text(actor), list(std::move(stored))});
  }
  // An offer is recorded apart from the shop() stock of the same actor, so one item can stand in
  // both, as "potion" does for "vendor".
  void offer(std::string_view actor, std::string_view item, std::string_view currency, std::string_view condition,
             std::int32_t cost) {
    write_.add(scriptPackages::MerchantOffer{text(actor), text(item), text(currency), text(condition), cost});
  }
  // Room "market", weekdays "135" and both story keys are the same for each planted contact; the
  // caller varies the actor, the call key and the reserves. The commerce test expects these fixed
  // values back, so a change here must be made there too.
  void contact(std::string_view actor, std::string_view call, std::vector<std::int32_t> reserves) {
    write_.add(scriptPackages::ContactDeclaration{text(actor), text("market"), text("135"), text(call),
                                                  text("pkg.story.two"), text("pkg.story.three"),
                                                  list(std::move(reserves))});
  }
  // One English catalog of the domain holding each key with the text "<key> text".
  void catalog(std::string_view domain, std::initializer_list<std::string> keys) {
    nlohmann::json messages = nlohmann::json::object();
    // The source and the single form hold the same string, so key "old.text" renders as "old.text
    // text". A test can thereby tell a found message from a missing one without a table of texts.
    for (const auto& key : keys) messages[key] = {{"source", key + " text"}, {"forms", {key + " text"}}};
    const nlohmann::json document = {
        {"schema", 1}, {"pluralRule", "one-other"}, {"domain", domain}, {"language", "en"}, {"messages", messages}};
    // The package name is "pkg" for each catalog, so catalogs planted by different registries
    // differ by domain. That makes the domain the thing to vary when a test checks whose texts
    // were replaced.
    write_.add(scriptPackages::PackageCatalog{text("pkg"), text(domain), text("en"), text(document.dump())});
  }

  // Hands the registry over and leaves registry_ empty. Call it once, after the last record: a
  // second call would return a null pointer, and the planting methods would then be changing a
  // registry that is already shared as const.
  std::shared_ptr<const PackageRegistry> done() { return std::shared_ptr<const PackageRegistry>(std::move(registry_)); }

 private:
  // Must stay declared before write_. Members are initialised in declaration order, and write_ is
  // built from *registry_.
  std::unique_ptr<PackageRegistry> registry_;
  scriptPackages::PackageRegistryWriter write_;
};

// The name is a literal text and not a message key, and there are no observations. This sets a
// content presence apart from a package presence, whose name is rendered from a catalog.
NpcPresence contentPresence(std::string identity) {
  NpcPresence presence;
  presence.identity = std::move(identity);
  presence.name = LocalizedText(std::string("Content presence"));
  return presence;
}

// The small content: rooms "home", "square" and "market", the content character "guide" in the square, two shops,
// two contacts and two content presences.
void fillViewContent(Database& database) {
  // The shared fixture comes first, then this function adds to its maps and sets the shops and
  // contacts to exactly the entries below. The tests count on these sets, for example on two
  // content contacts.
  test::fillDatabase(database);
  for (const char* room : {"square", "market"}) database.maps[room].id = room;
  Actor guide;
  guide.id = "guide";
  database.maps["square"].actors.push_back(guide);
  // "merchant" has both a shop and a contact here, so the commerce test can see both disappear
  // once the shipped packages place a character of that name.
  database.shops = {{"clerk", {"potion"}}, {"merchant", {"ether"}}};
  // The call and story fields hold plain sentences on purpose. A view shows keys such as
  // "world.contacts.hiker.call" in their place, while room, weekdays and reserves come through
  // unchanged.
  database.contacts = {{"hiker", PhoneContact{"square", "0246", "Hello there!", "Second", "Third", "75,76"}},
                       {"merchant", PhoneContact{"market", "1", "Buy!", "", "", ""}}};
  // "guide" is also an actor of the square, "stall" is no actor at all. The fallback test needs
  // both: a projection that places "guide" hides its content presence, while "stall" stays
  // visible.
  database.npcObservations.emplace("guide", contentPresence("guide"));
  database.npcObservations.emplace("stall", contentPresence("stall"));
}

// "elder" carries the same string as id and identity, "twin" carries two different ones. A
// presence may take the identity "elder", whereas "twin_identity" is refused. The name key is a
// parameter so that a test can plant an invalid one.
std::shared_ptr<const scriptPackages::PackageHostContract> elderContract(std::string nameKey = "host.elder.name") {
  auto contract = std::make_shared<scriptPackages::PackageHostContract>();
  contract->basePhysicalActors.push_back({"elder", "elder", "square", std::move(nameKey), ""});
  contract->basePhysicalActors.push_back({"twin", "twin_identity", "square", "host.twin.name", ""});
  return contract;
}

// A game whose content holds the given offline registry (none: the empty package set).
struct ViewGame {
  // The database is declared before the game and so outlives it on destruction. The game points
  // into it: npcPresence("guide") returns the address of the entry in npcObservations.
  Database database;
  test::ScriptedRandom random;
  std::unique_ptr<KeptGame> kept;
  PlayedGame* game = nullptr;

  // The database has to be complete before KeptGame is made, since the offline registry is checked
  // during construction. A refused registry therefore throws out of this constructor, which
  // OfflineRegistryMustBeExecutable relies on. The clock returns one fixed value, so no result
  // depends on the time of the run.
  explicit ViewGame(std::shared_ptr<const PackageRegistry> offline = {}) {
    fillViewContent(database);
    database.packageRegistry = std::move(offline);
    database.hostContract = elderContract();
    kept = std::make_unique<KeptGame>(database, random, nullptr, nullptr, [] { return std::int64_t{1700000000}; });
    game = &kept->played;
  }

  // Asks hasMessage first, so an absent key gives the fixed "(missing)" and the tests do not
  // depend on what text() returns for an unknown key.
  std::string render(const std::string& key) const {
    return game->localization.hasMessage(key) ? game->localization.text(key, "") : "(missing)";
  }
};

// The offline set: the character "sage" in the square with a presence, the texts of domain "script-offline".
std::shared_ptr<const PackageRegistry> offlineRegistry() {
  PlantedRegistry planted;
  // Position 1 is what packagePresencesInRoom("square") later reports as the first half of its
  // pair. The projection puts the same character in the market at position 0, so room and position
  // both show which registry was asked.
  planted.place("sage", "square", "npc", 1);
  planted.actorText("sage", "name", "offline.sage.name");
  planted.presence("sage", "sage", {{"mood", "offline.sage.mood"}});
  planted.catalog("script-offline", {"offline.sage.name", "offline.sage.mood"});
  return planted.done();
}

// A room's projection of the same base world: "scout" and "sage" in the market, texts of its own domain.
std::shared_ptr<const PackageRegistry> projectionRegistry(std::string_view domain = "script-room",
                                                          std::string_view baseWorld = "brindle") {
  // The base world must equal that of the offline registry, "brindle", for the game to accept the
  // projection. The parameter lets a test break just this condition.
  PlantedRegistry planted(PackageRepresentation::clientProjection, baseWorld);
  // "scout" is planted before "sage" although its position is higher, 3 against 0. The room list
  // is expected as 3, 0, so sorting it by position would show up.
  planted.place("scout", "market", "npc", 3);
  planted.place("sage", "market", "npc", 0);
  // Placed without a presence declaration, as is "sage" above. Both must then have no presence
  // while the projection is installed, although the content or the offline registry has one for
  // them.
  planted.place("guide", "square", "npc", 2);
  planted.actorText("scout", "name", "room.scout.name");
  planted.presence("scout", "elder", {{"watch", "room.scout.watch"}});
  // The two scout keys are the same for any domain, while the marker key contains the domain:
  // "script-first" gives "script-first.marker". Two projections can so share keys and still be
  // told apart.
  planted.catalog(domain, {"room.scout.name", "room.scout.watch", std::string(domain) + ".marker"});
  return planted.done();
}

// ---- building a view ----

struct ViewBuild {
  // Calls the view builder directly, without a game. The database and the contract are open
  // members, so a test can change one of them between two builds.
  Database database;
  std::shared_ptr<const scriptPackages::PackageHostContract> contract = elderContract();

  ViewBuild() { fillViewContent(database); }

  // `installed` names the registries whose text domains are to be taken out of the localization
  // first; `merged` says that the catalogs are in it already. The defaults describe a first build
  // over plain content.
  std::shared_ptr<const ScriptPackageView> build(std::shared_ptr<const PackageRegistry> registry,
                                                 std::vector<const PackageRegistry*> installed = {},
                                                 bool merged = false) {
    PackageViewSources sources{database, database.localization, std::move(installed), *contract, merged};
    return buildScriptPackageView(sources, std::move(registry));
  }
};

// Each case plants one inconsistency and compares the whole message. Where two cases share a
// message they reach it by different routes: a blank in an actor text key and a slash in an
// observation key both end in "Invalid world text context".
TEST(PackageViewBuild, RefusesInconsistentDeclarations) {
  struct Case {
    const char* name;
    std::function<void(PlantedRegistry&)> plant;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"actor outside the content", [](PlantedRegistry& r) { r.place("sage", "attic"); }, "Unknown package actor room"},
      {"presence of no package actor",
       [](PlantedRegistry& r) {
         // "guide" is a character of the content, but the owner of a presence must be placed by
         // the registry itself, so this one is refused.
         r.place("sage", "square");
         r.presence("guide", "sage");
       },
       "Unknown package presence actor"},
      {"identity of nobody",
       [](PlantedRegistry& r) {
         r.place("sage", "square");
         r.presence("sage", "stranger");
       },
       "Unknown canonical presence identity"},
      {"base actor under another identity",
       [](PlantedRegistry& r) {
         // "twin_identity" does occur in the host contract, as the identity of "twin". Being
         // listed there under a different id is not enough to make it a valid identity.
         r.place("sage", "square");
         r.presence("sage", "twin_identity");
       },
       "Unknown canonical presence identity"},
      {"actor text key with a blank",
       [](PlantedRegistry& r) {
         r.place("sage", "square");
         r.actorText("sage", "dialogue", "sage says hi");
       },
       "Invalid world text context"},
      {"observation text key with a slash",
       [](PlantedRegistry& r) {
         r.place("sage", "square");
         r.presence("sage", "sage", {{"mood", "sage/mood"}});
       },
       "Invalid world text context"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new database and a new registry for each case, so records of one refusal cannot cause the
    // next.
    ViewBuild build;
    PlantedRegistry planted;
    c.plant(planted);
    EXPECT_EQ(packageViewRefusal([&] { build.build(planted.done()); }), c.refusal);
  }
  ViewBuild build;
  // A null registry is refused with its own message before anything is read from it.
  EXPECT_EQ(packageViewRefusal([&] { build.build(nullptr); }), "Missing script package registry");
  // The base world's own character names a presence only through a valid key.
  build.contract = elderContract("elder name");
  // The registry is sound here; the fault is the contract's key "elder name" with its blank. It
  // comes to light because the presence takes its name from the base actor "elder".
  PlantedRegistry planted;
  planted.place("sage", "square");
  planted.presence("sage", "elder");
  EXPECT_EQ(packageViewRefusal([&] { build.build(planted.done()); }), "Invalid world text context");
}

TEST(PackageViewBuild, PlacedActorsBecomeCharacters) {
  ViewBuild build;
  PlantedRegistry planted;
  // The reference ends with the next place() call, so all fields are set before the second "sage"
  // record is planted further down. Planting texts in between does not touch it.
  auto& sage = planted.place("sage", "square", "trainer", 4);
  sage.x = 3;
  sage.y = 2;
  sage.reward = 480;
  sage.requiredItem = planted.text("ether");
  sage.giftItem = planted.text("potion");
  sage.badge = planted.text("storm");
  sage.automatic = true;
  sage.trainedAi = true;
  sage.rematch = false;
  sage.encounterMusic = "meet";
  sage.battleMusic = "fight";
  planted.actorText("sage", "name", "pkg.sage.name");
  planted.actorText("sage", "dialogue", "pkg.sage.talk");
  planted.actorText("sage", "short_description", "pkg.sage.about");
  planted.place("sage", "market", "npc");  // a second record of the same character: the first stays
  const auto view = build.build(planted.done());

  // Two records, one character: the role "trainer" and the coordinates 3, 2 checked below come
  // from the first record, not from the "npc" in the market.
  ASSERT_EQ(view->actors.size(), 1u);
  const Actor& actor = view->actors.at("sage");
  EXPECT_EQ(actor.id, "sage");
  EXPECT_EQ(actor.role, "trainer");
  EXPECT_EQ(std::make_pair(actor.x, actor.y), std::make_pair(3, 2));
  EXPECT_EQ(actor.reward, 480);
  EXPECT_EQ(actor.requiredItem, "ether");
  EXPECT_EQ(actor.giftItem, "potion");
  EXPECT_EQ(actor.badge, "storm");
  EXPECT_TRUE(actor.trainerOptions.automatic);
  // The record's flag trainedAi becomes the number 1 in the trainer options.
  EXPECT_EQ(actor.trainerOptions.ai, 1);
  EXPECT_FALSE(actor.trainerOptions.rematch);
  EXPECT_EQ(actor.trainerOptions.encounterMusic, "meet");
  EXPECT_EQ(actor.trainerOptions.battleMusic, "fight");
  EXPECT_TRUE(actor.team.empty());
  // The last argument selects German, so the expected strings prove that the view holds keys and
  // renders them in the language of the localization it is given, not at build time.
  const Localization texts = test::catalogLocalization(
      {{"pkg.sage.name", "Sage"}, {"pkg.sage.talk", "Hello."}, {"pkg.sage.about", "An old sage."}},
      {{"pkg.sage.name", "Weiser"}, {"pkg.sage.talk", "Hallo."}, {"pkg.sage.about", "Ein alter Weiser."}}, "de");
  EXPECT_EQ(actor.name.render(texts), "Weiser");
  EXPECT_EQ(actor.dialogue.render(texts), "Hallo.");
  // No "after dialogue" key was planted, so this text is empty and not an error.
  EXPECT_EQ(actor.afterDialogue.render(texts), "");
  EXPECT_EQ(actor.shortDescription.render(texts), "Ein alter Weiser.");
}

TEST(PackageViewBuild, PresencesNameTheirIdentity) {
  ViewBuild build;
  PlantedRegistry planted;
  planted.place("sage", "square");
  planted.place("apprentice", "square");
  planted.actorText("sage", "name", "pkg.sage.name");
  // "apprentice" has no name text of its own. The name follows the identity: "sage" leads to the
  // key "pkg.sage.name" and renders "Sage".
  planted.presence("apprentice", "sage", {{"mood", "pkg.mood"}, {"work", "pkg.work"}});
  // The reverse of the line above: "sage" has a name text, but its identity is "elder", so the
  // name comes from the host contract's "host.elder.name".
  planted.presence("sage", "elder");
  planted.presence("sage", "sage");  // the first declaration of an owner stays
  const auto view = build.build(planted.done());

  const Localization texts = test::catalogLocalization(
      {{"pkg.sage.name", "Sage"}, {"host.elder.name", "Elder"}, {"pkg.mood", "Calm"}, {"pkg.work", "Busy"}});
  // Three declarations leave two presences, as the second one owned by "sage" is dropped.
  ASSERT_EQ(view->presences.size(), 2u);
  const NpcPresence& apprentice = view->presences.at("apprentice");
  EXPECT_EQ(apprentice.identity, "sage");
  EXPECT_EQ(apprentice.name.render(texts), "Sage");
  ASSERT_EQ(apprentice.observations.size(), 2u);
  EXPECT_EQ(apprentice.observations[0].key, "mood");
  EXPECT_EQ(apprentice.observations[0].text.render(texts), "Calm");
  EXPECT_EQ(apprentice.observations[1].key, "work");
  const NpcPresence& sage = view->presences.at("sage");
  EXPECT_EQ(sage.identity, "elder");
  EXPECT_EQ(sage.name.render(texts), "Elder");
}

TEST(PackageViewBuild, CommerceAndContactsMergeContentAndRegistry) {
  ViewBuild build;
  // The shipped packages place "merchant": its content shop and contact give way to the packages'.
  PlantedRegistry bootstrap;
  // What counts is the registry held by the database, not the one the view is built from: the
  // planted registry below does not mention "merchant" at all.
  bootstrap.place("merchant", "market");
  build.database.packageRegistry = bootstrap.done();

  PlantedRegistry planted;
  // "clerk" also has a content shop with "potion". The package items are appended, giving potion,
  // oran_berry, whereas "vendor" has no content shop and keeps just its own list.
  planted.shop("clerk", {"oran_berry"});
  planted.shop("vendor", {"potion", "ether"});
  planted.offer("vendor", "coin_case", "game_coin", "badge:storm", 500);
  planted.offer("vendor", "potion", "cash", "", 0);
  planted.contact("courier", "pkg.courier.call", {});
  // The reserves are numbers in the registry and a comma-separated string in the view: {25, 133}
  // becomes "25,133", and the empty list of "courier" becomes "".
  planted.contact("ranger", "pkg.ranger.call", {25, 133});
  planted.contact("hiker", "pkg.hiker.call", {1});  // a content contact of the same identifier stays
  const auto view = build.build(planted.done());

  EXPECT_EQ(view->shopStock, (std::map<std::string, std::vector<std::string>>{{"clerk", {"potion", "oran_berry"}},
                                                                              {"vendor", {"potion", "ether"}}}));
  ASSERT_EQ(view->shopOffers.size(), 1u);
  const auto& offers = view->shopOffers.at("vendor");
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers[0].item, "coin_case");
  EXPECT_EQ(offers[0].currency, "game_coin");
  EXPECT_EQ(offers[0].price, 500);
  EXPECT_EQ(offers[0].condition, "badge:storm");
  EXPECT_EQ(offers[1].item, "potion");

  // Two content contacts less "merchant" leave "hiker"; the registry adds "courier" and "ranger",
  // and its own "hiker" is ignored. That makes three.
  ASSERT_EQ(view->contacts.size(), 3u);
  EXPECT_FALSE(view->contacts.contains("merchant"));
  const PhoneContact& hiker = view->contacts.at("hiker");
  EXPECT_EQ(hiker.room, "square");
  EXPECT_EQ(hiker.weekdays, "0246");
  EXPECT_EQ(hiker.call, "world.contacts.hiker.call");
  EXPECT_EQ(hiker.story2, "world.contacts.hiker.story2");
  EXPECT_EQ(hiker.story3, "world.contacts.hiker.story3");
  EXPECT_EQ(hiker.reserves, "75,76");
  const PhoneContact& ranger = view->contacts.at("ranger");
  EXPECT_EQ(ranger.room, "market");
  EXPECT_EQ(ranger.weekdays, "135");
  EXPECT_EQ(ranger.call, "pkg.ranger.call");
  EXPECT_EQ(ranger.story2, "pkg.story.two");
  EXPECT_EQ(ranger.story3, "pkg.story.three");
  EXPECT_EQ(ranger.reserves, "25,133");
  EXPECT_EQ(view->contacts.at("courier").reserves, "");
}

TEST(PackageViewBuild, TextDomainsOfInstalledViewsAreReplaced) {
  ViewBuild build;
  PlantedRegistry earlier;
  earlier.catalog("script-old", {"old.text"});
  // Kept in a local variable because the builds below receive it as a raw pointer, which does not
  // keep the registry alive.
  const auto earlierRegistry = earlier.done();
  const auto first = build.build(earlierRegistry);
  ASSERT_TRUE(first->localization.hasMessage("old.text"));

  PlantedRegistry next;
  next.catalog("script-new", {"new.text"});
  const auto nextRegistry = next.done();
  // Starts the next build from texts that already contain "script-old", the state a game is in
  // when one view follows another. Without it the check that "old.text" is gone would prove
  // nothing.
  build.database.localization = first->localization;
  const auto replaced = build.build(nextRegistry, {earlierRegistry.get()});
  EXPECT_FALSE(replaced->localization.hasMessage("old.text"));
  EXPECT_TRUE(replaced->localization.hasMessage("new.text"));
  // Replacing a package domain must leave the content's own messages in place.
  EXPECT_TRUE(replaced->localization.hasMessage("world.room.home.name"));
  EXPECT_TRUE(first->localization.hasMessage("old.text")) << "a built view never changes";

  // When the content has merged this registry's catalogs already, the localization is taken as it is.
  const auto merged = build.build(nextRegistry, {earlierRegistry.get()}, true);
  EXPECT_EQ(merged->localization.catalogs(), first->localization.catalogs());
}

TEST(PackageViewBuild, AuthoredTeamsOfTheShippedContent) {
  // Uses the shipped world because the moves a team may have are judged against the content's
  // species data. The same lambda builds the accepted and the refused team, which differ in one
  // move.
  const Database& shipped = test::shippedWorld();
  const auto build = [&](std::vector<std::string_view> moves) {
    PlantedRegistry planted;
    std::vector<scriptPackages::TrainerTeamMember> team(2);
    team[0].species = 25;
    team[0].level = 30;
    team[0].moves = std::move(moves);
    // The second member gets no moves, which is accepted; the check of authored moves concerns the
    // ones that are listed.
    team[1].species = 52;
    team[1].level = 12;
    planted.place("rival", "home", "trainer").team = planted.list(std::move(team));
    PackageViewSources sources{shipped, shipped.localization, {}, packageHostContractOf(shipped), false};
    return buildScriptPackageView(sources, planted.done());
  };
  const auto view = build({"thunderbolt"});
  const Actor& rival = view->actors.at("rival");
  ASSERT_EQ(rival.team.size(), 2u);
  EXPECT_EQ(rival.team[0].species, 25);
  ASSERT_EQ(rival.team[0].moves.size(), 1u);
  EXPECT_EQ(rival.team[0].moves[0].id, "thunderbolt");
  EXPECT_EQ(rival.team[1].species, 52);
  EXPECT_EQ(rival.team[1].level, 12);
  // The same member, species 25 at level 30, took "thunderbolt" above, so the refusal is due to
  // the move and not to the species or level.
  EXPECT_EQ(packageViewRefusal([&] { build({"hydro_pump"}); }), "Illegal authored trainer move");
}

// ---- the game's views ----

TEST(PackageViewGame, OfflineViewOfTheEmptyPackageSet) {
  ViewGame world;
  const ScriptPackageView& view = world.game->findFeature<ScriptFeature>()->currentPackageView();
  // Without an offline registry the view still has one: a non-null registry with the base world
  // "empty-fixture". Code that reads view.registry needs no null check in this state.
  EXPECT_EQ(view.registry->baseWorld(), "empty-fixture");
  EXPECT_TRUE(view.actors.empty());
  EXPECT_TRUE(view.presences.empty());
  // No package places "merchant" here, so its shop stays, unlike in
  // CommerceAndContactsMergeContentAndRegistry.
  EXPECT_EQ(view.shopStock, world.database.shops);
  EXPECT_TRUE(view.shopOffers.empty());
  ASSERT_EQ(view.contacts.size(), world.database.contacts.size());
  for (const auto& [id, contact] : world.database.contacts) {
    SCOPED_TRACE(id);
    const PhoneContact& shown = view.contacts.at(id);
    EXPECT_EQ(shown.room, contact.room);
    EXPECT_EQ(shown.weekdays, contact.weekdays);
    EXPECT_EQ(shown.reserves, contact.reserves);
    EXPECT_EQ(shown.call, "world.contacts." + id + ".call");
    EXPECT_EQ(shown.story2, "world.contacts." + id + ".story2");
    EXPECT_EQ(shown.story3, "world.contacts." + id + ".story3");
  }
  // Addresses are compared, not values: the three accessors must hand out the members of the
  // current view itself and not copies.
  EXPECT_EQ(&world.game->findFeature<ScriptFeature>()->packageContacts(), &view.contacts);
  EXPECT_EQ(&world.game->findFeature<ScriptFeature>()->packageShopStock(), &view.shopStock);
  EXPECT_EQ(&world.game->findFeature<ScriptFeature>()->packageShops(), &view.shopOffers);
}

TEST(PackageViewGame, ShippedDataHasTheStartCharactersAndTheContentContacts) {
  const Database& shipped = test::shippedWorld();
  test::ScriptedRandom random;
  KeptGame kept(shipped, random, nullptr, nullptr, [] { return std::int64_t{1700000000}; });
  PlayedGame& game = kept.played;
  const ScriptPackageView& view = game.findFeature<ScriptFeature>()->currentPackageView();
  // The start package brings the professor and the rival of the laboratory, and the professor's presence line; the
  // herding, board game and station cat packages bring their characters, the dig site package one digging character
  // for each dig site, and the Willowgrove packages their market and village folk; the only other package characters
  // are the rare Zevuduz waiting at their places. Every character but the two things (the basket tower and the
  // notice board) has a presence.
  const auto shownBesidesTheRare = [](const auto& shown) {
    // Collects the ids in iteration order and leaves out the rare characters by their prefix. It
    // is generic because it runs over both the actors and the presences.
    std::vector<std::string> ids;
    for (const auto& [id, entry] : shown) {
      if (!id.starts_with("legend_")) ids.push_back(id);
    }
    return ids;
  };
  const std::vector<std::string> things{"market_basket_tower", "market_notice_board"};
  // Compared as a sequence, so order counts: the id of a new package character goes to its
  // alphabetical place, not to the end. The presence list is derived from this one, 27 ids less
  // the two things.
  const std::vector<std::string> characters{
      "duenenweg_cave_dig_site", "feed_stall_britta",   "fisher_hinrich",          "fisher_mia",
      "grotto_dig_site",         "heath_fold_dig_site", "kupferweg_mine_dig_site", "market_basket_tower",
      "market_carter_lotte",     "market_cheese_hilde", "market_crier_jobst",      "market_notice_board",
      "market_tea_wilma",        "market_weaver_resi",  "market_weaver_toni",      "parcel_kaspar",
      "parcel_machine",          "prof_ziva",           "rival_voduz_0",           "rps_feline",
      "schilfling_grass",        "schilfling_path",     "schilfling_return",       "schilfling_turn",
      "seeufer_dig_site",        "silberpass_dig_site", "tic_tac_toe_arnulf"};
  std::vector<std::string> present;
  std::copy_if(characters.begin(), characters.end(), std::back_inserter(present), [&things](const std::string& id) {
    return std::find(things.begin(), things.end(), id) == things.end();
  });
  EXPECT_EQ(shownBesidesTheRare(view.actors), characters);
  EXPECT_EQ(shownBesidesTheRare(view.presences), present);
  EXPECT_TRUE(view.actors.contains("legend_glacieron"));
  EXPECT_EQ(view.presences.at("prof_ziva").observations.size(), 1U);
  // The content's contacts and the fisher of the Willowgrove market, whose number his package declares.
  ASSERT_FALSE(shipped.contacts.empty());
  // The sum holds as long as "fisher_hinrich" is not a contact of the content as well; in that
  // case the two would fall together and the count would be one lower.
  EXPECT_EQ(view.contacts.size(), shipped.contacts.size() + 1);
  EXPECT_TRUE(view.contacts.contains("fisher_hinrich"));
  for (const auto& [id, contact] : view.contacts) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(shipped.contacts.contains(id) || id == "fisher_hinrich");
    EXPECT_EQ(contact.call, "world.contacts." + id + ".call");
    EXPECT_EQ(contact.story2, "world.contacts." + id + ".story2");
    EXPECT_EQ(contact.story3, "world.contacts." + id + ".story3");
    // The key must also exist in the game's localization, since a well-formed key without a
    // message would leave the call without words.
    EXPECT_TRUE(game.localization.hasMessage(contact.call));
  }
}

TEST(PackageViewGame, OfflineRegistryMustBeExecutable) {
  // projectionRegistry() has the right base world and sound declarations, so the client
  // representation is the sole reason for the refusal. It is thrown while ViewGame is being
  // constructed.
  EXPECT_EQ(packageViewRefusal([] { ViewGame world(projectionRegistry()); }),
            "Offline packages require executable representation");
}

TEST(PackageViewGame, RefusedProjectionChangesNothing) {
  struct Case {
    const char* name;
    // A function and not a finished registry, since each of the four cases runs twice and builds
    // its registry anew each time.
    std::function<std::shared_ptr<const PackageRegistry>()> registry;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"absent", [] { return nullptr; }, "Invalid online package projection"},
      {"executable", [] { return offlineRegistry(); }, "Invalid online package projection"},
      {"other base world", [] { return projectionRegistry("script-room", "elsewhere"); },
       "Invalid online package projection"},
      {"inconsistent declarations",
       [] {
         // Representation and base world are right, so this projection passes the check that stops
         // the other three cases and fails later, while the view is being built. It shows that a
         // late failure leaves the game untouched too.
         PlantedRegistry planted(PackageRepresentation::clientProjection);
         planted.place("scout", "attic");
         return planted.done();
       },
       "Unknown package actor room"},
  };
  // Runs the cases once over the bare offline view and once over an installed projection, because
  // the state to be preserved differs: in the first run the online pointer is null, in the second
  // it must keep the earlier projection.
  for (const bool withProjection : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withProjection ? " over a projection" : ""));
      ViewGame world(offlineRegistry());
      PlayedGame& game = *world.game;
      if (withProjection) game.installOnlinePackageProjection(projectionRegistry());
      // Set after the first installation, because a successful installation clears the pending
      // arrival. Set earlier, it would be empty before the refusal is even tried.
      game.feature<WorldFeature>().pendingArrival = "The trainer waits.";
      // Holding the shared pointers makes the comparison below one of identity: a view rebuilt
      // with equal content would not pass.
      const auto offline = game.findFeature<ScriptFeature>()->offlinePackageView;
      const auto online = game.findFeature<ScriptFeature>()->onlinePackageProjection;
      const auto catalogs = game.localization.catalogs();

      EXPECT_EQ(packageViewRefusal([&] { game.installOnlinePackageProjection(c.registry()); }), c.refusal);
      EXPECT_EQ(game.findFeature<ScriptFeature>()->offlinePackageView, offline);
      EXPECT_EQ(game.findFeature<ScriptFeature>()->onlinePackageProjection, online);
      EXPECT_EQ(game.localization.catalogs(), catalogs);
      EXPECT_EQ(game.feature<WorldFeature>().pendingArrival, "The trainer waits.");
    }
  }
}

TEST(PackageViewGame, ProjectionIsReadWhileOfflinePresenceStaysOffline) {
  ViewGame world(offlineRegistry());
  PlayedGame& game = *world.game;
  EXPECT_EQ(world.render("offline.sage.name"), "offline.sage.name text");
  game.feature<WorldFeature>().pendingArrival = "The trainer waits.";

  // From here on the projection is the current view, its registry is the current registry, and its
  // text domain has taken the place of the offline one. The checks that follow go through these in
  // turn.
  game.installOnlinePackageProjection(projectionRegistry());
  ASSERT_TRUE(game.findFeature<ScriptFeature>()->onlinePackageProjection);
  EXPECT_EQ(&game.findFeature<ScriptFeature>()->currentPackageView(),
            game.findFeature<ScriptFeature>()->onlinePackageProjection.get());
  EXPECT_EQ(&game.findFeature<ScriptFeature>()->packageRegistry(),
            game.findFeature<ScriptFeature>()->onlinePackageProjection->registry.get());
  // A successful change of view discards the announced arrival; a refused one keeps it, as
  // RefusedProjectionChangesNothing shows.
  EXPECT_TRUE(game.feature<WorldFeature>().pendingArrival.empty());
  EXPECT_EQ(world.render("room.scout.name"), "room.scout.name text");
  EXPECT_EQ(world.render("offline.sage.name"), "(missing)");

  ASSERT_NE(game.findFeature<ScriptFeature>()->packageActor("scout"), nullptr);
  EXPECT_EQ(game.findFeature<ScriptFeature>()->packageActor("scout")->name.render(game.localization),
            "room.scout.name text");
  // Asked of the offline registry, whatever the projection places.
  EXPECT_FALSE(game.findFeature<ScriptFeature>()->isPackagePresence("scout"));
  // The projection places "sage" without a presence, so a true result can come from the offline
  // registry alone.
  EXPECT_TRUE(game.findFeature<ScriptFeature>()->isPackagePresence("sage"));
  // Asked of the projection.
  EXPECT_EQ(game.findFeature<ScriptFeature>()->packagePresenceRoom("scout"), "market");
  // "sage" stands in the square in the offline registry, so "market" shows that this question goes
  // to the projection.
  EXPECT_EQ(game.findFeature<ScriptFeature>()->packagePresenceRoom("sage"), "market");
  const auto market = game.findFeature<ScriptFeature>()->packagePresencesInRoom("market");
  ASSERT_EQ(market.size(), 2u);
  // Each entry pairs the record's position with a pointer to the character in the view, the same
  // pointer that packageActor returns. The entries come in planting order, 3 before 0.
  EXPECT_EQ(market[0].first, 3);
  EXPECT_EQ(market[0].second, game.findFeature<ScriptFeature>()->packageActor("scout"));
  EXPECT_EQ(market[1].first, 0);
  EXPECT_EQ(market[1].second, game.findFeature<ScriptFeature>()->packageActor("sage"));
  EXPECT_TRUE(game.findFeature<ScriptFeature>()->packagePresencesInRoom("home").empty());
}

TEST(PackageViewGame, PresenceRoomsAndPresencesFallBackToTheContent) {
  ViewGame world(offlineRegistry());
  const PlayedGame& game = *world.game;
  struct RoomCase {
    const char* id;
    const char* room;
  };
  // "sage" is found in the registry, "guide" in the content's map, and an id that neither knows
  // gives an empty room name instead of an error.
  for (const RoomCase& c : {RoomCase{"sage", "square"}, RoomCase{"guide", "square"}, RoomCase{"nobody", ""}}) {
    EXPECT_EQ(game.findFeature<ScriptFeature>()->packagePresenceRoom(c.id), c.room) << c.id;
  }
  const auto square = game.findFeature<ScriptFeature>()->packagePresencesInRoom("square");
  // "guide" stands in the square too, but it belongs to the content. The list holds package
  // characters, so "sage" at position 1 is its one entry.
  ASSERT_EQ(square.size(), 1u);
  EXPECT_EQ(square[0].first, 1);

  ASSERT_NE(game.findFeature<ScriptFeature>()->npcPresence("sage"), nullptr);
  EXPECT_EQ(game.findFeature<ScriptFeature>()->npcPresence("sage"),
            &game.findFeature<ScriptFeature>()->currentPackageView().presences.at("sage"));
  ASSERT_NE(game.findFeature<ScriptFeature>()->npcPresence("guide"), nullptr);
  // No package places "guide" yet, so the content's own entry is returned, by address.
  EXPECT_EQ(game.findFeature<ScriptFeature>()->npcPresence("guide"), &world.database.npcObservations.at("guide"));
  EXPECT_EQ(game.findFeature<ScriptFeature>()->npcPresence("nobody"), nullptr);

  // The projection places "guide" without a presence declaration: the content's presence of that name is not its.
  world.game->installOnlinePackageProjection(projectionRegistry());
  EXPECT_EQ(game.findFeature<ScriptFeature>()->npcPresence("guide"), nullptr);
  // The content has no presence for "sage", and the projection declares none. The offline
  // declaration is not used as a substitute while the projection is current.
  EXPECT_EQ(game.findFeature<ScriptFeature>()->npcPresence("sage"), nullptr) << "the offline registry places it";
  ASSERT_NE(game.findFeature<ScriptFeature>()->npcPresence("scout"), nullptr);
  EXPECT_EQ(game.findFeature<ScriptFeature>()->npcPresence("scout")->identity, "elder");
  // Neither registry places "stall", so the fallback to the content still works with a projection
  // installed. Only ids placed by a package lose it.
  ASSERT_NE(game.findFeature<ScriptFeature>()->npcPresence("stall"), nullptr);
  EXPECT_EQ(game.findFeature<ScriptFeature>()->npcPresence("stall")->identity, "stall");
}

TEST(PackageViewGame, ASecondProjectionLeavesNoTextOfTheFirst) {
  ViewGame world(offlineRegistry());
  PlayedGame& game = *world.game;
  const auto first = projectionRegistry("script-first");
  game.installOnlinePackageProjection(first);
  // Installing the same registry again makes one domain both the one to remove and the one to add.
  // Its texts must still be there afterwards, hence the two checks that follow.
  game.installOnlinePackageProjection(first);
  EXPECT_EQ(world.render("script-first.marker"), "script-first.marker text");
  EXPECT_EQ(world.render("room.scout.name"), "room.scout.name text");

  // The second projection declares "room.scout.name" as well, so that key could not show whether
  // the first was removed. The marker keys can, as they contain the domain.
  game.installOnlinePackageProjection(projectionRegistry("script-second"));
  EXPECT_EQ(world.render("script-first.marker"), "(missing)");
  EXPECT_EQ(world.render("script-second.marker"), "script-second.marker text");
  // Replacing one projection by another must not bring the offline texts back in between.
  EXPECT_EQ(world.render("offline.sage.name"), "(missing)");
}

TEST(PackageViewGame, DroppingRestoresTheOfflineView) {
  ViewGame world(offlineRegistry());
  PlayedGame& game = *world.game;
  const auto offline = game.findFeature<ScriptFeature>()->offlinePackageView;

  // Nothing is installed: nothing changes, the arrival stays.
  game.feature<WorldFeature>().pendingArrival = "The trainer waits.";
  // Without a projection, dropping is a no-op: the view is the same object as before and the
  // pending arrival survives.
  game.dropOnlinePackageProjection();
  EXPECT_EQ(game.findFeature<ScriptFeature>()->offlinePackageView, offline);
  EXPECT_EQ(game.feature<WorldFeature>().pendingArrival, "The trainer waits.");

  game.installOnlinePackageProjection(projectionRegistry());
  // Set again because the installation has just cleared it; the drop must clear it a second time.
  game.feature<WorldFeature>().pendingArrival = "Another trainer waits.";
  game.dropOnlinePackageProjection();
  EXPECT_FALSE(game.findFeature<ScriptFeature>()->onlinePackageProjection);
  ASSERT_TRUE(game.findFeature<ScriptFeature>()->offlinePackageView);
  // The offline view is built anew from the same registry, so pointers and references taken from
  // the old view do not belong to the current one. The local `offline` keeps the old object alive,
  // which rules out equal addresses by reuse of memory.
  EXPECT_NE(game.findFeature<ScriptFeature>()->offlinePackageView, offline);
  EXPECT_EQ(game.findFeature<ScriptFeature>()->offlinePackageView->registry, offline->registry);
  EXPECT_EQ(&game.findFeature<ScriptFeature>()->currentPackageView(),
            game.findFeature<ScriptFeature>()->offlinePackageView.get());
  EXPECT_TRUE(game.feature<WorldFeature>().pendingArrival.empty());
  // Texts, characters and rooms are checked one by one, as each of them was redirected by the
  // projection: "sage" is back in the square and "scout" is unknown again.
  EXPECT_EQ(world.render("offline.sage.name"), "offline.sage.name text");
  EXPECT_EQ(world.render("room.scout.name"), "(missing)");
  EXPECT_EQ(game.findFeature<ScriptFeature>()->packageActor("scout"), nullptr);
  EXPECT_NE(game.findFeature<ScriptFeature>()->packageActor("sage"), nullptr);
  EXPECT_EQ(game.findFeature<ScriptFeature>()->packagePresenceRoom("sage"), "square");
}

}  // namespace
}  // namespace yorl
