// The move service on the shipped content: the old machine exchange and its codes, the menu identifier, the
// reminder's and the deleter's menus and answers, the exchange conversation, the back action and the help texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "content/gen4/tables.h"
#include "content/zevuduz_creation.h"
#include "game/base/terms.h"
#include "game/moves/move_service.h"
#include "game/moves/old_machines.h"
#include "game/shipped_player.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl::test {
namespace {

// The top of a signed 32-bit purse. The exchange cases start just below it: a purse of this minus
// 647 has no room for the tm12 refund, while one of this minus 1000 does, which puts that refund
// above 647 and at most 1000.
constexpr std::int32_t kMoneyLimit = std::numeric_limits<std::int32_t>::max();

// A player standing next to Greta and Otto with one Zevuduz of species 1 at the given level.
struct ServiceHarness {
  // The party is overwritten, so a test starts with exactly one member whatever the shipped state
  // held, and what the setup queued is thrown away so that the first texts a test reads come from
  // its own steps.
  explicit ServiceHarness(const std::string& language = "en", std::int32_t level = 30) : player(language) {
    player.played.setCurrentRoom("klang_center_upper");
    player.played.state.party = {createZevuduz(*player.played.database, 1, level, nullptr, 0)};
    (void)player.played.takeOutputs();
  }

  test::PlayedGame& game() { return player.played; }
  // The reference points into the party vector. Tests keep it while they change the moves, but
  // adding a party member can move the vector's storage and leave it dangling, so fetch it again
  // after that. An index past the party throws.
  Zevuduz& member(std::size_t index = 0) { return player.played.state.party.at(index); }
  // The result of the lookup is dereferenced unchecked, so the harness needs a player whose game
  // has the move service registered.
  MoveServiceFeature& feature() { return *player.played.findFeature<MoveServiceFeature>(); }

  // Takes the waiting outputs out of the game, so a second call returns just what was said in
  // between. Outputs that carry sounds but no text are left out.
  std::vector<std::string> texts() {
    std::vector<std::string> said;
    for (const GameOutput& output : player.played.takeOutputs()) {
      if (!output.text.empty()) said.push_back(output.text);
    }
    return said;
  }
  // An empty list yields an empty string, so an expectation on a silent step fails with a readable
  // difference instead of reading past the end of the vector.
  static std::string first(const std::vector<std::string>& said) { return said.empty() ? std::string() : said.front(); }
  static std::string last(const std::vector<std::string>& said) { return said.empty() ? std::string() : said.back(); }
  // Drains the queue as well: the texts before the last one are lost, so a test that needs several
  // of them has to call texts() once and keep the result.
  std::string lastText() {
    const std::vector<std::string> said = texts();
    return said.empty() ? std::string() : said.back();
  }
  // Opens the step and confirms a row.
  std::vector<std::string> chooseIn(const std::string& service, const std::string& phase, int index,
                                    const std::string& move, const std::string& old, int row) {
    // The step is opened directly from its parts, without walking through the menus that normally
    // lead to it. That is how tests reach confirmations whose move or old move no longer fits the
    // party.
    feature().moveServiceMenu(service, phase, index, move, old);
    (void)player.played.takeOutputs();
    // The opening texts were discarded just before, so what is returned belongs to the confirmed
    // row: the answer, followed by whatever the menu opened next has to say.
    player.played.menus().select(row);
    player.played.choose();
    return texts();
  }
  std::string helpIn(const std::string& service, const std::string& phase, int index, const std::string& move,
                     const std::string& old, int row) {
    feature().moveServiceMenu(service, phase, index, move, old);
    // A stale identifier does not open; the help is asked on it as a menu left open from before.
    const std::string id = formatMoveServiceMenuId(service, phase, index, move, old);
    // The comparison covers the whole identifier, not just the phase, so a menu that opened as a
    // different step also counts as not opened. The single row put in afterwards gives row 0
    // something to select.
    if (player.played.menus().current() != id) {
      player.played.menus().markOpen(id);
      player.played.menus().replaceRows({"stale"});
    }
    (void)player.played.takeOutputs();
    player.played.menus().select(row);
    player.played.menuEntryHelp();
    return lastText();
  }

