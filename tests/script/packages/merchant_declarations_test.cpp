// Shops, merchant offers and contacts of a package, judged against its planted actors and the fixture host.
#include <gtest/gtest.h>

#include <functional>

#include "package_test_support.h"
#include "script/packages/merchant_declarations.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// The package "market_folk" with a grocer (shop with commerce), a peddler (shop without commerce), a guide
// with commerce and a caller with the contact service; "rival" and "far_shop" belong to another package.
struct MerchantFixture {
  RegistryUnderConstruction building;
  // The ids that count as the package's own. The two actors of harbor_tales are left out, so they
  // exist in the registry but can't own a shop or contact here.
  NameSet packageActors{"grocer", "peddler", "guide_ann", "caller"};

  // Plants one actor for each way the owner rules can fail, next to one valid shop owner and one
  // valid contact owner.
  MerchantFixture() {
    // addActor returns the planted actor by reference, so the service flag is set on the
    // registry's own entry.
    building.addActor("market_folk", "grocer", "market", "shop").commerce = true;
    building.addActor("market_folk", "peddler", "market", "shop");
    building.addActor("market_folk", "guide_ann", "square", "guide").commerce = true;
    building.addActor("market_folk", "caller", "harbor", "npc").contact = true;
    building.addActor("harbor_tales", "rival", "harbor", "trainer");
    building.addActor("harbor_tales", "far_shop", "harbor", "shop").commerce = true;
    // The three keys that the contact of caller has to name. Without them each contact row would
    // end in "Invalid contact text".
    for (const char* field : {"call", "story2", "story3"}) {
      building.write.declareTextKey(std::string("world.contacts.caller.") + field);
    }
    // A known key that no contact field expects. It separates the rule that a key must exist from
    // the rule that it must be the right one for its field.
    building.write.declareTextKey("world.contacts.caller.extra");
  }

  // Reads one set of declarations into the fixture's registry and returns the refusal, or an empty
  // text. The registry keeps what was added, so tests use a new fixture for each read.
  std::string read(const Json& declarations, const PackageHostContract& contract) {
    return refusalOf([&] { readShops(*building.registry, declarations, packageActors, contract); });
  }
};

// A complete offer, always by grocer, the one planted actor of this package that may hold stock.
// The conditions member is present even when empty, because leaving it out is an error.
Json offer(std::string_view item, std::string_view currency, std::int64_t cost, std::string_view conditions = "") {
  return Json::object(
      {{"actor", "grocer"}, {"item", item}, {"currency", currency}, {"cost", cost}, {"conditions", conditions}});
}

// Builds the key each field must hold, from owner and field name: for caller and call it is
// world.contacts.caller.call.
Json contactTexts(std::string_view actor) {
  Json texts = Json::object();
  for (const char* field : {"call", "story2", "story3"}) {
    texts[field] = "world.contacts." + std::string(actor) + "." + field;
  }
  return texts;
}

// A valid contact for caller. The texts always name caller, so under another owner they wouldn't
// match. Days is a run of weekday digits, reserves a list of species separated by commas.
Json contact(std::string_view days = "135", std::string_view reserves = "25,133") {
  return Json::object({{"room", "harbor"}, {"days", days}, {"reserves", reserves}, {"texts", contactTexts("caller")}});
}

TEST(MerchantDeclarations, NothingDeclaredAddsNothing) {
  const auto contract = testContract();
  MerchantFixture fixture;
  // All three sections are optional, and an empty object is no error.
  EXPECT_EQ(fixture.read(Json::object(), contract), "");
  EXPECT_TRUE(fixture.building.registry->shops().empty());
  EXPECT_TRUE(fixture.building.registry->offers().empty());
  EXPECT_TRUE(fixture.building.registry->contacts().empty());
}

