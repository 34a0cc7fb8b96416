// The storage Box model: which transfers are refused and why, what a transferred Zevuduz looks like when it arrives,
// how the lists move up, releases with their held items, the names in the spoken texts, and a Box of 10000.
// Actions: transfers and releases through the party feature and the model functions over fixture teams and Boxes.
// End states: the team and Box lists, the arriving copies and the spoken texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "game/base/neighbour_rules.h"
#include "game/links/battle_links.h"
#include "game/links/battle_readiness.h"
#include "game/links/party_links.h"
#include "game/links/storage_box.h"
#include "game/naming/name_entry.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "party_fixture.h"

namespace yorl::test {
namespace {

// The three sorts of record storageMember can build. Fainted and Egg both have 0 HP, so HP alone
// can't tell them apart; the positive eggSteps does. The tests need the difference because an Egg
// may be deposited or withdrawn like the others but cannot be released, and it keeps its 0 HP when
// it is restored.
enum class Kind { Able, Fainted, Egg };

// Starts from one fixture species, so the tables can expect the name "Seedlet" for whatever is not
// an Egg. The level is free for tests that need a mark to follow one Zevuduz through the lists.
Zevuduz storageMember(Kind kind, std::int32_t level = 10) {
  Zevuduz zevuduz = PartyHarness::member(kPartyForty, 40, level);
  if (kind == Kind::Fainted) zevuduz.hp = 0;
  if (kind == Kind::Egg) {
    zevuduz.hp = 0;
    // 120 is simply a positive count; the tests recognise an Egg by eggSteps being greater than 0.
    // The restore test replaces it with 345 to follow one particular count through a transfer.
    zevuduz.eggSteps = 120;
  }
  return zevuduz;
}

// Keeps the order of kinds, so an index in a test table is also the position in the team: {Egg,
// Able} puts the Egg at 0 and the able member at 1. An empty list gives an empty team.
std::vector<Zevuduz> teamOf(const std::vector<Kind>& kinds) {
  std::vector<Zevuduz> team;
  for (Kind kind : kinds) team.push_back(storageMember(kind));
  return team;
}

// A Box of count Zevuduz whose levels tell them apart.
std::vector<Zevuduz> boxOf(std::size_t count) {
  std::vector<Zevuduz> box;
  box.reserve(count);
  for (std::size_t position = 0; position < count; ++position) {
    // Levels run from 1 to 100 and then start again: position 0 has level 1, position 99 level 100
    // and position 100 level 1 once more. They therefore identify a Zevuduz only within a block of
    // 100, which is enough for the withdrawals of the transfer table, all from the first three
    // positions.
    box.push_back(storageMember(Kind::Able, 1 + static_cast<std::int32_t>(position % 100)));
  }
  return box;
}

// What may be going on in the game when a transfer or release is asked for. Battle and Challenge
// stop both; Online stops a release but lets a transfer through, so the three must stay separate
// values instead of one busy flag.
enum class Busy { None, Battle, Challenge, Online };

// Each kind is kept in a different place: the battle link, the run of the tower feature and the
// screen. None leaves all three untouched, so a fresh harness is idle. Call it on a harness made
// for one case, since nothing here clears a flag again.
void makeBusy(test::PlayedGame& game, Busy busy) {
  if (busy == Busy::Battle) game.battle.running = true;
  if (busy == Busy::Challenge) game.findFeature<TowerFeature>()->run().active = true;
  if (busy == Busy::Online) game.screen().onlineScreenActive = true;
}

// One row of the transfer table. The meaning of index depends on deposit: a team position when it
// is true, a Box position when it is false. The refusal text doubles as the switch between the two
// halves of the checks.
struct TransferCase {
  const char* name;
  std::vector<Kind> team;
  std::size_t boxSize;
  bool deposit;
  int index;
  Busy busy;
  // Empty when the transfer goes through.
  std::string refusal;
};

// Runs every row through the party feature and compares the spoken text as well as both lists. A
// refusal must leave the lists exactly as they were; a success must shift one Zevuduz from one
// list to the end of the other.
TEST(StorageTransfer, RefusesWhatTheRulesForbidAndMovesTheRest) {
  const std::string capable = "Keep at least one Dizirud that can battle in your team.";
  const std::string battle = "Please finish the battle or Vodara Zozuv challenge first.";
  const std::string gone = "This selection is no longer available.";
  const std::vector<Kind> six(6, Kind::Able);
  const std::vector<Kind> five(5, Kind::Able);
  // Several rows fix the order of the checks by breaking two rules at once. Row 7 of an empty Box
  // during a battle reports the battle, so that check precedes the one on the index. A lone able
  // member facing a Box of 10000 reports the team rule, so a full Box is looked at later. With
  // {Fainted, Egg} even the fainted one must stay, because nobody able would remain.
  const std::vector<TransferCase> cases = {
      {"only member", {Kind::Able}, 0, true, 0, Busy::None, capable},
      {"only able of two, other fainted", {Kind::Able, Kind::Fainted}, 0, true, 0, Busy::None, capable},
      {"fainted one of two", {Kind::Able, Kind::Fainted}, 0, true, 1, Busy::None, ""},
      {"only able of two, other an Egg", {Kind::Egg, Kind::Able}, 0, true, 1, Busy::None, capable},
      {"Egg of two", {Kind::Egg, Kind::Able}, 0, true, 0, Busy::None, ""},
      {"no able member at all", {Kind::Fainted, Kind::Egg}, 0, true, 0, Busy::None, capable},
      {"able of three with an able left", {Kind::Able, Kind::Fainted, Kind::Able}, 0, true, 0, Busy::None, ""},
      {"able of two able", {Kind::Able, Kind::Able}, 0, true, 1, Busy::None, ""},
      {"Box of 9999 takes one more", {Kind::Able, Kind::Able}, 9999, true, 0, Busy::None, ""},
      {"Box of 10000 is full", {Kind::Able, Kind::Able}, 10000, true, 0, Busy::None, "Your Box is full."},
      {"full Box checked after the team", {Kind::Able}, 10000, true, 0, Busy::None, capable},
      {"team of six", six, 3, false, 0, Busy::None, "Your team already has six Dizirud. Deposit one first."},
      {"team of five", five, 3, false, 2, Busy::None, ""},
      {"empty team withdraws", {}, 1, false, 0, Busy::None, ""},
      {"deposit below the team", {Kind::Able, Kind::Able}, 0, true, -1, Busy::None, gone},
      {"deposit past the team", {Kind::Able, Kind::Able}, 0, true, 2, Busy::None, gone},
      {"withdraw past the Box", {Kind::Able}, 2, false, 2, Busy::None, gone},
      {"withdraw from an empty Box", {Kind::Able}, 0, false, 0, Busy::None, gone},
      {"deposit in a battle", {Kind::Able, Kind::Able}, 0, true, 0, Busy::Battle, battle},
      {"withdraw in a battle", {Kind::Able}, 1, false, 0, Busy::Battle, battle},
      {"stale row in a battle", {Kind::Able}, 0, false, 7, Busy::Battle, battle},
      {"deposit in a challenge", {Kind::Able, Kind::Able}, 0, true, 0, Busy::Challenge, battle},
      {"withdraw in a challenge", {Kind::Able}, 1, false, 0, Busy::Challenge, battle},
      {"online screen does not stop a transfer", {Kind::Able, Kind::Able}, 0, true, 0, Busy::Online, ""},
  };
  for (const TransferCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each row keeps the lists, the busy flags and the texts of one case out of
    // the next.
    PartyHarness h;
    h.game->state.party = teamOf(c.team);
    h.game->state.storage = boxOf(c.boxSize);
    makeBusy(*h.game, c.busy);
    // Both lists are copied before the call, because the transfer changes them in place. The
    // copies serve as the expected value after a refusal and as the source record after a success.
    const std::vector<Zevuduz> partyBefore = h.game->state.party;
    const std::vector<Zevuduz> boxBefore = h.game->state.storage;
    const bool moved = h.party().transferStorageZevuduz(c.deposit, c.index);
    const std::vector<std::string> texts = h.takeTexts();
    // Exactly one text is expected whether the transfer is refused or not. ASSERT ends the test
    // here, because texts[0] is read next and would be out of range on an empty list.
    ASSERT_EQ(texts.size(), 1u);
    if (!c.refusal.empty()) {
      EXPECT_FALSE(moved);
      EXPECT_EQ(texts[0], c.refusal);
      EXPECT_EQ(h.game->state.party, partyBefore);
      EXPECT_EQ(h.game->state.storage, boxBefore);
      continue;
    }
    EXPECT_TRUE(moved);
    // From here on the index is known to be valid, as the refused cases have left through
    // continue. That matters for the casts below: an index of -1 would turn into a huge
    // std::size_t.
    const std::vector<Zevuduz>& source = c.deposit ? partyBefore : boxBefore;
    // An Egg is announced as "Egg", which does not give away its species. All others are the
    // fixture species without a nickname and go by the species name.
    const std::string name = source[static_cast<std::size_t>(c.index)].eggSteps > 0 ? "Egg" : "Seedlet";
    EXPECT_EQ(texts[0], name + (c.deposit ? " is now waiting in the Box." : " is now in your team."));
    // The -1 is converted to std::size_t before the addition and wraps around, so the sum still
    // comes out one smaller: a team of 2 gives 1. The same holds for the Box on a withdrawal.
    EXPECT_EQ(h.game->state.party.size(), partyBefore.size() + (c.deposit ? -1 : 1));
    EXPECT_EQ(h.game->state.storage.size(), boxBefore.size() + (c.deposit ? 1 : -1));
    // Arrivals are appended, so the newcomer is the last entry of the receiving list. Its level is
    // compared instead of the whole record, since restoring may change HP and other fields on the
    // way.
    const Zevuduz& arrived = c.deposit ? h.game->state.storage.back() : h.game->state.party.back();
    EXPECT_EQ(arrived.level, source[static_cast<std::size_t>(c.index)].level);
    if (c.deposit) {
      // Asked of deposits alone, as they are what takes members out of the team. This checks the
      // rule itself on the remaining team, independently of which refusal text the table expects.
      EXPECT_TRUE(std::any_of(h.game->state.party.begin(), h.game->state.party.end(), ableToBattle));
    }
  }
}

// Calls the model function directly, without menus or speech, and reads the outcome it returns.
// The Box is the same in each case: an ordinary Zevuduz at 0, one holding a berry at 1 and an Egg
// at 2.
TEST(StorageTransfer, ReleaseRefusalsAndTheHeldItemLeavingWithIt) {
  struct ReleaseCase {
    const char* name;
    int index;
    Busy busy;
    StorageOutcome outcome;
  };
  const std::vector<ReleaseCase> cases = {
      {"battle", 1, Busy::Battle, StorageOutcome::Busy},
      {"challenge", 1, Busy::Challenge, StorageOutcome::Busy},
      {"online screen", 1, Busy::Online, StorageOutcome::Busy},
      {"no selection", -1, Busy::None, StorageOutcome::Unavailable},
      {"past the Box", 3, Busy::None, StorageOutcome::Unavailable},
      {"an Egg", 2, Busy::None, StorageOutcome::Egg},
      {"holding an item", 1, Busy::None, StorageOutcome::Released},
  };
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    PartyHarness h;
    State& state = h.game->state;
    state.storage = {storageMember(Kind::Able, 5), storageMember(Kind::Able, 50), storageMember(Kind::Egg)};
    state.storage[1].heldItem = "berry";
    state.inventory = {{"potion", 2}};
    const std::vector<Zevuduz> before = state.storage;
    const std::map<std::string, std::int32_t> bag = state.inventory;
    // The model function is told by its caller whether the game is busy, so the three busy kinds
    // reach it as the same true. How the party feature works out that flag is covered by the
    // StorageRelease tests.
    const bool busy = c.busy != Busy::None;
    const StorageMove result = releaseStorageZevuduz(state, c.index, busy);
    EXPECT_EQ(result.outcome, c.outcome);
    // Holds for refusals and for the release alike. The berry leaves with its holder and is not
    // put back into the bag, which still contains just the two potions.
    EXPECT_EQ(state.inventory, bag);
    if (c.outcome != StorageOutcome::Released) {
      // A refused release hands back no Zevuduz, so a caller must look at the outcome before it
      // reads the optional.
      EXPECT_FALSE(result.zevuduz.has_value());
      EXPECT_EQ(state.storage, before);
      continue;
    }
    ASSERT_TRUE(result.zevuduz.has_value());
    EXPECT_EQ(result.zevuduz->heldItem, "berry");
    ASSERT_EQ(state.storage.size(), 2u);
    // With position 1 gone, the entry before it stays put and the Egg that was at 2 is now at 1.
    // The gap closes and the order is kept.
    EXPECT_EQ(state.storage[0], before[0]);
    EXPECT_EQ(state.storage[1], before[2]);
  }
}

// Sends each worn record once into the Box and once into the team, and expects the same restored
// result either way. The last part calls the restoring function alone to check that its argument
// is left unchanged.
TEST(StorageTransfer, ArrivalsAreFullyRestoredInBothDirections) {
  struct RestoreCase {
    const char* name;
    Zevuduz stored;
  };
  Zevuduz fainted = storageMember(Kind::Fainted);
  Zevuduz poisoned = storageMember(Kind::Able);
  poisoned.hp = 7;
  poisoned.status = 8;
  poisoned.statusTurns = 3;
  poisoned.toxicCounter = 4;
  Zevuduz worn = storageMember(Kind::Able);
  // Neither move is expected to arrive with the points it has here. The substitute HP and the last
  // used move are remains of a battle, which a transfer has to clear as well.
  worn.moves = {{"tackle", 0, 0, {}}, {"growl", 3, 2, {}}};
  worn.substituteHp = 9;
  worn.lastUsedMove = "tackle";
  Zevuduz trained = storageMember(Kind::Able);
  // Raises ev without touching appliedEV, so the training has not yet been worked into the stats.
  // After the transfer appliedEV must equal the stored ev, and the HP must match the maximum
  // calculated for the arrived record.
  trained.ev = {252, 0, 0, 0, 0, 0};
  Zevuduz egg = storageMember(Kind::Egg);
  egg.eggSteps = 345;
  const std::vector<RestoreCase> cases = {
      {"fainted", fainted}, {"poisoned", poisoned}, {"worn moves", worn}, {"stats behind", trained}, {"Egg", egg}};
  for (const RestoreCase& c : cases) {
    for (bool deposit : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (deposit ? " deposited" : " withdrawn"));
      PartyHarness h;
      State& state = h.game->state;
      // The first member is able and stays behind. Without it, depositing the fainted one or the
      // Egg would be refused by the team rule before any restoring could be seen.
      state.party = {storageMember(Kind::Able)};
      state.storage.clear();
      (deposit ? state.party : state.storage).push_back(c.stored);
      // On a deposit the record stands behind the able member, at team position 1. On a withdrawal
      // it is the sole entry of the Box, at 0.
      const int index = deposit ? 1 : 0;
      ASSERT_TRUE(h.party().transferStorageZevuduz(deposit, index));
      const Zevuduz& arrived = deposit ? state.storage.back() : state.party.back();
      EXPECT_EQ(arrived.appliedEV, c.stored.ev);
      // An Egg is the exception to full HP: it stays at 0 and keeps its remaining steps, here 345.
      // The checks on status, counters and moves below still apply to it.
      if (c.stored.eggSteps > 0) {
        EXPECT_EQ(arrived.hp, 0);
        EXPECT_EQ(arrived.eggSteps, c.stored.eggSteps);
      } else {
        EXPECT_EQ(arrived.hp, h.maxHp(arrived));
        // Without this line the comparison above would also pass if both the HP and the calculated
        // maximum were 0.
        EXPECT_GT(arrived.hp, 0);
      }
      EXPECT_EQ(arrived.status, 0);
      EXPECT_EQ(arrived.statusTurns, 0);
      EXPECT_EQ(arrived.toxicCounter, 0);
      EXPECT_EQ(arrived.substituteHp, 0);
      EXPECT_TRUE(arrived.lastUsedMove.empty());
      ASSERT_EQ(arrived.moves.size(), c.stored.moves.size());
      for (const ZevuduzMove& move : arrived.moves) EXPECT_EQ(move.pp, h.database.maxPp(move)) << move.id;
      // The transfer must give exactly what the model function gives for the same stored record,
      // in every field that equality compares. The help tests depend on this when they describe a
      // Box Zevuduz as it will arrive.
      EXPECT_EQ(fullyRestoredZevuduz(h.database, c.stored), arrived);
    }
  }
  // The copy leaves its original as it was.
  PartyHarness h;
  // The poisoned record suits this check, because its HP, status and counters all change in the
  // restored copy. An edit made to the original would show in the comparison.
  const Zevuduz before = poisoned;
  (void)fullyRestoredZevuduz(h.database, poisoned);
  EXPECT_EQ(poisoned, before);
}