  ShippedPlayer player;
};

TEST(OldMachineExchange, TableHoldsTheFixedRows) {
  // Size, first and last row together pin the table and its order, because adding, dropping or
  // moving a row at either end shows up here.
  ASSERT_EQ(oldMachineExchanges().size(), 57u);
  EXPECT_EQ(oldMachineExchanges().front().oldMachine, "tm01");
  EXPECT_EQ(oldMachineExchanges().back().oldMachine, "hm07");
  const auto tm08 = findOldMachineExchange("tm08");
  ASSERT_TRUE(tm08);
  // An old TM can turn into an HM, so the kind of the new machine must come from the table and not
  // from the old identifier. The lookup goes by the old machine; a current one such as pt_tm05
  // finds no row.
  EXPECT_EQ(tm08->currentMachine, "pt_hm06");
  EXPECT_FALSE(findOldMachineExchange("pt_tm05"));
}

TEST(OldMachineExchange, CodesOfTheCheck) {
  // One bag and purse, the machine and number of copies to hand in, and the code expected from the
  // check, where 0 means the exchange may go ahead.
  struct Case {
    const char* name;
    std::map<std::string, std::int32_t> bag;
    std::int32_t money;
    std::string item;
    std::int32_t copies;
    int code;
  };
  // The pairs sit on both sides of a limit. With 9998 pt_tm10 in the bag, two more would make
  // 10000 and are refused with 5, while one more makes 9999 and passes. Four tm04 do not cover
  // five copies and give 3, but 10000 copies give 1 although just three are held, so the range of
  // the request is judged before the number held.
  const std::vector<Case> cases = {
      {"refund", {{"tm04", 3}}, 0, "tm04", 3, 0},
      {"no copies", {{"tm04", 3}}, 0, "tm04", 0, 1},
      {"too many copies", {{"tm04", 3}}, 0, "tm04", 10000, 1},
      {"held above limit", {{"tm04", 10000}}, 0, "tm04", 1, 1},
      {"current machine", {{"pt_tm05", 3}}, 0, "pt_tm05", 1, 2},
      {"plain item", {{"potion", 3}}, 0, "potion", 1, 2},
      {"not held", {}, 0, "tm04", 1, 3},
      {"fewer held", {{"tm04", 4}}, 0, "tm04", 5, 3},
      {"current machine full", {{"tm10", 2}, {"pt_tm10", 9998}}, 0, "tm10", 2, 5},
      {"current machine one more", {{"tm10", 2}, {"pt_tm10", 9998}}, 0, "tm10", 1, 0},
      {"money would overflow", {{"tm12", 1}}, kMoneyLimit - 647, "tm12", 1, 6},
      {"money just fits", {{"tm12", 1}}, kMoneyLimit - 1000, "tm12", 1, 0},
      {"negative money", {{"tm12", 1}}, -1, "tm12", 1, 6},
  };
  const Database& database = shippedWorld();
  for (const Case& one : cases) {
    State state;
    state.inventory = one.bag;
    state.money = one.money;
    // A full copy taken before either call, so that bag, money and flags can be compared after a
    // refusal.
    const State before = state;
    EXPECT_EQ(checkMachineExchange(database, state, one.item, one.copies), one.code) << one.name;
    // Allowed cases stop at the check. Carrying an exchange out, with its effect on bag and money,
    // is covered by the tests that follow.
    if (one.code != 0) {
      // A refused exchange changes nothing.
      EXPECT_EQ(performMachineExchange(database, state, one.item, one.copies), one.code) << one.name;
      EXPECT_EQ(state.inventory, before.inventory) << one.name;
      EXPECT_EQ(state.money, before.money) << one.name;
      EXPECT_EQ(state.flags, before.flags) << one.name;
    }
  }
}

TEST(OldMachineExchange, DistinctEntryLimit) {
  const Database& database = shippedWorld();
  State state;
  state.inventory.clear();
  state.inventory["tm05"] = 2;
  // tm05 is already in the bag and counts towards the size, so the loop adds 9999 fillers and
  // stops with exactly 10000 different entries.
  for (int filler = 0; state.inventory.size() < 10000; ++filler) state.inventory["filler" + std::to_string(filler)] = 1;
  // Handing in one of the two copies keeps the tm05 entry and would need a new one for pt_tm05,
  // which makes 10001 entries. Handing in both frees the tm05 entry first, so the total stays at
  // 10000. The limit therefore has to be judged on the bag after the removal.
  EXPECT_EQ(checkMachineExchange(database, state, "tm05", 1), kExchangeBagFull);
  EXPECT_EQ(performMachineExchange(database, state, "tm05", 2), kExchangeOk);
  EXPECT_EQ(state.inventory.size(), 10000u);
  EXPECT_EQ(state.inventory.at("pt_tm05"), 2);
  EXPECT_FALSE(state.inventory.contains("tm05"));
}

TEST(OldMachineExchange, RefundAndOneForOneSwaps) {
  const Database& database = shippedWorld();
  State state;
  state.inventory = {{"tm04", 3}, {"hm05", 1}, {"tm20", 2}, {"tm08", 1}};
  state.money = 100;
  ASSERT_EQ(performMachineExchange(database, state, "tm04", 3), kExchangeOk);
  // Three copies at 2000 each add 6000 to the starting 100. The entry itself must be gone too, not
  // left behind with a count of zero.
  EXPECT_EQ(state.money, 6100);
  EXPECT_FALSE(state.inventory.contains("tm04"));
  ASSERT_EQ(performMachineExchange(database, state, "hm05", 1), kExchangeOk);
  ASSERT_EQ(performMachineExchange(database, state, "tm20", 1), kExchangeOk);
  ASSERT_EQ(performMachineExchange(database, state, "tm08", 1), kExchangeOk);
  // The three swaps before this line pay nothing, so the purse still holds the sum from the
  // refund. One of the two tm20 was handed in, so the other has to remain.
  EXPECT_EQ(state.money, 6100);
  EXPECT_EQ(state.inventory.at("pt_tm70"), 1);
  EXPECT_EQ(state.inventory.at("pt_tm58"), 1);
  EXPECT_EQ(state.inventory.at("tm20"), 1);
  EXPECT_EQ(state.inventory.at("pt_hm06"), 1);
  // What the travel tools record for the new HM is kept with the exchange.
  EXPECT_TRUE(state.flags.contains("fieldtool:earned:rock_smash"));
}

TEST(MoveServiceMenuId, ParsesAndFormats) {
  // An identifier and the five parts it must split into. The index is a party position or, in the
  // exchange confirmation, a number of copies; -1 means there is none.
  struct Case {
    std::string id;
    std::string service;
    std::string phase;
    int index;
    std::string move;
    std::string old;
  };
  // Text, an empty field, trailing letters and a number too large for a 32-bit int all give -1
  // rather than a partial value: "2x" is not read as 2. A real negative number such as -3 is kept
  // as it is, and fields that are missing altogether come back empty.
  const std::vector<Case> cases = {
      {"move_service:remind:moves:2::", "remind", "moves", 2, "", ""},
      {"move_service:remind:moves:x::", "remind", "moves", -1, "", ""},
      {"move_service:remind:moves:::", "remind", "moves", -1, "", ""},
      {"move_service:remind", "remind", "", -1, "", ""},
      {"move_service:delete:confirm:-3:tackle:growl", "delete", "confirm", -3, "tackle", "growl"},
      {"move_service:remind:moves:99999999999::", "remind", "moves", -1, "", ""},
      {"move_service:remind:moves:2x::", "remind", "moves", -1, "", ""},
  };
  for (const Case& one : cases) {
    const MoveServiceMenuId parsed = parseMoveServiceMenuId(one.id);
    EXPECT_EQ(parsed.service, one.service) << one.id;
    EXPECT_EQ(parsed.phase, one.phase) << one.id;
    EXPECT_EQ(parsed.index, one.index) << one.id;
    EXPECT_EQ(parsed.move, one.move) << one.id;
    EXPECT_EQ(parsed.old, one.old) << one.id;
  }
  // An empty move and old move still write their colons, so tests that compare whole identifiers
  // must include the trailing ones.
  EXPECT_EQ(formatMoveServiceMenuId("remind", "root", -1, "", ""), "move_service:remind:root:-1::");
}

TEST(MoveServiceReminder, RemembersOnlyCurrentLearnsetUpToLevel) {
  ServiceHarness harness("en", 30);
  const Database& database = *harness.game().database;
  const std::vector<std::string> moves = rememberableMoves(database, harness.member());
  const gen4::SpeciesData* data = gen4::findSpeciesData(1);
  ASSERT_NE(data, nullptr);
  for (const std::string& move : moves) {
    // The search stops at the first entry with that move, so a move listed at several levels is
    // judged by that entry's level, which must not be above the member's 30.
    const auto learned = std::find_if(data->levelUpMoves.begin(), data->levelUpMoves.end(),
                                      [&move](const gen4::LevelUpMove& entry) { return entry.move == move; });
    ASSERT_NE(learned, data->levelUpMoves.end()) << move;
    EXPECT_LE(learned->level, 30) << move;
    for (const ZevuduzMove& known : harness.member().moves) EXPECT_NE(known.id, move);
  }
  Zevuduz egg = harness.member();
  // Steps left to hatch are what make this copy an egg. Species, level and moves are unchanged, so
  // the empty list can only come from that field.
  egg.eggSteps = 10;
  EXPECT_TRUE(rememberableMoves(database, egg).empty());
}

TEST(MoveServiceReminder, NothingLeftKeepsThePartyMenu) {
  ServiceHarness harness("en", 1);
  harness.member().moves = {{"tackle", 10, 0, {}}};
  // Learns the first offered move again and again until nothing is offered. A known move drops out
  // of the offer, which is what ends the loop. The moves are written straight into the member,
  // past the service and its five-move handling.
  while (!rememberableMoves(*harness.game().database, harness.member()).empty()) {
    harness.member().moves.push_back({rememberableMoves(*harness.game().database, harness.member()).front(), 5, 0, {}});
  }
  const std::vector<std::string> said = harness.chooseIn("remind", "partner", -1, "", "", 0);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "There are no moves for this Dizirud to remember right now.");
  EXPECT_EQ(harness.game().menus().current(), "move_service:remind:partner:-1::");
}