TEST(MerchantDeclarations, CompilesShopOfferAndContact) {
  const auto contract = testContract();
  MerchantFixture fixture;
  // The offers rely on the shops member of the same object, since an offer must name an item its
  // actor has in stock. The contact uses days out of order and a repeated species, both of which
  // are allowed.
  const Json declarations = Json::object(
      {{"shops", Json::object({{"grocer", Json::array({"potion", "ether"})}})},
       {"offers",
        Json::array({offer("potion", "cash", 0), offer("ether", "bp", 40, "flag:starter,badges:2,win:rival")})},
       {"contacts", Json::object({{"caller", contact("0615", "25,25")}})}});
  ASSERT_EQ(fixture.read(declarations, contract), "");
  const PackageRegistry& registry = *fixture.building.registry;
  ASSERT_EQ(registry.shops().size(), 1u);
  EXPECT_EQ(registry.shops()[0].actor, "grocer");
  ASSERT_EQ(registry.shops()[0].items.size(), 2u);
  EXPECT_EQ(registry.shops()[0].items[1], "ether");
  ASSERT_EQ(registry.offers().size(), 2u);
  EXPECT_EQ(registry.offers()[1].currency, "bp");
  // A bp offer carries a real cost, unlike the cash offer, whose cost has to be 0.
  EXPECT_EQ(registry.offers()[1].cost, 40);
  // The conditions are checked but stored as the text that was given, not in a parsed form.
  EXPECT_EQ(registry.offers()[1].conditions, "flag:starter,badges:2,win:rival");
  ASSERT_EQ(registry.contacts().size(), 1u);
  const ContactDeclaration& record = registry.contacts()[0];
  EXPECT_EQ(record.actor, "caller");
  EXPECT_EQ(record.room, "harbor");
  // The digits keep their given order and aren't sorted.
  EXPECT_EQ(record.days, "0615");
  EXPECT_EQ(record.story2, "world.contacts.caller.story2");
  // Repeated species count separately, so 25,25 gives two reserves.
  ASSERT_EQ(record.reserves.size(), 2u);
  EXPECT_EQ(record.reserves[1], 25);
}

TEST(MerchantDeclarations, ShopRules) {
  struct Case {
    const char* name;
    Json shops;
    std::string refusal;
  };
  Json tooMany = Json::object();
  // None of these ids is a planted actor. Getting the object message instead of the owner message
  // shows that the limit of 64 is checked before the owners.
  for (int i = 0; i < 65; ++i) tooMany["shop" + std::to_string(i)] = Json::array();
  // The owner rows declare an empty stock, so nothing but the owner can be refused. An owner has
  // to be of kind shop, have commerce and belong to the package; each of the first three rows
  // breaks one of these.
  const Case cases[] = {
      {"guide with commerce", Json::object({{"guide_ann", Json::array()}}), "Invalid merchant owner"},
      {"shop without commerce", Json::object({{"peddler", Json::array()}}), "Invalid merchant owner"},
      {"shop of another package", Json::object({{"far_shop", Json::array()}}), "Invalid merchant owner"},
      {"unknown item", Json::object({{"grocer", Json::array({"potion", "rare_candy"})}}), "Unknown merchant item"},
      {"item twice", Json::object({{"grocer", Json::array({"potion", "potion"})}}), "Duplicate package list member"},
      {"stock not an array", Json::object({{"grocer", "potion"}}), "Invalid package array"},
      {"shops not an object", Json::array(), "Invalid package object"},
      {"65 shops", tooMany, "Invalid package object"},
      {"stock of 257 items",
       [] {
         Json stock = Json::array();
         // One item above the limit of 256. The size is judged before the items are looked up, so
         // the names needn't exist on the host.
         for (int i = 0; i < 257; ++i) stock.push_back("item" + std::to_string(i));
         return Json::object({{"grocer", stock}});
       }(),
       "Invalid package array"},
  };
  const auto contract = testContract();
  for (const auto& c : cases) {
    // A fixture per row, so that no shop of an earlier row is still in the registry.
    MerchantFixture fixture;
    EXPECT_EQ(fixture.read(Json::object({{"shops", c.shops}}), contract), c.refusal) << c.name;
  }
}

TEST(MerchantDeclarations, SixtyFourShopsAreAccepted) {
  const auto contract = testContract();
  MerchantFixture fixture;
  Json shops = Json::object();
  for (int i = 0; i < 64; ++i) {
    const std::string id = "stall" + std::to_string(i);
    // The actor must be planted in the registry with commerce and also listed among the package's
    // ids. Either step alone would end in "Invalid merchant owner".
    fixture.building.addActor("market_folk", id, "market", "shop").commerce = true;
    fixture.packageActors.insert(id);
    shops[id] = Json::array({"potion"});
  }
  EXPECT_EQ(fixture.read(Json::object({{"shops", shops}}), contract), "");
  // Together with the refusal of 65 above, this fixes the limit from both sides.
  EXPECT_EQ(fixture.building.registry->shops().size(), 64u);
}