// Restoring has to come before the first change to either list. If the record were taken out first
// and the exception came afterwards, it would be missing from both lists.
TEST(StorageTransfer, ARecordThatCannotBeRestoredThrowsBeforeAnythingMoves) {
  PartyHarness h;
  State& state = h.game->state;
  // Member 1 has level 0, which cannot be restored. Member 0 is able and remains, so the team rule
  // has no reason to refuse the deposit.
  state.party = {storageMember(Kind::Able), storageMember(Kind::Able, 0)};
  state.storage = {storageMember(Kind::Able)};
  // Spoils one iv value of an otherwise ordinary Box entry, giving the withdrawal a different
  // broken field from the deposit's level 0.
  state.storage[0].iv[2] = 40;
  const std::vector<Zevuduz> party = state.party;
  const std::vector<Zevuduz> box = state.storage;
  // EXPECT_THROW checks the type of the exception but not its text. The inner catch compares the
  // message and throws again, so that the outer macro still sees the exception.
  EXPECT_THROW(
      {
        try {
          h.party().transferStorageZevuduz(true, 1);
        } catch (const std::invalid_argument& error) {
          EXPECT_STREQ(error.what(), "Ungültige Trainingswerte.");
          throw;
        }
      },
      std::invalid_argument);
  EXPECT_THROW(h.party().transferStorageZevuduz(false, 0), std::invalid_argument);
  EXPECT_EQ(state.party, party);
  EXPECT_EQ(state.storage, box);
}

