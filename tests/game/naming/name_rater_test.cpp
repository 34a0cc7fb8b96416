// The name rater: a "namerater" character in a small town opens its service, the team and Box lists name each
// Zevuduz with its slot, choosing a row leads into the nickname entry and back to the same row of a rebuilt list, Eggs
// and empty lists are refused where they are met, back returns to the service's first menu, and each row has its help.
// Actions: talking to the character, choosing rows, the back action and help requests. End states: the open menu, its
// rows and focused row, the nicknames in the state and the spoken texts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/zevuduz_rules.h"
#include "game/links/battle_links.h"
#include "game/links/party_links.h"
#include "game/links/storage_menu.h"
#include "game/naming/name_entry.h"
#include "game/support/feature_bench.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "game/world/world_fixture.h"

namespace yorl::test {
namespace {

// The character table entries of the name entry's character menu that the tests type.
constexpr int kCapitalZ = 25;
constexpr int kSmallA = 26;

// A Zevuduz that is not shiny; a nickname when given.
Zevuduz plain(std::int32_t species, std::string nickname = "") {
  Zevuduz zevuduz = member();
  zevuduz.species = species;
  zevuduz.trainerId = 0x12345678;
  zevuduz.personality = 0x00010000;
  zevuduz.nickname = std::move(nickname);
  return zevuduz;
}

class NameRater : public SmallWorld {
 protected:
  NameRater() {
    rater = character("rater", "namerater", "Ona");
    rater.dialogue = LocalizedText("Names are my trade.");
    database.maps["town"].actors.push_back(rater);
    game->state.party.clear();
    game->state.storage.clear();
  }

  static Zevuduz shiny(std::string nickname = "") {
    Zevuduz zevuduz = plain(25, std::move(nickname));
    zevuduz.trainerId = 0;
    zevuduz.personality = 0;
    return zevuduz;
  }

  static Zevuduz egg() {
    Zevuduz zevuduz = plain(1);
    zevuduz.eggSteps = 120;
    return zevuduz;
  }

  std::vector<std::string> talk() {
    game->interact(rater);
    return texts();
  }

  void pick(int row) {
    game->menus().select(row);
    game->choose();
  }

  // Talks to the rater and opens the Box list (fromBox) or the team list, the texts so far taken.
  void openList(bool fromBox) {
    talk();
    pick(fromBox ? 1 : 0);
    texts();
  }

  std::vector<Zevuduz>& list(bool fromBox) { return fromBox ? game->state.storage : game->state.party; }

