// Reading package sets: the root, the first pass over catalogs and actor ids, dependencies and the empty set.
#include <gtest/gtest.h>

#include <functional>

#include "package_test_support.h"
#include "script/packages/package_catalogs.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// Three packages: the ferry depends on the harbor, which depends on the town; each brings its texts.
Json threePackages() {
  // The town is the one package with two languages, so the set holds three catalogs in all: two
  // here and one for the harbor.
  Json town = minimalPackage("town_core");
  town["runtime"]["catalogs"] = Json::object({{"de", catalogOf("script-town-core", "de", {"town.greeting"})},
                                              {"en", catalogOf("script-town-core", "en", {"town.greeting"})}});
  Json harbor = minimalPackage("harbor_tales");
  // The first test expects this revision back at index 1, which ties that slot to the harbor's own
  // entry.
  harbor["revision"] = revisionOf('b');
  harbor["runtime"]["catalogs"] =
      Json::object({{"en", catalogOf("script-harbor-tales", "en", {"harbor.bell", "harbor.fog"})}});
  // The town comes after the harbor in the array, so the dependency points at a package that a
  // front-to-back pass has not reached yet.
  harbor["runtime"]["declarations"]["package_dependencies"] = Json::array({"town_core"});
  Json ferry = minimalPackage("ferry");
  ferry["runtime"]["declarations"]["package_dependencies"] = Json::array({"harbor_tales"});
  // A text of a package that comes later in the set is already known.
  ferry["runtime"]["declarations"]["text_dependencies"] = Json::array({"town.greeting", "host.elder.name"});
  // The tests rely on this order: they index packages() from 0 to 2 and take the town's document
  // from threePackages()[2].
  return Json::array({ferry, harbor, town});
}

// Reads the whole set once and then checks the registry's views of it: packages in order, lookup
// by id, known text keys, and catalogs with their owner, domain and language.
TEST(PackageSet, ReadsThreePackagesWithDependencies) {
  const auto contract = testContract();
  const auto registry = readSet(packageSet(threePackages()), contract);
  // Stops the test on a wrong count, because the lines below index up to 2.
  ASSERT_EQ(registry->packages().size(), 3u);
  // Dependencies are not moved to the front: the ferry stays at index 0 although it needs the
  // harbor and, through it, the town.
  EXPECT_EQ(registry->packages()[0].id, "ferry");
  EXPECT_EQ(registry->packages()[1].revision, revisionOf('b'));
  EXPECT_EQ(registry->packages()[2].source, "return {}");
  EXPECT_EQ(registry->packages()[2].apiVersion, kHostApi);
  ASSERT_NE(registry->findPackage("harbor_tales"), nullptr);
  // The lookup wants the whole id. "harbor" is only the beginning of "harbor_tales", so it finds
  // nothing.
  EXPECT_EQ(registry->findPackage("harbor"), nullptr);
  // Known keys come from two sources, the catalogs of the packages and the text dependencies they
  // list. A key found in neither, such as the last one here, stays unknown.
  EXPECT_TRUE(registry->hasTextKey("town.greeting"));
  EXPECT_TRUE(registry->hasTextKey("harbor.fog"));
  EXPECT_TRUE(registry->hasTextKey("host.elder.name"));  // listed as a text dependency
  EXPECT_FALSE(registry->hasTextKey("host.elder.about"));

  ASSERT_EQ(registry->catalogs().size(), 3u);
  // The ferry brings no texts, so the harbor's English catalog takes index 0, followed by the
  // town's German at 1 and its English at 2.
  EXPECT_EQ(registry->catalogs()[0].package, "harbor_tales");
  // Within a package, catalogs follow in language order.
  const PackageCatalog& first = registry->catalogs()[1];
  EXPECT_EQ(first.package, "town_core");
  EXPECT_EQ(first.domain, "script-town-core");
  EXPECT_EQ(first.language, "de");
  // The catalog is kept as serialized JSON. Parsing it before comparing leaves member order and
  // spacing out of the check; the next line then pins that the text has no line break.
  EXPECT_EQ(Json::parse(first.text), threePackages()[2]["runtime"]["catalogs"]["de"]);
  EXPECT_EQ(first.text.find('\n'), std::string_view::npos);

  // Every span empty, every find null, since these packages declare nothing else.
  EXPECT_TRUE(registry->worldActors().empty());
  EXPECT_TRUE(registry->presences().empty());
  // The town_core package exists, but a package id is not an actor id.
  EXPECT_EQ(registry->findActor("town_core"), nullptr);
  EXPECT_EQ(registry->journeyIntroductionPackage(), nullptr);
}

