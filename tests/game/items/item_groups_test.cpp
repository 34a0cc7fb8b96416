// The Bag's groups, their order and titles, the sort keys and the order of two items, and the small item tests the
// Bag shares with item use, over the shipped item table and a few fixture items.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_tables.h"
#include "game/items/item_groups.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_registry_writer.h"

namespace yorl {
namespace {

using scriptPackages::PackageRegistry;

// Expected order, compared by index: healing at 0 comes before travel at 11. The pairwise order
// test and the walk over the sorted table both read it, so a new group word has to be inserted
// here at its place in the Bag.
constexpr std::array<std::string_view, 12> kOrder = {"healing", "balls", "key",      "battle",   "berries", "tm",
                                                     "hm",      "held",  "training", "husknuts", "quest",   "travel"};

// Each test builds its own instance, so the fixture items, changed categories and interactions of
// one test never reach another.
struct ShippedItems {
  Database database;
  // The registry starts without an interaction from this fixture and stays open for additions,
  // because interact() writes into it in the middle of a test, after the items are in place.
  std::unique_ptr<PackageRegistry> registry =
      PackageRegistry::underConstruction(scriptPackages::PackageRepresentation::executable);

  // Reads the locale catalogs and the item table from the directory in the ORVANE_DATA_DIR macro.
  // The catalogs matter to the title test, which renders in English and German.
  ShippedItems() {
    const std::filesystem::path data(ORVANE_DATA_DIR);
    database.localization.loadCatalogs(data / "locales");
    loadItems(database, data / "items.txt");
  }