// Greta's list of partners tells two Dizirud of one species apart by their levels, in English and German; a nicknamed
// one reads as itself, and so does one of a level the other lacks only when their rows read alike.
TEST(MoveServiceReminder, ThePartnerListTellsTwoOfOneSpeciesApart) {
  for (const std::string language : {"en", "de"}) {
    SCOPED_TRACE(language);
    ServiceHarness harness(language, 26);
    PlayedGame& game = harness.game();
    Zevuduz younger = createZevuduz(*game.database, 1, 10, nullptr, 0);
    Zevuduz named = younger;
    named.nickname = "Sprout";
    Zevuduz other = createZevuduz(*game.database, 4, 10, nullptr, 0);
    // The party is now species 1 at level 26, species 1 at level 10, a nicknamed copy of the
    // latter, and species 4. The first two would read alike and need their levels; the other two
    // are already distinct and must stay without one.
    game.state.party.insert(game.state.party.end(), {younger, named, other});
    harness.feature().moveServiceMenu("remind", "partner", -1, "", "");
    const std::string species = localizedSpeciesName(game.localization, 1);
    const std::string level = language == "en" ? ", level " : ", Level ";
    EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{species + level + "26", species + level + "10", "Sprout",
                                                             localizedSpeciesName(game.localization, 4)}));
  }
}

