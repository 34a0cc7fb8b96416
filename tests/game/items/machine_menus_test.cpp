// The machines from a Dizirud's side: the party list, the list of machines one member can learn (Egg, bad slot and
// nothing learnable answered in words), the quiet reopening, teaching, declining a replacement and the way back, and
// the help of both lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/gen4/tables.h"
#include "game/base/terms.h"
#include "game/items/bag_fixture.h"
#include "game/links/battle_links.h"
#include "game/links/party_links.h"

namespace yorl {
namespace {

using test::PartyHarness;

// The machines Ada's species can learn and the other one cannot, in the Bag's order of ids.
std::vector<std::string> machinesOnlyForAda(std::int32_t other, bool hm, std::size_t count) {
  std::vector<std::string> found;
  // Walks the numbers upwards and stops at count, so the result is in id order and may be shorter
  // than asked for. Callers compare the size to learn whether enough were found.
  for (int number = 1; number <= (hm ? 8 : 92) && found.size() < count; ++number) {
    char id[16];
    // The two-digit padding yields ids such as pt_tm06. The longest takes seven characters and the
    // terminator, well within the buffer.
    std::snprintf(id, sizeof id, hm ? "pt_hm%02d" : "pt_tm%02d", number);
    if (gen4::machineCompatible(test::kPartyForty, id) && !gen4::machineCompatible(other, id)) found.push_back(id);
  }
  return found;
}

// A fixture species for Cy that leaves Ada an HM and three TMs of her own.
std::int32_t speciesForCy() {
  for (std::int32_t species : {test::kPartyFortyOne, test::kPartyEvolving, test::kPartyEvolved, 25}) {
    // The exact comparison with 1 and 3 works because the search stops at the count it was given
    // and never returns more.
    if (machinesOnlyForAda(species, true, 1).size() == 1 && machinesOnlyForAda(species, false, 3).size() == 3) {
      return species;
    }
  }
  // Means that no candidate fits. The MachineGame constructor then uses kPartyFortyOne for Cy, so
  // it never builds a member of species 0.
  return 0;
}

// The order of the members matters, since they are initialised from top to bottom: game and party
// refer into harness, and tms and hms are computed from cySpecies. Moving cySpecies below them
// would have them read it before it has a value.
struct MachineGame {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  ItemsFeature& party = harness.items();
  std::int32_t cySpecies = speciesForCy();
  std::vector<std::string> tms = machinesOnlyForAda(cySpecies, false, 3);
  std::vector<std::string> hms = machinesOnlyForAda(cySpecies, true, 1);

  explicit MachineGame(const std::string& language = "en") : harness(language) {
    Zevuduz ada = PartyHarness::member(test::kPartyForty, 40);
    ada.nickname = "Ada";
    Zevuduz cy = PartyHarness::member(cySpecies == 0 ? test::kPartyFortyOne : cySpecies, 41);
    cy.nickname = "Cy";
    // The Egg has Ada's species, so it is turned away for being an Egg and not because the
    // machines do not suit it.
    Zevuduz egg = PartyHarness::member(test::kPartyForty, 0);
    egg.eggSteps = 200;
    // The tests rely on these slots: Ada 0, Cy 1, the Egg 2. The potion in the Bag below is no
    // machine and must not show up in a machine list.
    game.state.party = {ada, cy, egg};
    game.state.inventory = {{"potion", 1}};
    for (const std::string& machine : tms) game.state.inventory[machine] = 1;
    for (const std::string& machine : hms) game.state.inventory[machine] = 1;
    // Drops whatever the setup has put out, so a test hears only what it causes itself.
    game.takeOutputs();
  }

