// Item interactions, journals and personal views, feeding effects and daily rewards of packages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package_section_support.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// A daily reward is a positional array: source actor, key, namespace, item, item text, quantity.
// The refusal cases edit it by index, for example 3 for the item and 5 for the quantity. The item
// and its text are fixed to the potion, because the two must fit each other.
Json dailyReward(std::string_view source, std::string_view key, std::string_view namespace_, Json quantity = 1) {
  return Json::array({source, key, namespace_, "potion", "terms.item.potion", quantity});
}

// A package with two actors (one personally visible) and one of each declaration.
Json itemPackage(std::string_view id = "harbor", std::string_view prefix = "harbor") {
  // The prefix keeps actor, journal and namespace names apart when two such packages share a set.
  // The items ether and oran_berry do not depend on it, so two unchanged packages would still
  // claim the same items and be refused.
  const std::string p(prefix);
  Json package = minimalPackage(id);
  Json& declarations = declarationsOf(package);
  Json guide = actorEntry(p + "_guide", "npc", "square", true);
  // This flag puts the guide into the package's personal view. The cook goes without it and gets
  // the journal instead, so each part of the view has its own source.
  guide["personal_visibility"] = true;
  declarations["actors"] = Json::array({guide, actorEntry(p + "_cook", "npc", "market", false)});
  declarations["item_interactions"] = Json::object({{"ether", Json::object({{"entry", "use_ether"}})}});
  declarations["journal_entries"] = Json::array({Json::object({{"id", p + "_log"}, {"actor", p + "_cook"}})});
  declarations["feeding_effects"] = Json::object({{"oran_berry", Json::object({{"friendship_gain", 3}})}});
  // The quantity 2 differs from the helper's default of 1, so the compiled value must have come
  // from this entry.
  runtimeOf(package)["dailyRewards"] = Json::array({dailyReward(p + "_guide", "morning", p + "_gifts", 2)});
  return package;
}

// Reads one package with every kind of declaration and finds each record by its own key: an item,
// a journal id, a package or a source actor.
TEST(PackageItemDeclarations, CompilesEveryRecord) {
  const auto registry = readSet(packageSet(Json::array({itemPackage()})), testContract());
  const ItemInteractionDeclaration* ether = registry->findItemInteraction("ether");
  ASSERT_NE(ether, nullptr);
  EXPECT_EQ(ether->package, "harbor");
  EXPECT_EQ(ether->entry, "use_ether");
  // The potion is a valid item, since the daily reward gives it, but no package claims an
  // interaction for it. The lookup therefore answers with null.
  EXPECT_EQ(registry->findItemInteraction("potion"), nullptr);

  const JournalEntryDeclaration* log = registry->findJournalEntry("harbor_log");
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->actor, "harbor_cook");
  EXPECT_EQ(log->package, "harbor");

  // No declaration is called a personal view. It is put together per package from the actors with
  // personal visibility and the journal entries, and is found by the package id.
  const PersonalViewDeclaration* view = registry->findPersonalView("harbor");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::vector<std::string_view>(view->visibleActors.begin(), view->visibleActors.end()),
            std::vector<std::string_view>{"harbor_guide"});
  EXPECT_EQ(std::vector<std::string_view>(view->journals.begin(), view->journals.end()),
            std::vector<std::string_view>{"harbor_log"});

  ASSERT_EQ(registry->feedingEffects().size(), 1u);
  EXPECT_EQ(registry->feedingEffects()[0].item, "oran_berry");
  EXPECT_EQ(registry->feedingEffects()[0].friendshipGain, 3);

  // The reward is found by the actor that gives it. This works because a source may appear in one
  // reward only, whatever its key or namespace.
  const DailyRewardDeclaration* reward = registry->findDailyReward("harbor_guide");
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->key, "morning");
  EXPECT_EQ(reward->namespace_, "harbor_gifts");
  EXPECT_EQ(reward->item, "potion");
  EXPECT_EQ(reward->itemText, "terms.item.potion");
  EXPECT_EQ(reward->quantity, 2);
  EXPECT_TRUE(registry->hasTextKey("terms.item.potion"));  // a daily reward's item text becomes known
}