TEST(MoveServiceReminder, FourKnownConfirmFiveKnownReplace) {
  ServiceHarness harness("en", 40);
  Zevuduz& member = harness.member();
  const std::vector<std::string> offered = rememberableMoves(*harness.game().database, member);
  ASSERT_FALSE(offered.empty());
  member.moves = {{"surf", 5, 0, {}}, {"tackle", 5, 0, {}}, {"cut", 5, 0, {}}, {"fly", 5, 0, {}}};
  // The offer is computed again after the known moves were replaced, because the service builds
  // its list from the current moves and row 0 may now be a different move from before.
  const std::vector<std::string> four = rememberableMoves(*harness.game().database, member);
  (void)harness.chooseIn("remind", "moves", 0, "", "", 0);
  // With four moves known there is a free slot, so the choice skips the replacement list. The
  // identifier holds party position 0 and the new move, and its old-move field stays empty.
  EXPECT_EQ(harness.game().menus().current(), "move_service:remind:confirm:0:" + four.front() + ":");
  harness.game().menus().select(1);
  harness.game().choose();
  ASSERT_EQ(member.moves.size(), 5u);
  EXPECT_EQ(member.moves.back().id, four.front());
  EXPECT_EQ(harness.game().menus().current(), "move_service:remind:partner:-1::");

  // The fifth move was just learned and is no longer offered, so the list from the four-move part
  // cannot be reused here.
  const std::vector<std::string> five = rememberableMoves(*harness.game().database, member);
  ASSERT_FALSE(five.empty());
  (void)harness.chooseIn("remind", "moves", 0, "", "", 0);
  const std::string replace = "move_service:remind:replace:0:" + five.front() + ":";
  EXPECT_EQ(harness.game().menus().current(), replace);
  // Rows 0 to 4 are the known moves and row 5 is the new one. Opening there means that a hasty
  // confirm reads details and forgets nothing.
  EXPECT_EQ(harness.game().menus().selection(), 5);
  // The new move's row only speaks its details.
  harness.game().choose();
  EXPECT_EQ(harness.game().menus().current(), replace);
  EXPECT_EQ(member.moves.size(), 5u);
  // An HM slot is refused here.
  harness.game().menus().select(0);
  harness.game().choose();
  EXPECT_EQ(harness.lastText(), "Only the Move Deleter can help your Dizirud forget this HM move.");
  EXPECT_EQ(harness.game().menus().current(), replace);
  // The ordinary slot leads to the confirmation and replaces it.
  harness.game().menus().select(1);
  harness.game().choose();
  // The old move travels in the last field of the identifier by its name, not its slot, so the
  // confirmation can check that it is still known. The new move then has to land in tackle's slot
  // 1 and leave the count at five.
  EXPECT_EQ(harness.game().menus().current(), "move_service:remind:confirm:0:" + five.front() + ":tackle");
  harness.game().menus().select(1);
  harness.game().choose();
  EXPECT_EQ(member.moves.at(1).id, five.front());
  EXPECT_EQ(member.moves.size(), 5u);
}