  std::string name(const std::string& item) const { return localizedItemName(game.localization, item); }
  std::string move(const std::string& item) const {
    return localizedMoveName(game.localization, harness.database.items.at(item).machineMove);
  }
  // Builds the expected row in English wording, so it suits only games made with "en".
  std::string row(const std::string& item, int count) const {
    return name(item) + ", " + move(item) + ", in your Bag: " + std::to_string(count);
  }
  void choose(const std::string& menu, int row) {
    // A failed ASSERT leaves only this helper, not the calling test. The wrong menu then gets no
    // key press, and the test goes on with its own checks.
    ASSERT_EQ(game.menus().current(), menu);
    game.menus().select(row);
    game.choose();
  }
};

TEST(MachineMenus, TheListShowsOnlyTheMachinesTheMemberCanLearnInIdOrder) {
  MachineGame machines;
  // The tests index tms up to 2 and hms at 0, so a fixture that finds fewer machines should show
  // up here by its count.
  ASSERT_EQ(machines.tms.size(), 3U);
  ASSERT_EQ(machines.hms.size(), 1U);
  // A move Ada knows already hides its machine.
  machines.game.state.party[0].moves.push_back(
      {machines.harness.database.items.at(machines.tms[1]).machineMove, 5, 0, {}});
  // A count other than 1 shows that the row reads the number from the Bag.
  machines.game.state.inventory[machines.tms[2]] = 3;
  machines.party.machineTargets();
  ASSERT_EQ(machines.game.menus().current(), "machinetargets");
  EXPECT_EQ(machines.game.menus().rows(), (std::vector<std::string>{"Ada", "Cy", "Dizirud Egg, cannot learn moves"}));
  machines.choose("machinetargets", 0);
  ASSERT_EQ(machines.game.menus().current(), "machineitems");
  EXPECT_EQ(machines.party.machineMember, 0);
  // HMs come first: the list follows the item ids, not the machine numbers.
  EXPECT_EQ(machines.game.menus().rows(),
            (std::vector<std::string>{machines.row(machines.hms[0], 1), machines.row(machines.tms[0], 1),
                                      machines.row(machines.tms[2], 3)}));
  // Runs parallel to the rows: row 1 is tms[0], and the choice finds its item by that index. The
  // hidden tms[1] must be missing from both, or a row would teach a different machine.
  EXPECT_EQ(machines.party.inventoryList,
            (std::vector<std::string>{machines.hms[0], machines.tms[0], machines.tms[2]}));

  // Back goes to the party list, and back from there to the Bag.
  machines.game.action(Action::Back);
  EXPECT_EQ(machines.game.menus().current(), "machinetargets");
  // -1 stands for no chosen member. It has to be reset on the way back, so that a later step does
  // not act on Ada.
  EXPECT_EQ(machines.party.machineMember, -1);
}

TEST(MachineMenus, EggsNothingToLearnAndAMissingMemberAreAnsweredInWords) {
  struct Case {
    int slot;
    std::string said;
    int selection;
  };
  // Slots 2 and 1 exist, and the cursor stays on the member that was refused. Slots 7 and -1 lie
  // outside the party of three, so the cursor falls back to 0.
  const std::vector<Case> cases = {
      {2, "An Egg cannot learn moves yet.", 2},
      {1, "There are no new TMs or HMs in your Bag that Cy can learn.", 1},
      {7, "Choose your companion again.", 0},
      {-1, "Choose your companion again.", 0},
  };
  for (const Case& c : cases) {
    MachineGame machines;
    // Asks for a quiet opening, yet the reason must still be heard: quiet covers only the list
    // itself, not a refusal.
    machines.party.machineItems(c.slot, true);
    EXPECT_EQ(machines.game.menus().current(), "machinetargets") << c.slot;
    EXPECT_EQ(machines.game.menus().selection(), c.selection) << c.slot;
    const std::vector<std::string> said = machines.harness.takeTexts();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), c.said) << c.slot;
    EXPECT_EQ(machines.party.machineMember, -1);
  }
  MachineGame nobody;
  nobody.game.state.party.clear();
  nobody.party.machineTargets();
  // With an empty party no menu opens at all, and the sentence is the only output.
  EXPECT_TRUE(nobody.game.menus().current().empty());
  EXPECT_EQ(nobody.harness.takeTexts(),
            std::vector<std::string>{"You do not have a Dizirud to choose machines for yet."});

  MachineGame german("de");
  german.party.machineItems(2, false);
  EXPECT_EQ(german.harness.takeTexts().back(), "Ein Ei kann noch keine Attacken erlernen.");
}

TEST(MachineMenus, AQuietReopeningIsNotHeardAndTheRepeatSaysWhatWasSaidBefore) {
  MachineGame machines;
  // Gives the output queue a known last text. Taking the outputs next empties what is waiting, but
  // the queue still remembers this line for a repeat.
  machines.game.outputQueue().present("Ada learns something.", AudioEvent::LevelUp, true);
  machines.game.takeOutputs();
  machines.party.machineItems(0, true);
  EXPECT_EQ(machines.game.menus().current(), "machineitems");
  EXPECT_TRUE(machines.game.takeOutputs().empty());
  // A quiet opening may not replace the remembered text. Otherwise a repeat after teaching would
  // read a list row instead of what was learned.
  EXPECT_EQ(machines.game.outputQueue().lastText(), "Ada learns something.");
  EXPECT_EQ(machines.game.outputQueue().lastLanguage(), "en");
  machines.party.machineItems(0, false);
  // Opened aloud, the list reads its first row with the position. The total of 4 is one HM and
  // three TMs.
  EXPECT_EQ(machines.harness.takeTexts(), std::vector<std::string>{machines.row(machines.hms[0], 1) + ". 1 of 4"});
}

