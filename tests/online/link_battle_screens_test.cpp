// The Link Battle command screens and move lists, driven through the session's confirm and the screens' operations
// on a battle the session builds from the server's view of small teams.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "content/zevuduz.h"
#include "content/zevuduz_creation.h"
#include "core/audio_event.h"
#include "game/base/menu_types.h"
#include "game/base/output.h"
#include "game/game.h"
#include "game/links/party_links.h"
#include "game/links/zevuduz_links.h"
#include "game/party/profile_sections.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "game/shipped_world.h"
#include "online/battle_state_text.h"
#include "online/link_battle_screens.h"
#include "online/online_battle.h"
#include "online/online_session.h"
#include "online/online_team.h"

namespace yorl::link_battle_screens_tests {
namespace {

using Json = nlohmann::json;

// The token renew puts into the restored sign-in next to the name Ada. With it the session starts
// out signed in, so battle.get is the first request that start has to answer.
const std::string kSignedIn(64, 'a');

// Builds one team member with exactly the listed moves. The moves and the personality that
// creation gave it are replaced, so a test can count on move positions and can tell members of the
// same species apart.
Zevuduz teamMember(std::int32_t species, std::int32_t level, const std::vector<std::string>& moves,
                   std::uint32_t personality) {
  Zevuduz member = createZevuduz(test::shippedWorld(), species, level, nullptr, 12345);
  // The personality marks the individual: the preferred-move cases raise the saved one by 1 to
  // make it a different Dizirud at the same position.
  member.personality = personality;
  member.moves.clear();
  for (const std::string& move : moves) member.moves.push_back(ZevuduzMove{move, 0, 0, {}});
  return member;
}

// Three members; the first knows four moves, so its list can be reordered.
std::vector<Zevuduz> ownParty() {
  // All three are species 25 and differ in level, personality and moves. Own positions matter to
  // the tests: on the first member Thunderbolt is 0, Quick Attack 1, Tackle 2 and Growl 3. The
  // second has two moves, the third a single one.
  return {teamMember(25, 50, {"thunderbolt", "quick", "tackle", "growl"}, 305419896),
          teamMember(25, 40, {"tackle", "growl"}, 17), teamMember(25, 30, {"tackle"}, 99)};
}

// The battle's id as the game server names it.
const std::string kBattleId = "0123456789abcdef0123456789abcdef";

// Holds one game and one session and plays the game server itself. A request is taken from the
// session with sent, a reply goes in through answer, and time moves when clock_ is set to the
// session's next poll and handed to tick. No network and no real waiting are involved. The usual
// order is start, then calls on screens or session, then checks on rows, heard and command.
class LinkBattleScreens : public ::testing::Test {
 protected:
  // Leaves a signed-in session with its online screen open and no battle. Tests that need a battle
  // call start, which throws this pair away and builds a new one.
  LinkBattleScreens() { renew(true); }

  // This reference and those from the two accessors below end with the next renew. A test that
  // calls start again has to fetch them anew.
  OnlineSession& session() { return *session_; }
  // The namespace is spelled out because the fixture has the same name as the class under test,
  // and inside the fixture the plain name means the fixture.
  yorl::LinkBattleScreens& screens() { return session().linkBattleScreens(); }
  test::PlayedGame& game() { return player_->played; }

  // A new game with a signed-in session, its online screen open or not.
  void renew(bool open) {
    // The old session goes first because it was built on the old player's game. Replacing the
    // player before it would leave the session attached to a destroyed game.
    session_.reset();
    player_ = std::make_unique<test::ShippedPlayer>("en");
    session_ = std::make_unique<OnlineSession>(player_->game);
    session().restoreSignIn(Json{{"token", kSignedIn}, {"username", "Ada"}}.dump());
    if (open) session().open(0);
    (void)player_->played.takeOutputs();
  }

  // The battle of the two parties with the own side given, as a signed-in session builds it from the server's first
  // view of the battle (Ada on side a, Bram on side b); the saved party is the own one. The opening messages are
  // read.
  void start(std::uint32_t side = 0, std::vector<Zevuduz> own = ownParty()) {
    const Database& database = test::shippedWorld();
    // Both teams are written to text before own is moved into the saved party further down; after
    // that move it would have nothing left to write.
    const std::string ownText = writeOnlineTeam(database, own);
    const std::string otherText = writeOnlineTeam(database, ownParty());
    side_ = side;
    renew(false);
    // The saved party has to be in place in the new game, not the old one, so this follows renew.
    // Its members match the battle's own team, which lets a chosen move be written back to the
    // same Dizirud.
    game().state.party = std::move(own);
    session().startEncounterBattle(kBattleId, 0);
    // The first view is asked for with details, unlike the later polls. A failed ASSERT in here
    // ends start but not the test that called it; battle then throws for a test that goes on
    // without an engine.
    ASSERT_EQ(sent(), (Json{{"action", "battle.get"}, {"id", kBattleId}, {"details", true}}));
    Json first = view("running");
    // The server names teams by side, not by owner: on side 0 the own team is teamA, on side 1 it
    // is teamB and the other party takes teamA.
    first["teamA"] = side == 0 ? ownText : otherText;
    first["teamB"] = side == 0 ? otherText : ownText;
    // A fixed seed gives the battle the same start in each run.
    first["seed"] = 7;
    answer(first);
    ASSERT_NE(session().linkBattle(), nullptr);
    // Confirms one opening message after the other until another screen appears. The guard ends
    // the loop after 400 confirms, so a narration that does not finish shows up as a failed check
    // and not as a hanging test.
    for (int guard = 0; guard < 400 && session().screen() == "narration"; ++guard) {
      session().choose(game().menus().selection());
    }
    (void)game().takeOutputs();
  }