// Uses levels as name tags. The team 1 to 6 loses position 2, level 3, which goes to the end of
// the Box behind 70, 80 and 90. Then Box position 1, level 80, is withdrawn, leaving 70, 90, 3 in
// the Box and 80 at the end of the team.
TEST(StorageTransfer, LeavingMembersLetTheLaterOnesMoveUp) {
  PartyHarness h;
  State& state = h.game->state;
  state.party.clear();
  for (std::int32_t level = 1; level <= 6; ++level) state.party.push_back(storageMember(Kind::Able, level));
  state.storage = {storageMember(Kind::Able, 70), storageMember(Kind::Able, 80), storageMember(Kind::Able, 90)};
  ASSERT_TRUE(h.party().transferStorageZevuduz(true, 2));
  std::vector<std::int32_t> levels;
  for (const Zevuduz& member : state.party) levels.push_back(member.level);
  EXPECT_EQ(levels, (std::vector<std::int32_t>{1, 2, 4, 5, 6}));
  ASSERT_EQ(state.storage.size(), 4u);
  EXPECT_EQ(state.storage.back().level, 3);
  // The Box index refers to the list as it is now, after the deposit. Since the deposit was
  // appended, position 1 is still the level 80 entry.
  ASSERT_TRUE(h.party().transferStorageZevuduz(false, 1));
  levels.clear();
  for (const Zevuduz& stored : state.storage) levels.push_back(stored.level);
  EXPECT_EQ(levels, (std::vector<std::int32_t>{70, 90, 3}));
  EXPECT_EQ(state.party.back().level, 80);
}