TEST(MachineMenus, MachinesAreUsedOutsideBattle) {
  MachineGame machines;
  machines.party.machineItems(0, false);
  machines.game.takeOutputs();
  // Set only after the list is open, so the refusal has to come from the choice itself and not
  // from opening the menu.
  machines.game.battle.running = true;
  machines.choose("machineitems", 0);
  EXPECT_EQ(machines.harness.takeTexts(), std::vector<std::string>{"Machines are used outside battle."});
  EXPECT_EQ(machines.game.state.inventory.at(machines.hms[0]), 1);
  // False means the menu is not one of the machine lists and the choice was not handled here.
  EXPECT_FALSE(machines.party.machineChoice("inventory", 3));
}

TEST(MachineMenus, AMachineTheMemberCanNoLongerLearnIsNotUsedAndTheListOpensAgain) {
  MachineGame machines;
  machines.party.machineItems(0, false);
  // Ada learns the move while the list is open, so row 0 is out of date. The choice must test the
  // machine again instead of trusting the list it was shown in.
  machines.game.state.party[0].moves.push_back(
      {machines.harness.database.items.at(machines.hms[0]).machineMove, 5, 0, {}});
  machines.game.takeOutputs();
  machines.choose("machineitems", 0);
  EXPECT_EQ(machines.game.menus().current(), "machineitems");
  // Two moves from the fixture and the one added above make 3; a fourth would mean the machine was
  // taught after all.
  EXPECT_EQ(machines.game.state.party[0].moves.size(), 3U);
  // Heard, not quiet: the list lost the machine.
  EXPECT_EQ(machines.harness.takeTexts(), std::vector<std::string>{machines.row(machines.tms[0], 1) + ". 1 of 3"});
}

TEST(MachineMenus, TeachingATmUsesItUpAndTheListOpensAgainQuietly) {
  MachineGame machines;
  machines.party.machineItems(0, false);
  machines.game.takeOutputs();
  const std::string tm = machines.tms[0];
  // Row 0 is the HM, so the first TM is in row 1.
  machines.choose("machineitems", 1);
  const std::vector<GameOutput> heard = machines.game.takeOutputs();
  // Exactly one output: the list that opens again adds no speech of its own.
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_EQ(heard[0].text, "Ada learns " + machines.move(tm) + ".");
  EXPECT_EQ(heard[0].cues, std::vector<AudioEvent>{AudioEvent::LevelUp});
  // The entry stays in the Bag with count 0. If it were erased, at() would throw here.
  EXPECT_EQ(machines.game.state.inventory.at(tm), 0);
  ASSERT_EQ(machines.game.state.party[0].moves.size(), 3U);
  EXPECT_EQ(machines.game.state.party[0].moves[2].id, machines.harness.database.items.at(tm).machineMove);
  ASSERT_EQ(machines.game.menus().current(), "machineitems");
  EXPECT_EQ(machines.game.outputQueue().lastText(), heard[0].text);
  EXPECT_EQ(machines.party.inventoryList.size(), 3U);

  // An HM stays in the Bag; the list opens again without it, its move now known.
  machines.choose("machineitems", 0);
  EXPECT_EQ(machines.game.state.inventory.at(machines.hms[0]), 1);
  EXPECT_EQ(machines.party.inventoryList, (std::vector<std::string>{machines.tms[1], machines.tms[2]}));
}

TEST(MachineMenus, TheLastMachineTaughtLeavesThePartyListWithTheReason) {
  MachineGame machines;
  // Leaves a single machine, which now stands in row 0 because there is no HM above it.
  machines.game.state.inventory = {{machines.tms[0], 1}};
  machines.party.machineItems(0, false);
  machines.game.takeOutputs();
  machines.choose("machineitems", 0);
  EXPECT_EQ(machines.game.menus().current(), "machinetargets");
  EXPECT_EQ(machines.game.menus().selection(), 0);
  // The order matters: first the lesson learned, then the reason why the party list is open
  // instead of the machine list.
  const std::vector<std::string> said = machines.harness.takeTexts();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front(), "Ada learns " + machines.move(machines.tms[0]) + ".");
  EXPECT_EQ(said.back(), "There are no new TMs or HMs in your Bag that Ada can learn.");
}

