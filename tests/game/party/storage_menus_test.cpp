// The storage menus over a small Box: sort orders and filters (equal keys, umlauts, Eggs, two types), the species
// and type filter menus, the way each choice and back leads, stale rows, the release question, the visit's start at
// the storage system, the reset on new game and load, and the trade guard that keeps every Zevuduz in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content_records.h"
#include "game/links/battle_links.h"
#include "game/links/storage_menu.h"
#include "game/party/party_fixture.h"

namespace yorl {
namespace {

using test::PartyHarness;

constexpr std::int32_t kBoxGrassSpecies = 1;     // Seedlet, grass
constexpr std::int32_t kBoxFireSpecies = 4;      // Emberkit, fire
constexpr std::int32_t kBoxFlyingSpecies = 5;    // Cinderclaw, flying
constexpr std::int32_t kBoxTwoTypes = 6;         // Pyrowing, fire and flying
constexpr std::int32_t kBoxEggOnlySpecies = 25;  // Zapril, electric, only ever an Egg here
// Type numbers are a series separate from the species numbers above, so equal values mean
// different things: 1 is Seedlet as a species but fire as a type, and 4 is Emberkit but grass. The
// fixture's constructor ties the two together in its database.
constexpr std::int32_t kBoxFire = 1;
constexpr std::int32_t kBoxElectric = 3;
constexpr std::int32_t kBoxGrass = 4;
constexpr std::int32_t kBoxFlying = 9;

// These four rows end both Box lists, so their row numbers depend on how many Zevuduz are listed:
// the count itself is the species filter, then count + 1 the type filter, count + 2 the sorting
// and count + 3 the clearing. With two listed, clearing is row 5.
const std::vector<std::string> kBoxFilterRows = {"Filter by species", "Filter by type", "Choose sorting",
                                                 "Clear all filters"};

// Holds one harness for each test and short names into it. The references are initialised in the
// order they are declared, so harness must stay first and party must come before view. As view
// refers to the feature's own state, a test can set a filter directly and see what a menu choice
// did.
class StorageMenus : public ::testing::Test {
 protected:
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  PartyFeature& party = harness.party();
  StorageView& view = party.storageView;

  // Writes the types the tests rely on into this harness's database, so the expected lists do not
  // depend on what the fixture records contain. Pyrowing is the one species given a second type.
  StorageMenus() {
    harness.database.species[kBoxGrassSpecies].firstType = kBoxGrass;
    harness.database.species[kBoxFireSpecies].firstType = kBoxFire;
    harness.database.species[kBoxFlyingSpecies].firstType = kBoxFlying;
    harness.database.species[kBoxTwoTypes].firstType = kBoxFire;
    harness.database.species[kBoxTwoTypes].secondType = kBoxFlying;
    harness.database.species[kBoxTwoTypes].hasSecondType = true;
    harness.database.species[kBoxEggOnlySpecies].firstType = kBoxElectric;
  }

  // A positive eggSteps also sets the HP argument to 0, which keeps the record consistent as an
  // Egg. An empty nickname leaves the species name to be shown and sorted by.
  static Zevuduz boxed(std::int32_t species, std::int32_t level, const std::string& nickname = "",
                       std::int32_t eggSteps = 0) {
    Zevuduz zevuduz = PartyHarness::member(species, eggSteps > 0 ? 0 : 5, level);
    zevuduz.nickname = nickname;
    zevuduz.eggSteps = eggSteps;
    return zevuduz;
  }

  // Box positions 0..6: umlaut and plain names with equal keys, Eggs of a species also hatched and of one that is
  // not, equal levels, one species of two types.
  void fillBox() {
    game.state.storage = {
        boxed(kBoxFireSpecies, 5, "Ärger"), boxed(kBoxGrassSpecies, 50), boxed(kBoxEggOnlySpecies, 1, "", 100),
        boxed(kBoxFireSpecies, 5, "arger"), boxed(kBoxTwoTypes, 20),     boxed(kBoxFlyingSpecies, 50, "zed"),
        boxed(kBoxGrassSpecies, 1, "", 50)};
  }