TEST(MerchantDeclarations, OfferRules) {
  struct Case {
    const char* name;
    Json offers;
    std::string refusal;
  };
  Json withExtra = offer("potion", "cash", 0);
  withExtra["discount"] = 1;
  Json withoutConditions = offer("potion", "cash", 0);
  withoutConditions.erase("conditions");
  Json otherActor = offer("potion", "cash", 0);
  // The stock in this test belongs to grocer only, so potion is a valid item but not one of the
  // peddler's.
  otherActor["actor"] = "peddler";
  Json tooMany = Json::array();
  // The offers are all alike and would also be duplicates. The array message shows that the limit
  // of 256 comes first.
  for (int i = 0; i < 257; ++i) tooMany.push_back(offer("potion", "cash", 0));
  // The currency sets the cost range: cash takes only 0, while bp starts at 1 and game_coin is
  // accepted up to 999999. An actor and item may appear once, whatever the currency. Conditions
  // are narrower than the general grammar: hour:1:2 and flag:met_elder are well formed, yet no
  // offer may use them. A win term must name a known actor, which may belong to the host or to
  // another package.
  const Case cases[] = {
      {"cash at cost 1", Json::array({offer("potion", "cash", 1)}), "Package unsigned integer outside bounds"},
      {"bp at cost 0", Json::array({offer("potion", "bp", 0)}), "Package integer outside bounds"},
      {"game coin at 999999", Json::array({offer("potion", "game_coin", 999999)}), ""},
      {"game coin at 1000000", Json::array({offer("potion", "game_coin", 1000000)}),
       "Package unsigned integer outside bounds"},
      {"currency with a capital", Json::array({offer("potion", "Cash", 0)}), "Invalid merchant currency"},
      {"currency of 17 bytes", Json::array({offer("potion", std::string(17, 'c'), 0)}), "Invalid package text"},
      {"same item twice in other currencies", Json::array({offer("potion", "cash", 0), offer("potion", "bp", 5)}),
       "Duplicate merchant offer"},
      {"item not in stock", Json::array({offer("oran_berry", "cash", 0)}), "Offer not in owned shop stock"},
      {"actor without stock", Json::array({otherActor}), "Offer not in owned shop stock"},
      {"item not an identity", Json::array({offer("Potion", "cash", 0)}), "Invalid package identity"},
      {"unknown offer field", Json::array({withExtra}), "Unsupported package field"},
      {"missing conditions", Json::array({withoutConditions}),
       "json: [json.exception.out_of_range.403] key 'conditions' not found"},
      {"badges 8", Json::array({offer("potion", "cash", 0, "badges:8")}), ""},
      {"badges 9", Json::array({offer("potion", "cash", 0, "badges:9")}), "Invalid decimal package field"},
      {"another flag", Json::array({offer("potion", "cash", 0, "flag:met_elder")}), "Unsupported offer condition"},
      {"win over a base actor", Json::array({offer("potion", "cash", 0, "win:elder")}), ""},
      {"win over a package actor", Json::array({offer("potion", "cash", 0, "win:rival")}), ""},
      {"win over nobody", Json::array({offer("potion", "cash", 0, "win:ghost")}), "Unsupported offer condition"},
      {"bare win", Json::array({offer("potion", "cash", 0, "win:")}), "Unsupported offer condition"},
      {"hour term", Json::array({offer("potion", "cash", 0, "hour:1:2")}), "Unsupported offer condition"},
      {"trailing comma", Json::array({offer("potion", "cash", 0, "flag:starter,")}), "Trailing package list delimiter"},
      {"empty term", Json::array({offer("potion", "cash", 0, "flag:starter,,badges:1")}), "Invalid package list text"},
      {"257 offers", tooMany, "Invalid package array"},
      {"offers not an array", Json::object(), "Invalid package array"},
  };
  const auto contract = testContract();
  for (const auto& c : cases) {
    MerchantFixture fixture;
    // Each row gets the same stock of potion and ether, so an offer is refused for its own content
    // and not for a missing shop.
    const Json declarations =
        Json::object({{"shops", Json::object({{"grocer", Json::array({"potion", "ether"})}})}, {"offers", c.offers}});
    EXPECT_EQ(fixture.read(declarations, contract), c.refusal) << c.name;
  }
}