// Feeds one root document per case to readSet and compares the refusal text. An empty refusal
// means the set was read.
TEST(PackageSet, RootRules) {
  const auto contract = testContract();
  struct Case {
    const char* name;
    Json set;
    std::string refusal;
  };
  Json tooMany = Json::array();
  Json sixtyFour = Json::array();
  // Runs to 65, so tooMany gets 65 entries and sixtyFour stops at 64, one on each side of the
  // limit.
  for (int i = 0; i < 65; ++i) {
    tooMany.push_back(Json::object());  // refused before any package is looked at
    // These have to be complete packages with distinct ids, p0 to p63, because this set passes the
    // size check and its packages are then read in full.
    if (i < 64) sixtyFour.push_back(minimalPackage("p" + std::to_string(i)));
  }
  Json extra = packageSet(Json::array());
  // The name alone is refused; an empty value does not excuse an unsupported member.
  extra["comment"] = "";
  // Schema has to be exactly 1, and the text differs by the way it fails: 2 breaks the upper
  // bound, 0 the lower one, and "1" in quotes is no integer. The base world is compared with
  // regard to case, and a name of 129 bytes is refused for its length rather than as a mismatch.
  const Case cases[] = {
      {"schema 2", Json::object({{"schema", 2}, {"baseWorld", "brindle"}, {"packages", Json::array()}}),
       "Package unsigned integer outside bounds"},
      {"schema 0", Json::object({{"schema", 0}, {"baseWorld", "brindle"}, {"packages", Json::array()}}),
       "Package integer outside bounds"},
      {"schema text", Json::object({{"schema", "1"}, {"baseWorld", "brindle"}, {"packages", Json::array()}}),
       "Expected package integer"},
      {"fourth member", extra, "Unsupported package field"},
      {"base world in other case", packageSet(Json::array(), "BRINDLE"), "Package base world mismatch"},
      {"base world of 129 bytes", packageSet(Json::array(), std::string(129, 'b')), "Invalid package text"},
      {"packages not an array", packageSet(Json::object()), "Invalid package array"},
      {"65 packages", packageSet(tooMany), "Invalid package array"},
      {"64 packages", packageSet(sixtyFour), ""},
  };
  // EXPECT lets the remaining cases run after a failure, and the case name is printed to tell
  // which one it was.
  for (const auto& c : cases) EXPECT_EQ(refusalOf([&] { readSet(c.set, contract); }), c.refusal) << c.name;

  PackageHostContract noWorld = testContract();
  // With the host's name cleared, the set below carries the same empty name. Equality is therefore
  // not enough: an empty base world is refused even when both sides agree.
  noWorld.baseWorld.clear();
  EXPECT_EQ(refusalOf([&] { readSet(packageSet(Json::array(), ""), noWorld); }), "Package base world mismatch");
  // Goes to readPackageSet directly, because the root itself is of the wrong kind here and
  // packageSet would build a proper one. Comparing six characters pins the prefix and leaves the
  // wording after it free.
  EXPECT_EQ(refusalOf([&] { readPackageSet("[]", contract, PackageRepresentation::executable); }).substr(0, 6),
            "json: ");
}

// An actor id has to be unique over all packages of the set and must not be one the host already
// has.
TEST(PackageSet, ActorIdentitiesAreCollectedAcrossTheSet) {
  const auto contract = testContract();
  // Builds a minimal package that declares a single npc in the square, so the cases differ only in
  // package and actor id.
  auto withActor = [](std::string_view package, std::string_view actor) {
    Json entry = minimalPackage(package);
    entry["runtime"]["declarations"]["actors"] =
        Json::array({Json::object({{"actor", Json::object({{"id", actor}, {"kind", "npc"}})}, {"room", "square"}})});
    return entry;
  };
  // Neither package repeats an id by itself. The clash shows only once the ids of both are put
  // together.
  EXPECT_EQ(refusalOf([&] {
              readSet(packageSet(Json::array({withActor("one", "sailor"), withActor("two", "sailor")})), contract);
            }),
            "Duplicate actor identity");
  // One package with one actor is enough for a duplicate here, since the other "elder" comes from
  // the host contract.
  EXPECT_EQ(refusalOf([&] { readSet(packageSet(Json::array({withActor("one", "elder")})), contract); }),
            "Duplicate actor identity");
  // The lower-case spelling got as far as the duplicate check above, so the capital letter alone
  // makes this an invalid identity.
  EXPECT_EQ(refusalOf([&] { readSet(packageSet(Json::array({withActor("one", "Sailor")})), contract); }),
            "Invalid package identity");
}

