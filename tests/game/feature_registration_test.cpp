// One registration point: the core reads the roles of a menu from the features that own it.
#include <gtest/gtest.h>

#include "game/game_test_support.h"

namespace yorl {
namespace {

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

TEST_F(FeatureRegistration, TheCoreReadsTheRolesOfAMenuFromItsOwners) {
  game.addFeature(std::make_unique<RoledGroup>());
  // Every matching pattern of every owner adds its roles.
  EXPECT_EQ(game.menuRoles("shelf"), MenuRole::Root | MenuRole::ItemList);
  EXPECT_EQ(game.menuRoles("unknown"), MenuRole::Plain);
  EXPECT_EQ(game.menuRoles("inventory"), MenuRole::Root | MenuRole::ItemList);
  EXPECT_EQ(game.menuRoles("attack"), MenuRole::MoveList);

  // A root menu opened from the main menu returns there; a plain one records nothing.
  game.openMenu("main", {"Shelf"});
  game.fromMainMenu = true;
  game.openMenu("shelf", {"Book"});
  game.openMenu("shelfplain", {"Book"});
  game.fromMainMenu = false;
  EXPECT_EQ(game.returnTargets.at("shelf"), "main");
  EXPECT_EQ(game.returnTargets.count("shelfplain"), 0u);

  // A confirmation opened from a system menu returns there.
  game.openMenu("more", {"Shelf"});
  game.openMenu("shelfconfirm", {"No", "Yes"});
  EXPECT_EQ(game.returnTargets.at("shelfconfirm"), "more");

  // A required pick takes only menu picks.
  game.openMenu("shelfpick", {"Book"});
  game.takeOutputs();
  game.dispatch(Action::Status);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Choose a Dizirud that can battle."});
  EXPECT_EQ(game.menuId, "shelfpick");
}

}  // namespace
}  // namespace yorl
