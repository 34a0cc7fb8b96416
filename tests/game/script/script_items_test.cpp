// Using a Bag item on the package characters of the room: who is offered, what the player hears, the target menu
// and the Bag's way into it. Each test builds a room of content characters, a registry that declares some of them
// for the packages "grove" and "harbor", and an item interaction of "grove" for the Moon Stone; the room session's
// hook records every conversation it is asked to run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/items/items_feature.h"
#include "game/links/battle_links.h"
#include "game/played_harness.h"
#include "game/script/script_feature.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "script/packages/package_test_support.h"
#include "tests/game/room_questions_stub.h"

namespace yorl::test {
namespace {

// These are the English texts, which fit because start() builds the game's language catalogue from
// the English messages.
const std::string kNoTarget = "Nobody here can interact with this item.";
const std::string kInteractionError = "This conversation cannot continue right now. Please visit again.";

// The display name is what the target menu shows as a row, while the id is what the registry, the
// hook and the list of targets use.
Actor roomCharacter(const std::string& id, const std::string& name) {
  Actor actor;
  actor.id = id;
  actor.role = "npc";
  actor.name = LocalizedText(name);
  return actor;
}

// A test calls start() before anything else, since game is null until then. The game is built on
// the database and the random source, so both are declared before it and outlive it. The plain
// pointer game refers into kept and owns nothing.
class ScriptItems : public ::testing::Test {
 protected:
  // Builds the game with these characters standing in the starting room, in this order.
  void start(const std::vector<std::string>& present) {
    // start() may run several times in one test, so the old game is released before the database
    // it was built on is replaced. The record of conversations starts empty as well.
    game = nullptr;
    kept.reset();
    database = Database();
    started.clear();
    fillDatabase(database);
    Messages english = englishMessages();
    english["terms.item.moon_stone"] = "Moon Stone";
    english["terms.item.potion"] = "Potion";
    database.localization = catalogLocalization(english);
    database.items["moon_stone"].identifier = "moon_stone";
    database.items["moon_stone"].category = "evolution";
    database.items["potion"].identifier = "potion";
    database.items["potion"].category = "heal";
    const std::map<std::string, std::string> names = {
        {"keeper", "Keeper"}, {"warden", "Warden"}, {"sailor", "Sailor"}, {"villager", "Villager"}};
    // The order of the list becomes the order of the room's actors, on which the target rows and
    // the tests that index the actors rely. An id without an entry in names makes at() throw.
    for (const std::string& id : present) database.maps["home"].actors.push_back(roomCharacter(id, names.at(id)));
    // The warden leaves once the flag "warden_gone" is set.
    database.explorationPresence["warden"].leaveCondition = "flag:warden_gone";

    scriptPackages::testing::RegistryUnderConstruction registry;
    // The declarations are the same whoever is present, so a declared character can be missing
    // from the room. The villager is left out on purpose and belongs to no package.
    for (const auto& [id, package] : {std::pair{"keeper", "grove"}, {"warden", "grove"}, {"sailor", "harbor"}}) {
      scriptPackages::ActorDeclaration declared;
      declared.id = registry.text(id);
      declared.package = registry.text(package);
      registry.write.add(declared);
    }
    // This ties the Moon Stone to "grove" alone. The sailor of "harbor" is therefore no target for
    // it, and the potion has no interaction at all.
    registry.write.add(scriptPackages::ItemInteractionDeclaration{registry.text("moon_stone"), registry.text("grove"),
                                                                  registry.text("offer")});
    // The registry has to be in the database before the game is built from it on the next step.
    // The builder is not used again after the move.
    database.packageRegistry = std::move(registry.registry);

    kept = std::make_unique<KeptGame>(database, random, nullptr, nullptr, [] { return std::int64_t{1700000000}; });
    game = &kept->played;
    game->state.inventory["moon_stone"] = 1;
    game->state.inventory["potion"] = 2;
    // The hook replaces the real conversation: it notes who was asked and reports a successful
    // start. No module runs, so started shows whom the item reached and in which order.
    test::roomQuestions(*game).interaction = [this](const Actor& actor) {
      started.push_back(actor.id);
      return true;
    };
    // Outputs from building the game are thrown away, so a test sees only what its own steps
    // cause.
    game->takeOutputs();
  }

  // Reading takes the outputs away, so a second call returns only what came after the first.
  // Outputs that carry just a sound are skipped, and a test that cares about cues has to use
  // takeOutputs() itself.
  std::vector<std::string> texts() {
    std::vector<std::string> spoken;
    for (const GameOutput& output : game->takeOutputs()) {
      if (!output.text.empty()) spoken.push_back(output.text);
    }
    return spoken;
  }

  ScriptFeature& scripts() const { return *game->findFeature<ScriptFeature>(); }