  // With two able members one may be deposited without breaking the rule that someone able must
  // stay in the team.
  void twoAbleMembers() {
    game.state.party = {PartyHarness::member(kBoxGrassSpecies, 30), PartyHarness::member(kBoxFireSpecies, 30)};
  }

  // Confirms a row of the open menu; what was said.
  std::vector<std::string> pick(int row) {
    // Earlier outputs are thrown away first, so the returned texts belong to this choice alone.
    // Rows are counted from 0, while the spoken position counts from 1.
    game.takeOutputs();
    game.menus().select(row);
    game.choose();
    return harness.takeTexts();
  }

  std::vector<std::string> back() {
    game.takeOutputs();
    game.back();
    return harness.takeTexts();
  }

  // The visit's start, as the storage system opens it.
  void atTheStorage() {
    // Resetting before opening matches a fresh visit: no filter, Box order. The texts of the
    // opening are dropped. From the root, row 0 leads to the deposit, row 1 to the withdrawal and
    // row 2 to the management menu.
    party.resetStorageState();
    party.openStorageRoot();
    game.takeOutputs();
  }
};

TEST_F(StorageMenus, SortOrdersAndFiltersListTheBox) {
  struct Case {
    const char* name;
    std::int32_t sort;
    std::int32_t species;
    std::int32_t type;
    std::vector<std::int32_t> listed;
  };
  // Sort 0 is Box order, 1 name, 2 species number and 3 level from high to low. By name, "Ärger"
  // and "arger" count as equal, so 0 stays before 3, followed by Pyrowing, Seedlet and zed. The
  // sorts 1 to 3 put Eggs last: the Seedlet Egg at 6 would otherwise lead the number order with
  // its species number 1.
  const Case cases[] = {
      {"Box order keeps the Eggs in place", 0, 0, -1, {0, 1, 2, 3, 4, 5, 6}},
      {"name folds the umlaut; equal keys keep Box order; Eggs last", 1, 0, -1, {0, 3, 4, 1, 5, 2, 6}},
      {"Zariviv number", 2, 0, -1, {1, 0, 3, 5, 4, 2, 6}},
      {"level 50 before 5, equal levels in Box order", 3, 0, -1, {1, 5, 4, 0, 3, 2, 6}},
      {"species filter hides the Egg of the species", 0, kBoxGrassSpecies, -1, {1}},
      {"species filter with the level order", 3, kBoxFireSpecies, -1, {0, 3}},
      {"flying matches the first or the second type", 0, 0, kBoxFlying, {4, 5}},
      {"fire by number", 2, 0, kBoxFire, {0, 3, 4}},
      {"a type only Eggs have lists nothing", 0, 0, kBoxElectric, {}},
      {"a species only Eggs have lists nothing", 1, kBoxEggOnlySpecies, -1, {}},
      {"both filters at once", 3, kBoxTwoTypes, kBoxFlying, {4}},
  };
  fillBox();
  for (const Case& c : cases) {
    // All cases share one Box and one view, which works because each sets the sort and both
    // filters anew before it builds the list.
    SCOPED_TRACE(c.name);
    view.storageSort = c.sort;
    view.storageSpeciesFilter = c.species;
    view.storageTypeFilter = c.type;
    party.storageList("withdraw");
    EXPECT_EQ(view.storageVisible, c.listed);
    EXPECT_EQ(view.storageListId, "withdraw");
    ASSERT_EQ(game.menus().current(), "withdraw");
    // The row count is asserted before the last four rows are cut out, since end() - 4 needs at
    // least that many.
    ASSERT_EQ(game.menus().rows().size(), c.listed.size() + 4);
    EXPECT_EQ(std::vector<std::string>(game.menus().rows().end() - 4, game.menus().rows().end()), kBoxFilterRows);
    const std::vector<std::string> said = harness.takeTexts();
    const bool emptyText =
        !said.empty() && said.back() == "There are no Dizirud in this selection. Change the filters or go back.";
    // Compares in both directions: the hint must be spoken last for an empty list and must not be
    // for a list with entries.
    EXPECT_EQ(emptyText, c.listed.empty());
    // The comparison the list sorts by agrees with the list.
    for (std::size_t i = 1; i < c.listed.size(); ++i) {
      // Each neighbouring pair must compare true forwards and false backwards, also when the keys
      // are equal. The Box position decides such ties, as with 0 and 3 at level 5. Lists of fewer
      // than two entries skip this loop.
      EXPECT_TRUE(party.storageBoxCompare(c.listed[i - 1], c.listed[i]));
      EXPECT_FALSE(party.storageBoxCompare(c.listed[i], c.listed[i - 1]));
    }
  }
}

TEST_F(StorageMenus, RowsNameTheZevuduzItsLevelAndSlot) {
  fillBox();
  game.state.storage[0].personality = 65535;
  twoAbleMembers();
  view.storageSort = 3;
  party.storageList("storagebrowse");
  ASSERT_GE(game.menus().rows().size(), 7u);
  // By level the list is {1, 5, 4, 0, 3, 2, 6}, so row 0 is Box position 1, spoken as slot 2. Row
  // 5 is the Egg at position 2, whose row names neither level nor species.
  EXPECT_EQ(game.menus().rows()[0], "Seedlet, Level 50, Box slot 2");
  EXPECT_EQ(game.menus().rows()[5], "Egg, Box slot 3");
  EXPECT_NE(game.menus().rows()[3].find("Ärger"), std::string::npos);
  // The row's Zevuduz is the one listed there.
  game.menus().select(0);
  ASSERT_TRUE(game.keys().focusedZevuduzEntry().has_value());
  EXPECT_EQ(game.keys().focusedZevuduzEntry()->species, static_cast<std::uint32_t>(kBoxGrassSpecies));
  // Row 7 is the first filter row after the seven Zevuduz, so there is no entry to look up for it.
  game.menus().select(7);
  EXPECT_FALSE(game.keys().focusedZevuduzEntry().has_value());

  party.storageList("deposit");
  // The deposit lists the team and has no filter rows; the comparison of the complete list would
  // show any extra one.
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"Seedlet, Level 10, team slot 1", "Emberkit, Level 10, team slot 2"}));
  game.menus().select(1);
  ASSERT_TRUE(game.keys().focusedZevuduzEntry().has_value());
  EXPECT_EQ(game.keys().focusedZevuduzEntry()->species, static_cast<std::uint32_t>(kBoxFireSpecies));
}