  Actor rater;
};

TEST_F(NameRater, TalkingOpensTheServiceOnlyOutsideBattlesAndChallenges) {
  struct TalkCase {
    bool battle;
    bool challenge;
    std::vector<std::string> said;
    std::string menu;
  };
  const std::vector<TalkCase> cases = {
      {false, false, {"Names are my trade.", "Team Dizirud. 1 of 2"}, "namerater"},
      {true, false, {}, ""},
      {false, true, {}, ""},
      {true, true, {}, ""},
  };
  for (const TalkCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.battle << c.challenge);
    game->menus().clear();
    game->battle.running = c.battle;
    game->findFeature<TowerFeature>()->run().active = c.challenge;
    EXPECT_EQ(talk(), c.said);
    EXPECT_EQ(game->menus().current(), c.menu);
    game->battle.running = false;
    game->findFeature<TowerFeature>()->run().active = false;
  }
  talk();
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Team Dizirud", "Box Dizirud"}));
}

TEST_F(NameRater, ListsNameEachZevuduzWithItsSlotAndStandForIt) {
  const std::vector<Zevuduz> six = {plain(25), plain(25, "Zap"), shiny(), shiny("Bolt"), egg(), plain(1)};
  struct ListCase {
    bool fromBox;
    std::string menu;
    std::vector<std::string> rows;
  };
  const std::vector<ListCase> cases = {
      {false,
       "namerater_party",
       {"Sparkmouse, team slot 1", "Zap, team slot 2", "shiny Sparkmouse, team slot 3", "shiny Bolt, team slot 4",
        "Egg, team slot 5", "Seedling, team slot 6"}},
      {true,
       "namerater_box",
       {"Sparkmouse, Box slot 1", "Zap, Box slot 2", "shiny Sparkmouse, Box slot 3", "shiny Bolt, Box slot 4",
        "Egg, Box slot 5", "Seedling, Box slot 6"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.menu);
    list(c.fromBox) = six;
    list(!c.fromBox) = {plain(1)};
    openList(c.fromBox);
    ASSERT_EQ(game->menus().current(), c.menu);
    EXPECT_EQ(game->menus().rows(), c.rows);
    EXPECT_EQ(game->menus().selection(), 0);
    // Each row stands for the Zevuduz at its index: the species behind the row, marked as an Egg or shiny.
    const std::vector<MenuZevuduzEntry> behind = {{25, false, false}, {25, false, false}, {25, false, true},
                                                  {25, false, true},  {1, true, false},   {1, false, false}};
    for (int row = 0; row < 6; ++row) {
      game->menus().select(row);
      const std::optional<MenuZevuduzEntry> entry = game->keys().focusedZevuduzEntry();
      ASSERT_TRUE(entry.has_value()) << row;
      const MenuZevuduzEntry& wanted = behind[static_cast<std::size_t>(row)];
      EXPECT_EQ(std::tie(entry->species, entry->egg, entry->shiny), std::tie(wanted.species, wanted.egg, wanted.shiny))
          << row;
    }
    // The rows keep the Zevuduz as they were when the list was built.
    list(c.fromBox)[0].nickname = "Later";
    game->menus().select(0);
    game->menus().announceFocused(std::nullopt, {});
    EXPECT_EQ(texts().back(), c.rows[0] + ". 1 of 6");
    game->menus().clear();
  }
}

TEST_F(NameRater, AnEmptyListLeavesThePlayerInTheServiceMenu) {
  struct EmptyCase {
    bool fromBox;
    std::string said;
  };
  const std::vector<EmptyCase> cases = {{true, "Your Box is empty."}, {false, "Your team is empty."}};
  for (const EmptyCase& c : cases) {
    SCOPED_TRACE(c.said);
    list(c.fromBox).clear();
    list(!c.fromBox) = {plain(25)};
    talk();
    pick(c.fromBox ? 1 : 0);
    EXPECT_EQ(game->menus().current(), "namerater");
    EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Team Dizirud", "Box Dizirud"}));
    const std::vector<std::string> said = texts();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), c.said);
  }
}

TEST_F(NameRater, ChoosingARowStartsTheNicknameEntryUnlessItIsAnEgg) {
  for (const bool fromBox : {false, true}) {
    SCOPED_TRACE(fromBox);
    list(fromBox) = {plain(25, "Zap"), egg()};
    list(!fromBox) = {plain(1)};
    const std::string menu = fromBox ? "namerater_box" : "namerater_party";
    openList(fromBox);

    pick(1);
    EXPECT_EQ(texts(), std::vector<std::string>{"An Egg can receive a nickname only after it hatches."});
    EXPECT_EQ(game->menus().current(), menu);
    EXPECT_EQ(game->menus().selection(), 1);

    // A row past the end of the list as it is now does nothing.
    list(fromBox).pop_back();
    EXPECT_TRUE(game->featureOwning(menu)->choose(menu, 1));
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(game->menus().current(), menu);
    EXPECT_TRUE(game->featureOwning(menu)->choose(menu, -1));
    EXPECT_EQ(game->menus().current(), menu);

    pick(0);
    ASSERT_EQ(game->menus().current(), "nickname");
    NameEntryFeature& naming = game->feature<NameEntryFeature>();
    EXPECT_EQ(naming.draft, "Zap");
    EXPECT_EQ(naming.inBox, fromBox);
    EXPECT_EQ(naming.index, 0);
    EXPECT_EQ(naming.returnMenu, menu);
    game->action(Action::Back);
    game->menus().clear();
    texts();
  }
}

// The naming feature alone on the bench, the core answering whether the player is held.
class NicknameOrder : public ::testing::Test {
 protected:
  Database database = [] {
    Database filled;
    fillDatabase(filled);
    return filled;
  }();
  FeatureBench bench{database};
  NameEntryFeature& naming = bench.build<NameEntryFeature>();
};