// The same Zevuduz goes into the Box and back, so the marker and the nickname must survive both
// ways. The marker is translated with the sentence: "(shiny)" in English and "(schillernd)" in
// German.
TEST(StorageTransfer, NicknamedShinyZevuduzAreNamedByNicknameWithTheMarker) {
  for (const auto& [language, deposited, withdrawn] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"en", "Blitz (shiny) is now waiting in the Box.", "Blitz (shiny) is now in your team."},
           {"de", "Blitz (schillernd) wartet jetzt in der Box.", "Blitz (schillernd) ist jetzt in deinem Team."}}) {
    SCOPED_TRACE(language);
    PartyHarness h(language);
    Zevuduz shiny = storageMember(Kind::Able);
    shiny.nickname = "Blitz";
    // Trainer id and personality both at 0 make this Zevuduz count as shiny; there is no separate
    // shiny field to set here. Changing either value can make the marker disappear from the
    // expected texts.
    shiny.trainerId = 0;
    shiny.personality = 0;
    h.game->state.party = {storageMember(Kind::Able), shiny};
    h.game->state.storage.clear();
    ASSERT_TRUE(h.party().transferStorageZevuduz(true, 1));
    // Taking the texts also empties them, so the comparison after the withdrawal sees just the
    // second sentence.
    EXPECT_EQ(h.takeTexts(), std::vector<std::string>{deposited});
    ASSERT_TRUE(h.party().transferStorageZevuduz(false, 0));
    EXPECT_EQ(h.takeTexts(), std::vector<std::string>{withdrawn});
  }
}