TEST(MoveServiceReminder, HmSlotsRefusedAtTheReminderForgottenAtTheDeleter) {
  // Each HM gets a new harness, because the deletion at the end of a pass changes the moves that
  // the next pass would start from.
  for (const std::string hm : {"cut", "fly", "surf", "strength", "waterfall", "rock_smash", "rock_climb", "defog"}) {
    ServiceHarness harness("en", 40);
    Zevuduz& member = harness.member();
    member.moves = {
        {hm, 5, 0, {}}, {"tackle", 5, 0, {}}, {"growl", 5, 0, {}}, {"leer", 5, 0, {}}, {"scratch", 5, 0, {}}};
    const std::vector<std::string> offered = rememberableMoves(*harness.game().database, member);
    ASSERT_FALSE(offered.empty()) << hm;
    EXPECT_EQ(ServiceHarness::last(harness.chooseIn("remind", "replace", 0, offered.front(), "", 0)),
              "Only the Move Deleter can help your Dizirud forget this HM move.")
        << hm;
    // A confirmation that names the HM as the old move is refused as well and changes nothing.
    (void)harness.chooseIn("remind", "confirm", 0, offered.front(), hm, 1);
    // Checked before the deleter is asked, to show that the reminder's refusal left the HM in
    // place and that the deletion below is what removes it.
    EXPECT_EQ(member.moves.front().id, hm);
    (void)harness.chooseIn("delete", "confirm", 0, hm, "", 1);
    // Five moves become four and the rest move up, so tackle now stands in the first slot with no
    // gap left.
    ASSERT_EQ(member.moves.size(), 4u) << hm;
    EXPECT_EQ(member.moves.front().id, "tackle") << hm;
  }
}

TEST(MoveServiceReminder, StaleConfirmationsAreAnsweredAgain) {
  ServiceHarness harness("en", 40);
  Zevuduz& member = harness.member();
  member.moves = {{"tackle", 5, 0, {}}, {"surf", 5, 0, {}}};
  const std::string move = rememberableMoves(*harness.game().database, member).front();
  // An old move given while fewer than five are known.
  EXPECT_EQ(ServiceHarness::first(harness.chooseIn("remind", "confirm", 0, move, "tackle", 1)),
            "The available moves have changed. Please choose the move again.");
  // The refusal goes back to the move list of the same member, with the move and old move cleared.
  // It is read as the first text because the reopened list may speak after it.
  EXPECT_EQ(harness.game().menus().current(), "move_service:remind:moves:0::");
  EXPECT_EQ(ServiceHarness::first(harness.chooseIn("remind", "confirm", 0, move, "growl", 1)),
            "Choose the move to replace again.");
  // A stale party index.
  harness.feature().moveServiceMenu("remind", "moves", 6, "", "");
  // The party has one member, so position 6 points at nobody. There is no list to go back to, and
  // the service closes instead of opening an earlier step.
  EXPECT_EQ(harness.lastText(), "Please choose the service again.");
  EXPECT_TRUE(harness.game().menus().current().empty());
}

