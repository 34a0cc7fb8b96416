// The fixture package set over the shipped world, played by keys: its characters stand in their rooms with their
// names, teams and texts, its shop sells at the packages' prices and its contact keeps its own texts; and a game
// builds over the fixture at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/base/key_table.h"
#include "game/links/commerce.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"
#include "game/world/world_feature.h"

namespace yorl::test {
namespace {

// Builds whole games over the fixture packages and asks their features what arrived there. Each
// test has a FixtureGame of its own, so a room or language set in one does not reach another.
// Where a place matters, newGame runs first and the room is then written straight into the state
// instead of walking there. The world feature tells who stands in a room; the script feature
// answers for stock, offers and contacts. Rows are searched for a part of their text, since they
// may hold more than a name.
bool anyContains(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

TEST(FixtureWorld, ThePlacedTrainerIsListedInItsRoomWithItsTeam) {
  for (const std::string language : {"en", "de"}) {
    // The game is built inside the loop, so nothing shown in the English pass is left over in the
    // German one.
    FixtureGame fixture;
    PlayedGame& game = fixture.played;
    game.localization.setLanguagePreference(language);
    game.newGame();
    // Set after newGame, so that the room of a fresh start cannot replace it.
    game.state.map = "route1";
    (void)game.takeOutputs();

    game.action(actionOfKey('O'));
    const std::vector<std::string> listed = game.menus().rows();
    const std::string name = language == "en" ? "Drover Till" : "Viehtreiber Till";
    EXPECT_TRUE(anyContains(listed, name)) << language << ": " << ::testing::PrintToString(listed);

    const Actor* drover = game.findFeature<WorldFeature>()->actorHere("meadow_drover", false);
    ASSERT_NE(drover, nullptr) << language;
    ASSERT_EQ(drover->team.size(), 2U);
    EXPECT_EQ(drover->team[0].species, 16);
    EXPECT_EQ(drover->team[0].level, 7);
    EXPECT_EQ(drover->team[1].species, 19);
    EXPECT_EQ(drover->team[1].level, 6);
    EXPECT_EQ(drover->reward, 140);
  }
}

TEST(FixtureWorld, PackageCharactersStandOnlyInTheirOwnRooms) {
  FixtureGame fixture;
  PlayedGame& game = fixture.played;
  game.newGame();
  const WorldFeature& world = *game.findFeature<WorldFeature>();
  game.state.map = "morgenau";
  std::vector<std::string> here;
  for (const Actor* actor : world.actorsHere()) here.push_back(actor->id);
  EXPECT_NE(std::find(here.begin(), here.end(), "meadow_pedlar"), here.end());
  EXPECT_NE(std::find(here.begin(), here.end(), "meadow_shepherd"), here.end());
  // The drover belongs to route1, so he must be missing while the player is in morgenau.
  EXPECT_EQ(std::find(here.begin(), here.end(), "meadow_drover"), here.end());
  // This answer does not depend on the player's room: it is route1 although the state says
  // morgenau.
  EXPECT_EQ(game.findFeature<ScriptFeature>()->packagePresenceRoom("meadow_drover"), "route1");
  EXPECT_EQ(game.findFeature<ScriptFeature>()->npcPresence("meadow_wanderer")->identity, "meadow_wanderer");
  EXPECT_EQ(game.findFeature<ScriptFeature>()->npcPresence("meadow_wanderer")->name.render(game.localization),
            "Wanderer Pia");
}

TEST(FixtureWorld, TheShopAndTheContactComeFromThePackages) {
  FixtureGame fixture;
  PlayedGame& game = fixture.played;
  // Read without a new game, so the stock has to be there once the game is built. at() throws if
  // the pedlar is missing.
  const auto& stock = game.findFeature<ScriptFeature>()->packageShopStock().at("meadow_pedlar");
  EXPECT_EQ(stock, (std::vector<std::string>{"potion", "antidote"}));
  const auto& offers = game.findFeature<ScriptFeature>()->packageShops().at("meadow_pedlar");
  ASSERT_EQ(offers.size(), 2U);
  EXPECT_EQ(offers[1].item, "antidote");
  EXPECT_EQ(offers[1].currency, "game_coin");
  EXPECT_EQ(offers[1].price, 40);
  EXPECT_EQ(offers[1].condition, "flag:starter");
  const PhoneContact& caller = game.findFeature<ScriptFeature>()->packageContacts().at("fork_caller");
  // The registry's numbers 25 and 133 arrive here as one text joined by a comma.
  EXPECT_EQ(caller.reserves, "25,133");
  EXPECT_EQ(caller.weekdays, "135");
  EXPECT_EQ(caller.call, "world.contacts.fork_caller.call");
  // Content contacts keep theirs too.
  EXPECT_GT(game.findFeature<ScriptFeature>()->packageContacts().size(), 1U);
}

TEST(FixturePackages, AGameBuildsOverTheFixture) {
  std::unique_ptr<FixtureGame> fixture;
  ASSERT_NO_THROW(fixture = std::make_unique<FixtureGame>());
  // Compares addresses: the game has to use the very registry of the shared database, not an equal
  // copy.
  EXPECT_EQ(&fixture->played.findFeature<ScriptFeature>()->packageRegistry(),
            sharedFixtureDatabase().packageRegistry.get());
  EXPECT_NO_THROW(fixture->played.newGame());
}

}  // namespace
}  // namespace yorl::test