TEST(MerchantDeclarations, ContactRules) {
  struct Case {
    const char* name;
    // Receives the whole contacts object, keyed by owner, so that a row can change the owner as
    // well as the members of a contact.
    std::function<void(Json& contacts)> change;
    std::string refusal;
  };
  // The days text holds at most seven bytes, so eight digits fail as a text before digit 7 is
  // looked at. Within seven, each digit runs from 0 to 6 and may occur once: 1231 fails on its
  // second 1. Reserves may be empty and may repeat, so 1,4,7,25,133,1 counts as six and is
  // accepted, while a seventh is refused.
  const Case cases[] = {
      {"all seven days", [](Json& c) { c["caller"]["days"] = "6543210"; }, ""},
      {"no days", [](Json& c) { c["caller"]["days"] = ""; }, "Empty contact days"},
      {"a day twice", [](Json& c) { c["caller"]["days"] = "1231"; }, "Invalid contact days"},
      {"day 7", [](Json& c) { c["caller"]["days"] = "7"; }, "Invalid contact days"},
      {"eight days", [](Json& c) { c["caller"]["days"] = "01234567"; }, "Invalid package text"},
      {"six reserves", [](Json& c) { c["caller"]["reserves"] = "1,4,7,25,133,1"; }, ""},
      {"seven reserves", [](Json& c) { c["caller"]["reserves"] = "1,4,7,25,133,1,4"; }, "Too many contact reserves"},
      {"no reserves", [](Json& c) { c["caller"]["reserves"] = ""; }, ""},
      {"unknown species", [](Json& c) { c["caller"]["reserves"] = "26"; }, "Unknown contact species"},
      {"species 494", [](Json& c) { c["caller"]["reserves"] = "494"; }, "Invalid decimal package field"},
      {"reserves ending in a comma", [](Json& c) { c["caller"]["reserves"] = "25,"; },
       "Trailing package list delimiter"},
      {"unknown room", [](Json& c) { c["caller"]["room"] = "cellar"; }, "Unknown contact room"},
      {"owner without the contact service",
       [](Json& c) {
         // Moves the contact to another owner. The grocer has commerce but not the contact
         // service, and one doesn't stand in for the other. The texts still name caller, yet the
         // owner is what gets reported.
         c["grocer"] = c["caller"];
         c.erase("caller");
       },
       "Invalid contact owner"},
      {"owner of another package",
       [](Json& c) {
         // The rival is a planted actor but not among the package's ids.
         c["rival"] = c["caller"];
         c.erase("caller");
       },
       "Invalid contact owner"},
      {"known key of another field", [](Json& c) { c["caller"]["texts"]["call"] = "world.contacts.caller.extra"; },
       "Invalid contact text"},
      {"expected key not known", [](Json& c) { c["caller"]["texts"]["story3"] = Json(3); }, "Invalid contact text"},
      {"extra text", [](Json& c) { c["caller"]["texts"]["story4"] = "x"; }, "Unsupported package field"},
      {"missing text", [](Json& c) { c["caller"]["texts"].erase("story2"); },
       "json: [json.exception.out_of_range.403] key 'story2' not found"},
      {"extra contact field", [](Json& c) { c["caller"]["phone"] = "1"; }, "Unsupported package field"},
      {"contact not an object", [](Json& c) { c["caller"] = "harbor"; }, "Invalid package object"},
  };
  const auto contract = testContract();
  for (const auto& c : cases) {
    MerchantFixture fixture;
    // Starts from the valid contact each time, so the row's change is the only difference.
    Json contacts = Json::object({{"caller", contact()}});
    c.change(contacts);
    EXPECT_EQ(fixture.read(Json::object({{"contacts", contacts}}), contract), c.refusal) << c.name;
  }

  Json tooMany = Json::object();
  // As with the shops, the owners caller0 to caller64 don't exist, and the limit of 64 is reported
  // before they are looked up.
  for (int i = 0; i < 65; ++i) tooMany["caller" + std::to_string(i)] = contact();
  MerchantFixture crowded;
  EXPECT_EQ(crowded.read(Json::object({{"contacts", tooMany}}), contract), "Invalid package object");

  // The expected key that no catalog defines and no package lists as a text dependency.
  MerchantFixture fixture;
  // The contact still spells the expected key correctly. A matching name isn't enough: the key
  // also has to be known.
  fixture.building.write.forgetTextKey("world.contacts.caller.story3");
  EXPECT_EQ(fixture.read(Json::object({{"contacts", Json::object({{"caller", contact()}})}}), contract),
            "Invalid contact text");

  PackageHostContract noSpecies = testContract();
  // A host without a species check accepts no species at all. The default reserves 25,133 are
  // needed here, since an empty list would have nothing to look up.
  noSpecies.species = nullptr;
  MerchantFixture another;
  EXPECT_EQ(another.read(Json::object({{"contacts", Json::object({{"caller", contact()}})}}), noSpecies),
            "Unknown contact species");
}

}  // namespace
}  // namespace yorl::scriptPackages