TEST(MachineMenus, FiveMovesOpenTheReplacementAndBackReturnsToTheMachineList) {
  MachineGame machines;
  machines.game.state.party[0].moves = {
      {"tackle", 35, 0, {}}, {"growl", 40, 0, {}}, {"ember", 25, 0, {}}, {"scratch", 35, 0, {}}, {"leer", 30, 0, {}}};
  machines.party.machineItems(0, false);
  machines.choose("machineitems", 1);
  // The menu name carries the state: the machine, then the party slot. Choosing a move adds its
  // index, so replacing the second move is confirmed in a menu that ends in ":0:1".
  const std::string replacement = "itemmove:" + machines.tms[0] + ":0";
  EXPECT_EQ(machines.game.menus().current(), replacement);
  // Opening the replacement costs nothing yet; the TM is taken only once the exchange is
  // confirmed.
  EXPECT_EQ(machines.game.state.inventory.at(machines.tms[0]), 1);
  // Back from the confirmation of replacing Growl asks for the move to replace again.
  machines.choose(replacement, 1);
  ASSERT_EQ(machines.game.menus().current(), replacement + ":1");
  machines.game.action(Action::Back);
  EXPECT_EQ(machines.game.menus().current(), replacement);
  machines.game.action(Action::Back);
  EXPECT_EQ(machines.game.menus().current(), "machineitems");
  // Ada is still the chosen member after two steps back, which is how Back finds her list and not
  // the party list.
  EXPECT_EQ(machines.party.machineMember, 0);

  // Replacing Growl teaches the machine and opens the member's list again, quietly after the teaching.
  machines.choose("machineitems", 1);
  machines.choose(replacement, 1);
  machines.game.takeOutputs();
  // Row 1 of the confirmation carries out the exchange, while row 0 keeps the move.
  machines.choose(replacement + ":1", 1);
  const std::vector<std::string> said = machines.harness.takeTexts();
  ASSERT_EQ(said.size(), 1U);
  EXPECT_EQ(said[0], "Ada learns " + machines.move(machines.tms[0]) + ".");
  // The new move takes the place of the old one at index 1; it is not appended at the end.
  EXPECT_EQ(machines.game.state.party[0].moves[1].id, machines.harness.database.items.at(machines.tms[0]).machineMove);
  EXPECT_EQ(machines.game.state.inventory.at(machines.tms[0]), 0);
  EXPECT_EQ(machines.game.menus().current(), "machineitems");
}

// Declining the replacement, by its keep row or by Escape, goes back to the list on the move that was to be
// replaced, and says only that row: the player has heard what the list is about.
TEST(MachineMenus, DecliningTheReplacementKeepsTheChosenMove) {
  for (const Action decline : {Action::Confirm, Action::Back}) {
    SCOPED_TRACE(decline == Action::Back ? "Escape" : "keep row");
    MachineGame machines;
    machines.game.state.party[0].moves = {
        {"tackle", 35, 0, {}}, {"growl", 40, 0, {}}, {"ember", 25, 0, {}}, {"scratch", 35, 0, {}}, {"leer", 30, 0, {}}};
    machines.party.machineItems(0, false);
    machines.choose("machineitems", 1);
    const std::string replacement = "itemmove:" + machines.tms[0] + ":0";
    // Keeps the text of the row for Ember before it is chosen, to compare it with what is read
    // after declining.
    const std::string chosen = machines.game.menus().rows().at(2);
    machines.choose(replacement, 2);
    ASSERT_EQ(machines.game.menus().current(), replacement + ":2");
    machines.game.takeOutputs();
    // Confirm needs the cursor on the keep row first. Back declines from wherever the cursor
    // stands, so the selection is left alone.
    if (decline == Action::Confirm) machines.game.menus().select(0);
    machines.game.action(decline);
    EXPECT_EQ(machines.game.menus().current(), replacement);
    EXPECT_EQ(machines.game.menus().selection(), 2);
    // Index 2 is spoken as 3. The total of 7 is the five known moves and two further rows.
    EXPECT_EQ(machines.harness.takeTexts(), std::vector<std::string>{chosen + ". 3 of 7"});
    EXPECT_EQ(machines.game.state.party[0].moves[2].id, "ember");
    EXPECT_EQ(machines.game.state.inventory.at(machines.tms[0]), 1);
  }
}

TEST(MachineMenus, HelpDescribesTheMemberOrTheFocusedMachine) {
  MachineGame machines;
  machines.party.machineTargets();
  machines.game.menus().select(1);
  machines.game.takeOutputs();
  machines.game.menuEntryHelp();
  // The expected text comes from the same description service, so this checks that Cy, the focused
  // member, is described and not how the description is worded.
  EXPECT_EQ(machines.harness.takeTexts(),
            std::vector<std::string>{machines.game.featureContext().links.get<ZevuduzTexts>().describeZevuduz(
                machines.game.state.party[1])});

  machines.party.machineItems(0, false);
  machines.game.menus().select(1);
  machines.game.takeOutputs();
  machines.game.menuEntryHelp();
  const std::vector<std::string> said = machines.harness.takeTexts();
  ASSERT_EQ(said.size(), 1U);
  // Only the beginning and the end are fixed, which leaves the item's own description between them
  // free to change. The closing sentence is compared with its trailing space.
  EXPECT_TRUE(said[0].starts_with(machines.name(machines.tms[0]) + ". ")) << said[0];
  EXPECT_TRUE(said[0].ends_with(" In your team: Ada can learn it. ")) << said[0];
  EXPECT_FALSE(machines.party.machineMenuHelp("inventory"));
}

}  // namespace
}  // namespace yorl