// A view exists when a package has a personally visible actor or a journal. The harbor keeps only
// its visible actor and still gets a view, while the ferry loses both and gets none.
TEST(PackageItemDeclarations, PersonalViews) {
  Json visibleOnly = itemPackage();
  declarationsOf(visibleOnly).erase("journal_entries");
  Json neither = itemPackage("ferry", "ferry");
  declarationsOf(neither).erase("journal_entries");
  declarationsOf(neither)["actors"][0].erase("personal_visibility");
  // Interactions and feeding effects have nothing to do with views. They go because the harbor
  // already claims ether and oran_berry, and a second claim would have the whole set refused.
  declarationsOf(neither).erase("item_interactions");
  declarationsOf(neither).erase("feeding_effects");
  const auto registry = readSet(packageSet(Json::array({visibleOnly, neither})), testContract());
  const PersonalViewDeclaration* view = registry->findPersonalView("harbor");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->visibleActors.size(), 1u);
  EXPECT_TRUE(view->journals.empty());
  EXPECT_EQ(registry->findPersonalView("ferry"), nullptr);
  EXPECT_EQ(registry->personalViews().size(), 1u);
}

// Every case starts from the one-package fixture, and an empty refusal means that the changed set
// must be accepted. The accepted cases mark how far a uniqueness rule reaches, next to the refused
// ones.
TEST(PackageItemDeclarations, Refusals) {
  auto declarations = [](Json& p) -> Json& { return declarationsOf(p[0]); };
  auto rewards = [](Json& p) -> Json& { return runtimeOf(p[0])["dailyRewards"]; };
  // A second package without declarations of its own, ready for a change.
  auto ferry = [](Json& p) -> Json& {
    Json package = minimalPackage("ferry");
    declarationsOf(package)["actors"] = Json::array({actorEntry("ferry_guide", "npc", "square", false)});
    // The new package becomes the second element, after the harbor. Each call appends another one
    // but returns element 1, so a case must call this once.
    p.push_back(package);
    return p[1];
  };
  const std::vector<SetCase> cases = {
      {"fixture", [](Json&) {}, ""},
      {"item claimed by a later package",
       [&](Json& p) { declarationsOf(ferry(p))["item_interactions"] = declarations(p)["item_interactions"]; },
       "Unknown or duplicate item interaction"},
      {"claimed item may still have a feeding effect",
       [&](Json& p) {
         // The harbor's interaction claims ether, yet the ferry may give the same item a feeding
         // effect. The two kinds of claim are unique each for itself.
         declarationsOf(ferry(p))["feeding_effects"] =
             Json::object({{"ether", Json::object({{"friendship_gain", 1}})}});
       },
       ""},
      {"interaction for an unknown item",
       [&](Json& p) {
         declarations(p)["item_interactions"]["rope"] = Json::object({{"entry", "x"}});
       },
       "Unknown or duplicate item interaction"},
      {"interaction entry not an identity",
       [&](Json& p) { declarations(p)["item_interactions"]["ether"]["entry"] = "Use"; }, "Invalid package identity"},
      {"interaction with another member", [&](Json& p) { declarations(p)["item_interactions"]["ether"]["note"] = ""; },
       "Unsupported package field"},
      {"journal id used twice in one package",
       [&](Json& p) { declarations(p)["journal_entries"].push_back(declarations(p)["journal_entries"][0]); },
       "Unknown journal actor or duplicate journal"},
      {"journal id used by two packages",
       [&](Json& p) {
         // The ferry uses its own actor, so nothing but the journal id is in conflict. Ids must be
         // unique over the whole set and not just within a package.
         declarationsOf(ferry(p))["journal_entries"] =
             Json::array({Json::object({{"id", "harbor_log"}, {"actor", "ferry_guide"}})});
       },
       "Unknown journal actor or duplicate journal"},
      {"two journals of one actor",
       [&](Json& p) {
         // Only the id must be unique. The cook already has harbor_log and may own a second
         // journal.
         declarations(p)["journal_entries"].push_back(Json::object({{"id", "second"}, {"actor", "harbor_cook"}}));
       },
       ""},
      {"journal of another package's actor",
       [&](Json& p) {
         // The ferry is added first so that ferry_guide is a real actor of the set. It is refused
         // all the same, because a journal's actor must belong to the package that declares it.
         ferry(p);
         declarations(p)["journal_entries"][0]["actor"] = "ferry_guide";
       },
       "Unknown journal actor or duplicate journal"},
      {"nine journals",
       [&](Json& p) { declarations(p)["journal_entries"] = Json(std::vector<Json>(9, Json::object())); },
       "Invalid package array"},
      {"friendship gain 0", [&](Json& p) { declarations(p)["feeding_effects"]["oran_berry"]["friendship_gain"] = 0; },
       "Package integer outside bounds"},
      {"friendship gain 256",
       [&](Json& p) { declarations(p)["feeding_effects"]["oran_berry"]["friendship_gain"] = 256; },
       "Package unsigned integer outside bounds"},
      {"feeding an item twice across packages",
       [&](Json& p) { declarationsOf(ferry(p))["feeding_effects"] = declarations(p)["feeding_effects"]; },
       "Unknown/duplicate feeding item"},
      {"feeding an unknown item",
       [&](Json& p) {
         declarations(p)["feeding_effects"]["rope"] = Json::object({{"friendship_gain", 1}});
       },
       "Unknown/duplicate feeding item"},
      {"daily reward of five members", [&](Json& p) { rewards(p)[0].erase(5); }, "Invalid daily reward"},
      {"daily reward of seven members", [&](Json& p) { rewards(p)[0].push_back(1); }, "Invalid package array"},
      {"daily reward not an array", [&](Json& p) { rewards(p)[0] = Json::object(); }, "Invalid package array"},
      {"daily reward from another package's actor",
       [&](Json& p) {
         // As with journals, the actor exists in the set but belongs to the ferry, so the harbor
         // cannot use it as a source.
         ferry(p);
         rewards(p)[0][0] = "ferry_guide";
       },
       "Invalid daily reward"},
      {"daily reward of an unknown item", [&](Json& p) { rewards(p)[0][3] = "rope"; }, "Invalid daily reward"},
      {"item text of another item", [&](Json& p) { rewards(p)[0][3] = "ether"; }, "Invalid daily reward item text"},
      {"item text the host catalog lacks",
       [&](Json& p) {
         // Here item and text key fit each other, unlike in the case before, where ether kept the
         // potion's text. It still fails, because the text must also exist in the host's catalog.
         rewards(p)[0][3] = "ether";
         rewards(p)[0][4] = "terms.item.ether";
       },
       "Invalid daily reward item text"},
      {"quantity 0", [&](Json& p) { rewards(p)[0][5] = 0; }, "Package integer outside bounds"},
      {"quantity 10000", [&](Json& p) { rewards(p)[0][5] = 10000; }, "Package unsigned integer outside bounds"},
      {"namespace not an identity", [&](Json& p) { rewards(p)[0][2] = "Gifts"; }, "Invalid package identity"},
      {"second source, same namespace, other key",
       [&](Json& p) { rewards(p).push_back(dailyReward("harbor_cook", "evening", "harbor_gifts")); }, ""},
      {"same source twice",
       [&](Json& p) { rewards(p).push_back(dailyReward("harbor_guide", "evening", "other_gifts")); },
       "Duplicate daily reward policy"},
      {"same namespace and key",
       [&](Json& p) { rewards(p).push_back(dailyReward("harbor_cook", "morning", "harbor_gifts")); },
       "Duplicate daily reward policy"},
      {"namespace of another package",
       [&](Json& p) {
         // Source and key are both new, so this is no duplicate. A namespace belongs to one
         // package, and the harbor already uses harbor_gifts. Within the harbor a second source
         // may share the namespace under another key.
         runtimeOf(ferry(p))["dailyRewards"] = Json::array({dailyReward("ferry_guide", "dusk", "harbor_gifts")});
       },
       "Daily reward namespace belongs to another package"},
      {"missing dailyRewards", [](Json& p) { runtimeOf(p[0]).erase("dailyRewards"); }, "json:"},
      {"65 daily rewards", [&](Json& p) { rewards(p) = Json(std::vector<Json>(65, Json::array())); },
       "Invalid package array"},
  };
  runSetCases(Json::array({itemPackage()}), cases, testContract());
}

}  // namespace
}  // namespace yorl::scriptPackages
