// One registration point: a group plugged in with one addFeature line is asked for every hook, the core reads the
// roles of a menu from the features that own it, and no built feature claims a menu of the not-built fallback.
#include <gtest/gtest.h>

#include "game/game_test_support.h"
#include "game/items/items_feature.h"
#include "game/links/settings_links.h"
#include "game/party/party_feature.h"
#include "game/script/script_feature.h"
#include "game/settings/system_menu_origin.h"
#include "game/unbuilt/unbuilt_feature.h"
#include "game/world/world_feature.h"

namespace yorl {
namespace {

// Records every question the game asks it and answers each one itself.
class RecordingGroup final : public Feature {
 public:
  std::span<const MenuIdPattern> menuIds() const override {
    static constexpr MenuIdPattern kMenus[] = {menuPrefix("bell")};
    return kMenus;
  }
  bool interact(const Actor& character) override {
    asked.push_back("interact " + character.role);
    return true;
  }
  bool choose(const std::string& menuId, int row) override {
    asked.push_back("choose " + menuId + " " + std::to_string(row));
    return true;
  }
  bool help(const std::string& menuId, int row) override {
    asked.push_back("help " + menuId + " " + std::to_string(row));
    return true;
  }
  bool back(const std::string& menuId) override {
    asked.push_back("back " + menuId);
    return true;
  }
  void reset() override { asked.push_back("reset"); }

  std::vector<std::string> asked;
};

// Menus with roles and nothing else: their choices, help and back are left to the shared rules.
class RoledGroup final : public Feature {
 public:
  std::span<const MenuIdPattern> menuIds() const override {
    static constexpr MenuIdPattern kMenus[] = {
        menuNamed("shelf", MenuRole::Root),
        menuNamed("shelfconfirm", MenuRole::Confirmation),
        menuNamed("shelfpick", MenuRole::RequiredPick),
        menuNamed("shelfplain"),
        menuPrefix("shelf", MenuRole::ItemList),
    };
    return kMenus;
  }
  bool choose(const std::string&, int) override { return false; }
};

class FeatureRegistration : public ::testing::Test {
 protected:
  test::GameHarness harness;
  Game& game = *harness.game;