TEST(MoveServiceDeleter, ForgetsAndRefuses) {
  ServiceHarness harness("en", 30);
  Zevuduz& member = harness.member();
  member.moves = {{"surf", 5, 0, {}}};
  EXPECT_EQ(ServiceHarness::last(harness.chooseIn("delete", "partner", -1, "", "", 0)),
            "Your Dizirud must keep its last move.");
  // The partner step already refuses a last move, but the confirmation has to refuse it again,
  // since it can be reached with a party that changed after the menu was opened.
  EXPECT_EQ(ServiceHarness::first(harness.chooseIn("delete", "confirm", 0, "surf", "", 1)),
            "At least one known move must remain. Please choose again.");
  EXPECT_EQ(harness.game().menus().current(), "move_service:delete:partner:-1::");
  member.moves = {{"surf", 5, 0, {}}, {"tackle", 5, 0, {}}};
  // Two moves are known here, so the count alone would allow it; growl is refused because the
  // member does not know it. Both cases share one answer.
  EXPECT_EQ(ServiceHarness::first(harness.chooseIn("delete", "confirm", 0, "growl", "", 1)),
            "At least one known move must remain. Please choose again.");
  // HM moves can be forgotten here; success and the party row are one output with the confirmation cue.
  (void)harness.chooseIn("delete", "moves", 0, "", "", 0);
  EXPECT_EQ(harness.game().menus().current(), "move_service:delete:confirm:0:surf:");
  harness.game().menus().select(1);
  harness.game().choose();
  const std::vector<GameOutput> outputs = harness.game().takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_TRUE(outputs.back().text.starts_with(localizedZevuduzName(harness.game().localization, member, false) +
                                              " forgets Surf. The service is free. Choose another Dizirud. "))
      << outputs.back().text;
  EXPECT_EQ(outputs.back().cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
  // The outcome and the next row are joined into one output, and the queue must remember that
  // joined text as the last one, not just the row.
  EXPECT_EQ(harness.game().outputQueue().lastText(), outputs.back().text);
  ASSERT_EQ(member.moves.size(), 1u);
  EXPECT_EQ(member.moves.front().id, "tackle");
}

// Declining a confirmation, by its Cancel row or by Escape, goes back to the list on the row that was chosen, with
// that row said: Otto's move list, Greta's list of moves to remember and her list of moves to replace.
TEST(MoveServiceConfirmation, DecliningKeepsTheChosenRow) {
  // A member's known moves and the list row to choose before declining the confirmation that
  // follows.
  struct Case {
    const char* name;
    std::string service;
    std::vector<std::string> known;
    // The phase the list opens in and the row chosen there; a replacement also chooses the remembered move first.
    std::string phase;
    int row;
  };
  const std::vector<Case> cases = {
      {"Otto", "delete", {"tackle", "growl", "leer"}, "moves", 2},
      {"Greta remembers", "remind", {"tackle"}, "moves", 1},
      {"Greta replaces", "remind", {"tackle", "growl", "leer", "scratch", "surf"}, "replace", 2},
  };
  for (const Case& c : cases) {
    for (const Action decline : {Action::Confirm, Action::Back}) {
      SCOPED_TRACE(std::string(c.name) + (decline == Action::Back ? " Escape" : " Cancel"));
      ServiceHarness harness("en", 40);
      Zevuduz& member = harness.member();
      member.moves.clear();
      for (const std::string& move : c.known) member.moves.push_back({move, 5, 0, {}});
      const std::vector<std::string> offered = rememberableMoves(*harness.game().database, member);
      // Row 1 of the list of moves to remember needs at least two offered moves. The other two
      // cases choose among known moves, and one offered move is enough to fill in the replacement
      // step.
      ASSERT_GT(offered.size(), c.service == "remind" && c.phase == "moves" ? 1u : 0u);
      harness.feature().moveServiceMenu(c.service, c.phase, 0, c.phase == "replace" ? offered.front() : "", "");
      // The full identifier is kept, so returning must restore the same phase, member and
      // remembered move, not merely a list of the same kind.
      const std::string list = harness.game().menus().current();
      harness.game().menus().select(c.row);
      const std::string chosen = harness.game().menus().rows().at(static_cast<std::size_t>(c.row));
      (void)harness.game().takeOutputs();
      harness.game().action(Action::Confirm);
      ASSERT_TRUE(harness.game().menus().current().find(":confirm:") != std::string::npos)
          << harness.game().menus().current();
      (void)harness.game().takeOutputs();
      // Cancel is row 0 and has to be selected explicitly, so the case does not depend on where
      // the confirmation opens. Back needs no row.
      if (decline == Action::Confirm) harness.game().menus().select(0);
      harness.game().action(decline);
      EXPECT_EQ(harness.game().menus().current(), list);
      EXPECT_EQ(harness.game().menus().selection(), c.row);
      const std::string total = std::to_string(harness.game().menus().rows().size());
      // The spoken position counts from one: chosen row 2 is announced as 3 of the number of rows.
      // The confirmation's texts were drained before declining, so this is what the return itself
      // said.
      EXPECT_EQ(harness.lastText(), chosen + ". " + std::to_string(c.row + 1) + " of " + total);
      EXPECT_EQ(member.moves.size(), c.known.size());
    }
  }
}

TEST(MoveServiceExchange, QuantityRowsAndStaleConfirmation) {
  ServiceHarness harness;
  harness.game().state.inventory["tm04"] = 1;
  harness.feature().moveServiceMenu("remind", "exchangeqty", -1, "tm04", "");
  // With a single copy, handing in one and handing in all would be the same, so the second row
  // appears only from two copies on.
  EXPECT_EQ(harness.game().menus().rows(), std::vector<std::string>{"Hand in one copy"});
  harness.game().state.inventory["tm04"] = 4;
  harness.feature().moveServiceMenu("remind", "exchangeqty", -1, "tm04", "");
  ASSERT_EQ(harness.game().menus().rows().size(), 2u);
  EXPECT_EQ(harness.game().menus().rows()[1], "Hand in all 4 copies");
  harness.game().menus().select(1);
  harness.game().choose();
  // In this phase the index field holds the number of copies, 4, and not a party position.
  EXPECT_EQ(harness.game().menus().current(), "move_service:remind:exchangeconfirm:4:tm04:");
  // The bag shrinks while the confirmation for four is open. The answer must be a refusal with the
  // bag untouched; the exchange is not quietly reduced to the three that are left.
  harness.game().state.inventory["tm04"] = 3;
  (void)harness.texts();
  harness.game().menus().select(1);
  harness.game().choose();
  EXPECT_EQ(harness.lastText(), "There are no longer that many of these machines in your Bag.");
  EXPECT_EQ(harness.game().menus().current(), "move_service:remind:exchangeconfirm:4:tm04:");
  EXPECT_EQ(harness.game().state.inventory.at("tm04"), 3);
  // Without a copy there is no quantity to offer, so opening the step ends the service instead of
  // showing an empty menu.
  harness.game().state.inventory.erase("tm04");
  harness.feature().moveServiceMenu("remind", "exchangeqty", -1, "tm04", "");
  EXPECT_EQ(harness.lastText(), "Please choose the service again.");
  EXPECT_TRUE(harness.game().menus().current().empty());
}

TEST(MoveServiceTalk, TowerRefusalAndFarewell) {
  ServiceHarness harness;
  // A running challenge is simulated by its flag alone. It has to be cleared again below, together
  // with any open menu, before the second talk can be greeted normally.
  harness.game().findFeature<TowerFeature>()->run().active = true;
  const std::vector<Heard> refused = harness.player.talkTo("Move Deleter Otto");
  EXPECT_TRUE(anyHeard(refused, "Come back after your battle or Vodara Zozuv challenge."));
  EXPECT_TRUE(harness.game().menus().current().empty() || harness.game().menus().current() == "room");
  harness.game().findFeature<TowerFeature>()->run().active = false;
  harness.game().menus().clear();
  (void)harness.player.talkTo("Move Deleter Otto");
  // The menu opens once the greeting has been heard.
  (void)harness.player.press(Action::Confirm);
  EXPECT_EQ(harness.game().menus().current(), "move_service:delete:root:-1::");
  EXPECT_EQ(harness.game().menus().rows().at(0), "Forget a move");
  EXPECT_EQ(harness.game().menus().rows().at(2), "Exchange old TMs and HMs");
  const std::vector<Heard> farewell = harness.player.press(Action::Back);
  EXPECT_TRUE(anyHeard(farewell, "See you next time."));
  EXPECT_TRUE(harness.game().menus().current().empty());
  // A service menu chosen where nobody offers it leaves the menu.
  harness.game().setCurrentRoom("home");
  EXPECT_EQ(ServiceHarness::last(harness.chooseIn("remind", "root", -1, "", "", 1)),
            "Come back to the move service when you are not in a battle.");
  EXPECT_TRUE(harness.game().menus().current().empty());
}

TEST(MoveServiceHelp, PerPhaseAndRowInBothLanguages) {
  // The step and row whose help is asked, and how the spoken text must begin and end. The middle
  // is left open, and an empty beginning accepts whatever comes first.
  struct Case {
    std::string language;
    std::string service;
    std::string phase;
    int index;
    std::string move;
    std::string old;
    int row;
    std::string starts;
    std::string ends;
  };
  // The exchange confirmation takes its copies from the index: 4 at 2000 each gives the 8000 in
  // both languages. The last row asks for party position 5 in a party of one and must get a
  // sentence about the missing member instead of move details.
  const std::vector<Case> cases = {
      {"en", "delete", "root", -1, "", "", 0, "Forgetting a move is free.", "Eggs cannot take part yet."},
      {"en", "remind", "root", -1, "", "", 1, "Remembering a move is free.", "Eggs cannot take part yet."},
      {"en", "remind", "root", -1, "", "", 2, "After you confirm, old machines", "earned are kept."},
      {"de", "remind", "root", -1, "", "", 2, "Nach deiner Bestätigung", "bleiben erhalten."},
      {"en", "remind", "exchange", -1, "", "", 0, "Hand in 1 ", "The exchange only takes place after you confirm."},
      {"en", "remind", "exchangeqty", -1, "tm04", "", 1, "Hand in 1 ",
       "2000 Riredorided. Known moves and travel help are kept."},
      {"en", "remind", "exchangeconfirm", 4, "tm04", "", 1, "Hand in 4 ",
       "8000 Riredorided. Known moves and travel help are kept."},
      {"de", "remind", "exchangeconfirm", 4, "tm04", "", 0, "4 ",
       "8000 Riredorided abgeben. Bekannte Attacken und Reisehilfen bleiben erhalten."},
      {"en", "delete", "moves", 0, "", "", 0, "Type ", " Current PP 7 out of 15."},
      {"de", "delete", "moves", 0, "", "", 0, "Typ", " Aktuelle AP 7 von 15."},
      {"en", "delete", "confirm", 0, "surf", "", 0, "Type ", ": forget Surf, free. Cancel returns to the selection."},
      {"en", "delete", "confirm", 0, "surf", "", 1, "Type ", ": forget Surf, free."},
      {"de", "delete", "confirm", 0, "surf", "", 0, "Typ", " Abbrechen kehrt zur Auswahl zurück."},
      {"en", "remind", "confirm", 0, "surf", "", 1, "", " The service is free."},
      {"de", "remind", "confirm", 0, "surf", "", 1, "", " Der Dienst ist kostenlos."},
      {"en", "remind", "moves", 5, "", "", 0, "That Dizirud is no longer in your team.", "team."},
  };
  for (const Case& one : cases) {
    ServiceHarness harness(one.language, 30);
    harness.game().state.inventory["tm04"] = 4;
    // Surf has 7 PP left on purpose, below its maximum of 15, so the deleter's help must read the
    // member's current value and not the full one.
    harness.member().moves = {{"surf", 7, 0, {}}, {"tackle", 5, 0, {}}};
    const std::string said = harness.helpIn(one.service, one.phase, one.index, one.move, one.old, one.row);
    const std::string label = one.language + " " + one.service + " " + one.phase + " row " + std::to_string(one.row);
    EXPECT_TRUE(said.starts_with(one.starts)) << label << ": " << said;
    EXPECT_TRUE(said.ends_with(one.ends)) << label << ": " << said;
  }
  // The reminder's moves carry no PP sentence; a party row past the end says nothing.
  ServiceHarness harness("en", 30);
  harness.member().moves = {{"surf", 7, 0, {}}};
  // A move that is yet to be remembered has no current PP of its own, so the sentence spoken by
  // the deleter must be missing here.
  EXPECT_EQ(harness.helpIn("remind", "moves", 0, "", "", 0).find("Current PP"), std::string::npos);
  harness.feature().moveServiceMenu("remind", "partner", -1, "", "");
  (void)harness.texts();
  // Row 3 lies past the single partner. The feature still reports the request as handled, so true
  // does not mean that something was said.
  EXPECT_TRUE(harness.feature().help(harness.game().menus().current(), 3));
  EXPECT_TRUE(harness.texts().empty());
}

}  // namespace
}  // namespace yorl::test