  Database database;
  ScriptedRandom random;
  std::unique_ptr<KeptGame> kept;
  PlayedGame* game = nullptr;
  std::vector<std::string> started;
};

TEST_F(ScriptItems, WithNobodyOfThePackageHereThePlayerHearsItWithoutASound) {
  start({"sailor", "villager"});
  scripts().useItemOnScriptTarget("moon_stone");

  const std::vector<GameOutput> outputs = game->takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, kNoTarget);
  EXPECT_TRUE(outputs[0].cues.empty());
  EXPECT_TRUE(started.empty());
  // The item is already noted as in use when the search for a character comes up empty, and it
  // stays noted. Nothing is taken from the Bag.
  EXPECT_EQ(scripts().itemInUse(), "moon_stone");
  EXPECT_EQ(game->state.inventory.at("moon_stone"), 1);
}

// With exactly one match there is nothing to choose, so the target menu is skipped and the
// conversation starts directly. The sailor and the villager do not count as matches.
TEST_F(ScriptItems, TheOnlyCharacterOfThePackageStartsTheConversationWithTheItem) {
  start({"sailor", "keeper", "villager"});
  scripts().useItemOnScriptTarget("moon_stone");

  EXPECT_EQ(started, std::vector<std::string>{"keeper"});
  EXPECT_EQ(scripts().itemInUse(), "moon_stone");
  EXPECT_TRUE(texts().empty());
  EXPECT_NE(game->menus().current(), "scriptitemtarget");
}

TEST_F(ScriptItems, AConversationThatCannotStartForAMissingPackageTellsThePlayer) {
  start({"keeper"});
  // This hook still records the character but reports that no conversation could start. The test
  // can thus tell a refused start from one that was never tried.
  test::roomQuestions(*game).interaction = [this](const Actor& actor) {
    started.push_back(actor.id);
    return false;
  };
  game->menus().open("itemaction:moon_stone", {"Use now"});
  game->takeOutputs();
  game->choose();

  EXPECT_EQ(started, std::vector<std::string>{"keeper"});
  EXPECT_EQ(texts(), std::vector<std::string>{kInteractionError});
  EXPECT_TRUE(game->menus().current().empty());
  EXPECT_EQ(scripts().itemInUse(), "moon_stone");
}

TEST_F(ScriptItems, SeveralCharactersOfThePackageAreOfferedAndNoOtherPackagesOne) {
  start({"keeper", "sailor", "villager", "warden"});
  scripts().useItemOnScriptTarget("moon_stone");

  EXPECT_TRUE(started.empty());
  EXPECT_EQ(game->menus().current(), "scriptitemtarget");
  // The rows show names and itemTargets() holds the ids in the same order, so row 1, "Warden",
  // stands for "warden". The sailor stands between the two in the room and leaves no gap.
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Keeper", "Warden"}));
  EXPECT_EQ(scripts().itemTargets(), (std::vector<std::string>{"keeper", "warden"}));
  // Back returns to the item's "Use now", and using it again offers the characters again.
  game->action(Action::Back);
  ASSERT_EQ(game->menus().current(), "itemaction:moon_stone");
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{"Use now"});
  game->choose();
  ASSERT_EQ(game->menus().current(), "scriptitemtarget");

  game->menus().select(1);
  game->choose();
  EXPECT_EQ(started, std::vector<std::string>{"warden"});
  EXPECT_EQ(scripts().itemInUse(), "moon_stone");
}

// The list is made when the menu opens, but the room may change before the player chooses. The
// chosen id is therefore looked up again at that moment.
TEST_F(ScriptItems, AChoiceIsCheckedAgainstTheRoomAndThePackagesNow) {
  start({"keeper", "warden"});
  scripts().useItemOnScriptTarget("moon_stone");
  ASSERT_EQ(game->menus().current(), "scriptitemtarget");
  game->takeOutputs();

  // The warden is in row 1 of the open menu and leaves the room now. Choosing that row is still
  // taken, but the player hears that nobody is here and no conversation starts.
  game->state.flags.insert("warden_gone");
  EXPECT_TRUE(scripts().chooseScriptItemTarget("scriptitemtarget", 1));
  EXPECT_EQ(texts(), std::vector<std::string>{kNoTarget});
  EXPECT_TRUE(started.empty());

  // A row beyond the list is taken and does nothing.
  EXPECT_TRUE(scripts().chooseScriptItemTarget("scriptitemtarget", 2));
  EXPECT_TRUE(scripts().chooseScriptItemTarget("scriptitemtarget", -1));
  EXPECT_TRUE(texts().empty());
  EXPECT_TRUE(started.empty());

  // The keeper is still here.
  EXPECT_TRUE(scripts().chooseScriptItemTarget("scriptitemtarget", 0));
  EXPECT_EQ(started, std::vector<std::string>{"keeper"});
}

