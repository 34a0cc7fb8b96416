// A temporary stand-in for the script grid opener, which the script menus bring, so that the game links before they
// land; it records the grids it is asked to open. Remove this file (with its test) when the menus land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/script/script_host_fixture.h"

namespace yorl {

namespace test {
std::vector<ScriptMenu>& openedScriptGrids() {
  static std::vector<ScriptMenu> opened;
  return opened;
}
}  // namespace test

void ScriptFeature::openScriptGrid(const ScriptMenu& menu) { test::openedScriptGrids().push_back(menu); }

namespace test {
namespace {

TEST(ScriptGridStandIn, AMenuWithAGridIsHandedToTheGridOpenerBehindItsText) {
  HostGame host("Menu");
  host.talk();
  (void)host.settle();
  const ScriptPresentationContextPtr context = host.scripts.currentContext();
  ScriptMenu grid;
  grid.id = "board";
  grid.options = {{"cell", "meadow.host.left", "meadow.host.left", {}, {}, {}},
                  {"leave", "meadow.host.right", "meadow.host.right", {}, {}, {}}};
  grid.grid = ScriptGrid{1, 1, "leave", ScriptMessage{"meadow.host.ask", {}, {}}, {}, {}, ScriptGrid::Save::blocked};
  const ScriptInteractionBatch batch{host.session().token(), {ScriptMessage{"meadow.host.thanks", {}, {}}, grid}};
  openedScriptGrids().clear();

  host.scripts.publishScriptPresentation(batch, context, host.scripts.prepareScriptPresentation(batch, context),
                                         AudioEvent::NPCInteract);
  const std::vector<GameOutput> said = host.game.takeOutputs();
  ASSERT_EQ(HostGame::texts(said), std::vector<std::string>{"Thank you."});
  EXPECT_FALSE(said.front().waits);
  EXPECT_TRUE(openedScriptGrids().empty());
  (void)host.settle();
  EXPECT_EQ(openedScriptGrids(), std::vector<ScriptMenu>{grid});
}

}  // namespace
}  // namespace test
}  // namespace yorl