  // Creates the item or takes over an existing one. For an existing id only these three fields
  // change and the rest stays, and leaving out machineMove clears it. Adding pt_tm05 as "held"
  // therefore keeps its id but removes its category and move as a source for the sort key.
  Item& add(const std::string& id, const std::string& category, const std::string& machineMove = "") {
    Item& item = database.items[id];
    item.identifier = id;
    item.category = category;
    item.machineMove = machineMove;
    return item;
  }
  // A package's item interaction for the item.
  void interact(std::string_view item) {
    // The same two words go with every interaction, since the tests look only at the resulting
    // group. The callers pass string literals, so the view in the declaration stays valid for the
    // whole test.
    scriptPackages::PackageRegistryWriter(*registry).add(
        scriptPackages::ItemInteractionDeclaration{item, "grove", "entry"});
  }
  // at() throws std::out_of_range for an unknown id, so a fixture item must be added before its
  // group is asked for.
  std::string group(const std::string& id) const { return itemGroupOfCategory(*registry, database.items.at(id)); }
  bool before(const std::string& a, const std::string& b) const { return bagItemBefore(database, *registry, a, b); }
};

// The check runs from the items to the map. An item whose category is missing from the map fails,
// while a map row that no item uses goes unnoticed.
TEST(ItemGroups, EveryCategoryOfTheShippedItemsHasItsGroup) {
  // Every category the shipped table uses; a new category must be placed here on purpose.
  const std::map<std::string, std::string> expected = {
      {"tm", "tm"},
      {"hm", "hm"},
      {"held", "held"},
      {"quest", "quest"},
      {"gsball", "quest"},
      {"ball", "balls"},
      {"husknut", "husknuts"},
      {"berry", "berries"},
      {"berrycure", "berries"},
      {"berrypp", "berries"},
      {"berryheal", "berries"},
      {"berryhealpercent", "berries"},
      {"berryconfuse", "berries"},
      {"evolution", "training"},
      {"vitamin", "training"},
      {"candy", "training"},
      {"ppup", "training"},
      {"heal", "healing"},
      {"cure", "healing"},
      {"revive", "healing"},
      {"maxrevive", "healing"},
      {"restore", "healing"},
      {"partyheal", "healing"},
      {"pp", "healing"},
      {"ppall", "healing"},
      {"bitterheal", "healing"},
      {"bittercure", "healing"},
      {"bitterrevive", "healing"},
      {"battleboost", "battle"},
      {"guard", "battle"},
      {"focus", "battle"},
      {"escape", "battle"},
      {"rod", "key"},
      {"map", "key"},
      {"finder", "key"},
      {"bicycle", "key"},
      {"field_tool", "key"},
      {"repel", "travel"},
      {"rope", "travel"},
      {"valuable", "travel"},
      {"souvenir", "travel"},
      {"currency", "travel"},
  };
  ShippedItems shipped;
  // An empty or cut-off table would let the loop below pass with little or nothing compared, so
  // the size is checked first.
  ASSERT_GT(shipped.database.items.size(), 300U);
  for (const auto& [id, item] : shipped.database.items) {
    const auto found = expected.find(item.category);
    // This has to be an ASSERT: the next line dereferences found, which is undefined for the end
    // iterator.
    ASSERT_NE(found, expected.end()) << id << " has the unplaced category " << item.category;
    EXPECT_EQ(shipped.group(id), found->second) << id << " " << item.category;
  }
  // Words the shipped table does not use: prefixes decide for berries and bitter medicine, the rest is travel.
  const std::map<std::string, std::string> unusual = {
      {"berrysweet", "berries"}, {"bitterpowder", "healing"}, {"ppmax", "travel"},    {"", "travel"},
      {"Heal", "travel"},        {"healing", "travel"},       {"berr", "travel"},     {"tms", "travel"},
      {"keyitem", "travel"},     {"bitter", "healing"},       {"berry_x", "berries"}, {"ballx", "travel"}};
  for (const auto& [category, group] : unusual) {
    // The one id "probe" is overwritten on every pass. The words probe the edges of the rule:
    // "bitter" alone already counts as the prefix, "berr" is one letter short of berry, and "Heal"
    // shows that case matters.
    shipped.add("probe", category);
    EXPECT_EQ(shipped.group("probe"), group) << '"' << category << '"';
  }
}

// A ball and a quest item both turn into key items through their interaction. hedge_tool would be
// a key item by its field_tool category too, so it shows only that the two rules agree. plain_ball
// shares the category of crystal_ball but has no interaction and stays in balls: the rule goes by
// item, not by category.
TEST(ItemGroups, APackagesItemInteractionMakesAKeyItemBeforeTheCategoryDecides) {
  ShippedItems shipped;
  shipped.add("crystal_ball", "ball");
  shipped.add("hedge_tool", "field_tool");
  shipped.add("torn_letter", "quest");
  shipped.add("plain_ball", "ball");
  shipped.interact("crystal_ball");
  shipped.interact("hedge_tool");
  shipped.interact("torn_letter");
  EXPECT_EQ(shipped.group("crystal_ball"), "key");
  EXPECT_EQ(shipped.group("hedge_tool"), "key");
  EXPECT_EQ(shipped.group("torn_letter"), "key");
  EXPECT_EQ(shipped.group("plain_ball"), "balls");
}

TEST(ItemGroups, TitlesInBothLanguagesAndUnknownWordsAreRefused) {
  struct Case {
    std::string group;
    std::string key;
    std::string english;
    std::string german;
  };
  const std::vector<Case> cases = {
      {"key", "inventory.group.key", "Key items", "Basisitems"},
      {"quest", "inventory.group.quest", "Quest items", "Auftrags-Items"},
      {"balls", "inventory.group.balls", "Zire Balls", "Zirebälle"},
      {"berries", "inventory.group.berries", "Berries", "Beeren"},
      {"healing", "inventory.group.healing", "Medicine and PP", "Medizin und AP"},
      {"husknuts", "inventory.group.husknuts", "Husknuts", "Nussfrüchte"},
      {"battle", "inventory.group.battle", "Battle items", "Kampfitems"},
      {"travel", "inventory.group.travel", "Travel and finds", "Reisen und Funde"},
      {"tm", "inventory.group.tm", "TMs", "TMs"},
      {"held", "inventory.group.held", "Held items", "Getragene Items"},
      {"training", "inventory.group.training", "Training and evolution", "Training und Entwicklung"},
      {"hm", "inventory.group.hm", "HMs", "VMs"},
  };
  ShippedItems shipped;
  Localization& localization = shipped.database.localization;
  // Has no catalogs loaded, so a title rendered with it can only use the English text it carries
  // itself.
  Localization bare;
  for (const Case& c : cases) {
    // Built once, before the language is switched. The same object must then give both languages,
    // so the lookup has to happen in render() and not when the title is made.
    const LocalizedText title = inventoryGroupTitle(c.group);
    localization.setLanguagePreference("en");
    EXPECT_EQ(title.render(localization), c.english) << c.group;
    localization.setLanguagePreference("de");
    EXPECT_EQ(title.render(localization), c.german) << c.group;
    // Without catalogs the English text stands.
    EXPECT_EQ(title.render(bare), c.english) << c.group;
    // German is still selected here. The English text is passed along but is not the expected
    // answer, so the result must come from the catalog under this key. Only the tm row cannot show
    // this, because it reads "TMs" in both languages.
    EXPECT_EQ(localization.text(c.key, c.english), c.german) << c.key;
  }
  // Near misses of real group words: wrong case, empty, plural, a leading space. The lookup must
  // match exactly and throw for the rest instead of giving a default title.
  for (const std::string word : {"Key", "", "keys", "TM", " key", "unknown"}) {
    try {
      inventoryGroupTitle(word);
      ADD_FAILURE() << '"' << word << '"';
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Unknown inventory category") << '"' << word << '"';
    }
  }
}

TEST(ItemGroups, TheGroupOrderIsFixedAndUnknownWordsComeLast) {
  for (std::size_t a = 0; a < kOrder.size(); ++a) {
    for (std::size_t b = 0; b < kOrder.size(); ++b) {
      // Covers all 144 pairs. On the diagonal a < b is false, so a group never comes before
      // itself, which std::sort needs from any comparison built on this one.
      EXPECT_EQ(inventoryGroupBefore(std::string(kOrder[a]), std::string(kOrder[b])), a < b)
          << kOrder[a] << " " << kOrder[b];
    }
    EXPECT_TRUE(inventoryGroupBefore(std::string(kOrder[a]), "unknown")) << kOrder[a];
    EXPECT_FALSE(inventoryGroupBefore("unknown", std::string(kOrder[a]))) << kOrder[a];
  }
  EXPECT_TRUE(inventoryGroupBefore("healing", "travel"));
  EXPECT_FALSE(inventoryGroupBefore("travel", "healing"));
  // Two unknown words tie: neither comes before the other, whatever their spelling.
  EXPECT_FALSE(inventoryGroupBefore("unknown", "other"));
  EXPECT_FALSE(inventoryGroupBefore("other", "unknown"));
  // With a capital letter the word is unknown and ranks behind travel, although "healing" is the
  // first group.
  EXPECT_FALSE(inventoryGroupBefore("Healing", "travel"));
}

TEST(ItemGroups, SortKeysOfMachinesBerriesAndEverythingElse) {
  ShippedItems shipped;
  shipped.add("cloud_berry", "berry");
  shipped.add("pink_bow_berry", "berry");
  // pink_bow and pink_bow_berry differ only in the ending. The first finds a row and gets 251, the
  // second finds none and gets 100000, so the ending must not be dropped to force a match.
  shipped.add("pink_bow", "berry");
  shipped.add("old_tm_rock_throw", "tm", "rock_throw");
  shipped.add("pt_tm05", "held");
  shipped.add("leftovers_berry", "heal");
  struct Case {
    std::string id;
    std::int32_t key;
  };
  const std::vector<Case> cases = {
      {"pt_tm01", 328},
      {"pt_tm92", 419},
      {"pt_hm01", 420},
      {"pt_hm08", 427},
      // The machine table decides whatever the category.
      {"pt_tm05", 332},
      {"old_tm_rock_throw", 100000},
      {"oran_berry", 155},
      {"sitrus_berry", 158},
      {"babiri_berry", 199},
      // An older berry name carries the number of its row.
      {"mintberry", 150},
      // A row without a number of its own gives its second number.
      {"pink_bow", 251},
      {"cloud_berry", 100000},
      {"pink_bow_berry", 100000},
      {"potion", 100000},
      {"leftovers_berry", 100000},
  };
  // Machines count on from 328: pt_tm05 gives 328 + 4 = 332, pt_tm92 gives 419, and pt_hm01
  // follows with 420. Items without a number get 100000, above the numbered keys listed here, so
  // they sort behind numbered items of their group. A _berry ending does not help leftovers_berry,
  // whose category is heal.
  for (const Case& c : cases) EXPECT_EQ(itemSortKey(shipped.database.items.at(c.id)), c.key) << c.id;
}

TEST(ItemGroups, TwoItemsAreOrderedByGroupThenKeyThenIdentifier) {
  ShippedItems shipped;
  shipped.add("old_tm_rock_throw", "tm", "rock_throw");
  shipped.add("cloud_berry", "berry");
  shipped.add("a_cloud_berry", "berry");
  struct Case {
    std::string a;
    std::string b;
  };
  // Each pair in order: a comes before b, never the other way round.
  const std::vector<Case> ordered = {
      {"potion", "dusk_ball"},          {"dusk_ball", "pt_tm01"},
      {"pt_tm01", "pt_tm02"},           {"pt_tm10", "pt_tm92"},
      {"pt_tm92", "old_tm_rock_throw"}, {"old_tm_rock_throw", "pt_hm01"},
      {"mintberry", "oran_berry"},      {"berry", "oran_berry"},
      {"oran_berry", "sitrus_berry"},   {"babiri_berry", "a_cloud_berry"},
      {"a_cloud_berry", "cloud_berry"}, {"antidote", "potion"},
  };
  // The pairs separate the three levels. old_tm_rock_throw (100000) comes before pt_hm01 (420)
  // because the group outranks the key. mintberry (150) comes before oran_berry (155) by key.
  // antidote and potion share healing and 100000, so the identifier decides.
  for (const Case& c : ordered) {
    EXPECT_TRUE(shipped.before(c.a, c.b)) << c.a << " " << c.b;
    EXPECT_FALSE(shipped.before(c.b, c.a)) << c.b << " " << c.a;
  }
  // An item never comes before itself. Returning true for equal items would break the strict
  // ordering that std::sort requires below.
  EXPECT_FALSE(shipped.before("potion", "potion"));

  // The whole shipped table sorts into the group order.
  std::vector<std::string> all;
  for (const auto& [id, item] : shipped.database.items) all.push_back(id);
  std::sort(all.begin(), all.end(), [&](const std::string& a, const std::string& b) { return shipped.before(a, b); });
  // Moves only forward through kOrder and skips groups without items. If a ball (index 1) turned
  // up after a berry (index 4), the scan would find no match ahead, run to 12 and fail the
  // assertion.
  std::size_t position = 0;
  for (const std::string& id : all) {
    const std::string group = shipped.group(id);
    while (position < kOrder.size() && kOrder[position] != group) ++position;
    ASSERT_LT(position, kOrder.size()) << id << " in " << group << " out of the group order";
  }

  // The unknown id is tried on both sides, so the comparison must look up both items and may not
  // answer from one of them alone.
  for (const auto& [a, b] :
       std::vector<std::pair<std::string, std::string>>{{"potion", "nothing"}, {"nothing", "potion"}}) {
    try {
      shipped.before(a, b);
      ADD_FAILURE() << a << " " << b;
    } catch (const std::out_of_range& error) {
      // Compares the whole message, including the two spaces after the colon, so an out_of_range
      // with other wording fails too.
      EXPECT_STREQ(error.what(), "map::at:  key not found");
    }
  }
}

TEST(ItemGroups, ItemsThatNeedRestAndThoseOfferedToHold) {
  for (const std::string category : {"tm", "hm", "held", "candy", "vitamin", "evolution", "ppup"}) {
    EXPECT_TRUE(itemNeedsRest(category)) << category;
  }
  for (const std::string category : {"ball", "heal", "pp", "berry", "battleboost", "TM", "", "ppups", "repel"}) {
    // The match is on the whole word: "ppup" needs rest, while "pp" and "ppups" on either side of
    // it do not, and "TM" fails on its case.
    EXPECT_FALSE(itemNeedsRest(category)) << category;
  }
  struct Case {
    std::string item;
    std::string category;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"oran_berry", "berryheal", true}, {"ether", "pp", true},           {"leftovers", "held", false},
      {"potion", "heal", true},          {"no_such_item", "heal", false}, {"pt_tm01", "tm", true},
  };
  // Both arguments count: potion and no_such_item share the category heal, yet only the item that
  // exists is offered.
  for (const Case& c : cases) EXPECT_EQ(offersGiveToHold(c.item, c.category), c.offered) << c.item;
}

TEST(ItemGroups, AMachineIsLearnedByACompatibleMemberThatDoesNotKnowItsMove) {
  ShippedItems shipped;
  const Item& focusPunch = shipped.database.items.at("pt_tm01");
  ASSERT_EQ(focusPunch.machineMove, "focus_punch");
  std::int32_t compatible = 0;
  std::int32_t incompatible = 0;
  // Looks for one species of each kind and stops as soon as it has both. The conditional chooses
  // which variable is assigned, so the later species overwrites the earlier one: if 1 to 3 were
  // compatible and 4 were not, the result would be 3 and 4. Zero means none was found.
  for (std::int32_t species = 1; species <= 478 && (compatible == 0 || incompatible == 0); ++species) {
    (gen4::machineCompatible(species, "pt_tm01") ? compatible : incompatible) = species;
  }
  ASSERT_NE(compatible, 0);
  ASSERT_NE(incompatible, 0);
  Zevuduz learner;
  learner.species = compatible;
  learner.moves = {{"tackle", 35, 0, {}}};
  // The accepted case comes first. The refused ones below start from this learner and this
  // machine, so a refusal comes from what was changed and not from the setup.
  EXPECT_TRUE(canLearnMachine(learner, focusPunch));

  Zevuduz egg = learner;
  egg.eggSteps = 100;
  Zevuduz knows = learner;
  knows.moves.push_back({"focus_punch", 20, 0, {}});
  Zevuduz other = learner;
  other.species = incompatible;
  Zevuduz unnumbered = learner;
  // One past the last species the search above goes through.
  unnumbered.species = 479;
  Item wrongMove = focusPunch;
  wrongMove.machineMove = "tackle";
  Item notMachine = focusPunch;
  notMachine.category = "held";
  // Category and move are right, but the id is not one of the numbered machines, so it is refused.
  // focusPunch refers into the same container and is read after this insertion, so adding must
  // leave existing references valid, as std::map does.
  const Item& older = shipped.add("old_tm_focus_punch", "tm", "focus_punch");
  EXPECT_FALSE(canLearnMachine(egg, focusPunch));
  EXPECT_FALSE(canLearnMachine(knows, focusPunch));
  EXPECT_FALSE(canLearnMachine(other, focusPunch));
  EXPECT_FALSE(canLearnMachine(unnumbered, focusPunch));
  EXPECT_FALSE(canLearnMachine(learner, wrongMove));
  EXPECT_FALSE(canLearnMachine(learner, notMachine));
  EXPECT_FALSE(canLearnMachine(learner, older));
}

}  // namespace
}  // namespace yorl