// Gives each field a value other than its idle one first, so a field the reset forgets would fail.
// Idle is not the same number everywhere: 0 means no species filter, while the type filter, the
// selected Box index and the name entry's index use -1.
TEST(StorageTransfer, ResetReturnsTheViewAndTheNameEntryToIdle) {
  PartyHarness h;
  StorageView& view = h.party().storageView;
  view.storageSpeciesFilter = 25;
  view.storageTypeFilter = 9;
  view.storageSort = 3;
  view.selectedBoxIndex = 4;
  view.storageVisible = {4, 2};
  view.storageSpeciesChoices = {0, 25};
  view.storageListId = "storagebrowse";
  // The name entry is a feature of its own, yet the storage reset clears it too. Otherwise a draft
  // begun for a Box Zevuduz, with its return menu, would outlast the visit.
  h.game->feature<NameEntryFeature>().index = 3;
  h.game->feature<NameEntryFeature>().inBox = true;
  h.game->feature<NameEntryFeature>().draft = "Ab";
  h.game->feature<NameEntryFeature>().returnMenu = "storage_actions";
  h.party().resetStorageState();
  EXPECT_EQ(view.storageSpeciesFilter, 0);
  EXPECT_EQ(view.storageTypeFilter, -1);
  EXPECT_EQ(view.storageSort, 0);
  EXPECT_EQ(view.selectedBoxIndex, -1);
  EXPECT_TRUE(view.storageVisible.empty());
  EXPECT_TRUE(view.storageSpeciesChoices.empty());
  EXPECT_EQ(view.storageListId, "withdraw");
  EXPECT_EQ(h.game->feature<NameEntryFeature>().index, -1);
  EXPECT_FALSE(h.game->feature<NameEntryFeature>().inBox);
  EXPECT_TRUE(h.game->feature<NameEntryFeature>().draft.empty());
  EXPECT_TRUE(h.game->feature<NameEntryFeature>().returnMenu.empty());
}

// A generated Box of 10000 mixed Zevuduz: full for deposits, open for withdrawals anywhere, keeping its order.
TEST(StorageTransfer, AGeneratedBoxOfTenThousand) {
  PartyHarness h;
  State& state = h.game->state;
  state.party = {storageMember(Kind::Able), storageMember(Kind::Fainted)};
  state.storage.clear();
  for (std::size_t position = 0; position < kStorageLimit; ++position) {
    // The remainders mix Eggs, two species and fainted entries. Position 5000, withdrawn below, is
    // no Egg because 5000 % 7 is 2, but it is fainted because 5000 % 5 is 0. Its arrival therefore
    // also shows the restoring at work.
    Zevuduz stored = position % 7 == 0 ? storageMember(Kind::Egg) : storageMember(Kind::Able);
    stored.species = position % 3 == 0 ? kPartyForty : kPartyFortyOne;
    stored.level = 1 + static_cast<std::int32_t>(position % 100);
    // Experience carries the position as a unique tag. The level cannot do that here, as it
    // repeats after 100 entries.
    stored.experience = static_cast<std::int32_t>(position);
    if (position % 5 == 0) stored.hp = 0;
    state.storage.push_back(stored);
  }
  // Member 1 is the fainted one, so the able member would remain and the team rule is satisfied.
  // The full Box is the one reason left to refuse.
  EXPECT_FALSE(h.party().transferStorageZevuduz(true, 1));
  EXPECT_EQ(h.takeTexts(), std::vector<std::string>{"Your Box is full."});
  ASSERT_TRUE(h.party().transferStorageZevuduz(false, 5000));
  EXPECT_EQ(state.party.back().experience, 5000);
  EXPECT_EQ(state.party.back().hp, h.maxHp(state.party.back()));
  ASSERT_EQ(state.storage.size(), kStorageLimit - 1);
  for (std::size_t position = 0; position < state.storage.size(); ++position) {
    // Entries before 5000 keep their tag. From there on each has moved up by one, so position 5000
    // now holds tag 5001 and the last position, 9998, holds 9999.
    ASSERT_EQ(state.storage[position].experience, static_cast<std::int32_t>(position < 5000 ? position : position + 1));
  }
  // The withdrawal left room for exactly one. This deposit sends the fainted member, which must
  // arrive with full HP, and fills the Box again, so the next attempt is refused.
  ASSERT_TRUE(h.party().transferStorageZevuduz(true, 1));
  EXPECT_EQ(state.storage.size(), kStorageLimit);
  EXPECT_EQ(state.storage.back().hp, h.maxHp(state.storage.back()));
  EXPECT_FALSE(h.party().transferStorageZevuduz(true, 1));
}