TEST_F(StorageMenus, TheSpeciesFilterListsEachHatchedSpeciesOnceByName) {
  fillBox();
  atTheStorage();
  pick(1);
  ASSERT_EQ(game.menus().current(), "withdraw");
  // Set behind the open list's back, so its seven Zevuduz rows are still there and row 7 remains
  // the species filter.
  view.storageTypeFilter = kBoxFire;
  pick(7);
  ASSERT_EQ(game.menus().current(), "storage_species");
  // Holds the species number for each row, with 0 for all species in front. The rest follows the
  // names, not the numbers. Emberkit appears once although two are in the Box, Zapril is missing
  // because it exists only as an Egg, and the fire filter does not shorten the choice.
  EXPECT_EQ(view.storageSpeciesChoices,
            (std::vector<std::int32_t>{0, kBoxFlyingSpecies, kBoxFireSpecies, kBoxTwoTypes, kBoxGrassSpecies}));
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"All species", "Cinderclaw", "Emberkit", "Pyrowing", "Seedlet"}));
  game.menus().select(0);
  EXPECT_FALSE(game.keys().focusedZevuduzEntry().has_value());
  game.menus().select(2);
  ASSERT_TRUE(game.keys().focusedZevuduzEntry().has_value());
  EXPECT_EQ(game.keys().focusedZevuduzEntry()->species, static_cast<std::uint32_t>(kBoxFireSpecies));

  // Choosing a species goes back to the list it came from, both filters applying.
  pick(3);
  EXPECT_EQ(view.storageSpeciesFilter, kBoxTwoTypes);
  EXPECT_EQ(game.menus().current(), "withdraw");
  EXPECT_EQ(view.storageVisible, std::vector<std::int32_t>{4});
  EXPECT_EQ(game.menus().selection(), 0) << "a list that changed opens on its first row";

  // The type menu: all types and the seventeen of the table, no mystery type.
  pick(2);
  ASSERT_EQ(game.menus().current(), "storage_type");
  ASSERT_EQ(game.menus().rows().size(), 18u);
  EXPECT_EQ(game.menus().rows()[0], "All types");
  const std::vector<std::string> said = pick(0);
  EXPECT_EQ(view.storageTypeFilter, -1);
  EXPECT_EQ(game.menus().current(), "withdraw");
  // Pyrowing was the single match with the fire filter and still is without it. Because the list
  // is unchanged, the focus returns to row 2, spoken as 3 of 5: one Zevuduz and four filter rows.
  EXPECT_EQ(view.storageVisible, std::vector<std::int32_t>{4});
  // The list as it was goes back on the row that chose the filter, as back does.
  EXPECT_EQ(game.menus().selection(), 2);
  EXPECT_EQ(said, std::vector<std::string>{"Filter by type. 3 of 5"});
}