TEST_F(NicknameOrder, StartNicknameRefusesInItsOrder) {
  struct OrderCase {
    bool battle;
    bool challenge;
    int index;
    bool egg;
    std::string said;
  };
  const std::string battle = "Nicknames can be changed outside battles and Vodara Zozuv challenges.";
  const std::string missing = "This Dizirud is no longer available.";
  const std::string hatch = "An Egg can receive a nickname only after it hatches.";
  const std::vector<OrderCase> cases = {
      {true, false, 3, true, battle},   {false, true, -1, true, battle},   {true, true, 0, true, battle},
      {false, false, 3, true, missing}, {false, false, -2, true, missing}, {false, false, 0, true, hatch},
      {true, false, 0, false, battle},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.said + " " + std::to_string(c.index));
    Zevuduz member = plain(25);
    member.eggSteps = c.egg ? 10 : 0;
    bench.setParty({member});
    // A running battle or challenge is what the core answers as the player being held.
    bench.core().held = c.battle || c.challenge;
    naming.startNickname(false, c.index, "namerater_party");
    EXPECT_EQ(bench.texts(), std::vector<std::string>{c.said});
    EXPECT_NE(bench.tools().menus.current(), "nickname");
    EXPECT_EQ(naming.index, -1);
  }
}

TEST_F(NameRater, BackReturnsFromAListToTheServiceAndFromTheServiceToTheRoom) {
  game->state.party = {plain(25)};
  game->state.storage = {plain(1), plain(25)};
  for (const bool fromBox : {false, true}) {
    SCOPED_TRACE(fromBox);
    openList(fromBox);
    game->action(Action::Back);
    EXPECT_EQ(game->menus().current(), "namerater");
    EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Team Dizirud", "Box Dizirud"}));
    // The service menu comes back on the row the list was opened from.
    EXPECT_EQ(game->menus().selection(), fromBox ? 1 : 0);
    texts();
    game->action(Action::Back);
    EXPECT_EQ(game->menus().current(), "");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Back.", "town name."}));
  }
}

TEST_F(NameRater, ARenamedOrClearedNicknameShowsAtOnceOnTheSameRow) {
  for (const bool fromBox : {false, true}) {
    SCOPED_TRACE(fromBox);
    list(fromBox) = {plain(1), plain(25), plain(1, "Sprig")};
    list(!fromBox) = {plain(25)};
    const std::string menu = fromBox ? "namerater_box" : "namerater_party";
    const std::string slot = fromBox ? "Box slot " : "team slot ";
    openList(fromBox);

    // A new nickname typed character by character.
    pick(1);
    ASSERT_EQ(game->menus().current(), "nickname");
    EXPECT_EQ(game->menus().rows()[0], "Save name: species name");
    pick(2);
    pick(kCapitalZ);
    pick(2);
    pick(kSmallA);
    pick(0);
    EXPECT_EQ(list(fromBox)[1].nickname, "Za");
    EXPECT_EQ(game->menus().current(), menu);
    EXPECT_EQ(game->menus().selection(), 1);
    EXPECT_EQ(game->menus().rows()[1], "Za, " + slot + "2");
    EXPECT_EQ(texts().back(), "Name saved: Za.");

    // Removed again with "Use the species name".
    pick(2);
    EXPECT_EQ(game->feature<NameEntryFeature>().draft, "Sprig");
    pick(4);
    EXPECT_EQ(game->menus().rows()[0], "Save name: species name");
    pick(0);
    EXPECT_EQ(list(fromBox)[2].nickname, "");
    EXPECT_EQ(game->menus().current(), menu);
    EXPECT_EQ(game->menus().selection(), 2);
    EXPECT_EQ(game->menus().rows()[2], "Seedling, " + slot + "3");
    EXPECT_EQ(texts().back(), "Name saved: Seedling.");

    // Cancelling keeps the nickname and also returns to the same row.
    pick(1);
    game->action(Action::Back);
    EXPECT_EQ(game->menus().current(), menu);
    EXPECT_EQ(game->menus().selection(), 1);
    EXPECT_EQ(list(fromBox)[1].nickname, "Za");
    EXPECT_EQ(texts().back(), "Renaming cancelled.");

    // Back from the rebuilt list still leads to the service menu.
    game->action(Action::Back);
    EXPECT_EQ(game->menus().current(), "namerater");
    game->menus().clear();
    texts();
  }
}