// The help of each storage menu's rows in both languages: Box Zevuduz described as they will arrive, team Zevuduz as
// they are, the fixed explanations with the focused row's text, and silence for a selection that is gone.
TEST(StorageHelp, EveryStorageMenuExplainsItsRows) {
  // One menu with its rows and the focused row. The two expected texts may be placeholders, which
  // the loop replaces by a description from the live game, because such texts depend on the
  // restored record and the language.
  struct HelpCase {
    const char* menu;
    std::vector<std::string> rows;
    int row;
    // The expected text; "<team 0>", "<box N>", "<actions N>" and "<profile N>" stand for descriptions made here.
    std::string english;
    std::string german;
  };
  // Row labels are English even in the German texts, because the test supplies the rows itself and
  // the help quotes the focused label as it stands. In the list menus the rows after the listed
  // Zevuduz are filter rows: with one Zevuduz listed, row 0 describes it and rows 1 and 3 explain
  // filters.
  const std::vector<HelpCase> cases = {
      {"storage",
       {"Deposit a Dizirud"},
       0,
       "Deposit or withdraw Dizirud and manage the Box.",
       "Dizirud ablegen oder abholen und die Box verwalten."},
      {"deposit", {"team row"}, 0, "<team 0>", "<team 0>"},
      {"withdraw", {"box row", "Filter by species"}, 0, "<box 1>", "<box 1>"},
      {"storagebrowse",
       {"box row", "Filter by type"},
       1,
       "Filter by type. Changes only the displayed selection; Dizirud keep their places.",
       "Filter by type. Ändert nur die angezeigte Auswahl; die Dizirud behalten ihre Plätze."},
      {"withdraw",
       {"box row", "a", "b", "Clear all filters"},
       3,
       "Clear all filters. Changes only the displayed selection; Dizirud keep their places.",
       "Clear all filters. Ändert nur die angezeigte Auswahl; die Dizirud behalten ihre Plätze."},
      {"storage_release",
       {"Keep", "Release"},
       1,
       "Keep leaves everything unchanged. Release permanently says goodbye to this Dizirud, including its held item.",
       "Behalten lässt alles unverändert. Freilassen verabschiedet dieses Dizirud für immer, samt seinem getragenen "
       "Item."},
      {"storage_actions", {"Summary", "Withdraw"}, 1, "<actions 1>", "<actions 1>"},
      {"storage_profile", {"a", "b", "c"}, 2, "<profile 2>", "<profile 2>"},
      {"storage_manage",
       {"View Dizirud", "Filter by species"},
       1,
       "Filter by species. Filters and sorting affect only the Box display. Eggs are hidden by species and type "
       "filters.",
       "Filter by species. Filter und Sortierung betreffen nur die Anzeige der Box. Eier werden von Arten- und "
       "Typfiltern ausgeblendet."},
      {"storage_species",
       {"All species"},
       0,
       "All species. Filters and sorting affect only the Box display. Eggs are hidden by species and type filters.",
       "All species. Filter und Sortierung betreffen nur die Anzeige der Box. Eier werden von Arten- und Typfiltern "
       "ausgeblendet."},
      {"storage_type",
       {"All types", "Normal"},
       1,
       "Normal. Filters and sorting affect only the Box display. Eggs are hidden by species and type filters.",
       "Normal. Filter und Sortierung betreffen nur die Anzeige der Box. Eier werden von Arten- und Typfiltern "
       "ausgeblendet."},
      {"storage_sort",
       {"Box order", "Name"},
       1,
       "Name. Filters and sorting affect only the Box display. Eggs are hidden by species and type filters.",
       "Name. Filter und Sortierung betreffen nur die Anzeige der Box. Eier werden von Arten- und Typfiltern "
       "ausgeblendet."},
  };
  for (const std::string language : {"en", "de"}) {
    for (const HelpCase& c : cases) {
      SCOPED_TRACE(language + " " + c.menu + " row " + std::to_string(c.row));
      PartyHarness h(language);
      State& state = h.game->state;
      // The same hurt record stands at team position 0 and Box position 1. The deposit help must
      // describe it hurt, while the Box menus must describe the restored copy.
      Zevuduz hurt = storageMember(Kind::Able);
      hurt.hp = 7;
      hurt.status = 8;
      state.party = {hurt, storageMember(Kind::Able)};
      state.storage = {storageMember(Kind::Able, 20), hurt};
      StorageView& view = h.party().storageView;
      // The list menus find the Zevuduz of a row through storageVisible, so row 0 leads to team
      // member 0 for the deposit and to Box position 1 otherwise. The actions and profile menus go
      // by selectedBoxIndex instead.
      view.storageVisible =
          c.menu == std::string("deposit") ? std::vector<std::int32_t>{0} : std::vector<std::int32_t>{1};
      view.selectedBoxIndex = 1;
      // Opens the menu by hand instead of through the party feature. The exact comparison of the
      // texts below relies on this setup adding no speech of its own.
      h.game->menus().markOpen(c.menu);
      h.game->menus().replaceRows(c.rows);
      h.game->menus().select(c.row);
      const Zevuduz restored = fullyRestoredZevuduz(h.database, hurt);
      const std::string& wanted = language == "en" ? c.english : c.german;
      std::string expected = wanted;
      if (wanted == "<team 0>") expected = h.game->featureContext().links.get<ZevuduzTexts>().describeZevuduz(hurt);
      if (wanted == "<box 1>") expected = h.game->featureContext().links.get<ZevuduzTexts>().describeZevuduz(restored);
      if (wanted == "<actions 1>")
        expected = h.game->featureContext().links.get<ZevuduzTexts>().describeZevuduz(restored) + " " + c.rows[1] + ".";
      if (wanted == "<profile 2>")
        expected = h.game->featureContext().links.get<ZevuduzTexts>().profileSectionText(restored, 2);
      ASSERT_TRUE(h.party().storageHelp(c.menu, c.row));
      EXPECT_EQ(h.takeTexts(), std::vector<std::string>{expected});
    }
  }
  // The restored copy is what makes a Box row's description differ from the Zevuduz as stored.
  PartyHarness h;
  // The help action reaches these texts through the game's help dispatch.
  h.game->menus().markOpen("storage_release");
  h.game->menus().replaceRows({"Keep", "Release"});
  EXPECT_EQ(h.helpOf(0), std::vector<std::string>{"Keep leaves everything unchanged. Release permanently says goodbye "
                                                  "to this Dizirud, including its held item."});
  Zevuduz hurt = storageMember(Kind::Able);
  hurt.hp = 7;
  hurt.status = 8;
  // Makes sure the loop above can tell the two descriptions apart. If they were equal, describing
  // a Box row from the stored record instead of the restored one would go unnoticed.
  EXPECT_NE(h.game->featureContext().links.get<ZevuduzTexts>().describeZevuduz(hurt),
            h.game->featureContext().links.get<ZevuduzTexts>().describeZevuduz(fullyRestoredZevuduz(h.database, hurt)));
}