TEST_F(StorageMenus, ClearingFiltersKeepsTheSortAndTheMenu) {
  fillBox();
  atTheStorage();
  pick(1);
  view.storageSort = 3;
  view.storageSpeciesFilter = kBoxFireSpecies;
  view.storageTypeFilter = kBoxFire;
  party.storageList("withdraw");
  ASSERT_EQ(view.storageVisible.size(), 2u);
  // Two Zevuduz are listed, so clearing stands at 2 + 3. It resets the species and type filters
  // but not the sorting, which is why the full list comes back in level order.
  pick(2 + 3);
  EXPECT_EQ(game.menus().current(), "withdraw");
  EXPECT_EQ(view.storageSpeciesFilter, 0);
  EXPECT_EQ(view.storageTypeFilter, -1);
  EXPECT_EQ(view.storageSort, 3);
  EXPECT_EQ(view.storageVisible, (std::vector<std::int32_t>{1, 5, 4, 0, 3, 2, 6}));

  view.storageSpeciesFilter = kBoxFireSpecies;
  party.openStorageManage();
  // In the management menu "View Dizirud" comes first, so clearing is row 4. Here it stays in the
  // menu instead of showing a list.
  pick(4);
  EXPECT_EQ(game.menus().current(), "storage_manage");
  EXPECT_EQ(view.storageSpeciesFilter, 0);
  EXPECT_EQ(view.storageSort, 3);
}

TEST_F(StorageMenus, AFilterFromTheManagementMenuShowsTheBoxBrowser) {
  fillBox();
  atTheStorage();
  pick(2);
  ASSERT_EQ(game.menus().current(), "storage_manage");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"View Dizirud", "Filter by species", "Filter by type",
                                                           "Choose sorting", "Clear all filters"}));
  // Back from a filter menu opened here returns here.
  pick(2);
  ASSERT_EQ(game.menus().current(), "storage_type");
  back();
  EXPECT_EQ(game.menus().current(), "storage_manage");
  pick(3);
  ASSERT_EQ(game.menus().current(), "storage_sort");
  // Choosing a sorting moves on to the Box browser, unlike back, which returned to the management
  // menu. Row 1 is the order by name, and the row number is also the value stored.
  pick(1);
  EXPECT_EQ(game.menus().current(), "storagebrowse");
  EXPECT_EQ(view.storageSort, 1);
  // Back from a filter menu opened from a list rebuilds that list.
  pick(static_cast<int>(view.storageVisible.size()) + 2);
  ASSERT_EQ(game.menus().current(), "storage_sort");
  back();
  EXPECT_EQ(game.menus().current(), "storagebrowse");
  // The way back through the menus.
  back();
  EXPECT_EQ(game.menus().current(), "storage_manage");
  back();
  EXPECT_EQ(game.menus().current(), "storage");
}