TEST_F(NameRater, HelpNamesTheServiceAndDescribesTheZevuduzBehindARow) {
  allowWildSpecies(database, 25);
  // The terms the description of the Zevuduz reads.
  Messages zevuduzTerms = worldMessages();
  zevuduzTerms.insert({{"descriptions.species.25.profile", "It stores electricity in its cheeks."},
                       {"terms.type.normal", "Normal"},
                       {"terms.nature.11", "Hasty"},
                       {"terms.characteristic.20", "Likes to run."},
                       {"terms.ability.static", "Static"},
                       {"terms.ability_description.static", "Contact may cause paralysis."}});
  game->localization.addCatalog({{"game", {catalogDocument("en", zevuduzTerms, zevuduzTerms)}}});
  Zevuduz hurt = plain(25, "Zap");
  hurt.hp = 3;
  game->state.party = {hurt};
  game->state.storage = {hurt};

  talk();
  ASSERT_TRUE(game->menuEntryHelp());
  EXPECT_EQ(texts(), std::vector<std::string>{"Team Dizirud. Change nicknames or remove them with Use the species "
                                              "name. The service is free."});
  game->menus().select(1);
  ASSERT_TRUE(game->menuEntryHelp());
  EXPECT_EQ(texts(), std::vector<std::string>{"Box Dizirud. Change nicknames or remove them with Use the species "
                                              "name. The service is free."});

  // A team member is described as it is; a Box Zevuduz as it will be when withdrawn, with full HP.
  Zevuduz healed = hurt;
  healed.hp = zevuduzStat(database.species.at(25), hurt, 0);
  ASSERT_NE(healed.hp, hurt.hp);
  const std::string advice = ". Change or remove the nickname.";
  // The description's own full stop (or the blank after its moves) and the advice's do not double.
  const auto withAdvice = [&](const Zevuduz& described) {
    std::string summary = game->featureContext().links.get<ZevuduzTexts>().describeZevuduz(described);
    while (summary.ends_with(' ')) summary.pop_back();
    if (summary.ends_with('.')) summary.pop_back();
    return summary + advice;
  };
  openList(false);
  ASSERT_TRUE(game->menuEntryHelp());
  EXPECT_EQ(texts(), std::vector<std::string>{withAdvice(hurt)});
  game->action(Action::Back);
  pick(1);
  texts();
  ASSERT_TRUE(game->menuEntryHelp());
  EXPECT_EQ(texts(), std::vector<std::string>{withAdvice(healed)});
  EXPECT_EQ(game->state.storage[0].hp, 3);

  // A row whose Zevuduz has left the Box since the list was built says nothing.
  game->state.storage.clear();
  EXPECT_TRUE(game->menuEntryHelp());
  EXPECT_TRUE(texts().empty());
}

TEST(StorageMenuOpener, OpensTheStorageAndNamingMenusAndRefusesOtherIds) {
  PlayedHarness harness;
  PlayedGame& game = *harness.game;
  game.newGame();
  harness.takeTexts();
  for (const char* id : {"storage", "deposit", "withdraw", "storagebrowse", "storage_manage", "storage_actions",
                         "storage_species", "storage_type", "storage_sort", "storage_release", "nickname",
                         "nickname_letters", "namerater", "namerater_party", "namerater_box"}) {
    openStorageMenu(game.toolbox(), game.featureContext().links, id, {LocalizedText("One")});
    EXPECT_EQ(game.menus().current(), id);
    EXPECT_EQ(game.menus().rows(), std::vector<std::string>{"One"});
  }
  for (const char* id : {"storage_profile", "storage_", "namerater_all", "", "shop"}) {
    SCOPED_TRACE(id);
    try {
      openStorageMenu(game.toolbox(), game.featureContext().links, id, {LocalizedText("One")});
      ADD_FAILURE() << "opened";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Unsupported localized menu");
    }
    EXPECT_EQ(game.menus().current(), "namerater_box");
  }
}

}  // namespace
}  // namespace yorl::test