  void SetUp() override { game.takeOutputs(); }
};

TEST_F(FeatureRegistration, AGroupPluggedInWithOneLineIsAskedForEveryHook) {
  auto& group = game.addFeature(std::make_unique<RecordingGroup>());

  game.menus().open("bell", {"Ring", "Listen"});
  game.featureContext().core.dispatch(Action::Confirm);
  game.menus().moveSelection(1);
  game.action(Action::Explain);
  game.action(Action::Back);
  Actor ringer;
  ringer.role = "bellringer";
  game.interact(ringer);
  game.newGame();

  EXPECT_EQ(group.asked,
            (std::vector<std::string>{"choose bell 0", "help bell 1", "back bell", "interact bellringer", "reset"}));
}

TEST_F(FeatureRegistration, TheCoreReadsTheRolesOfAMenuFromItsOwners) {
  game.addFeature(std::make_unique<RoledGroup>());
  // Every matching pattern of every owner adds its roles.
  EXPECT_EQ(game.menuRoles("shelf"), MenuRole::Root | MenuRole::ItemList);
  EXPECT_EQ(game.menuRoles("unknown"), MenuRole::Plain);
  EXPECT_EQ(game.menuRoles("inventory"), MenuRole::Root | MenuRole::ItemList);
  EXPECT_EQ(game.menuRoles("attack"), MenuRole::MoveList);

  // A root menu opened from the main menu returns there; a plain one records nothing.
  game.menus().open("main", {"Shelf"});
  game.findFeature<SystemMenuOrigins>()->menuOrigin().choosingFromMainMenu = true;
  game.menus().open("shelf", {"Book"});
  game.menus().open("shelfplain", {"Book"});
  game.findFeature<SystemMenuOrigins>()->menuOrigin().choosingFromMainMenu = false;
  EXPECT_EQ(game.menus().returnTargets().at("shelf"), "main");
  EXPECT_EQ(game.menus().returnTargets().count("shelfplain"), 0u);

  // A confirmation opened from a system menu returns there.
  game.menus().open("more", {"Shelf"});
  game.menus().open("shelfconfirm", {"No", "Yes"});
  EXPECT_EQ(game.menus().returnTargets().at("shelfconfirm"), "more");

  // A required pick takes only menu picks.
  game.menus().open("shelfpick", {"Book"});
  game.takeOutputs();
  game.featureContext().core.dispatch(Action::Status);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Choose a Dizirud that can battle."});
  EXPECT_EQ(game.menus().current(), "shelfpick");
}

TEST(MenuPatterns, OverlapWhenSomeIdentifierMatchesBoth) {
  struct Case {
    MenuIdPattern a;
    MenuIdPattern b;
    bool overlap;
  };
  const std::vector<Case> cases = {
      {menuNamed("atlas"), menuNamed("atlas"), true},         {menuNamed("atlas"), menuNamed("atlasnear"), false},
      {menuPrefix("debug"), menuNamed("debug_origin"), true}, {menuNamed("debug_origin"), menuPrefix("debug"), true},
      {menuPrefix("debug"), menuNamed("deb"), false},         {menuPrefix("storage"), menuPrefix("storage_box"), true},
      {menuPrefix("hold:"), menuPrefix("held"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(patternsOverlap(c.a, c.b), c.overlap) << c.a.text << " " << c.b.text;
  }
}

TEST(MenuPatterns, AFieldCountTellsTheStepsOfAChainApart) {
  struct Case {
    MenuIdPattern pattern;
    const char* id;
    bool matches;
  };
  const MenuIdPattern confirmation = menuFields("replace:", 2, MenuRole::Question);
  const std::vector<Case> cases = {
      {confirmation, "replace:0:3", true},
      {confirmation, "replace:0", false},
      {confirmation, "replace:0:3:1", false},
      {confirmation, "replace:", false},
      {confirmation, "moves:0:3", false},
      {menuFields("itemmove:", 3, MenuRole::Question), "itemmove:tm06:0:2", true},
      {menuPrefix("replace:"), "replace:0", true},
      {menuPrefix("replace:"), "replace:0:3", true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.pattern.matches(c.id), c.matches) << c.pattern.text << " " << c.id;
}

TEST_F(FeatureRegistration, NoBuiltFeatureClaimsAMenuOfTheNotBuiltFallback) {
  const UnbuiltFeature* fallback = game.findFeature<UnbuiltFeature>();
  ASSERT_NE(fallback, nullptr);
  std::vector<std::string> claimedTwice;
  for (const Feature* feature : game.featuresWith<Feature>()) {
    if (feature == fallback) continue;
    for (const MenuIdPattern& built : feature->menuIds()) {
      for (const MenuIdPattern& unbuilt : fallback->menuIds()) {
        if (patternsOverlap(built, unbuilt)) claimedTwice.push_back(std::string(built.text));
      }
    }
  }
  EXPECT_TRUE(claimedTwice.empty()) << ::testing::PrintToString(claimedTwice);
}

// The item and field menus are answered by the groups that build them, in the order of the feature list: a package's
// item menus and item actions reach the scripts before the Bag, the Bag's menus the items group, the field moves the
// party, the character menus the world, and none is left to the fallback.
TEST_F(FeatureRegistration, TheItemAndFieldMenusReachTheirGroupsFirst) {
  const Feature* scripts = game.findFeature<ScriptFeature>();
  const Feature* party = game.findFeature<PartyFeature>();
  const Feature* items = game.findFeature<ItemsFeature>();
  const Feature* world = game.findFeature<WorldFeature>();
  struct Case {
    std::string menuId;
    const Feature* owner;
  };
  const std::vector<Case> cases = {
      {"scriptitemtarget", scripts},
      {"machinetargets", items},
      {"machineitems", items},
      {"itemaction:oran_berry", scripts},
      {"giveheld:oran_berry", items},
      {"pastime:mama_irmgard", world},
      {"craft", items},
      {"flypick", party},
      {"fieldmove", party},
      {"fieldheal:softboiled", party},
      {"shopgroups", items},
      {"itemgroups", items},
      {"itemmove:pt_tm06:0", items},
      {"itemmove:pt_tm06:0:2", items},
      {"tradepartner", world},
      {"parkentry", world},
  };
  const UnbuiltFeature* fallback = game.findFeature<UnbuiltFeature>();
  for (const Case& c : cases) {
    const Feature* first = nullptr;
    for (const Feature* feature : game.featuresWith<Feature>()) {
      if (feature->owns(c.menuId)) {
        first = feature;
        break;
      }
    }
    EXPECT_EQ(first, c.owner) << c.menuId;
    EXPECT_FALSE(fallback->owns(c.menuId)) << c.menuId;
  }
}

}  // namespace
}  // namespace yorl