// Each case edits the catalogs of an otherwise minimal package. Limits are tested in pairs where
// the accepted value and the refused one lie one apart.
TEST(PackageSet, CatalogRules) {
  const auto contract = testContract();
  struct Case {
    const char* name;
    // Receives the catalogs by reference, so a case can add languages or replace the whole value
    // with one of another kind.
    std::function<void(Json&)> change;
    std::string refusal;
  };
  // An empty refusal marks a case that must be read without complaint.
  const Case cases[] = {
      {"no catalogs", [](Json&) {}, ""},
      {"matching English and German",
       [](Json& c) {
         c["en"] = catalogOf("script-town-core", "en", {"a", "b"});
         c["de"] = catalogOf("script-town-core", "de", {"a", "b"});
       },
       ""},
      {"German lacks a key",
       [](Json& c) {
         c["en"] = catalogOf("script-town-core", "en", {"a", "b"});
         // Both catalogs are well formed on their own. The refusal comes from comparing them: "b"
         // exists in English but not in German.
         c["de"] = catalogOf("script-town-core", "de", {"a"});
       },
       "Package catalog keys differ by language"},
      {"domain with underscores", [](Json& c) { c["en"] = catalogOf("script-town_core", "en", {"a"}); },
       "Package catalog identity mismatch"},
      {"language differs from its name", [](Json& c) { c["en"] = catalogOf("script-town-core", "de", {"a"}); },
       "Package catalog identity mismatch"},
      {"empty language name", [](Json& c) { c[""] = catalogOf("script-town-core", "", {"a"}); },
       "Invalid package language"},
      {"language of 36 bytes",
       [](Json& c) {
         const std::string name(36, 'l');
         // The catalog names the same language as its member, so the identity check has nothing to
         // object to and the length of 36 bytes is what counts.
         c[name] = catalogOf("script-town-core", name, {"a"});
       },
       "Invalid package language"},
      {"language of 35 bytes",
       [](Json& c) {
         // 35 bytes is the longest language name accepted.
         const std::string name(35, 'l');
         c[name] = catalogOf("script-town-core", name, {"a"});
       },
       ""},
      {"shadows a host text", [](Json& c) { c["en"] = catalogOf("script-town-core", "en", {"host.elder.name"}); },
       "Package shadows host text"},
      {"nine forms",
       [](Json& c) {
         c["en"] = catalogOf("script-town-core", "en", {"a"});
         // Replaces the forms catalogOf wrote with nine, one above the limit of eight.
         c["en"]["messages"]["a"]["forms"] = Json::array({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
       },
       "Invalid package array"},
      {"eight forms",
       [](Json& c) {
         c["en"] = catalogOf("script-town-core", "en", {"a"});
         c["en"]["messages"]["a"]["forms"] = Json::array({"1", "2", "3", "4", "5", "6", "7", "8"});
       },
       ""},
      {"no forms",
       [](Json& c) {
         c["en"] = catalogOf("script-town-core", "en", {"a"});
         // An empty list is refused with a text of its own, so a message has between one and eight
         // forms.
         c["en"]["messages"]["a"]["forms"] = Json::array();
       },
       "Empty package message"},
      {"form not a text",
       [](Json& c) {
         c["en"] = catalogOf("script-town-core", "en", {"a"});
         // The list has a valid length, so the check reaches the element and finds a number where
         // text is wanted.
         c["en"]["messages"]["a"]["forms"] = Json::array({3});
       },
       "Expected package text"},
      {"messages not an object",
       [](Json& c) {
         c["en"] = catalogOf("script-town-core", "en", {});
         // Only the kind of the value is wrong here; the domain and language around it still
         // match.
         c["en"]["messages"] = Json::array();
       },
       "Invalid package object"},
      {"catalogs not an object", [](Json& c) { c = Json::array(); }, "Invalid package object"},
      {"33 languages",
       [](Json& c) {
         // Makes l0 to l32, which is 33 languages. All carry the one key "a", so they cannot be
         // refused for differing keys.
         for (int i = 0; i < 33; ++i) {
           const std::string name = "l" + std::to_string(i);
           c[name] = catalogOf("script-town-core", name, {"a"});
         }
       },
       "Invalid package object"},
      {"32 languages",
       [](Json& c) {
         for (int i = 0; i < 32; ++i) {
           const std::string name = "l" + std::to_string(i);
           c[name] = catalogOf("script-town-core", name, {"a"});
         }
       },
       ""},
      {"4097 messages",
       [](Json& c) {
         c["en"] = catalogOf("script-town-core", "en", {});
         // Indexing creates each missing message, m0 to m4096, with nothing but its forms. The
         // case of 4096 below is built the same way and accepted, so forms is all a message needs.
         for (int i = 0; i < 4097; ++i) c["en"]["messages"]["m" + std::to_string(i)]["forms"] = Json::array({"x"});
       },
       "Invalid package object"},
      {"4096 messages",
       [](Json& c) {
         c["en"] = catalogOf("script-town-core", "en", {});
         for (int i = 0; i < 4096; ++i) c["en"]["messages"]["m" + std::to_string(i)]["forms"] = Json::array({"x"});
       },
       ""},
      {"form of 65537 bytes",
       [](Json& c) {
         c["en"] = catalogOf("script-town-core", "en", {"a"});
         // The second form is one byte longer than the first, 65537 against 65536, and gives the
         // case its name.
         c["en"]["messages"]["a"]["forms"] = Json::array({std::string(65536, 'f'), std::string(65537, 'f')});
       },
       "Invalid package text"},
  };
  for (const auto& c : cases) {
    // A new package for each case keeps one edit from leaking into the next. The id has to stay
    // town_core, because the cases write the domain script-town-core, which is derived from it.
    Json package = minimalPackage("town_core");
    c.change(package["runtime"]["catalogs"]);
    EXPECT_EQ(refusalOf([&] { readSet(packageSet(Json::array({package})), contract); }), c.refusal) << c.name;
  }

  // Both packages have the right domain for their id, script-one and script-two, so the shared key
  // is the only clash. A text key belongs to one package, even though the domains differ.
  Json first = minimalPackage("one");
  first["runtime"]["catalogs"] = Json::object({{"en", catalogOf("script-one", "en", {"shared.key"})}});
  Json second = minimalPackage("two");
  second["runtime"]["catalogs"] = Json::object({{"en", catalogOf("script-two", "en", {"shared.key"})}});
  EXPECT_EQ(refusalOf([&] {
              readSet(packageSet(Json::array({first, second})), contract);
            }),
            "Duplicate package catalog owner");
  // Each underscore turns into a hyphen, not just the first, and "script-" goes in front.
  EXPECT_EQ(packageTextDomain("a_b_c"), "script-a-b-c");
}

// A dependency has to name another package of the set, and following dependencies must never lead
// back to the start.
TEST(PackageSet, DependenciesAreLinked) {
  const auto contract = testContract();
  auto dependent = [](std::string_view id, std::initializer_list<const char*> dependencies) {
    Json package = minimalPackage(id);
    package["runtime"]["declarations"]["package_dependencies"] = Json::array();
    // The list was set to an empty array just before, so a package without dependencies declares
    // an empty list and not a null.
    for (const char* name : dependencies) package["runtime"]["declarations"]["package_dependencies"].push_back(name);
    return package;
  };
  EXPECT_EQ(refusalOf([&] { readSet(packageSet(Json::array({dependent("p", {"missing"})})), contract); }),
            "Required package is missing");
  EXPECT_EQ(refusalOf([&] {
              readSet(packageSet(Json::array({dependent("p", {"q"}), dependent("q", {"p"})})), contract);
            }),
            "Cyclic package dependency");
  // Here no two packages name each other. The cycle p, q, r, p shows only when the chain is
  // followed past the direct neighbors.
  EXPECT_EQ(refusalOf([&] {
              readSet(packageSet(Json::array({dependent("p", {"q"}), dependent("q", {"r"}), dependent("r", {"p"})})),
                      contract);
            }),
            "Cyclic package dependency");
  // r is reached twice, from p directly and through q, yet nothing leads back. A cycle check
  // therefore has to tell a package it has finished from one it is still following.
  EXPECT_EQ(refusalOf([&] {
              readSet(packageSet(Json::array({dependent("p", {"q", "r"}), dependent("q", {"r"}), dependent("r", {})})),
                      contract);
            }),
            "");
  // A package that names itself is refused as an invalid dependency, with another text than the
  // longer cycles above.
  EXPECT_EQ(refusalOf([&] { readSet(packageSet(Json::array({dependent("p", {"p"})})), contract); }),
            "Invalid package dependency");
}

// The built-in set needs no contract from the caller. Lookups on it answer with null, an empty
// text, an empty list or false, and do not refuse.
TEST(PackageSet, BuiltInEmptySet) {
  const auto registry = emptyPackageSet();
  ASSERT_NE(registry, nullptr);
  // Pins the length of the built-in text, so an edit that changes its size has to change this
  // number too.
  EXPECT_EQ(kEmptyPackageSetText.size(), 54u);
  EXPECT_EQ(registry->representation(), PackageRepresentation::executable);
  EXPECT_EQ(registry->baseWorld(), "empty-fixture");
  EXPECT_TRUE(registry->packages().empty());
  EXPECT_TRUE(registry->catalogs().empty());
  EXPECT_TRUE(registry->worldActors().empty());
  EXPECT_TRUE(registry->actors().empty());
  EXPECT_TRUE(registry->presences().empty());
  EXPECT_TRUE(registry->environmentIdentities().empty());
  EXPECT_TRUE(registry->environmentActors().empty());
  EXPECT_TRUE(registry->worldListeners().empty());
  EXPECT_TRUE(registry->shops().empty());
  EXPECT_TRUE(registry->offers().empty());
  EXPECT_TRUE(registry->contacts().empty());
  EXPECT_TRUE(registry->trainerObservations().empty());
  EXPECT_TRUE(registry->wildEncounters().empty());
  EXPECT_TRUE(registry->conditions().empty());
  EXPECT_TRUE(registry->schedules().empty());
  EXPECT_TRUE(registry->personalStates().empty());
  EXPECT_TRUE(registry->journalEntries().empty());
  EXPECT_TRUE(registry->personalViews().empty());
  EXPECT_TRUE(registry->dailyRewards().empty());
  EXPECT_TRUE(registry->feedingEffects().empty());
  // From here on the lookups take ids that no package declares, one for each kind of answer: empty
  // list, null pointer, empty text and false.
  EXPECT_TRUE(registry->sessionStateFields("any").empty());
  EXPECT_EQ(registry->findPackage("any"), nullptr);
  EXPECT_EQ(registry->journeyIntroductionPackage(), nullptr);
  EXPECT_EQ(registry->findWorldActor("any"), nullptr);
  EXPECT_EQ(registry->findEnvironmentScene("any", "scene"), nullptr);
  EXPECT_EQ(registry->findTrainerProfile("any", "profile"), nullptr);
  EXPECT_EQ(registry->findItemInteraction("potion"), nullptr);
  EXPECT_EQ(registry->findDailyReward("any"), nullptr);
  EXPECT_EQ(registry->actorText("any", "name"), "");
  EXPECT_EQ(registry->presenceObservation("any", "seen"), "");
  EXPECT_EQ(registry->speakerPackage("any"), "");
  EXPECT_EQ(registry->arrivalAudio("any"), "");
  EXPECT_FALSE(registry->declaresAudio("any", "bell"));
  EXPECT_FALSE(registry->hasTextKey("any"));
  EXPECT_FALSE(registry->usesCalendar("any"));
  EXPECT_FALSE(registry->usesPresenceService("any"));
  // Compares pointers, not contents: a second call must hand out the same registry.
  EXPECT_EQ(emptyPackageSet(), registry);
}

// The same package without its source is read twice, once as a client projection, which accepts
// it, and once in readSet's default representation, which does not.
TEST(PackageSet, ClientProjectionCarriesNoSource) {
  const auto contract = testContract();
  Json package = minimalPackage("harbor_tales");
  package["runtime"].erase("source");
  const auto registry = readSet(packageSet(Json::array({package})), contract, PackageRepresentation::clientProjection);
  EXPECT_EQ(registry->representation(), PackageRepresentation::clientProjection);
  // A missing source is read as empty text in this representation.
  EXPECT_EQ(registry->packages()[0].source, "");
  // Without the third argument the source is required, and its absence surfaces as a JSON error.
  // Only the prefix is compared.
  EXPECT_EQ(refusalOf([&] { readSet(packageSet(Json::array({package})), contract); }).substr(0, 6), "json: ");
}

}  // namespace
}  // namespace yorl::scriptPackages
