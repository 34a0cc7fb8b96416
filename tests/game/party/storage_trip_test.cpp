// A visit to the storage system in the Klang center on the shipped world, pressed as keys in English and German:
// the second team member is deposited; the Box browser is filtered by its type and sorted by level; its Summary
// opens the profile and a table; it is nicknamed "Bo" and withdrawn again; then another Box Zevuduz is released after
// the question, taking its Potion along. The team, the Box and the Bag end as the story says, every text in the
// player's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/terms.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

using test::anyHeard;
using test::Heard;
using test::shippedWorld;

// What the visit must hear, per language.
struct StorageTripTexts {
  std::string language;
  std::string storageSystem;
  std::string hums;
  std::vector<std::string> rootRows;
  std::string deposited;
  std::string filterByType;
  std::string chooseSorting;
  std::string byLevel;
  std::string clearFilters;
  std::string nameSaved;
  std::string withdrawn;
  std::string releaseQuestion;
  std::string released;
};

void PrintTo(const StorageTripTexts& texts, std::ostream* out) { *out << texts.language; }

class StorageTrip : public ::testing::TestWithParam<StorageTripTexts> {};

TEST_P(StorageTrip, DepositBrowseRenameWithdrawAndReleaseByKeys) {
  const StorageTripTexts& expected = GetParam();
  test::ShippedPlayer visitor(expected.language);
  test::PlayedGame& game = visitor.played;
  const Database& world = shippedWorld();
  game.state.map = "klang_center";
  game.state.inventory = {{"potion", 2}};
  game.state.party = {createZevuduz(world, 1, 20, nullptr, kContentTrainerId),
                      createZevuduz(world, 4, 15, nullptr, kContentTrainerId),
                      createZevuduz(world, 25, 10, nullptr, kContentTrainerId)};
  // The second member arrives in the Box hurt and poisoned; it must come back restored.
  game.state.party[1].hp = 1;
  game.state.party[1].status = 1;
  Zevuduz keeper = createZevuduz(world, 4, 12, nullptr, kContentTrainerId);
  Zevuduz leaving = createZevuduz(world, 1, 30, nullptr, kContentTrainerId);
  leaving.heldItem = "potion";
  Zevuduz egg = createZevuduz(world, 25, 1, nullptr, kContentTrainerId);
  egg.eggSteps = 200;
  game.state.storage = {keeper, leaving, egg};
  const std::string leavingName = localizedZevuduzName(game.localization, leaving, true);
  const std::string fireType =
      localizedTypeName(game.localization, static_cast<std::uint32_t>(world.species.at(4).firstType));

  // Deposit the second member: the visit ends with it.
  std::vector<Heard> heard = visitor.talkTo(expected.storageSystem);
  EXPECT_TRUE(anyHeard(heard, expected.hums));
  ASSERT_EQ(game.menus().current(), "storage");
  EXPECT_EQ(game.menus().rows(), expected.rootRows);
  (void)visitor.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "deposit");
  ASSERT_EQ(game.menus().rows().size(), 3u);
  heard = visitor.chooseAt(1);
  EXPECT_TRUE(anyHeard(heard, expected.deposited)) << (heard.empty() ? "" : heard.back().text);
  EXPECT_TRUE(game.menus().current().empty());
  ASSERT_EQ(game.state.party.size(), 2u);
  ASSERT_EQ(game.state.storage.size(), 4u);
  EXPECT_EQ(game.state.storage[3].species, 4);
  EXPECT_GT(game.state.storage[3].hp, 1);
  EXPECT_EQ(game.state.storage[3].status, 0);

  // Browse the Box by the type of the deposited one, highest level first.
  (void)visitor.talkTo(expected.storageSystem);
  (void)visitor.chooseAt(2);
  ASSERT_EQ(game.menus().current(), "storage_manage");
  (void)visitor.choose(expected.filterByType);
  ASSERT_EQ(game.menus().current(), "storage_type");
  (void)visitor.choose(fireType);
  ASSERT_EQ(game.menus().current(), "storagebrowse");
  ASSERT_EQ(game.menus().rows().size(), 2u + 4u);
  (void)visitor.choose(expected.chooseSorting);
  ASSERT_EQ(game.menus().current(), "storage_sort");
  (void)visitor.choose(expected.byLevel);
  ASSERT_EQ(game.menus().current(), "storagebrowse");
  EXPECT_NE(game.menus().rows()[0].find("15"), std::string::npos) << game.menus().rows()[0];
  EXPECT_NE(game.menus().rows()[1].find("12"), std::string::npos) << game.menus().rows()[1];

  // Its Summary: the profile and the table of its first section, then back to its actions.
  (void)visitor.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "storage_actions");
  (void)visitor.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "storage_profile");
  EXPECT_EQ(game.menus().rows().size(), 8u);
  (void)visitor.chooseAt(0);
  EXPECT_TRUE(game.tableViewOpen());
  (void)visitor.press(Action::Back);
  EXPECT_FALSE(game.tableViewOpen());
  EXPECT_EQ(game.menus().current(), "storage_profile");
  (void)visitor.press(Action::Back);
  ASSERT_EQ(game.menus().current(), "storage_actions");

  // Nickname it "Bo" letter by letter; the entry returns to its actions.
  (void)visitor.chooseAt(2);
  ASSERT_EQ(game.menus().current(), "nickname");
  (void)visitor.chooseAt(4);
  for (const char* letter : {"B", "o"}) {
    ASSERT_EQ(game.menus().current(), "nickname");
    (void)visitor.chooseAt(2);
    ASSERT_EQ(game.menus().current(), "nickname_letters");
    const auto& rows = game.menus().rows();
    const auto found = std::find(rows.begin(), rows.end(), letter);
    ASSERT_NE(found, rows.end());
    (void)visitor.chooseAt(static_cast<std::int32_t>(found - rows.begin()));
  }
  ASSERT_EQ(game.menus().current(), "nickname");
  heard = visitor.chooseAt(0);
  EXPECT_TRUE(anyHeard(heard, expected.nameSaved));
  ASSERT_EQ(game.menus().current(), "storage_actions");
  EXPECT_EQ(game.state.storage[3].nickname, "Bo");

  // Withdraw it: the browser is rebuilt without it.
  heard = visitor.chooseAt(1);
  EXPECT_TRUE(anyHeard(heard, expected.withdrawn));
  ASSERT_EQ(game.menus().current(), "storagebrowse");
  ASSERT_EQ(game.state.party.size(), 3u);
  EXPECT_EQ(game.state.party[2].nickname, "Bo");
  EXPECT_EQ(game.state.storage.size(), 3u);
  EXPECT_EQ(game.menus().rows().size(), 1u + 4u);

  // Release another after the question: its Potion goes with it, the Bag keeps its own.
  (void)visitor.choose(expected.clearFilters);
  ASSERT_EQ(game.menus().current(), "storagebrowse");
  (void)visitor.choose(leavingName);
  ASSERT_EQ(game.menus().current(), "storage_actions");
  heard = visitor.chooseAt(3);
  ASSERT_EQ(game.menus().current(), "storage_release");
  EXPECT_EQ(game.menus().selection(), 0);
  EXPECT_TRUE(anyHeard(heard, expected.releaseQuestion)) << (heard.empty() ? "" : heard.back().text);
  heard = visitor.chooseAt(1);
  const auto farewell =
      std::find_if(heard.begin(), heard.end(), [&expected](const Heard& one) { return one.text == expected.released; });
  ASSERT_NE(farewell, heard.end()) << (heard.empty() ? "" : heard.back().text);
  EXPECT_EQ(farewell->cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
  EXPECT_EQ(farewell->sounds, std::vector<std::string>{"cry.1"});
  EXPECT_EQ(game.menus().current(), "storagebrowse");
  ASSERT_EQ(game.state.storage.size(), 2u);
  EXPECT_EQ(game.state.storage[0].species, 4);
  EXPECT_EQ(game.state.storage[1].eggSteps, 200);
  EXPECT_EQ(game.state.inventory.at("potion"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, StorageTrip,
    ::testing::Values(
        StorageTripTexts{"en",
                         "Storage System",
                         "The storage system hums to life.",
                         {"Deposit a Dizirud", "Withdraw a Dizirud", "Manage the Box"},
                         "Emberkit is now waiting in the Box.",
                         "Filter by type",
                         "Choose sorting",
                         "Level, highest first",
                         "Clear all filters",
                         "Name saved: Bo.",
                         "Bo is now in your team.",
                         "Really release Seedlet? It will not return to your Box. It takes Potion with it. Keep. 1 of "
                         "2",
                         "Seedlet was released. Goodbye, Seedlet!"},
        StorageTripTexts{"de",
                         "Lagersystem",
                         "Das Lagersystem erwacht summend zum Leben.",
                         {"Dizirud ablegen", "Dizirud abholen", "Box verwalten"},
                         "Glutechse wartet jetzt in der Box.",
                         "Nach Typ filtern",
                         "Sortierung wählen",
                         "Level, höchstes zuerst",
                         "Alle Filter aufheben",
                         "Name gespeichert: Bo.",
                         "Bo ist jetzt in deinem Team.",
                         "Keimling wirklich freilassen? Eine Rückkehr in deine Box ist dann nicht mehr möglich. Das "
                         "getragene Item geht mit: Trank. Behalten. 1 von 2",
                         "Keimling wurde freigelassen. Leb wohl, Keimling!"}),
    [](const ::testing::TestParamInfo<StorageTripTexts>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