// Two characters of the package are present, so the target menu would open if one of these
// conditions were not checked.
TEST_F(ScriptItems, NothingHappensDuringABattleAChallengeOrWithoutTheItem) {
  struct Case {
    const char* name;
    void (*arrange)(PlayedGame&);
  };
  const Case cases[] = {
      {"battle", [](PlayedGame& g) { g.battle.running = true; }},
      {"tower challenge", [](PlayedGame& g) { g.findFeature<TowerFeature>()->run().active = true; }},
      {"none left in the Bag", [](PlayedGame& g) { g.state.inventory["moon_stone"] = 0; }},
      {"not in the Bag", [](PlayedGame& g) { g.state.inventory.erase("moon_stone"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start({"keeper", "warden"});
    c.arrange(*game);
    scripts().useItemOnScriptTarget("moon_stone");
    EXPECT_TRUE(game->takeOutputs().empty());
    EXPECT_TRUE(started.empty());
    // The use is refused before the item is noted. That differs from a use that finds nobody,
    // after which the item stays in use.
    EXPECT_TRUE(scripts().itemInUse().empty());
    EXPECT_NE(game->menus().current(), "scriptitemtarget");
  }
}

TEST_F(ScriptItems, AnItemNoPackageHandlesIsLeftToTheBag) {
  start({"keeper"});
  scripts().useItemOnScriptTarget("potion");
  EXPECT_TRUE(game->takeOutputs().empty());
  EXPECT_TRUE(scripts().itemInUse().empty());

  // False leaves the choice to the feature that owns the menu. The script feature takes a choice
  // only from its own target menu or from the item menu of an item some package handles.
  EXPECT_FALSE(scripts().chooseScriptItemTarget("itemaction:potion", 0));
  EXPECT_FALSE(scripts().chooseScriptItemTarget("inventory", 0));
  game->menus().open("itemaction:potion", {"Use now", "Give to hold"});
  game->takeOutputs();
  game->choose();
  // The Bag uses it: on a party member, and this game has none yet.
  EXPECT_EQ(texts(), std::vector<std::string>{"You do not have a Dizirud yet."});
  EXPECT_TRUE(started.empty());
}

TEST_F(ScriptItems, TheBagOffersUseNowForAPackageItemAndItReachesTheCharacter) {
  start({"keeper"});
  game->feature<PartyOperations>().openBag();
  ASSERT_EQ(game->menus().current(), "inventory");
  const std::vector<std::string> keys = game->findFeature<ItemsFeature>()->inventoryList;
  const auto stone = std::find(keys.begin(), keys.end(), "moon_stone");
  ASSERT_NE(stone, keys.end());
  // The row is worked out from the Bag's own list, whose order this test does not assume. The
  // ASSERT before it matters, because a missing key would select a row past the end.
  game->menus().select(static_cast<std::int32_t>(stone - keys.begin()));
  game->choose();

  EXPECT_EQ(game->menus().current(), "itemaction:moon_stone");
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{"Use now"});
  EXPECT_TRUE(started.empty());
  game->menus().select(0);
  game->choose();
  EXPECT_EQ(started, std::vector<std::string>{"keeper"});
}

TEST_F(ScriptItems, AConversationNeedsAPackageCharacterAndAnItemOfItsPackage) {
  start({"keeper", "sailor", "villager"});
  // The indexes follow the order given to start(). The references stay valid because nothing
  // changes the room's actors afterwards.
  const Actor& keeper = database.maps.at("home").actors[0];
  const Actor& sailor = database.maps.at("home").actors[1];
  const Actor& villager = database.maps.at("home").actors[2];

  EXPECT_FALSE(game->feature<ScriptOperations>().scriptActorInteraction(villager, ""));
  // The Moon Stone belongs to the grove's characters.
  EXPECT_TRUE(game->feature<ScriptOperations>().scriptActorInteraction(sailor, "moon_stone"));
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(scripts().itemInUse().empty());
  // A plain talk forgets the item used before.
  EXPECT_TRUE(game->feature<ScriptOperations>().scriptActorInteraction(keeper, "moon_stone"));
  // The keeper's talk before this one left the Moon Stone in use, so the empty itemInUse() below
  // shows that this plain talk cleared it.
  EXPECT_TRUE(game->feature<ScriptOperations>().scriptActorInteraction(sailor, ""));
  EXPECT_EQ(started, (std::vector<std::string>{"keeper", "sailor"}));
  EXPECT_TRUE(scripts().itemInUse().empty());
  EXPECT_TRUE(texts().empty());
}

}  // namespace
}  // namespace yorl::test