  // The server's view of the battle on the own side, at turn 0.
  Json view(const std::string& phase) const {
    // The names belong to the sides, not to the player: with side_ 1 the opponent is Ada, though
    // the session is still signed in under that name. Teams, seed, commands and reason are left
    // out here and added by the callers that need them.
    return Json{{"id", kBattleId}, {"side", side_ == 0 ? "a" : "b"},        {"phase", phase},
                {"turn", 0},       {"rules", std::string(kOnlineRulesTag)}, {"nameA", "Ada"},
                {"nameB", "Bram"}};
  }

  // The server's reply with the data to the request the session holds.
  void answer(const Json& data) { session().response(200, Json{{"ok", true}, {"data", data}}.dump()); }

  // The session's next due poll, answered with a finished view of the battle for the reason.
  void finishWith(const std::string& reason) {
    // Moving the clock to exactly the due time makes tick send the poll at once.
    clock_ = session().nextPoll();
    session().tick(clock_);
    // The teams are known by now, so this poll carries no details flag. Taking the request also
    // empties the slot before the reply goes in.
    ASSERT_EQ(sent(), (Json{{"action", "battle.get"}, {"id", kBattleId}}));
    Json finished = view("finished");
    finished["reason"] = reason;
    answer(finished);
  }

  // Turn 0 played from the server's view, both sides switching to their second member, with the battle's own game
  // keeping a snapshot of the teams with each message (which the program's own settings leave off). The turn's
  // messages stay queued, the first on display; its snapshot is returned.
  std::shared_ptr<const BattlePresentationState> playSwitchTurnWithSnapshots() {
    // Has to be on before the turn is played, because a snapshot is attached when its message is
    // made. Messages already produced would not gain one.
    battle().game().screen().presentBattleSnapshots = true;
    clock_ = session().nextPoll();
    session().tick(clock_);
    EXPECT_EQ(sent(), (Json{{"action", "battle.get"}, {"id", kBattleId}}));
    const Json switchCommand{{"kind", "switch"}, {"index", 1}};
    Json turn = view("running");
    // One command per side, side a first. Index 1 is the second member, who is healthy in both
    // teams, so the order in which the two switches run makes no difference to what the tests
    // expect.
    turn["commands"] = Json::array({switchCommand, switchCommand});
    (void)game().takeOutputs();
    // Both commands in the view make the session play the turn and ask for an acknowledgement
    // straight away. That request has to be taken and answered before the messages can be read to
    // their end.
    answer(turn);
    EXPECT_EQ(sent().value("action", std::string()), "battle.ack");
    // The server holds the acknowledgement.
    turn["acknowledged"] = true;
    answer(turn);
    EXPECT_EQ(session().screen(), "narration");
    std::shared_ptr<const BattlePresentationState> shown;
    for (const GameOutput& output : game().takeOutputs()) {
      // Outputs without text, such as a lone sound, are passed over. With no spoken output the
      // result stays null, so callers check it before use. The loop also drains the outputs, and a
      // later heard starts from nothing.
      if (!output.text.empty()) shown = output.battleSnapshot;
    }
    return shown;
  }

  // The battle's engine; the test fails at once without one.
  OnlineBattle& battle() {
    OnlineBattle* built = session().linkBattle();
    // Throws because ASSERT macros need a function that returns void, and there is no battle a
    // reference could point to.
    if (built == nullptr) throw std::logic_error("no Link Battle built");
    return *built;
  }

  // The engine's own object, so a change to its hp, pp or locks takes effect in the battle. It can
  // differ from the ownActive of the screens, which comes from the message on display while
  // messages are queued.
  Zevuduz& ownActive() { return battle().active(side_); }

  // Puts the member's moves into the display order given as own positions, shifting rows on its move list as the
  // player would.
  void orderMoves(std::int32_t position, const std::vector<std::int32_t>& order) {
    // The profile fixes which member the move list belongs to, so it has to be opened before
    // attackMenu(true) lists the moves.
    screens().showProfile(position);
    screens().attackMenu(true);
    // Fills the rows from the top, pulling each wanted move up to its target. For {2, 0, 1, 3}
    // from the own order, position 2 is found at row 2 and shifted up twice, giving {0, 2, 1, 3}
    // and then {2, 0, 1, 3}; the other targets already match.
    for (std::size_t target = 0; target < order.size(); ++target) {
      // Read again for each target, since the shifts before it have moved the rows below.
      const std::vector<std::int32_t> now = screens().moveOrder(position);
      auto at = static_cast<std::size_t>(std::find(now.begin(), now.end(), order[target]) - now.begin());
      ASSERT_LT(at, now.size()) << "no move at own position " << order[target];
      // Stops at the target row, so rows that earlier rounds have filled are not disturbed. Each
      // shift works on the selected row, which is why the row is selected first.
      for (; at > target; --at) {
        game().menus().select(static_cast<std::int32_t>(at));
        screens().shiftMove(-1);
      }
    }
    ASSERT_EQ(screens().moveOrder(position), order);
    (void)game().takeOutputs();
  }

  // Takes the texts out of the game: a second call returns just what was spoken since the first.
  // Tests call it and drop the result to clear earlier speech.
  std::vector<std::string> heard() { return test::takeSpokenTexts(game()); }

  // Returns a copy, so rows kept from before a shift or a language change can still be compared
  // afterwards.
  std::vector<std::string> rows() const { return player_->played.menus().rows(); }