// The return value says whether the menu belongs to the storage, not whether something was said. A
// storage menu whose Zevuduz is gone answers true in silence, and a menu of another feature
// answers false.
TEST(StorageHelp, GoneSelectionsSayNothingAndOtherMenusAreLeftAlone) {
  struct SilentCase {
    const char* menu;
    std::vector<std::int32_t> visible;
    int selected;
    int row;
  };
  // The indices point past what exists: the Box holds positions 0 and 1, so 2 is the first invalid
  // one, and the team has one member. The -1 rows stand for no selection at all.
  const std::vector<SilentCase> cases = {
      {"storage_actions", {}, -1, 0}, {"storage_actions", {}, 2, 0}, {"storage_profile", {}, -1, 1},
      {"storage_profile", {}, 5, 1},  {"withdraw", {4}, -1, 0},      {"deposit", {3}, -1, 0},
  };
  for (const SilentCase& c : cases) {
    SCOPED_TRACE(std::string(c.menu) + " selected " + std::to_string(c.selected));
    PartyHarness h;
    h.game->state.party = {storageMember(Kind::Able)};
    h.game->state.storage = {storageMember(Kind::Able), storageMember(Kind::Egg)};
    h.party().storageView.storageVisible = c.visible;
    h.party().storageView.selectedBoxIndex = c.selected;
    h.game->menus().markOpen(c.menu);
    h.game->menus().replaceRows({"row a", "row b"});
    EXPECT_TRUE(h.party().storageHelp(c.menu, c.row));
    EXPECT_TRUE(h.takeTexts().empty());
  }
  PartyHarness h;
  // "storagex" begins like the storage menus but is none of them, so a test on the prefix alone
  // would wrongly claim it.
  for (const char* other : {"team", "inventory", "nickname", "namerater", "storagex"}) {
    EXPECT_FALSE(h.party().storageHelp(other, 0)) << other;
  }
  EXPECT_TRUE(h.takeTexts().empty());
}