TEST_F(StorageMenus, AnEmptyBoxShowsOnlyTheFilterRows) {
  atTheStorage();
  const std::vector<std::string> said = pick(1);
  EXPECT_EQ(game.menus().current(), "withdraw");
  EXPECT_EQ(game.menus().rows(), kBoxFilterRows);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "There are no Dizirud in this selection. Change the filters or go back.");
}

TEST_F(StorageMenus, DepositAndWithdrawAreOneShotARefusalKeepsTheList) {
  fillBox();
  game.state.party = {PartyHarness::member(kBoxGrassSpecies, 30)};
  atTheStorage();
  pick(0);
  ASSERT_EQ(game.menus().current(), "deposit");
  // The lone member must stay, so the deposit is refused and the list remains open for another
  // choice. A transfer that succeeds closes the menus, as the withdrawal below shows.
  EXPECT_EQ(pick(0), std::vector<std::string>{"Keep at least one Dizirud that can battle in your team."});
  EXPECT_EQ(game.menus().current(), "deposit");
  EXPECT_EQ(game.state.party.size(), 1u);

  back();
  ASSERT_EQ(game.menus().current(), "storage");
  pick(1);
  ASSERT_EQ(game.menus().current(), "withdraw");
  pick(1);
  EXPECT_TRUE(game.menus().current().empty());
  ASSERT_EQ(game.state.party.size(), 2u);
  EXPECT_EQ(game.state.party[1].species, kBoxGrassSpecies);
  EXPECT_EQ(game.state.storage.size(), 6u);

  // The withdrawal closed the menus, so the storage has to be opened again. The team now has two
  // members and the same deposit goes through.
  atTheStorage();
  pick(0);
  const std::vector<std::string> said = pick(0);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(game.state.storage.size(), 7u);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "Seedlet is now waiting in the Box.");
}

TEST_F(StorageMenus, TheActionsOfABoxZevuduz) {
  fillBox();
  game.state.storage[4].heldItem = "potion";
  // Six members make the team full, which lets the first attempt to withdraw fail while the
  // actions menu stays open.
  game.state.party.assign(6, PartyHarness::member(kBoxGrassSpecies, 30));
  atTheStorage();
  pick(2);
  pick(0);
  ASSERT_EQ(game.menus().current(), "storagebrowse");
  // In Box order without filters a row equals its Box position, so row 4 is Pyrowing with the
  // potion.
  pick(4);
  EXPECT_EQ(view.selectedBoxIndex, 4);
  ASSERT_EQ(game.menus().current(), "storage_actions");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Summary", "Withdraw", "Nickname", "Release"}));

  // A full team keeps the actions open.
  EXPECT_EQ(pick(1), std::vector<std::string>{"Your team already has six Dizirud. Deposit one first."});
  EXPECT_EQ(game.menus().current(), "storage_actions");

  // The question names the held item before the focused row, Keep; Keep returns to the actions.
  std::vector<std::string> said = pick(3);
  ASSERT_EQ(game.menus().current(), "storage_release");
  // The focus starts on Keep, so a hasty second confirm does not release anything.
  EXPECT_EQ(game.menus().selection(), 0);
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Keep", "Release"}));
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(),
            "Really release Pyrowing? It will not return to your Box. It takes Potion with it. Keep. 1 of 2");
  pick(0);
  EXPECT_EQ(game.menus().current(), "storage_actions");
  EXPECT_EQ(game.state.storage.size(), 7u);

  // The profile and back from it.
  pick(0);
  ASSERT_EQ(game.menus().current(), "storage_profile");
  EXPECT_EQ(game.menus().rows().size(), 8u);
  back();
  EXPECT_EQ(game.menus().current(), "storage_actions");

  // With room, withdrawing rebuilds the browser without it.
  game.state.party.resize(5);
  pick(1);
  EXPECT_EQ(game.menus().current(), "storagebrowse");
  EXPECT_EQ(game.state.party.size(), 6u);
  EXPECT_EQ(view.storageVisible, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));

  // An Egg is never asked about.
  pick(2);
  ASSERT_EQ(view.selectedBoxIndex, 2);
  // The refusal comes when Release is chosen in the actions, before the question opens, so an Egg
  // does not reach the Keep and Release menu at all.
  EXPECT_EQ(pick(3), std::vector<std::string>{"You cannot release an Egg."});
  EXPECT_EQ(game.menus().current(), "storage_actions");
  back();
  EXPECT_EQ(game.menus().current(), "storagebrowse");
}