  // The request the screens handed over, null when none.
  Json sent() {
    // Taking a request removes it from the session. An empty text stands for no request and
    // becomes a null value, because parsing an empty text would throw.
    const std::string text = session().takeRequest();
    return text.empty() ? Json() : Json::parse(text);
  }

  // The kind and index of the battle command sent, after checking it is one.
  std::pair<std::string, std::int32_t> command() {
    const Json request = sent();
    // Polls and cancels carry no kind, so they are reported here along with a missing request. The
    // failure does not stop the test; the empty kind returned then fails the caller's comparison
    // as well.
    if (!request.is_object() || !request.contains("kind")) {
      ADD_FAILURE() << "no battle command: " << request.dump();
      return {};
    }
    EXPECT_EQ(request.at("action"), "battle.command");
    return {request.at("kind").get<std::string>(), request.at("index").get<std::int32_t>()};
  }

  using Sent = std::pair<std::string, std::int32_t>;

  // Declared before the session, because members are destroyed in reverse order and the session
  // has to go before the game it was built on.
  std::unique_ptr<test::ShippedPlayer> player_;
  std::unique_ptr<OnlineSession> session_;
  // 0 for side a and 1 for side b. It doubles as the index of the own team in the battle's
  // parties.
  std::uint32_t side_ = 0;
  std::uint64_t clock_ = 0;
};

// The spoken line is the title, then the focused row and its place among the rows. The refused
// Item row leaves the menu open with its four rows, so the player can pick again without reopening
// it.
TEST_F(LinkBattleScreens, CombatMenuOffersTheFourRowsUnderItsTitleAndTheItemRowRefusesTheBag) {
  start();
  screens().combatMenu();
  EXPECT_EQ(session().screen(), "combat");
  EXPECT_EQ(game().menus().current(), "online");
  EXPECT_EQ(game().menus().key(), "online:combat");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Fight", "Switch Dizirud", "Item", "Give up"}));
  const std::vector<std::string> said = heard();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "Link Battle. Fight. 1 of 4");