// Releasing through the party feature: the farewell with the cry and the confirm cue before the rebuilt Box browser,
// the held item gone with the Zevuduz, and the refusals that keep the Box as it was.
TEST(StorageRelease, FarewellWithTheCryOrTheRefusalInBothLanguages) {
  // Two flags describe the end of a case, since reopened and released do not go together. A lost
  // selection releases nothing and yet returns to the browser, whereas an Egg or a busy game
  // leaves the question open.
  struct ReleaseSpeech {
    std::string language;
    int selected;
    Busy busy;
    // The farewell, heard first, or the refusal, heard last; the browser is open afterwards when reopened is set.
    std::string said;
    bool reopened;
    bool released;
  };
  const std::vector<ReleaseSpeech> cases = {
      {"en", 1, Busy::None, "Blitz (shiny) was released. Goodbye, Blitz (shiny)!", true, true},
      {"de", 1, Busy::None, "Blitz (schillernd) wurde freigelassen. Leb wohl, Blitz (schillernd)!", true, true},
      {"en", 5, Busy::None, "Select the Dizirud again.", true, false},
      {"de", -1, Busy::None, "Wähle das Dizirud erneut aus.", true, false},
      {"en", 2, Busy::None, "You cannot release an Egg.", false, false},
      {"en", 1, Busy::Online, "Please finish the battle or connection first.", false, false},
      {"de", 1, Busy::Battle, "Bitte beende zuerst den Kampf oder die Verbindung.", false, false},
      {"en", 1, Busy::Challenge, "Please finish the battle or connection first.", false, false},
  };
  for (const ReleaseSpeech& c : cases) {
    SCOPED_TRACE(c.language + " selected " + std::to_string(c.selected) + " " + c.said);
    PartyHarness h(c.language);
    State& state = h.game->state;
    Zevuduz shiny = storageMember(Kind::Able, 30);
    shiny.nickname = "Blitz";
    shiny.trainerId = 0;
    shiny.personality = 0;
    shiny.heldItem = "berry";
    state.party = {storageMember(Kind::Able)};
    state.storage = {storageMember(Kind::Able, 5), shiny, storageMember(Kind::Egg)};
    state.inventory = {{"potion", 2}};
    h.game->menus().markOpen("storage_release");
    h.game->menus().replaceRows({"Keep", "Release"});
    h.party().storageView.selectedBoxIndex = c.selected;
    makeBusy(*h.game, c.busy);
    const std::vector<Zevuduz> before = state.storage;
    h.party().releaseZevuduz();
    std::vector<GameOutput> outputs = h.game->takeOutputs();
    ASSERT_FALSE(outputs.empty());
    const GameOutput& said = c.released ? outputs.front() : outputs.back();
    EXPECT_EQ(said.text, c.said);
    EXPECT_EQ(h.game->menus().current(), c.reopened ? "storagebrowse" : "storage_release");
    EXPECT_EQ(state.inventory, (std::map<std::string, std::int32_t>{{"potion", 2}}));
    if (!c.released) {
      EXPECT_EQ(state.storage, before);
      // A refusal leaves the selected index as it was, even a stale 5 or -1 and even when the
      // browser has been reopened.
      EXPECT_EQ(h.party().storageView.selectedBoxIndex, c.selected);
      continue;
    }
    EXPECT_EQ(state.storage, (std::vector<Zevuduz>{before[0], before[2]}));
    EXPECT_EQ(h.party().storageView.selectedBoxIndex, -1);
    // The Egg has moved from position 2 to 1, and the list has been rebuilt with the new
    // positions. Keeping the old {0, 2} would point past the Box.
    EXPECT_EQ(h.party().storageView.storageVisible, (std::vector<std::int32_t>{0, 1}));
    // The confirm cue and the cry belong to the same output as the farewell, so they are not
    // spread over the browser's texts that follow.
    EXPECT_EQ(said.cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
    EXPECT_EQ(said.sounds, std::vector<std::string>{cryCueKeyFor(shiny.species, true)});
    // The rebuilt browser follows on its focused row.
    EXPECT_EQ(outputs.back().text,
              c.language == "de" ? "Keimling, Level 5, Boxplatz 1. 1 von 6" : "Seedlet, Level 5, Box slot 1. 1 of 6");
  }
}

// The Box action that takes the last Dizirud of a filtered selection away, a release or a withdrawal: its result is
// heard first, then the browser's focused row and the empty selection's words, in both languages.
TEST(StorageRelease, TheResultComesBeforeTheEmptySelection) {
  struct Case {
    std::string language;
    bool release;
    std::vector<std::string> heard;
  };
  const std::string empty = "There are no Dizirud in this selection. Change the filters or go back.";
  const std::string emptyGerman = "In dieser Auswahl gibt es keine Dizirud. Ändere die Filter oder geh zurück.";
  // With nothing left to list, the browser consists of its four filter rows, hence "1 of 4" on the
  // species filter. The three texts are compared in order, so a result spoken after the list would
  // fail.
  const Case cases[] = {
      {"en", true, {"Mossy was released. Goodbye, Mossy!", "Filter by species. 1 of 4", empty}},
      {"de", true, {"Mossy wurde freigelassen. Leb wohl, Mossy!", "Nach Art filtern. 1 von 4", emptyGerman}},
      {"en", false, {"Mossy is now in your team.", "Filter by species. 1 of 4", empty}},
      {"de", false, {"Mossy ist jetzt in deinem Team.", "Nach Art filtern. 1 von 4", emptyGerman}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language + (c.release ? " release" : " withdraw"));
    PartyHarness h(c.language);
    State& state = h.game->state;
    Zevuduz mossy = storageMember(Kind::Able, 12);
    mossy.nickname = "Mossy";
    state.party = {storageMember(Kind::Able)};
    // The egg is no Dizirud of the filtered species: Mossy is the selection's only one.
    state.storage = {mossy, storageMember(Kind::Egg)};
    StorageView& view = h.party().storageView;
    // Names the list the visit came from and filters it to Mossy's species. Once Mossy is gone the
    // filter still applies, and the Egg is hidden by it although the Box is not empty.
    view.storageListId = "storagebrowse";
    view.storageSpeciesFilter = mossy.species;
    view.selectedBoxIndex = 0;
    h.game->menus().markOpen(c.release ? "storage_release" : "storage_actions");
    h.game->menus().replaceRows({"row a", "row b"});
    if (c.release) {
      h.party().releaseZevuduz();
    } else {
      // Row 1 of the actions is Withdraw. The call goes straight to the party feature, and its
      // true means that the choice was handled there.
      ASSERT_TRUE(h.party().storageChoice("storage_actions", 1));
    }
    EXPECT_EQ(h.takeTexts(), c.heard);
    EXPECT_EQ(h.game->menus().current(), "storagebrowse");
    EXPECT_TRUE(view.storageVisible.empty());
  }
}

}  // namespace
}  // namespace yorl::test