TEST_F(StorageMenus, StaleRowsAreRefusedOrSendBackToTheBrowser) {
  fillBox();
  twoAbleMembers();
  atTheStorage();
  pick(1);
  ASSERT_EQ(game.menus().current(), "withdraw");
  // Shortens the Box while the list of seven is still open. Row 5 leads to position 5, which no
  // longer exists, and must be refused instead of being read.
  game.state.storage.resize(3);
  EXPECT_EQ(pick(5), std::vector<std::string>{"This selection is no longer available."});
  EXPECT_EQ(game.menus().current(), "withdraw");
  EXPECT_EQ(game.state.party.size(), 2u);

  // A selection that has left the Box: the actions and the profile rebuild the browser, a release asks again.
  struct Case {
    const char* menu;
    int row;
    std::vector<std::string> said;
  };
  // An empty said means that the words are not checked for that menu, not that silence is
  // expected. The return to the browser and the unchanged Box are checked for all three.
  const Case cases[] = {
      {"storage_actions", 1, {}},
      {"storage_profile", 2, {}},
      {"storage_release", 1, {"Select the Dizirud again."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    view.selectedBoxIndex = 5;
    game.menus().markOpen(c.menu);
    // Eight rows are enough for every row picked here; what they say does not matter.
    game.menus().replaceRows(std::vector<std::string>(8, "row"));
    const std::vector<std::string> said = pick(c.row);
    EXPECT_EQ(game.menus().current(), "storagebrowse");
    EXPECT_EQ(game.state.storage.size(), 3u);
    if (!c.said.empty()) {
      ASSERT_FALSE(said.empty());
      EXPECT_EQ(said.back(), c.said.back());
    }
  }
}

TEST_F(StorageMenus, TheStorageSystemStartsAFreshVisit) {
  fillBox();
  Actor system;
  system.id = "klang_pc";
  system.role = "storage";
  system.dialogue = LocalizedText("The storage system hums to life.");
  // Leaves traces of an earlier visit, so that the checks after the conversation can show they
  // were cleared by starting a new one.
  view.storageSort = 2;
  view.storageSpeciesFilter = kBoxGrassSpecies;
  view.selectedBoxIndex = 3;
  view.storageListId = "storagebrowse";

  // During a battle the storage system neither speaks nor opens. The same actor is used again once
  // the battle is over, which shows that the battle was what held it back.
  game.battle.running = true;
  game.interact(system);
  EXPECT_TRUE(harness.takeTexts().empty());
  EXPECT_NE(game.menus().current(), "storage");
  game.battle.running = false;

  game.interact(system);
  const std::vector<std::string> said = harness.takeTexts();
  ASSERT_FALSE(said.empty());
  // The greeting is the first thing heard, before the texts of the menu that opens behind it.
  EXPECT_EQ(said.front(), "The storage system hums to life.");
  EXPECT_EQ(game.menus().current(), "storage");
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"Deposit a Dizirud", "Withdraw a Dizirud", "Manage the Box"}));
  EXPECT_EQ(view.storageSort, 0);
  EXPECT_EQ(view.storageSpeciesFilter, 0);
  EXPECT_EQ(view.selectedBoxIndex, -1);
  EXPECT_EQ(view.storageListId, "withdraw");
  // Back from the root leaves the menus.
  back();
  EXPECT_TRUE(game.menus().current().empty());
}