  session().choose(2);
  EXPECT_EQ(heard(), (std::vector<std::string>{"You cannot use Bag items in Link Battles. Held items work as usual."}));
  EXPECT_EQ(session().screen(), "combat");
  EXPECT_EQ(rows().size(), 4U);
}

TEST_F(LinkBattleScreens, QueuedMessagesComeFirstAndTheMenuFollowsTheLastWithTheBattleItself) {
  start();
  const std::shared_ptr<const BattlePresentationState> earlier = playSwitchTurnWithSnapshots();
  ASSERT_NE(earlier, nullptr);
  EXPECT_EQ(session().screen(), "narration");
  EXPECT_TRUE(game().menus().current().empty());
  // The screens show the team of the message on display.
  EXPECT_EQ(&screens().ownActive(), &earlier->party.at(static_cast<std::size_t>(earlier->playerActive)));

  ASSERT_TRUE(session().linkBattleStanding().messagesQueued);
  for (int guard = 0; guard < 400 && session().screen() == "narration"; ++guard) {
    session().choose(0);
    // One message at a time.
    EXPECT_LE(heard().size(), 1U);
  }
  EXPECT_EQ(session().screen(), "combat");
  EXPECT_FALSE(session().linkBattleStanding().messagesQueued);
  EXPECT_EQ(&screens().ownActive(), &battle().active(0));
  screens().combatMenu();
  EXPECT_EQ(heard().back(), "Link Battle. Fight. 1 of 4");
}

// The one test on the session as the constructor leaves it. The menu and the status together speak
// a single text, and asking for the own active member throws because there is no team to take it
// from.
TEST_F(LinkBattleScreens, WithoutABattleTheCommandMenuIsTheWaitingScreen) {
  screens().combatMenu();
  EXPECT_EQ(session().screen(), "waiting");
  screens().status();
  EXPECT_EQ(session().screen(), "waiting");
  EXPECT_EQ(heard().size(), 1U);
  EXPECT_THROW(screens().ownActive(), std::logic_error);
}

TEST_F(LinkBattleScreens, ProfileTextsComeFromTheMessageOnDisplayElseFromTheBattle) {
  // A message of the turn on display; the battle itself then names a member anew.
  start();
  const std::shared_ptr<const BattlePresentationState> shown = playSwitchTurnWithSnapshots();
  ASSERT_NE(shown, nullptr);
  // Changes the battle's member after the snapshot was taken. The snapshot is a separate copy, so
  // the new name must stay out of the profile until the last message has been read.
  battle().party(0)[1].nickname = "Sparkle";
  EXPECT_EQ(screens().profileSectionText(1, 0).find("Sparkle"), std::string::npos);
  EXPECT_EQ(screens().profileSectionText(1, 0),
            game().featureContext().links.get<ZevuduzTexts>().profileSectionText(shown->party[1], 0));
  // The team has positions 0 to 2 and the sides are 0 and 1, so 3 and 2 are the first values
  // outside. The side is checked again after the last message, because the team then comes from
  // the battle instead of the snapshot.
  EXPECT_THROW(screens().profileSectionText(3, 0), std::out_of_range);
  EXPECT_THROW(screens().shownTeam(2), std::out_of_range);
  // Every message read: the battle's own team.
  for (int guard = 0; guard < 400 && session().screen() == "narration"; ++guard) session().choose(0);
  ASSERT_EQ(session().screen(), "combat");
  EXPECT_NE(screens().profileSectionText(1, 0).find("Sparkle"), std::string::npos);
  EXPECT_EQ(screens().profileSectionText(1, 0), battle().zevuduzText(0, 1, 0));
  EXPECT_THROW(screens().shownTeam(2), std::out_of_range);
}

// A result of -1 means the battle still runs; 0 and 2 are both ends. The third case sets both
// conditions and shows that the ended battle takes precedence over the command already sent.
TEST_F(LinkBattleScreens, WithoutAnOwnChoiceTheMenuWaitsOrSaysWhyNot) {
  struct Case {
    const char* what;
    bool submitted;
    std::int32_t result;
    std::string said;
  };
  const std::vector<Case> cases{
      {"a command already went out", true, -1, "Waiting for your opponent."},
      {"the battle ended here first", false, 0, "The battle result is being confirmed."},
      {"both", true, 2, "The battle result is being confirmed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts a new battle, since the result and the submitted command of the case before
    // would still be in force.
    start();
    screens().combatMenu();
    if (c.submitted) {
      // A switch sent, and the server's view holding it.
      screens().switchMenu(true);
      session().choose(1);
      ASSERT_EQ(command(), (Sent{"switch", 1}));
      // The command has to be confirmed by a view marked as submitted; taking the request alone
      // would leave the session waiting for its reply.
      Json held = view("running");
      held["submitted"] = true;
      answer(held);
    }
    (void)heard();
    battle().result = c.result;
    screens().combatMenu();
    EXPECT_EQ(session().screen(), "turnwait");
    EXPECT_EQ(heard(), std::vector<std::string>{c.said});
    // No menu and no rows are left, so a key press cannot send a second command for the turn.
    EXPECT_TRUE(game().menus().current().empty());
    EXPECT_TRUE(rows().empty());
  }
}

// Three different states tie the active Dizirud to its next action. The menu then has a single
// row, and the command is attack with index 0 in each case, whichever move is under way: the lock
// decides what happens and not the index.
TEST_F(LinkBattleScreens, ABoundDizirudGetsTheSingleForcedRow) {
  struct Case {
    const char* what;
    void (*bind)(Zevuduz&);
    std::string row;
  };
  const std::vector<Case> cases{
      {"recharging", [](Zevuduz& z) { z.rechargeTurns = 1; }, "Continue the recharge turn"},
      {"rampaging", [](Zevuduz& z) { z.rampageTurns = 2; }, "Continue the move"},
      {"two-turn move",
       [](Zevuduz& z) {
         z.lockedMove = LockedMove{"thunderbolt", 0, 0};
       },
       "Continue the move"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    c.bind(ownActive());
    screens().combatMenu();
    EXPECT_EQ(session().screen(), "forced");
    EXPECT_EQ(rows(), std::vector<std::string>{c.row});
    EXPECT_EQ(heard().back(), "Link Battle. " + c.row + ". 1 of 1");
    session().choose(0);
    EXPECT_EQ(command(), (Sent{"attack", 0}));
  }
}

// A fainted active member cannot fight, so the command menu is skipped. The focus starts at 1
// because position 0 has no hp left, and the chosen row is sent as replace, not as switch.
TEST_F(LinkBattleScreens, AFaintedOwnDizirudGoesStraightToTheReplacementList) {
  start();
  ownActive().hp = 0;
  screens().combatMenu();
  EXPECT_EQ(session().screen(), "switch");
  EXPECT_EQ(game().menus().key(), "online:switch");
  ASSERT_EQ(rows().size(), 3U);
  // The focus starts on the first member that can battle.
  EXPECT_EQ(game().menus().selection(), 1);
  const std::vector<std::string> said = heard();
  ASSERT_FALSE(said.empty());
  // rfind with position 0 looks for the text at the very start only, which makes it a prefix test.
  // The rest of the line depends on the member's row text.
  EXPECT_EQ(said.back().rfind("Choose a Dizirud to battle. ", 0), 0U) << said.back();
  session().choose(2);
  EXPECT_EQ(command(), (Sent{"replace", 2}));
  EXPECT_EQ(session().screen(), "turnwait");
}

// The kind is settled by the active member's hp at the moment of the choice, not when the list was
// opened. With hp left, row 1 sends switch 1; in the second half the member faints under the open
// list, and row 2 sends replace 2.
TEST_F(LinkBattleScreens, TheSwitchRowDecidesSwitchOrReplaceWhenChosen) {
  start();
  screens().combatMenu();
  session().choose(1);
  EXPECT_EQ(session().screen(), "switch");
  EXPECT_EQ(heard().back().rfind("Switch Dizirud. ", 0), 0U);
  session().choose(1);
  EXPECT_EQ(command(), (Sent{"switch", 1}));

  start();
  screens().switchMenu(true);
  // Fainted while the list was shown: the same row now sends in a replacement.
  ownActive().hp = 0;
  session().choose(2);
  EXPECT_EQ(command(), (Sent{"replace", 2}));
}

// The own side has nothing to decide while the opponent picks a replacement, but the server still
// needs a command from both sides. Opening the menu therefore sends a wait with index 0 without
// asking the player.
TEST_F(LinkBattleScreens, WhenOnlyTheOpponentMustReplaceTheTurnIsAWait) {
  start();
  battle().active(1).hp = 0;
  screens().combatMenu();
  EXPECT_EQ(command(), (Sent{"wait", 0}));
  EXPECT_EQ(heard(), std::vector<std::string>{"Decision submitted. Waiting for your opponent."});
  EXPECT_EQ(session().screen(), "turnwait");
}

// The winner is 0 for side a, 1 for side b, 2 for a draw and -1 for no known winner. Victory means
// that the winner equals the own side: winner 1 on side 1 defeats Ada, while winner 1 on side 0 is
// a loss against Bram.
TEST_F(LinkBattleScreens, TheResultTextFollowsTheWinnerAndAVictorySoundsOnlyOnce) {
  struct Case {
    std::int32_t winner;
    std::uint32_t side;
    std::string text;
  };
  const std::vector<Case> cases{
      {0, 0, "Victory! You defeated Bram!"},
      {1, 1, "Victory! You defeated Ada!"},
      {1, 0, "You lost the Link Battle against Bram."},
      {0, 1, "You lost the Link Battle against Ada."},
      {2, 0, "A draw against Bram!"},
      {2, 1, "A draw against Ada!"},
      {-1, 0, "The Link Battle is over."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    start(c.side);
    // The battle ran to its end here, and the server's view confirms it.
    battle().result = c.winner;
    // The result set by hand is not announced until the server's finished view arrives; that reply
    // brings up the result screen.
    finishWith("complete");
    EXPECT_EQ(session().screen(), "result");
    EXPECT_TRUE(game().menus().current().empty());
    EXPECT_TRUE(screens().resultAnnounced());
    const bool victory = c.winner == static_cast<std::int32_t>(c.side);
    // The first round reads what the finished view produced. The combatMenu call at the end of the
    // round shows the result again, and the second round expects the same text without sound or
    // vibration, since it has been announced already.
    for (int showing = 0; showing < 2; ++showing) {
      SCOPED_TRACE(showing);
      const std::vector<GameOutput> outputs = game().takeOutputs();
      ASSERT_EQ(outputs.size(), 1U);
      EXPECT_EQ(outputs[0].text, c.text);
      if (victory && showing == 0) {
        EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::GymVictory});
        EXPECT_EQ(outputs[0].vibrations, std::vector<std::int32_t>{6});
      } else {
        EXPECT_TRUE(outputs[0].cues.empty());
        EXPECT_TRUE(outputs[0].vibrations.empty());
      }
      screens().combatMenu();
    }
    (void)game().takeOutputs();
  }
}

// Walks from the roster to the second member, who knows two moves. Of the profile's rows, 0 opens
// a table, 3 the move list and 7 plays the cry.
TEST_F(LinkBattleScreens, TheRosterLeadsToTheProfileWhoseSectionsOpenTablesTheCryAndTheMoves) {
  start();
  screens().switchMenu(false);
  EXPECT_EQ(session().screen(), "roster");
  EXPECT_EQ(game().menus().key(), "online:roster");
  ASSERT_EQ(rows().size(), 3U);
  EXPECT_EQ(heard().back().rfind("Your party. ", 0), 0U);

  session().choose(1);
  EXPECT_EQ(session().screen(), "profile");
  EXPECT_EQ(screens().profileSlot(), 1);
  EXPECT_EQ(game().menus().key(), "online:profile:1");
  EXPECT_EQ(rows(), profileSectionLabels(game().localization, false));
  (void)heard();

  session().choose(7);
  const std::vector<GameOutput> cry = game().takeOutputs();
  // The cry is a single output with a sound and no text, so speech does not cover it. Its name
  // ends in the species number, 25.
  ASSERT_EQ(cry.size(), 1U);
  EXPECT_TRUE(cry[0].text.empty());
  EXPECT_EQ(cry[0].sounds, std::vector<std::string>{"cry.25"});
  EXPECT_EQ(session().screen(), "profile");

  session().choose(0);
  EXPECT_TRUE(game().table().tableViewOpen());
  // With a table open, back closes just the table. The profile below it stays, so the next choice
  // still acts on its rows.
  session().back();
  EXPECT_FALSE(game().table().tableViewOpen());

  session().choose(3);
  EXPECT_EQ(session().screen(), "moves");
  EXPECT_EQ(game().menus().key(), "online:moves:1");
  ASSERT_EQ(rows().size(), 2U);
  EXPECT_EQ(rows()[0].rfind("Tackle", 0), 0U);
  session().choose(1);
  EXPECT_TRUE(game().table().tableViewOpen());
}

// showProfile accepts position 5 without complaint; the member is looked up when a section is
// chosen, and that throws. The lookup has to come before the screen changes, or the session would
// be left on a move list without a member.
TEST_F(LinkBattleScreens, AProfileOutsideTheTeamFailsWithoutChangingTheScreen) {
  start();
  screens().switchMenu(false);
  session().choose(2);
  screens().showProfile(5);
  EXPECT_THROW(session().choose(3), std::out_of_range);
  EXPECT_EQ(session().screen(), "profile");
  EXPECT_THROW(screens().orderedMember(3), std::out_of_range);
}

// Row 3 asks for confirmation and row 1 there gives up. A cancel is the sole request: no command
// is held, and the slot is empty once the cancel has been taken.
TEST_F(LinkBattleScreens, GivingUpEndsTheBattleThroughTheServerNeverByAForfeitCommand) {
  start();
  screens().combatMenu();
  session().choose(3);
  (void)heard();
  session().choose(1);
  EXPECT_EQ(sent(), (Json{{"action", "battle.cancel"}, {"id", kBattleId}}));
  EXPECT_TRUE(session().linkBattleStanding().cancelPending);
  EXPECT_FALSE(session().linkBattleStanding().commandHeld);
  EXPECT_EQ(session().takeRequest(), "");
}

TEST_F(LinkBattleScreens, TheStatusLineCountsTheShownTeam) {
  // The message on display still shows the whole team ready; the battle itself has moved on.
  start();
  const std::shared_ptr<const BattlePresentationState> shown = playSwitchTurnWithSnapshots();
  ASSERT_NE(shown, nullptr);
  // Faints the second member of side a and the first and third of side b in the engine itself.
  // Seen from side b this leaves 1 of 3 in the own team and 2 of 3 in Ada's; a snapshot taken
  // earlier still counts 3 and 3.
  const auto moveOn = [this] {
    battle().party(0)[1].hp = 0;
    battle().party(1)[0].hp = 0;
    battle().party(1)[2].hp = 0;
  };
  moveOn();
  screens().status();
  const std::string overview = game().featureContext().links.get<ZevuduzWording>().battleOverviewLine(
      shown->party.at(static_cast<std::size_t>(shown->playerActive)),
      shown->opponents.at(static_cast<std::size_t>(shown->opponentActive)));
  EXPECT_EQ(heard(), std::vector<std::string>{overview + " Your team: 3 out of 3 Dizirud can battle. Bram: 3 out of "
                                                         "3 Dizirud can battle."});
  // Asking for the status does not use up the message on display, so the player can still read on
  // from it.
  EXPECT_EQ(session().screen(), "narration");

  // On side b with every message read: the battle's own teams.
  start(1);
  moveOn();
  screens().status();
  EXPECT_EQ(heard(),
            std::vector<std::string>{game().featureContext().links.get<ZevuduzWording>().battleOverviewLine(
                                         battle().party(1)[0], battle().party(0)[0]) +
                                     " Your team: 1 out of 3 Dizirud can battle. Ada: 2 out of 3 Dizirud can battle."});
}

// Row 0 has the focus when the question opens, so a second confirm in a row goes back to the full
// command menu instead of ending the battle.
TEST_F(LinkBattleScreens, TheQuitConfirmationKeepsBattlingOnItsFirstRow) {
  start();
  screens().combatMenu();
  session().choose(3);
  EXPECT_EQ(session().screen(), "quit");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Keep battling", "Give up"}));
  EXPECT_EQ(heard().back(), "End the Link Battle? Keep battling. 1 of 2");
  session().choose(0);
  EXPECT_EQ(session().screen(), "combat");
  EXPECT_EQ(rows().size(), 4U);
}

// ---- the move lists ----

TEST_F(LinkBattleScreens, ShiftingAMoveSpeaksOnlyTheMoveAndItsPositionAndTheFocusFollows) {
  // The order lists own positions by row. Shifting row 1 up turns {0, 1, 2, 3} into {1, 0, 2, 3};
  // shifting row 2 down then gives {1, 0, 3, 2}. The spoken position counts from 1, so row 0 is
  // announced as position 1 and row 3 as position 4.
  start();
  screens().combatMenu();
  session().choose(0);
  EXPECT_EQ(session().screen(), "attack");
  EXPECT_EQ(game().menus().key(), "online:attack:0");
  const std::vector<std::string> before = rows();
  ASSERT_EQ(before.size(), 4U);
  (void)heard();

  game().menus().select(1);
  screens().shiftMove(-1);
  EXPECT_EQ(heard(), std::vector<std::string>{"Moved Quick Attack to position 1."});
  EXPECT_EQ(game().menus().selection(), 0);
  EXPECT_EQ(rows(), (std::vector<std::string>{before[1], before[0], before[2], before[3]}));
  EXPECT_EQ(screens().moveOrder(0), (std::vector<std::int32_t>{1, 0, 2, 3}));
  EXPECT_EQ(screens().orderedMember(0).moves.at(0).id, "quick");

  game().menus().select(2);
  screens().shiftMove(1);
  EXPECT_EQ(heard(), std::vector<std::string>{"Moved Tackle to position 4."});
  EXPECT_EQ(game().menus().selection(), 3);
  EXPECT_EQ(screens().moveOrder(0), (std::vector<std::int32_t>{1, 0, 3, 2}));
  // The order is a view: the battle's own list is untouched.
  EXPECT_EQ(ownActive().moves.at(0).id, "thunderbolt");
}

// A refused shift has to leave rows, focus and order as they were. The command menu counts as no
// move list, even though its rows could be shifted in the same way.
TEST_F(LinkBattleScreens, ShiftingRefusesAtTheEdgesForStruggleAndOutsideAMoveList) {
  start();
  screens().combatMenu();
  (void)heard();
  screens().shiftMove(1);
  EXPECT_EQ(heard(), std::vector<std::string>{"Open a move list first."});

  session().choose(0);
  (void)heard();
  struct Edge {
    std::int32_t selection;
    int step;
  };
  for (const Edge& edge : {Edge{0, -1}, Edge{3, 1}}) {
    const std::vector<std::string> shown = rows();
    game().menus().select(edge.selection);
    screens().shiftMove(edge.step);
    EXPECT_EQ(heard(), std::vector<std::string>{"Already at the end of the list."});
    EXPECT_EQ(rows(), shown);
    EXPECT_EQ(game().menus().selection(), edge.selection);
    EXPECT_EQ(screens().moveOrder(0), (std::vector<std::int32_t>{0, 1, 2, 3}));
  }

  // With no pp left in any move the list shrinks to the Struggle row. It has to be opened again to
  // show this, and since that row stands for none of the four own moves, there is nothing in the
  // order to shift.
  for (ZevuduzMove& move : ownActive().moves) move.pp = 0;
  screens().attackMenu(false);
  ASSERT_EQ(rows(), std::vector<std::string>{"Struggle, no other move available"});
  (void)heard();
  screens().shiftMove(-1);
  EXPECT_EQ(heard(), std::vector<std::string>{"Struggle cannot be moved."});
  EXPECT_EQ(screens().moveOrder(0), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

// An order is kept for each member and fits just one number of moves. The first goes from four
// moves to three, so its {3, 2, 1, 0} would point past the end; the second goes from two to three,
// so its {1, 0} would hide the new move. Both fall back to {0, 1, 2}.
TEST_F(LinkBattleScreens, AnOrderWhoseLengthNoLongerFitsStartsAgainFromTheOwnOrder) {
  start();
  orderMoves(0, {3, 2, 1, 0});
  orderMoves(1, {1, 0});
  EXPECT_EQ(screens().orderedMember(0).moves.at(0).id, "growl");
  // The second member learned a move, the first lost one.
  battle().party(0)[1].moves.push_back(ZevuduzMove{"thunderbolt", 10, 0, {}});
  ownActive().moves.pop_back();
  EXPECT_EQ(screens().orderedMember(1).moves.at(0).id, "tackle");
  EXPECT_EQ(screens().moveOrder(1), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(screens().orderedMember(0).moves.at(0).id, "thunderbolt");
  EXPECT_EQ(screens().moveOrder(0), (std::vector<std::int32_t>{0, 1, 2}));
  // The orders follow the team's size.
  EXPECT_EQ(screens().orderedMembers(), 3U);
}

// The lock holds a slot in the own order, here 2. In the display order {2, 0, 1, 3} that move
// stands in row 0, so the ordered copy needs slot 0; an unchanged 2 would point at Quick Attack.
TEST_F(LinkBattleScreens, ALockedSlotFollowsItsMoveIntoTheDisplayOrder) {
  start();
  ownActive().lockedMove = LockedMove{"tackle", 2, 0};
  orderMoves(0, {2, 0, 1, 3});
  const Zevuduz ordered = screens().orderedMember(0);
  ASSERT_TRUE(ordered.lockedMove);
  EXPECT_EQ(ordered.lockedMove->slot, 0U);
  EXPECT_EQ(ordered.moves.at(ordered.lockedMove->slot).id, "tackle");
}

// The display order exists in this game alone, so a command has to carry the own position for both
// games to play the same move. Row 1 sends 1 in the own order, and after the shift row 0 sends 1
// as well.
TEST_F(LinkBattleScreens, CommandsNameTheMoveByItsOwnPositionWhateverTheDisplayOrder) {
  start();
  screens().combatMenu();
  session().choose(0);
  session().choose(1);
  EXPECT_EQ(command(), (Sent{"attack", 1}));
  EXPECT_EQ(screens().lastMove(0), "quick");

  start();
  screens().combatMenu();
  session().choose(0);
  game().menus().select(1);
  screens().shiftMove(-1);
  // The row actions were not rebuilt: row 0 now stands for the moved move.
  session().choose(0);
  EXPECT_EQ(command(), (Sent{"attack", 1}));
}

// Shifting row 3 up gives the order {0, 1, 3, 2}, so row 2 stands for own position 3, Growl. The
// command and the saved preferred move both have to follow that position and not the row.
TEST_F(LinkBattleScreens, AChosenMoveReachesTheSavedPartyThroughTheSubmission) {
  start();
  game().state.flags.insert("setting:remember-moves");
  screens().combatMenu();
  session().choose(0);
  game().menus().select(3);
  screens().shiftMove(-1);
  session().choose(2);
  EXPECT_EQ(command(), (Sent{"attack", 3}));
  EXPECT_EQ(game().state.party[0].preferredMove, "growl");
}

// ---- the preferred move of the saved party ----

TEST_F(LinkBattleScreens, TheChosenMoveBecomesThePreferredMoveOfTheSameSavedDizirudOnly) {
  struct Case {
    const char* what;
    bool remember;
    bool eggFirst;
    bool otherDizirud;
    OnlineCommand command;
    std::string preferred;
  };
  // A command is a kind and an index: kind 0 attacks with the move at the own position, kind 1
  // switches to a member. So {0, 2} names Tackle and {0, 1} Quick Attack, while {1, 1} must not be
  // read as the move at position 1.
  const std::vector<Case> cases{
      {"remembered", true, false, false, {0, 2}, "tackle"},
      {"an egg before it is skipped", true, true, false, {0, 1}, "quick"},
      {"setting off", false, false, false, {0, 2}, ""},
      {"another Dizirud at the position", true, false, true, {0, 2}, ""},
      {"a switch is no move", true, false, false, {1, 1}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Zevuduz> own = ownParty();
    start(0, own);
    if (c.remember)
      game().state.flags.insert("setting:remember-moves");
    else
      game().state.flags.erase("setting:remember-moves");
    std::vector<Zevuduz>& saved = game().state.party;
    if (c.otherDizirud) saved[0].personality += 1;
    std::size_t at = 0;
    if (c.eggFirst) {
      // The egg has the same species and personality as the first member, so its remaining
      // eggSteps are what sets it apart. It pushes the real member to saved position 1, where the
      // preferred move has to land.
      Zevuduz egg = teamMember(25, 1, {"tackle"}, 305419896);
      egg.eggSteps = 100;
      saved.insert(saved.begin(), egg);
      at = 1;
    }
    screens().writeBackPreferredMove(c.command);
    EXPECT_EQ(saved[at].preferredMove, c.preferred);
    if (c.eggFirst) {
      EXPECT_EQ(saved[0].preferredMove, "");
    }
  }
}

// In both states the command is an attack with index 0 that the player did not pick as a move.
// Taken at its word it would store Thunderbolt, the move at position 0, as preferred.
TEST_F(LinkBattleScreens, AStruggleOrABoundDizirudWritesNoPreferredMove) {
  for (const bool bound : {true, false}) {
    SCOPED_TRACE(bound);
    start();
    game().state.flags.insert("setting:remember-moves");
    if (bound) {
      ownActive().rechargeTurns = 1;
    } else {
      for (ZevuduzMove& move : ownActive().moves) move.pp = 0;
    }
    screens().writeBackPreferredMove(OnlineCommand{0, 0});
    EXPECT_EQ(game().state.party[0].preferredMove, "");
  }
}

TEST_F(LinkBattleScreens, TheAttackListStartsOnTheLastMoveElseOnTheRememberedPreferredMove) {
  struct Case {
    const char* what;
    bool remember;
    std::string last;
    std::int32_t selection;
  };
  // The saved member prefers "tackle" (own position 2); the display order puts it third of {1, 0, 2, 3}.
  const std::vector<Case> cases{
      {"preferred move with the setting", true, "", 2},
      {"no preferred move without it", false, "", 0},
      {"last move wins", true, "growl", 3},
      {"last move without the setting", false, "quick", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    // Set in each case, with the setting on or off. With it off the saved preference still exists
    // but must have no effect on the focus, and the ordered member shows it as empty.
    game().state.party[0].preferredMove = "tackle";
    if (c.remember)
      game().state.flags.insert("setting:remember-moves");
    else
      game().state.flags.erase("setting:remember-moves");
    // Rows now stand for Quick Attack, Thunderbolt, Tackle and Growl. That is why Tackle is
    // expected at row 2, Growl at 3 and Quick Attack at 0.
    orderMoves(0, {1, 0, 2, 3});
    if (!c.last.empty()) {
      // The move is chosen on the attack list; choosing it may make it the preferred one, which this case sets.
      screens().attackMenu(false);
      const std::vector<ZevuduzMove> shown = screens().orderedMember(0).moves;
      const auto row = std::find_if(shown.begin(), shown.end(), [&c](const ZevuduzMove& m) { return m.id == c.last; });
      ASSERT_NE(row, shown.end());
      session().choose(static_cast<int>(row - shown.begin()));
      ASSERT_EQ(screens().lastMove(0), c.last);
      game().state.party[0].preferredMove = "tackle";
    }
    // Opened again after the choice, because the focus is worked out when the list is built.
    screens().attackMenu(false);
    EXPECT_EQ(game().menus().selection(), c.selection);
    EXPECT_EQ(screens().orderedMember(0).preferredMove, c.remember ? "tackle" : "");
  }
}

// ---- the renderer ----

TEST_F(LinkBattleScreens, ALanguageChangeRendersTheBattleRowsAgainAndKeepsTheZevuduzEntries) {
  start();
  screens().combatMenu();
  EXPECT_EQ(screens().horizontalBehaviour(), 0);
  // The English announcement of the focused row gives way to the German one; a selection past the rows comes back.
  game().menus().select(7);
  game().language().setLanguage("de");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Attacke", "Dizirud wechseln", "Item", "Aufgeben"}));
  EXPECT_EQ(game().menus().selection(), 3);
  EXPECT_EQ(heard(), std::vector<std::string>{"Aufgeben. 4 von 4"});
  game().language().setLanguage("en");

  // The roster and the switch list are built from the same members but under different keys, so
  // both are taken through the language change and back.
  for (const bool choose : {false, true}) {
    SCOPED_TRACE(choose);
    screens().switchMenu(choose);
    const std::vector<std::string> english = rows();
    game().language().setLanguage("de");
    EXPECT_NE(rows(), english);
    EXPECT_EQ(rows().size(), 3U);
    for (std::uint64_t row = 0; row < 3; ++row) {
      // An entry has to describe the engine's member at that row, whatever language the row text
      // is in. Row 3 lies past the team and yields no entry instead of throwing.
      EXPECT_EQ(screens().rowEntry(row), menuZevuduzEntryOf(battle().party(0)[row]));
    }
    EXPECT_EQ(screens().rowEntry(3), std::nullopt);
    game().menus().select(2);
    EXPECT_EQ(game().keys().focusedZevuduzEntry(), menuZevuduzEntryOf(battle().party(0)[2]));
    game().language().setLanguage("en");
    EXPECT_EQ(rows(), english);
  }

  screens().combatMenu();
  // Command rows stand for no Dizirud, so they give no entry. The horizontal behaviour also
  // depends on the screen: 0 on the command menu, 1 on the attack list.
  EXPECT_EQ(screens().rowEntry(0), std::nullopt);
  session().choose(0);
  EXPECT_EQ(screens().horizontalBehaviour(), 1);
  const std::vector<std::string> english = rows();
  game().language().setLanguage("de");
  EXPECT_EQ(rows().size(), english.size());
  EXPECT_NE(rows(), english);
}

TEST_F(LinkBattleScreens, TheProfileIsLabelledAgainAfterALanguageChange) {
  start();
  screens().switchMenu(false);
  session().choose(0);
  game().language().setLanguage("de");
  EXPECT_EQ(rows(), profileSectionLabels(game().localization, false));
  EXPECT_EQ(session().screen(), "profile");
  // The session's renderer is still the one of the online menus.
  screens().confirmQuit();
  // The quit question was opened in German; the change back has to render that screen's own rows,
  // not those of the profile shown before it.
  game().language().setLanguage("en");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Keep battling", "Give up"}));
}

}  // namespace
}  // namespace yorl::link_battle_screens_tests