TEST_F(StorageMenus, NewGameAndLoadForgetTheView) {
  // The first pass starts a new game and the second loads a state. The view is filled again in
  // each pass, because the first one has already cleared it.
  for (int load = 0; load < 2; ++load) {
    view.storageSort = 3;
    view.storageTypeFilter = kBoxFlying;
    view.storageVisible = {1, 2};
    view.storageSpeciesChoices = {0, 4};
    view.storageListId = "storagebrowse";
    if (load == 1) {
      game.applyState(State{});
    } else {
      game.newGame();
    }
    EXPECT_EQ(view.storageSort, 0);
    EXPECT_EQ(view.storageTypeFilter, -1);
    EXPECT_TRUE(view.storageVisible.empty());
    EXPECT_TRUE(view.storageSpeciesChoices.empty());
    EXPECT_EQ(view.storageListId, "withdraw");
  }
}

// Without the trade all four choices would go through: two members are able, the team has room,
// and Box position 1 is an ordinary Seedlet. The refusal can therefore come from the unfinished
// trade alone.
TEST_F(StorageMenus, AnUnfinishedTradeHoldsEveryTransferAndRelease) {
  fillBox();
  twoAbleMembers();
  const State before = game.state;
  const std::string held = "Your trade must be completed first. Reconnect to the online service to finish it.";
  struct Case {
    const char* menu;
    int row;
  };
  const Case cases[] = {{"deposit", 0}, {"withdraw", 1}, {"storage_actions", 1}, {"storage_release", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    // Takes away the trade left by the previous case, so that it is absent while the menu is being
    // opened.
    game.state.trade.reset();
    if (std::string(c.menu) == "deposit" || std::string(c.menu) == "withdraw") {
      party.storageList(c.menu);
    } else {
      view.selectedBoxIndex = 1;
      openStorageMenu(game.toolbox(), game.featureContext().links, c.menu, {LocalizedText("a"), LocalizedText("b")});
    }
    // A checkpoint with default contents is enough; its mere presence holds the transfer.
    game.state.trade = TradeCheckpoint{};
    game.menus().select(c.row);
    game.takeOutputs();
    // Goes through the game's confirm action and not through choose() as pick does, so the guard
    // is checked on the path of an input. The menu must still be open afterwards.
    game.action(Action::Confirm);
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{held});
    EXPECT_EQ(game.state.party.size(), before.party.size());
    EXPECT_EQ(game.state.storage.size(), before.storage.size());
    EXPECT_EQ(game.menus().current(), c.menu);
  }
}

TEST_F(StorageMenus, OnlyTheStorageMenusOpenThroughTheOpener) {
  // The profile is a storage menu too, yet this opener refuses it, while the trade test above
  // opens the actions and the release question through it. "storages" shows that a similar name is
  // not accepted either.
  EXPECT_THROW(openStorageMenu(game.toolbox(), game.featureContext().links, "storage_profile", {LocalizedText("a")}),
               std::invalid_argument);
  EXPECT_THROW(openStorageMenu(game.toolbox(), game.featureContext().links, "storages", {LocalizedText("a")}),
               std::invalid_argument);
}

}  // namespace
}  // namespace yorl
