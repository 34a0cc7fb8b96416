// The lockstep battle view of the online session: building the battle from a view, playing and acknowledging turns,
// the endings, command submission, the narration screen, the routing of every key while the online screen is open,
// encounter battles, and two sessions that play a whole battle from the same views. Every view reaches the session as
// the game server's reply to the request it holds; commands are given on the command screens.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/audio_event.h"
#include "core/localized_text.h"
#include "game/base/action.h"
#include "game/base/output.h"
#include "game/game.h"
#include "game/links/move_rules.h"
#include "game/links/party_links.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "game/shipped_world.h"
#include "online/battle_state_text.h"
#include "online/link_battle_reading.h"
#include "online/link_battle_screens.h"
#include "online/link_battle_support.h"
#include "online/online_battle.h"
#include "online/online_session.h"
#include "online/online_team.h"
#include "saves/save_test_support.h"

namespace yorl::link_battle_view_tests {
namespace {

using Json = nlohmann::json;

const std::string kToken(64, 'c');
// The id has 32 lower-case hexadecimal digits because startEncounterBattle refuses an upper-case
// or a shorter one, as RefusalsChangeNothing shows.
const std::string kBattleId = "0123456789abcdef0123456789abcdef";
// The position is the command kind: commandJson indexes the array with it, and playThrough turns a
// sent word back into a kind by its position.
const std::string kCommandWords[] = {"attack", "switch", "replace", "wait", "forfeit"};
// The player hears this sentence when the session refuses a view, whichever check failed. The
// exact reasons are tested on the exceptions of the readers instead.
const std::string kInvalidReply = "The online response could not be processed. Your travelling team is unchanged.";

// What both sides must share to build the same battle: the two team texts and the seed. An engine
// of the test's own built from the same three values starts in the same state as the session's.
struct Teams {
  std::string a;
  std::string b;
  std::uint32_t seed = 0;
};

// Two teams of three, the same in every test.
const Teams& teams() {
  // Both teams come from one generator in this order, so an extra draw before or between them
  // would change the teams that most tests here play with.
  static const Teams built = [] {
    std::mt19937 keys(7);
    Teams t;
    t.a = test::randomTeamText(keys, 3);
    t.b = test::randomTeamText(keys, 3);
    t.seed = 4242;
    return t;
  }();
  return built;
}

// The kind must lie in 0 to 4, since it indexes the word array without a check.
Json commandJson(const OnlineCommand& command) {
  return {{"kind", kCommandWords[command.kind]}, {"index", command.index}};
}

// A running view of the turn for the side, without teams and commands.
Json viewOf(const Json& side, std::uint32_t turn) {
  // The side is a Json value and not a string, so that a test can also send a side of the wrong
  // type, such as the number 1.
  return {{"id", kBattleId},
          {"side", side},
          {"phase", "running"},
          {"turn", turn},
          {"rules", std::string(kOnlineRulesTag)},
          {"nameA", "Rowan"},
          {"nameB", "Ilse"}};
}

// The view is taken by value, so the caller's view stays without teams. A session that holds no
// battle needs these three fields to build one.
Json withTeams(Json view, const Teams& t = teams()) {
  view["teamA"] = t.a;
  view["teamB"] = t.b;
  view["seed"] = t.seed;
  return view;
}

// The first entry is the command of side a and the second that of side b, whichever side the view
// is addressed to.
Json withCommands(Json view, const OnlineCommand& a, const OnlineCommand& b) {
  view["commands"] = Json::array({commandJson(a), commandJson(b)});
  return view;
}

// An empty reason leaves the key out of the view, which tests a missing field and not an empty
// string.
Json finishedView(const std::string& side, const std::string& reason) {
  Json view = viewOf(side, 0);
  view["phase"] = "finished";
  if (!reason.empty()) view["reason"] = reason;
  return view;
}

// The phase of a battle room that still waits for its opponent; it has no teams yet.
Json pendingView(const Json& side) {
  Json view = viewOf(side, 0);
  view["phase"] = "pending";
  return view;
}

// A command the side may give now, neither a forfeit nor a wait (which the command screens give on their own).
OnlineCommand pickCommand(const OnlineBattle& battle, std::uint32_t side, std::mt19937& keys) {
  // Kinds 3 and 4 are dropped because give() has no screen for them. At least one command must
  // remain, so playThrough calls this only when the session is not already on its waiting screen.
  std::vector<OnlineCommand> legal = test::legalCommands(battle, side);
  std::erase_if(legal, [](const OnlineCommand& command) { return command.kind == 3 || command.kind == 4; });
  return legal.at(test::drawBelow(keys, legal.size()));
}

// The first command each side may give at the start of the battle of the teams.
std::pair<OnlineCommand, OnlineCommand> openingCommands(const Teams& t = teams()) {
  // A separate engine finds the commands, so a test knows them before its session has built
  // anything. They are legal in the session's battle too, because the same teams and seed give the
  // same start.
  const auto reference = buildOnlineBattle(test::shippedWorld(), t.a, t.b, t.seed, 0);
  return {test::legalCommands(*reference, 0).front(), test::legalCommands(*reference, 1).front()};
}

// Outputs that carry sounds alone have an empty text and are left out, so the size of the result
// is the number of spoken messages.
std::vector<std::string> textsOf(const std::vector<GameOutput>& outputs) {
  std::vector<std::string> texts;
  for (const GameOutput& output : outputs) {
    if (!output.text.empty()) texts.push_back(output.text);
  }
  return texts;
}

// One signed-in player and the game server's side of the session's requests.
struct ViewDesk {
  // The sign-in is restored from saved JSON and whatever it says is thrown away, so a test hears
  // only what its own steps cause.
  explicit ViewDesk(const std::string& language = "en") : player(language) {
    session.restoreSignIn(Json{{"token", kToken}, {"username", "Rowan"}}.dump());
    (void)heard();
  }

  LinkBattleScreens& screens() { return session.linkBattleScreens(); }
  OnlineSession::LinkBattleStanding standing() const { return session.linkBattleStanding(); }

  // The battle's engine; the test fails at once without one.
  OnlineBattle& battle() {
    // The pointer is null until a view with teams has built the battle. The function returns a
    // reference, where a gtest ASSERT cannot be used, so it throws to end the test.
    OnlineBattle* built = session.linkBattle();
    if (built == nullptr) throw std::logic_error("no Link Battle built");
    return *built;
  }

  // Reading takes the texts out of the queue: a second call returns only what was said in between.
  // Many tests call it once just to discard earlier speech.
  std::vector<std::string> heard() { return test::takeSpokenTexts(player.played); }

  // This empties the queue even when the text is not found, so two expectations about the same
  // speech need one call of heard() instead.
  bool heardText(const std::string& wanted) {
    const std::vector<std::string> texts = heard();
    return std::any_of(texts.begin(), texts.end(),
                       [&wanted](const std::string& text) { return text.find(wanted) != std::string::npos; });
  }

  // The online screen's root menu, without a battle.
  void openRoot() {
    session.open(0);
    (void)heard();
  }

  // The encounter battle's first request, taken; the server's answer follows with answer().
  void begin() {
    // A failed ASSERT in a helper leaves only the helper and not the test that called it. The
    // request asks for details because no battle has been built yet.
    session.startEncounterBattle(kBattleId, 0);
    ASSERT_EQ(sent(), (Json{{"action", "battle.get"}, {"id", kBattleId}, {"details", true}}));
  }

  // The request the session holds, parsed, or null; it runs until answer() replies to it.
  Json sent() {
    // An empty text means that the session holds no request. It becomes a null Json and leaves the
    // running flag as it was.
    const std::string text = session.takeRequest();
    if (text.empty()) return Json();
    running = true;
    return Json::parse(text);
  }

  // The session's next due poll, taken; it must be one.
  void poll() {
    // The clock jumps to the due time but never backwards: at clock 0 with a poll due at 3000 it
    // becomes 3000. The poll leaves out the details field, which tells it apart from the first
    // request for the teams.
    clock = std::max(clock, session.nextPoll());
    session.tick(clock);
    const Json request = sent();
    ASSERT_EQ(request, (Json{{"action", "battle.get"}, {"id", kBattleId}})) << request;
  }

  // The game server answers the running request (a held one is taken first, else the next due poll) with the view.
  void answer(const Json& view) {
    // The order of the conditions matters: with a request running, nothing is taken. Otherwise
    // sent() takes a held request and marks it running, and only when there is none does poll()
    // move the clock to the next one.
    if (!running && sent().is_null()) poll();
    ASSERT_TRUE(running);
    // The flag is cleared before the reply is delivered, because the session may queue its next
    // request while it handles the reply, and that one counts as held until sent() takes it.
    running = false;
    session.response(200, Json{{"ok", true}, {"data", view}}.dump());
  }

  // Builds the battle from the first view with teams and no commands; the session holds no request afterwards.
  void build(const Json& side = "a", const Teams& t = teams()) {
    // The desk follows the rule tested further down that "a" is side 0 and any other value is side
    // 1. give() later uses this side to find the active member.
    ownSide = side == "a" ? 0U : 1U;
    begin();
    answer(withTeams(viewOf(side, 0), t));
    ASSERT_NE(session.linkBattle(), nullptr);
    // No turn was played, so there is nothing to acknowledge. Tests that start from build() rely
    // on this: the next request they take comes from their own step.
    EXPECT_TRUE(sent().is_null());
  }

  // Confirms battle messages until none is on display.
  void readNarration() {
    // The limit of 400 confirms keeps a narration that never ends from hanging the test. The loop
    // also stops when another screen takes over while messages are queued.
    for (int guard = 0; guard < 400 && session.screen() == "narration" && standing().messagesQueued; ++guard) {
      session.choose(player.played.menus().selection());
    }
  }

  // Gives the command on the command screens as the player does: a move from the move list, a member from the
  // switch list (already open when a member must be replaced).
  void give(const OnlineCommand& command) {
    // Every path ends in choose() on an open screen, so a command passes the same checks as a
    // player's choice and may be refused, held back or sent.
    OnlineBattle& engine = battle();
    const std::uint32_t side = ownSide;
    if (command.kind == 0) {
      if (session.screen() == "forced") {
        (void)heard();
        // On this screen the first row is chosen whatever slot the command names, since there is
        // no move list to search.
        session.choose(0);
        return;
      }
      screens().attackMenu(false);
      // The player can reorder the shown moves, so a row is not a move slot. With the order 2, 0,
      // 1, the command for slot 0 is found at row 1.
      const std::vector<std::int32_t> order = screens().moveOrder(engine.activeIndex(side));
      const auto row = std::find(order.begin(), order.end(), command.index);
      (void)heard();
      // A slot that is not in the list falls back to the first row.
      session.choose(row == order.end() ? 0 : static_cast<int>(row - order.begin()));
      return;
    }
    if (command.kind == 1 || command.kind == 2) {
      // The argument true opens the list that sends a member in, while false opens the roster for
      // reading. A list that is already open is left alone.
      if (session.screen() != "switch") screens().switchMenu(true);
      (void)heard();
      // The rows of this list follow the party, so the member's index is also its row.
      session.choose(command.index);
      return;
    }
    ADD_FAILURE() << "the command screens give no command of kind " << command.kind;
  }

  // The player must be declared before the session: members are built in declaration order and
  // destroyed in reverse, and the session is constructed with the player's game.
  test::ShippedPlayer player;
  OnlineSession session{player.game};
  // The side of the battle views this desk answers with, for the commands it gives.
  std::uint32_t ownSide = 0;
  // True from the moment sent() takes a request until answer() replies to it. answer() relies on
  // it to know whether a poll is needed first.
  bool running = false;
  // The time handed to the session's tick, in milliseconds; poll() moves it forward.
  std::uint64_t clock = 0;
};

// ---- the battle view ----

TEST(LinkBattleView, AFirstViewWithoutTeamsAsksForTheDetailsAndBuildsNothing) {
  ViewDesk desk;
  desk.begin();
  desk.answer(viewOf("a", 0));
  EXPECT_EQ(desk.session.linkBattle(), nullptr);
  EXPECT_EQ(desk.standing().battleId, kBattleId);
  // The same request goes out again: the session keeps the battle's id but cannot build anything
  // until the teams arrive.
  EXPECT_EQ(desk.sent(), (Json{{"action", "battle.get"}, {"id", kBattleId}, {"details", true}}));
}

TEST(LinkBattleView, TurnZeroWithTeamsAndCommandsBuildsPlaysAndAcknowledgesIt) {
  ViewDesk desk;
  const auto [a, b] = openingCommands();
  desk.begin();
  desk.answer(withCommands(withTeams(viewOf("a", 0)), a, b));
  ASSERT_NE(desk.session.linkBattle(), nullptr);
  // One view did both steps: the battle was built at turn 0, and the two commands moved it on to
  // turn 1.
  EXPECT_EQ(desk.battle().turn, 1U);
  EXPECT_EQ(desk.session.screen(), "narration");

  // The acknowledgement carries the digest of the battle after turn 0, as an engine of its own computes it.
  const auto reference = buildOnlineBattle(test::shippedWorld(), teams().a, teams().b, teams().seed, 0);
  playOnlineTurn(*reference, a, b);
  const std::string text = desk.session.takeRequest();
  // The text is compared as a whole and not as parsed JSON. The library writes object keys in
  // alphabetical order, which fixes the order of action, digest, done, id and turn.
  EXPECT_EQ(text, R"({"action":"battle.ack","digest":")" + battleStateDigest(*reference) + R"(","done":0,"id":")" +
                      kBattleId + R"(","turn":0})");

  // The opening narration comes first, one message on display, with the battle-start cue, its vibration and a cry.
  const std::vector<GameOutput> outputs = desk.player.played.takeOutputs();
  // The outputs are taken whole here, since heard() would drop the cues, vibrations and sounds
  // checked below.
  const std::vector<std::string> heard = textsOf(outputs);
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_TRUE(heard[0].starts_with("Ilse wants to battle! You have 3 Dizirud; Ilse has 3. Ilse sends out "));
  const auto shown =
      std::find_if(outputs.begin(), outputs.end(), [](const GameOutput& output) { return !output.text.empty(); });
  // The iterator is valid because the size check above has proved that one output has a text.
  EXPECT_EQ(shown->cues, std::vector<AudioEvent>{AudioEvent::BattleStart});
  EXPECT_EQ(shown->vibrations, std::vector<std::int32_t>{8});
  EXPECT_EQ(shown->sounds.size(), 1U);
  EXPECT_TRUE(desk.session.linkBattleActive());
  // The played turn holds no command of the player's: a choice follows the messages, no wait.
  desk.readNarration();
  EXPECT_NE(desk.session.screen(), "turnwait");
  EXPECT_FALSE(desk.player.played.menus().rows().empty());
}

TEST(LinkBattleView, TheOpeningNamesTheOtherSideAndSendsOutTheOwnLeadOnSideB) {
  ViewDesk desk;
  // The player is side b, so the opponent's name comes from nameA, and the player's own lead is
  // the active member of side 1.
  desk.build("b");
  const std::vector<std::string> first = desk.heard();
  ASSERT_EQ(first.size(), 1U);
  EXPECT_TRUE(first[0].starts_with("Rowan wants to battle! You have 3 Dizirud; Rowan has 3."));
  ASSERT_TRUE(desk.standing().messagesQueued);
  // Confirming the opening brings up the next message, in which the player's own lead is sent out.
  desk.session.choose(0);
  const std::vector<GameOutput> outputs = desk.player.played.takeOutputs();
  const std::vector<std::string> second = textsOf(outputs);
  ASSERT_EQ(second.size(), 1U);
  const Zevuduz& own = desk.battle().active(1);
  EXPECT_TRUE(second[0].starts_with("Go, "));
  // The level is read from the engine, so the test holds for whatever lead the random team has.
  EXPECT_TRUE(second[0].ends_with(", level " + std::to_string(own.level) + "!"));
  for (const GameOutput& output : outputs) EXPECT_TRUE(output.cues.empty()) << output.text;
}

TEST(LinkBattleView, AViewOfTheTurnJustPlayedRepeatsTheSameAcknowledgementUntilTheServerHoldsIt) {
  struct Case {
    const char* name;
    // The optional tells a missing field apart from an explicit false; the table shows that both
    // mean the server still lacks the acknowledgement.
    std::optional<bool> acknowledged;
    bool commands;
    // The acknowledgement is repeated only when the view has the commands of the turn and does not
    // confirm it. A view without commands asks for nothing, even though its turn is behind the
    // game.
    bool resent;
  };
  const Case cases[] = {
      {"acknowledged absent", std::nullopt, true, true},
      {"acknowledged false", false, true, true},
      {"acknowledged true", true, true, false},
      {"without commands", false, false, false},
  };
  const auto [a, b] = openingCommands();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewDesk desk;
    desk.begin();
    desk.answer(withCommands(withTeams(viewOf("a", 0)), a, b));
    // The first acknowledgement is kept whole, so the comparison below covers its digest as well
    // as its turn.
    const Json first = desk.sent();
    ASSERT_EQ(first["action"], "battle.ack");
    Json view = viewOf("a", 0);
    if (c.commands) view = withCommands(view, a, b);
    if (c.acknowledged) view["acknowledged"] = *c.acknowledged;
    desk.answer(view);
    // The same commands arrive a second time, but the turn must not be played twice: the counter
    // stays at 1 and does not reach 2.
    EXPECT_EQ(desk.battle().turn, 1U);
    const Json again = desk.sent();
    if (c.resent) {
      EXPECT_EQ(again, first);
    } else {
      EXPECT_TRUE(again.is_null()) << again;
    }
  }
}

TEST(LinkBattleView, AServerAheadOfTheGameOrAnotherRulesTagFails) {
  // The readers refuse with the fixed messages.
  const struct {
    const char* label;
    // Each reader call is wrapped in a function, so that one loop can run it inside its try block
    // and compare the message.
    std::function<void()> read;
    const char* message;
  } refusals[] = {
      {"two turns ahead", [] { (void)placeViewTurn(2, 1, false); },
       "Der Kampfstand stimmt nicht mehr überein. Bitte den Kampf beenden."},
      {"one turn ahead with commands", [] { (void)placeViewTurn(2, 1, true); },
       "Der Kampfstand stimmt nicht mehr überein. Bitte den Kampf beenden."},
      {"another rules tag",
       [] {
         Json view = withTeams(viewOf("b", 0));
         // This has the form of a rules tag but differs from the tag of the running game.
         view["rules"] = "g4-m1-r1-00000000000000000000000000000000";
         checkRulesTag(view);
       },
       "Bitte verwendet beide dieselbe Spielversion."},
  };
  for (const auto& c : refusals) {
    try {
      c.read();
      ADD_FAILURE() << c.label << ": taken";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message) << c.label;
    }
  }
  // The matching tag is accepted, so the refusal above cannot come from a reader that refuses
  // every view.
  EXPECT_NO_THROW(checkRulesTag(viewOf("a", 0)));
  // Where a view stands relative to the game: at turn 3, a view of turn 3 is played if it has
  // commands and is current if not. A view of turn 2 is the turn just played only with commands,
  // and anything older is behind.
  struct Place {
    std::uint32_t view;
    std::uint32_t local;
    bool commands;
    ViewTurn place;
  };
  // The last pair tests the top of the range: 4294967295 + 1 wraps to 0 in 32 bits, so a
  // comparison with the local turn plus one would confuse turn 0 with the next turn.
  for (const Place& p : {Place{3, 3, true, ViewTurn::Play}, Place{2, 3, true, ViewTurn::JustPlayed},
                         Place{3, 3, false, ViewTurn::Current}, Place{2, 3, false, ViewTurn::Behind},
                         Place{1, 3, true, ViewTurn::Behind}, Place{0, 4294967295U, true, ViewTurn::Behind}}) {
    SCOPED_TRACE(std::to_string(p.view) + " at " + std::to_string(p.local));
    EXPECT_EQ(placeViewTurn(p.view, p.local, p.commands), p.place);
  }
  // The last turn number is ahead of turn 0, never the turn just before it.
  EXPECT_THROW((void)placeViewTurn(4294967295U, 0, true), std::runtime_error);

  // The session reads its views with them: a view ahead leaves the battle where it was, another rules tag builds none.
  const auto [a, b] = openingCommands();
  {
    ViewDesk desk;
    desk.begin();
    desk.answer(withCommands(withTeams(viewOf("a", 0)), a, b));
    (void)desk.sent();
    (void)desk.heard();
    // The game is at turn 1 after the first view, so turn 2 is one ahead: the session has missed
    // the commands of turn 1 and cannot catch up.
    desk.answer(viewOf("a", 2));
    EXPECT_TRUE(desk.heardText(kInvalidReply));
    // The refusal comes before any change to the battle, so the engine still stands at the last
    // turn both sides agreed on.
    EXPECT_EQ(desk.battle().turn, 1U);
  }
  {
    ViewDesk desk;
    desk.begin();
    Json view = withTeams(viewOf("b", 0));
    view["rules"] = "g4-m1-r1-00000000000000000000000000000000";
    desk.answer(view);
    EXPECT_TRUE(desk.heardText(kInvalidReply));
    EXPECT_EQ(desk.session.linkBattle(), nullptr);
    // What the view set before the check stays set: the battle it names is the one ended on the server.
    EXPECT_EQ(desk.standing().battleId, kBattleId);
    EXPECT_EQ(desk.sent(), (Json{{"action", "battle.cancel"}, {"id", kBattleId}}));
  }
}

TEST(LinkBattleView, AReplyAheadOfTheGameEndsTheBattleThroughTheServer) {
  const auto [a, b] = openingCommands();
  ViewDesk desk;
  desk.begin();
  desk.answer(withCommands(withTeams(viewOf("a", 0)), a, b));
  (void)desk.sent();
  (void)desk.heard();
  // The game is at turn 1 and the view at turn 5. The refusal must also produce a request, so that
  // the server ends a battle this game can no longer follow.
  desk.answer(viewOf("a", 5));
  EXPECT_TRUE(desk.heardText(kInvalidReply));
  EXPECT_EQ(desk.sent()["action"], "battle.cancel");
  // The engine is kept and not rolled back or advanced while the cancel goes out.
  EXPECT_EQ(desk.battle().turn, 1U);
}

TEST(LinkBattleView, ACommandOfAnUnknownKindOrWithoutAnIndexIsRefused) {
  EXPECT_EQ(readOnlineCommand({{"kind", "replace"}, {"index", 4}}), (OnlineCommand{2, 4}));
  // The reader checks the form of a command and not whether it is legal, so an index of -1 passes.
  // Legality is the task of validateOnlineCommand.
  EXPECT_EQ(readOnlineCommand({{"kind", "forfeit"}, {"index", -1}}), (OnlineCommand{4, -1}));
  try {
    (void)readOnlineCommand({{"kind", "run"}, {"index", 0}});
    ADD_FAILURE() << "an unknown kind was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Ungültiger Online-Kampfbefehl.");
  }
  // A missing index and a kind that is not a string raise the JSON library's own exceptions, which
  // do not derive from std::runtime_error. A caller that catches only runtime_error would miss
  // them.
  EXPECT_THROW((void)readOnlineCommand({{"kind", "attack"}}), Json::out_of_range);
  EXPECT_THROW((void)readOnlineCommand({{"kind", 0}, {"index", 0}}), Json::type_error);
  // Every kind word reads back to its kind.
  for (std::int32_t kind = 0; kind < 5; ++kind) {
    // The word comes from the program's own function and not from this test's array, so the writer
    // and the reader are checked against each other.
    EXPECT_EQ(readOnlineCommand({{"kind", onlineCommandWord(kind)}, {"index", 1}}), (OnlineCommand{kind, 1}));
  }
}

// A peer's index outside the 32-bit range or not a whole number must not wrap or round onto a legal slot.
TEST(LinkBattleView, AnIndexOutsideTheThirtyTwoBitRangeOrNotWholeIsRefused) {
  // Cut to 32 bits, 4294967296 would become 0, which is the first slot, and 18446744073709551615
  // would become -1. The next two lie one step outside the signed range on either side, and 1.5
  // would be cut to slot 1.
  const Json indices[] = {Json(4294967296ULL), Json(2147483648LL), Json(-2147483649LL), Json(1.5),
                          Json(18446744073709551615ULL)};
  for (const Json& index : indices) {
    try {
      (void)readOnlineCommand({{"kind", "attack"}, {"index", index}});
      ADD_FAILURE() << "the index " << index.dump() << " was taken";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Ungültiger Online-Kampfbefehl.") << index.dump();
    }
  }
  // The two ends of the signed range are still accepted, which fixes the limit exactly.
  EXPECT_EQ(readOnlineCommand({{"kind", "attack"}, {"index", 2147483647}}), (OnlineCommand{0, 2147483647}));
  // The lowest value is written as a difference because 2147483648 does not fit an int before the
  // minus sign is applied.
  EXPECT_EQ(readOnlineCommand({{"kind", "attack"}, {"index", -2147483648LL}}), (OnlineCommand{0, -2147483647 - 1}));
}

TEST(LinkBattleView, ATurnWithAWrappingIndexEndsTheBattleUnplayed) {
  const auto [a, b] = openingCommands();
  ViewDesk desk;
  desk.build("a");
  (void)desk.heard();
  Json view = withCommands(viewOf("a", 0), a, b);
  // Adding 2 to the power of 32 keeps the low 32 bits equal to the legal index, so a reader that
  // cut the number would play this turn as if nothing were wrong.
  view["commands"][1]["index"] = 4294967296ULL + static_cast<std::uint64_t>(b.index);
  desk.answer(view);
  EXPECT_TRUE(desk.heardText(kInvalidReply));
  EXPECT_EQ(desk.sent()["action"], "battle.cancel");
  // The first command is valid, yet nothing was played: both commands must be read before the turn
  // starts.
  EXPECT_EQ(desk.battle().turn, 0U);
}

TEST(LinkBattleView, JsonStringOrReadsAStringOrTheDefault) {
  // The default applies to a missing key in an object. A value that is not an object is an error
  // and does not yield the default.
  EXPECT_EQ(jsonStringOr({{"reason", "desync"}}, "reason", "none"), "desync");
  EXPECT_EQ(jsonStringOr(Json::object(), "reason", "none"), "none");
  try {
    (void)jsonStringOr(Json::array(), "reason", "none");
    ADD_FAILURE() << "an array was read";
  } catch (const Json::type_error& error) {
    // 306 is the JSON library's number for calling value() on something that is not an object.
    EXPECT_EQ(error.id, 306);
  }
}

TEST(LinkBattleView, ViewNumbersAreReadWithinThirtyTwoBits) {
  EXPECT_EQ(readViewNumber({{"turn", 4294967295U}}, "turn"), 4294967295U);
  EXPECT_EQ(readViewNumber({{"turn", 0}}, "turn"), 0U);
  // One step outside each end: cut to 32 bits without a check, -1 would turn into 4294967295 and
  // 4294967296 into 0, and both would pass as turns.
  for (const Json& number : {Json(-1), Json(4294967296ULL)}) {
    try {
      (void)readViewNumber({{"turn", number}}, "turn");
      ADD_FAILURE() << number.dump() << " was taken";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Ungültige Kampfansicht.") << number.dump();
    }
  }
  // A missing field and a number sent as a string keep the library's own exception types, like the
  // faulty commands above.
  EXPECT_THROW((void)readViewNumber(Json::object(), "turn"), Json::out_of_range);
  EXPECT_THROW((void)readViewNumber({{"turn", "1"}}, "turn"), Json::type_error);
}

TEST(LinkBattleView, ALaterTurnWithoutABattleOffersToKeepItRunningElsewhere) {
  ViewDesk desk;
  desk.begin();
  // The view is past turn 0 and this session has no battle, so the turns before it cannot be
  // replayed. The player is asked instead of the battle being cancelled.
  desk.answer(viewOf("a", 2));
  EXPECT_EQ(desk.session.screen(), "interrupted");
  EXPECT_EQ(desk.session.linkBattle(), nullptr);
  EXPECT_TRUE(desk.heardText("This battle has already started on another device. Keep it running there?"));
  EXPECT_EQ(desk.player.played.menus().rows(), (std::vector<std::string>{"Keep the battle open", "End this battle"}));
  // Keeping the battle only lets go of it here: the id is cleared and no cancel is sent, so the
  // other device can play on.
  desk.session.choose(0);
  EXPECT_EQ(desk.standing().battleId, "");
  EXPECT_EQ(desk.session.screen(), "root");
  EXPECT_TRUE(desk.sent().is_null());
}

TEST(LinkBattleView, EveryValueOfSideButAMakesThePlayerSideB) {
  struct Case {
    Json side;
    const char* opponent;
  };
  // Only the exact string "a" makes the player side a. Upper case, an empty string and the number
  // 1 all count as side b, and none of them is refused.
  const Case cases[] = {{"a", "Ilse"}, {"b", "Rowan"}, {"A", "Rowan"}, {"", "Rowan"}, {1, "Rowan"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side.dump());
    ViewDesk desk;
    desk.begin();
    // The session's time is set before the view arrives, so the next poll can be checked exactly:
    // 1000 + 2000 = 3000.
    desk.session.tick(1000);
    desk.answer(pendingView(c.side));
    // Still waiting for an opponent: the waiting screen, polled every two seconds.
    EXPECT_EQ(desk.session.screen(), "waiting");
    EXPECT_EQ(desk.session.nextPoll(), 3000U);
    EXPECT_FALSE(desk.standing().finished);
    // The side the views name decides whose opponent the opening names.
    (void)desk.heard();
    // The pending view left no request running, so answer() first lets the next poll fall due and
    // then replies to it with the teams.
    desk.answer(withTeams(viewOf(c.side, 0)));
    const std::vector<std::string> heard = desk.heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard[0].starts_with(std::string(c.opponent) + " wants to battle!")) << heard[0];
  }
}

TEST(LinkBattleView, TheWaitRowOnlyRepeatsTheRoomNotice) {
  ViewDesk desk;
  desk.begin();
  desk.answer(pendingView("a"));
  EXPECT_TRUE(desk.heardText("Waiting for your opponent"));
  // The first row is Wait. It speaks the notice and leaves the rows and the screen as they are.
  desk.session.choose(0);
  EXPECT_EQ(desk.heard(),
            (std::vector<std::string>{"Your battle room is open. Your opponent can choose it from the room list."}));
  EXPECT_EQ(desk.session.screen(), "waiting");
  EXPECT_EQ(desk.player.played.menus().rows(), (std::vector<std::string>{"Wait", "Close battle room"}));
  // A second pending view does not show the screen again.
  desk.answer(pendingView("a"));
  // Polls repeat the pending view while the room is open; without this rule the player would hear
  // the screen again at every poll.
  EXPECT_TRUE(desk.heard().empty());
}

TEST(LinkBattleView, TheEndingsSpeakOneSentencePerReasonAndSide) {
  struct Case {
    const char* side;
    const char* reason;
    // The winning side as a number: -1 for none, 0 for side a, 1 for side b. A battle given up by
    // side a therefore has winner 1.
    std::int32_t winner;
    // A cancel is owed with the opening messages unread, else a chosen command waits to be sent.
    bool cancelOwed;
    const char* text;
  };
  // Both starting states occur with different reasons and on both sides, so an ending must clear
  // the session whatever it was waiting for.
  const Case cases[] = {
      {"a", "desync", -1, true,
       "The battle was stopped because the two games no longer agree on its progress. Your travelling team is "
       "unchanged."},
      {"b", "desync", -1, false,
       "The battle was stopped because the two games no longer agree on its progress. Your travelling team is "
       "unchanged."},
      {"a", "cancelled_a", 1, false, "You gave up."},
      {"b", "cancelled_a", 1, true, "Your opponent gave up."},
      {"a", "cancelled_b", 0, true, "Your opponent gave up."},
      {"b", "cancelled_b", 0, false, "You gave up."},
      {"a", "expired", -1, false, "The Link Battle has ended. Your travelling team is unchanged."},
      {"b", "", -1, true, "The Link Battle has ended. Your travelling team is unchanged."},
  };
  const auto [a, b] = openingCommands();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side) + " " + c.reason);
    ViewDesk desk;
    desk.build(c.side);
    if (c.cancelOwed) {
      // The poll keeps a request running, so the cancel asked for next cannot go out at once and
      // stays owed.
      desk.poll();
      desk.session.cancelLinkBattle();
      ASSERT_TRUE(desk.standing().cancelPending);
      ASSERT_TRUE(desk.standing().messagesQueued);
    } else {
      // The messages must be read first, because the command screens open only after them. The
      // running poll then holds the command back.
      desk.readNarration();
      desk.poll();
      desk.give(std::string(c.side) == "a" ? a : b);
      ASSERT_TRUE(desk.standing().commandHeld);
      ASSERT_EQ(desk.session.screen(), "turnwait");
    }
    (void)desk.heard();
    // The view answers the running poll. It must clear the owed cancel or the held command, since
    // the server no longer has a battle to apply it to.
    desk.answer(finishedView(c.side, c.reason));
    EXPECT_EQ(desk.standing().winner, c.winner);
    EXPECT_TRUE(desk.standing().finished);
    EXPECT_FALSE(desk.standing().cancelPending);
    EXPECT_FALSE(desk.standing().commandHeld);
    // The queued messages are dropped before the notice, and the result screen follows.
    EXPECT_FALSE(desk.standing().messagesQueued);
    const std::vector<std::string> heard = desk.heard();
    ASSERT_FALSE(heard.empty());
    // The ending must be the first thing heard; an opening message that was still queued would
    // otherwise come before it.
    EXPECT_EQ(heard.front(), c.text);
    EXPECT_EQ(desk.session.screen(), "result");
    EXPECT_FALSE(desk.session.linkBattleActive());
    // The owed cancel or held command must not be sent after the end.
    EXPECT_TRUE(desk.sent().is_null());
  }
}

TEST(LinkBattleView, ACompleteBattleWithMessagesQueuedChangesNoScreen) {
  ViewDesk desk;
  desk.build("a");
  const std::vector<std::string> shown = desk.heard();
  ASSERT_EQ(shown.size(), 1U);
  ASSERT_TRUE(desk.standing().messagesQueued);
  const std::string screen = desk.session.screen();
  // A battle played to its end is treated differently from the other endings: the result may still
  // be in the queued messages, so they are kept and the result screen waits until they are read.
  desk.answer(finishedView("a", "complete"));
  EXPECT_EQ(desk.session.screen(), screen);
  EXPECT_TRUE(desk.standing().messagesQueued);
  EXPECT_TRUE(desk.heard().empty());
  // The finished view names no winner here, and the battle has not reached a result.
  EXPECT_EQ(desk.standing().winner, -1);
  // Still active until the last message is read, and the message on display is still the first one.
  EXPECT_TRUE(desk.session.linkBattleActive());
  // An arrow only repeats the message and adds how to go on, so it can prove which message is on
  // display without confirming it.
  EXPECT_TRUE(desk.session.action(Action::Up));
  std::vector<std::string> reread = shown;
  reread.push_back("Press Enter to go on.");
  EXPECT_EQ(desk.heard(), reread);
}

TEST(LinkBattleView, AFinishedViewWithoutABattleReturnsToTheRootMenu) {
  ViewDesk desk;
  desk.begin();
  // No battle was built, so there is no result to show. The notice is spoken, the id is cleared
  // and the session goes back to its root menu.
  desk.answer(finishedView("a", "cancelled_a"));
  EXPECT_TRUE(desk.heardText("You gave up."));
  EXPECT_EQ(desk.standing().battleId, "");
  EXPECT_EQ(desk.session.screen(), "root");
}

// ---- command submission ----

TEST(LinkBattleCommands, OneCommandPerTurnAndAQueueWhileARequestRuns) {
  const auto [a, b] = openingCommands();
  {
    ViewDesk desk;
    desk.build("a");
    desk.readNarration();
    desk.give(a);
    // No request is running, so the command goes out at once. The comparison is between parsed
    // values, so the order of the keys does not matter.
    EXPECT_EQ(desk.sent(), (Json{{"action", "battle.command"},
                                 {"id", kBattleId},
                                 {"turn", 0},
                                 {"kind", kCommandWords[a.kind]},
                                 {"index", a.index}}));
    EXPECT_EQ(desk.session.screen(), "turnwait");
    // The waiting screen has no rows, so nothing can be chosen by mistake until the next view.
    EXPECT_TRUE(desk.player.played.menus().rows().empty());
    EXPECT_EQ(desk.heard(), (std::vector<std::string>{"Decision submitted. Waiting for your opponent."}));
    // A second choice in the same turn is refused and sends nothing.
    desk.give(a);
    EXPECT_EQ(desk.heard(), (std::vector<std::string>{"Your decision has already been submitted."}));
    EXPECT_TRUE(desk.session.takeRequest().empty());
  }
  {
    ViewDesk desk;
    desk.build("b");
    desk.readNarration();
    // A poll runs while the command is chosen.
    desk.poll();
    desk.give(b);
    EXPECT_TRUE(desk.standing().commandHeld);
    EXPECT_EQ(desk.session.screen(), "turnwait");
    EXPECT_EQ(desk.heard(), (std::vector<std::string>{"Decision submitted. Waiting for your opponent."}));
    // The held command must not be visible as a request while the poll is still unanswered.
    EXPECT_EQ(desk.session.takeRequest(), "");
    // Held back, it still counts as the turn's command.
    desk.give(b);
    EXPECT_EQ(desk.heard(), (std::vector<std::string>{"Your decision has already been submitted."}));
    // The next view of the same turn sends it.
    desk.answer(viewOf("b", 0));
    EXPECT_FALSE(desk.standing().commandHeld);
    EXPECT_EQ(desk.session.screen(), "turnwait");
    const Json sent = desk.sent();
    EXPECT_EQ(sent["action"], "battle.command");
    EXPECT_EQ(sent["kind"], kCommandWords[b.kind]);
    EXPECT_EQ(sent["index"], b.index);
    // The player heard the submission when choosing; sending it later says nothing more.
    EXPECT_TRUE(desk.heard().empty());
  }
}

TEST(LinkBattleCommands, ARefusedCommandChangesNothing) {
  ViewDesk desk;
  desk.build("a");
  desk.readNarration();
  desk.screens().switchMenu(true);
  const std::string screen = desk.session.screen();
  const std::vector<std::string> rows = desk.player.played.menus().rows();
  // The Dizirud already in battle cannot be sent in.
  const OnlineCommand sameMember{1, desk.battle().activeIndex(0)};
  // The expected text comes from the validator, so the screen must speak exactly the reason the
  // engine gives.
  const std::string refusal = validateOnlineCommand(desk.battle(), 0, sameMember);
  // An empty text would mean that the command is legal, and the rest of the test would then prove
  // nothing.
  ASSERT_FALSE(refusal.empty());
  desk.give(sameMember);
  EXPECT_EQ(desk.heard(), std::vector<std::string>{refusal});
  EXPECT_EQ(desk.session.screen(), screen);
  // The player stays in the same list and can choose another member at once, without the turn
  // being used up.
  EXPECT_EQ(desk.player.played.menus().rows(), rows);
  EXPECT_FALSE(desk.standing().commandHeld);
  EXPECT_TRUE(desk.sent().is_null());
}

TEST(LinkBattleCommands, ACommandAheadOfTheServerWaitsForItsTurn) {
  ViewDesk desk;
  const auto [a, b] = openingCommands();
  desk.begin();
  // This view plays turn 0, so the game stands at turn 1 while the acknowledgement is still on its
  // way to the server.
  desk.answer(withCommands(withTeams(viewOf("a", 0)), a, b));
  (void)desk.sent();
  desk.readNarration();
  // The server still shows turn 0 while the game is at turn 1.
  const OnlineCommand next = test::legalCommands(desk.battle(), 0).front();
  desk.give(next);
  EXPECT_TRUE(desk.standing().commandHeld);
  EXPECT_TRUE(desk.sent().is_null());
  // The view of turn 1 shows that the server has moved on. Sent any earlier, the command would
  // have reached a server still at turn 0.
  desk.answer(viewOf("a", 1));
  const Json command = desk.sent();
  EXPECT_EQ(command["action"], "battle.command");
  // The command carries the turn it was chosen for, so the server can match it to the right one.
  EXPECT_EQ(command["turn"], 1);
}

TEST(LinkBattleCommands, ALostCommandReopensTheCommandScreen) {
  ViewDesk desk;
  desk.build("a");
  desk.readNarration();
  desk.give(test::legalCommands(desk.battle(), 0).front());
  EXPECT_EQ(desk.sent()["action"], "battle.command");
  ASSERT_EQ(desk.session.screen(), "turnwait");
  Json view = viewOf("a", 0);
  // The server says that it holds the command, so the player keeps waiting for the opponent.
  view["submitted"] = true;
  desk.answer(view);
  EXPECT_EQ(desk.session.screen(), "turnwait");
  // Now the server says that it has no command for this turn. Without the reopened screen both
  // sides would wait for ever, because the game would believe that it had submitted one.
  view["submitted"] = false;
  desk.answer(view);
  EXPECT_NE(desk.session.screen(), "turnwait");
  EXPECT_FALSE(desk.player.played.menus().rows().empty());
  // The player chooses again, and the command goes out.
  desk.give(test::legalCommands(desk.battle(), 0).front());
  // The lost command must no longer count as this turn's decision, or the second choice would be
  // refused as already submitted.
  EXPECT_EQ(desk.sent()["action"], "battle.command");
}

// ---- narration ----

TEST(LinkBattleNarration, OneMessagePerConfirmAndTheCueOnlyOnTheFirstShowing) {
  ViewDesk desk;
  desk.build("a");
  const std::vector<std::string> first = desk.heard();
  ASSERT_EQ(first.size(), 1U);
  EXPECT_TRUE(desk.session.narrationHasCue());
  // Shown again before it was confirmed (the menu key), the opening is spoken without its sounds.
  desk.screens().combatMenu();
  std::vector<GameOutput> again = desk.player.played.takeOutputs();
  ASSERT_EQ(again.size(), 1U);
  EXPECT_EQ(again[0].text, first[0]);
  EXPECT_TRUE(again[0].cues.empty());
  EXPECT_TRUE(again[0].sounds.empty());
  EXPECT_TRUE(again[0].vibrations.empty());
  // The count starts at one for the opening, which has already been read above.
  std::size_t messages = 1;
  for (int guard = 0; guard < 400 && desk.standing().messagesQueued; ++guard) {
    desk.session.choose(0);
    // After the last confirm the command screen speaks instead of a message, so the loop ends
    // before its checks are applied to that text.
    if (!desk.standing().messagesQueued) break;
    EXPECT_EQ(desk.heard().size(), 1U);
    EXPECT_FALSE(desk.session.narrationHasCue());
    ++messages;
  }
  // At least the opening and the player's own lead are announced.
  EXPECT_GE(messages, 2U);
  EXPECT_FALSE(desk.standing().messagesQueued);
  EXPECT_NE(desk.session.screen(), "narration");
}

TEST(LinkBattleNarration, SoundOnlyMessagesGoOutWithTheNextTextMessage) {
  ViewDesk desk;
  desk.build("a");
  desk.readNarration();
  const auto [a, b] = openingCommands();
  // Two messages of sounds alone and a spoken one wait in the battle's own game when the turn is played.
  auto snapshot = std::make_shared<BattlePresentationState>();
  // The snapshot holds one member where the real team has three, so the size of the shown team
  // tells which of the two the screen reads.
  snapshot->party = {desk.battle().party(0).at(0)};
  GameOutput first;
  first.cues = {AudioEvent::Damage};
  // Both flags are set on purpose, so the checks below can tell that they are cleared when the
  // sound goes out ahead of the text.
  first.interrupt = true;
  first.waits = true;
  GameOutput second;
  second.sounds = {"event.hit"};
  second.battleSnapshot = snapshot;
  GameOutput spoken;
  spoken.text = "The foe is hit.";
  spoken.language = "en";
  spoken.cues = {AudioEvent::Attack};
  // The battle runs in a game of its own with its own queue. Outputs placed there before the view
  // arrives come ahead of those the turn itself makes.
  OutputQueue& battleOutputs = desk.battle().game().outputQueue();
  battleOutputs.push(first);
  battleOutputs.push(second);
  battleOutputs.push(spoken);
  (void)desk.player.played.takeOutputs();
  desk.answer(withCommands(viewOf("a", 0), a, b));
  const std::vector<GameOutput> outputs = desk.player.played.takeOutputs();
  // The two sound messages go out together with the first text, and then the session stops: the
  // messages of the turn itself stay queued until the player confirms.
  ASSERT_EQ(outputs.size(), 3U);
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::Damage});
  EXPECT_FALSE(outputs[0].interrupt);
  EXPECT_FALSE(outputs[0].waits);
  EXPECT_EQ(outputs[1].sounds, std::vector<std::string>{"event.hit"});
  EXPECT_EQ(outputs[2].text, "The foe is hit.");
  EXPECT_EQ(outputs[2].cues, std::vector<AudioEvent>{AudioEvent::Attack});
  // The text was pushed without this flag. It is set when the message is presented, so the new
  // message cuts off earlier speech.
  EXPECT_TRUE(outputs[2].interrupt);
  // The player's own game remembers the text as its last one, although the message was made in the
  // battle's game.
  EXPECT_EQ(desk.player.played.outputQueue().lastText(), "The foe is hit.");
  // The screens show the team of the sound's snapshot.
  EXPECT_EQ(desk.screens().shownTeam(0).size(), 1U);
  EXPECT_TRUE(desk.standing().messagesQueued);
  // Neither 9 nor 10 among its cues.
  EXPECT_FALSE(desk.session.narrationHasCue());
  desk.screens().combatMenu();
  const std::vector<GameOutput> repeated = desk.player.played.takeOutputs();
  // Showing the message again brings neither the sounds before it nor its own cue, so the result
  // is one output and not three.
  ASSERT_EQ(repeated.size(), 1U);
  EXPECT_EQ(repeated[0].text, "The foe is hit.");
  EXPECT_TRUE(repeated[0].cues.empty());
}

TEST(LinkBattleNarration, TheArrowsRepeatTheMessageInTheLanguageItWasMadeIn) {
  ViewDesk desk;
  desk.build("a");
  const std::vector<std::string> shown = desk.heard();
  ASSERT_EQ(shown.size(), 1U);
  const std::string message = shown[0];
  // The language changes after the message was made. A stored message keeps its text and language,
  // while the hint on how to go on is looked up anew.
  desk.player.played.language().setLanguage("de");
  // An arrow reads it again and says, in the game's language, how it goes on.
  const std::string goOn = desk.player.played.localize("ui.waiting.go_on", "Press Enter to go on.");
  for (const Action arrow : {Action::Up, Action::Down, Action::Left, Action::KeyRight}) {
    SCOPED_TRACE(static_cast<int>(arrow));
    EXPECT_TRUE(desk.session.action(arrow));
    const std::vector<GameOutput> outputs = desk.player.played.takeOutputs();
    // Message and hint are separate outputs because each must be spoken in the voice of its own
    // language.
    ASSERT_EQ(outputs.size(), 2U);
    EXPECT_EQ(outputs[0].text, message);
    EXPECT_EQ(outputs[0].language, "en");
    EXPECT_EQ(outputs[1].text, goOn);
    EXPECT_EQ(outputs[1].language, "de");
  }
  // The describe-location key repeats it as well, and marks it to cut off speech.
  EXPECT_TRUE(desk.session.action(Action::DescribeLocation));
  const std::vector<GameOutput> outputs = desk.player.played.takeOutputs();
  // This key gives the message alone, without the hint that the arrows add.
  ASSERT_EQ(outputs.size(), 1U);
  EXPECT_EQ(outputs[0].text, message);
  EXPECT_EQ(outputs[0].language, "en");
  EXPECT_TRUE(outputs[0].interrupt);
  // The message stays on display.
  EXPECT_TRUE(desk.session.action(Action::Up));
  // Four arrows and the describe key have confirmed nothing, so the message is still the first
  // one.
  EXPECT_EQ(textsOf(desk.player.played.takeOutputs()), (std::vector<std::string>{message, goOn}));
}

// ---- the routing of keys ----

TEST(LinkBattleActions, AClosedScreenLeavesEveryKeyToTheGame) {
  test::ShippedPlayer player("en");
  OnlineSession session(player.game);
  for (const Action action : {Action::Confirm, Action::Back, Action::Bag, Action::Up, Action::Save}) {
    // False means that the key was not used, so the game goes on to handle it itself.
    EXPECT_FALSE(session.action(action));
  }
}

TEST(LinkBattleActions, KeysWithoutABattle) {
  struct Case {
    Action action;
    const char* text;
  };
  // No battle runs: the keys are the game's, which the open menu holds back, and the refusal says so.
  const std::string leave = "Please close the online account menu first: Escape goes back.";
  // The table keeps pointers into the string above, which must therefore outlive it and stay
  // unchanged.
  const Case cases[] = {
      {Action::Party, leave.c_str()},
      {Action::Bag, leave.c_str()},
      {Action::MainMenu, leave.c_str()},
      {Action::StatusAlt, leave.c_str()},
      {Action::QuickAction, leave.c_str()},
      {Action::Guidance, leave.c_str()},
      {Action::DescribeLocation, leave.c_str()},
      {Action::MoveEarlier, leave.c_str()},
      {Action::MoveLater, leave.c_str()},
      {Action::Save, leave.c_str()},
      {Action::Cry, leave.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    ViewDesk desk;
    desk.openRoot();
    const std::vector<std::string> rows = desk.player.played.menus().rows();
    // The key counts as used although it is refused. Returning false would let the game open its
    // own menu behind the online screen.
    EXPECT_TRUE(desk.session.action(c.action));
    EXPECT_EQ(desk.heard(), std::vector<std::string>{c.text});
    EXPECT_EQ(desk.session.screen(), "root");
    // The refusal must not replace the open menu, so its rows are compared with those from before
    // the key.
    EXPECT_EQ(desk.player.played.menus().rows(), rows);
  }
  // The arrows move through the root menu's rows, End and Home to its last and first.
  ViewDesk desk;
  desk.openRoot();
  ASSERT_GE(desk.player.played.menus().rows().size(), 2U);
  EXPECT_TRUE(desk.session.action(Action::Down));
  EXPECT_EQ(desk.player.played.menus().selection(), 1);
  // Moving in the menu reads the new row; the refusal here would mean that the arrow had been
  // treated as one of the game's keys.
  for (const std::string& text : desk.heard()) EXPECT_NE(text, leave);
  EXPECT_TRUE(desk.session.action(Action::MenuLast));
  EXPECT_EQ(desk.player.played.menus().selection(),
            static_cast<std::int32_t>(desk.player.played.menus().rows().size()) - 1);
  EXPECT_TRUE(desk.session.action(Action::MenuFirst));
  EXPECT_EQ(desk.player.played.menus().selection(), 0);
  for (const std::string& text : desk.heard()) EXPECT_NE(text, leave);

  // At the Link Battle reception before a battle the menu is the Link Battle menu, in the player's language too.
  for (const auto& [language, refusal] :
       {std::pair<std::string, std::string>{"en", "Please close the Link Battle menu first: Escape goes back."},
        {"de", "Bitte schließe zuerst das Link-Kampf-Menü: Escape geht zurück."}}) {
    ViewDesk reception(language);
    // The reception menu must be open before the online screen opens, since this is what makes the
    // refusal name the Link Battle menu.
    reception.player.played.menus().open("link_battle", {"Reception"});
    reception.session.open(0);
    (void)reception.heard();
    EXPECT_TRUE(reception.session.action(Action::Party));
    EXPECT_EQ(reception.heard(), std::vector<std::string>{refusal}) << language;
  }
}

TEST(LinkBattleActions, KeysDuringABattle) {
  ViewDesk desk;
  desk.build("a");
  desk.readNarration();
  // Reading the messages leads to the command menu, where no command has been given yet; the keys
  // below are tested in this state.
  ASSERT_EQ(desk.session.screen(), "combat");
  (void)desk.heard();
  desk.session.action(Action::Bag);
  EXPECT_EQ(desk.heard(),
            (std::vector<std::string>{"You cannot use Bag items in Link Battles. Held items work as usual."}));
  desk.session.action(Action::Save);
  EXPECT_EQ(desk.heard(), (std::vector<std::string>{"Please leave online battles first."}));
  desk.session.action(Action::MoveEarlier);
  EXPECT_EQ(desk.heard(), (std::vector<std::string>{"Open a move list first."}));
  // The status keys speak the opponent's battle status line.
  desk.session.action(Action::BattleStatus);
  // The expected line is made by the game's own text helper for side 1, the opponent of this desk,
  // so it follows changes of wording.
  EXPECT_EQ(desk.heard(),
            std::vector<std::string>{desk.player.played.featureContext().links.get<ZevuduzTexts>().battleStatusLine(
                desk.battle().active(1), false)});
  // On the command menu Left and Right shift nothing.
  desk.session.action(Action::Right);
  for (const std::string& text : desk.heard()) EXPECT_FALSE(text.starts_with("Moved ")) << text;
  EXPECT_EQ(desk.session.screen(), "combat");
}

TEST(LinkBattleActions, LeftAndRightShiftTheFocusedMoveOnTheMoveChoice) {
  // A lead with two moves or more.
  std::mt19937 keys(11);
  Teams t;
  // A random lead may know a single move, which leaves nothing to shift. New teams are drawn from
  // the same generator until the lead has two, at most 50 times.
  for (int tries = 0; tries < 50; ++tries) {
    t.a = test::randomTeamText(keys, 2);
    t.b = test::randomTeamText(keys, 2);
    t.seed = 99;
    // A probe engine looks at the lead, so a desk is built only once for the teams that are kept.
    const auto probe = buildOnlineBattle(test::shippedWorld(), t.a, t.b, t.seed, 0);
    if (probe->active(0).moves.size() >= 2) break;
  }
  ViewDesk desk;
  desk.build("a", t);
  desk.readNarration();
  ASSERT_EQ(desk.session.screen(), "combat");
  // The search can run out without success, so the result is checked before the test relies on it.
  ASSERT_GE(desk.battle().active(0).moves.size(), 2U);
  desk.session.choose(0);
  ASSERT_EQ(desk.session.screen(), "attack");
  const std::vector<std::string> rows = desk.player.played.menus().rows();
  (void)desk.heard();
  // With the rows A, B and the focus on A, the key gives B, A and moves the focus to row 1, so the
  // player still holds the same move.
  EXPECT_TRUE(desk.session.action(Action::Right));
  const std::vector<std::string> heard = desk.heard();
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(heard.back().starts_with("Moved ")) << heard.back();
  EXPECT_EQ(desk.player.played.menus().selection(), 1);
  EXPECT_EQ(desk.player.played.menus().rows()[1], rows[0]);
  EXPECT_TRUE(desk.session.action(Action::KeyLeft));
  EXPECT_EQ(desk.player.played.menus().selection(), 0);
  // The opposite shift restores the order exactly, including the texts of the rows.
  EXPECT_EQ(desk.player.played.menus().rows(), rows);
}

TEST(LinkBattleActions, WhileACancelIsOwedEveryKeySpeaksTheStatus) {
  ViewDesk desk;
  desk.build("a");
  desk.readNarration();
  // The cancel is owed while a poll runs.
  desk.poll();
  // The running poll keeps the cancel from going out, which gives the test a state in which it
  // stays owed.
  desk.session.cancelLinkBattle();
  ASSERT_TRUE(desk.standing().cancelPending);
  (void)desk.heard();
  desk.screens().status();
  // The expected speech is taken from the status function itself and then compared with what each
  // key says.
  const std::vector<std::string> status = desk.heard();
  ASSERT_FALSE(status.empty());
  for (const Action action : {Action::Confirm, Action::Back, Action::Bag, Action::Save, Action::MainMenu}) {
    SCOPED_TRACE(static_cast<int>(action));
    EXPECT_TRUE(desk.session.action(action));
    EXPECT_EQ(desk.heard(), status);
    EXPECT_TRUE(desk.standing().cancelPending);
    // Pressing keys must not queue a second request or drop the owed cancel; that one waits for
    // the answer to the poll.
    EXPECT_TRUE(desk.sent().is_null());
  }
}

TEST(LinkBattleActions, DescribeSpeaksWhatTheFocusedRowStandsFor) {
  {
    ViewDesk desk;
    desk.openRoot();
    // Without a battle: what the focused row does, cutting off speech.
    desk.session.action(Action::Explain);
    std::vector<GameOutput> outputs = desk.player.played.takeOutputs();
    ASSERT_EQ(outputs.size(), 1U);
    // The first row is checked before its description, so a changed menu fails here and not with a
    // puzzling text.
    ASSERT_EQ(desk.player.played.menus().rows().at(0), "Sign out");
    EXPECT_EQ(outputs[0].text, "Signs you out of your online account on this device.");
    EXPECT_TRUE(outputs[0].interrupt);
    EXPECT_FALSE(outputs[0].waits);
  }

  ViewDesk desk;
  desk.build("a");
  desk.readNarration();
  (void)desk.heard();
  test::PlayedGame& game = desk.player.played;
  const OnlineBattle& battle = desk.battle();
  struct Case {
    const char* screen;
    // A screen is opened when its case runs and not when the table is built, because opening one
    // replaces the screen before it.
    std::function<void()> open;
    std::int32_t selection;
    std::string text;
  };
  // The expected texts are made before any screen opens and do not depend on the focus. The roster
  // and switch cases take their member from the party by the selected row.
  const Case cases[] = {
      {"combat", [&] { desk.screens().combatMenu(); }, 0,
       game.featureContext().links.get<ZevuduzTexts>().foeProfile(battle.active(1), false)},
      {"switch", [&] { desk.screens().switchMenu(true); }, 1,
       game.featureContext().links.get<ZevuduzTexts>().describeZevuduz(battle.party(0).at(1))},
      {"roster", [&] { desk.screens().switchMenu(false); }, 2,
       game.featureContext().links.get<ZevuduzTexts>().describeZevuduz(battle.party(0).at(2))},
      {"profile", [&] { desk.screens().showProfile(0); }, 7, "Plays this Dizirud’s cry."},
      {"attack", [&] { desk.screens().attackMenu(false); }, 0, moveFullDetail(game.whole(), battle.active(0), 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    c.open();
    ASSERT_EQ(desk.session.screen(), c.screen);
    // Choosing the row may be spoken, so the speech is discarded before the description is asked
    // for.
    game.menus().select(c.selection);
    (void)desk.heard();
    desk.session.describe();
    EXPECT_EQ(desk.heard(), std::vector<std::string>{c.text});
  }
  desk.screens().showProfile(0);
  // Row 9 is past the last section, so the lookup by index throws. The test uses this to see what
  // a failing description leaves behind.
  game.menus().select(9);
  try {
    desk.session.describe();
    ADD_FAILURE() << "a tenth section was described";
  } catch (const std::out_of_range& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("array::at")) << error.what();
  }
  // The waiting mode ends with the describe action, also when it failed.
  EXPECT_EQ(game.outputQueue().helpMode(), 0);
}

TEST(LinkBattleActions, HelpOpensTheControlsTableOfTheOnlineScreens) {
  ViewDesk desk;
  desk.openRoot();
  EXPECT_TRUE(desk.session.action(Action::Help));
  EXPECT_TRUE(desk.player.played.table().tableViewOpen());
  // The open table takes the keys first.
  EXPECT_TRUE(desk.session.action(Action::Back));
  EXPECT_FALSE(desk.player.played.table().tableViewOpen());
  EXPECT_TRUE(desk.session.isOpen());
}

// ---- encounter battles ----

TEST(LinkBattleEncounter, StartingAskForTheBattleWithItsTeams) {
  test::ShippedPlayer player("en");
  OnlineSession session(player.game);
  session.restoreSignIn(Json{{"token", kToken}, {"username", "Rowan"}}.dump());
  // The session is started directly and not through the desk's begin(), which takes the request at
  // once and so hides this first state.
  session.startEncounterBattle(kBattleId, 1);
  EXPECT_TRUE(session.isOpen());
  EXPECT_TRUE(player.played.screen().onlineScreenActive);
  // The session shows a loading screen until the first view, because only that view tells whether
  // the battle is pending, running or finished.
  EXPECT_EQ(session.screen(), "loading");
  EXPECT_EQ(session.linkBattleStanding().battleId, kBattleId);
  EXPECT_EQ(Json::parse(session.takeRequest()), (Json{{"action", "battle.get"}, {"id", kBattleId}, {"details", true}}));
  // Nothing is spoken until the view arrives.
  EXPECT_TRUE(test::takeSpokenTexts(player.played).empty());
}

TEST(LinkBattleEncounter, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::string id;
    bool signedIn;
    // A session whose screen is already open is refused even with a valid id and sign-in.
    bool open;
    const char* error;
  };
  const Case cases[] = {
      {"upper-case id", "0123456789ABCDEF0123456789ABCDEF", true, false, "Invalid encounter ID"},
      {"short id", "0123456789abcdef", true, false, "Invalid encounter ID"},
      {"open", kBattleId, true, true, "Please finish the battle or dialogue first."},
      {"signed out", kBattleId, false, false, "Please sign in again before continuing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ShippedPlayer player("en");
    OnlineSession session(player.game);
    if (c.signedIn) session.restoreSignIn(Json{{"token", kToken}, {"username", "Rowan"}}.dump());
    if (c.open) session.open(0);
    // The screen is noted after the set-up, so the comparison shows what the refused call changed
    // and not what opening the session changed.
    const std::string screen = session.screen();
    try {
      session.startEncounterBattle(c.id, 1);
      ADD_FAILURE() << "started";
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
    // The checks must come before anything is stored: a kept id would make later polls ask for a
    // battle that was never started.
    EXPECT_EQ(session.linkBattleStanding().battleId, "");
    EXPECT_EQ(session.screen(), screen);
    EXPECT_EQ(session.isOpen(), c.open);
    EXPECT_EQ(session.takeRequest(), "");
  }
}

TEST(LinkBattleEncounter, CancellingWithoutABattleDoesNothing) {
  ViewDesk desk;
  desk.openRoot();
  desk.session.cancelLinkBattle();
  // Without a battle id there is nothing to cancel, so neither a request nor an owed cancel may
  // appear.
  EXPECT_TRUE(desk.sent().is_null());
  EXPECT_FALSE(desk.standing().cancelPending);
}

// ---- two sessions, one battle ----

struct SelfPlayOutcome {
  std::uint32_t turns = 0;
  // -1 means that no result was reached, 0 that side a won and 1 that side b won; any higher value
  // is read as a draw.
  std::int32_t result = -1;
};

// Both sessions get the same views as answers to their requests; every command is given on the command screens or
// by the screens' own wait.
SelfPlayOutcome playThrough(ViewDesk& a, ViewDesk& b, const Teams& t, std::mt19937& keys) {
  SelfPlayOutcome outcome;
  ViewDesk* desks[] = {&a, &b};
  const char* sides[] = {"a", "b"};
  for (int i = 0; i < 2; ++i) {
    // The desk needs its side before the first command, as give() looks up the active member with
    // it.
    desks[i]->ownSide = static_cast<std::uint32_t>(i);
    desks[i]->begin();
    desks[i]->answer(withTeams(viewOf(sides[i], 0), t));
  }
  // The limit stops a battle that never ends. The outcome then keeps a result below 0, and the
  // caller's check fails with the number of turns.
  for (std::uint32_t turn = 0; turn < 600; ++turn) {
    OnlineCommand commands[2];
    for (int i = 0; i < 2; ++i) {
      ViewDesk& desk = *desks[i];
      // In the first round no request is running, so this answers a poll. Later it answers the
      // acknowledgement of the turn before, which shows each session that the server has moved on.
      desk.answer(viewOf(sides[i], turn));
      desk.readNarration();
      // On the waiting screen the session has already given this side's wait by itself; any other
      // command here would be refused.
      if (desk.session.screen() != "turnwait") {
        desk.give(pickCommand(desk.battle(), desk.ownSide, keys));
      }
      const Json sent = desk.sent();
      EXPECT_EQ(sent["action"], "battle.command") << sent;
      EXPECT_EQ(sent["turn"], turn);
      // A missing kind becomes an empty word that is not in the list. The function then returns
      // early with no result, and the caller reports it.
      const std::string kind = sent.value("kind", "");
      const auto word = std::find(std::begin(kCommandWords), std::end(kCommandWords), kind);
      if (word == std::end(kCommandWords)) return outcome;
      // The position of the word is the kind, so what the session sent becomes a command again and
      // goes to both sides.
      commands[i] = OnlineCommand{static_cast<std::int32_t>(word - std::begin(kCommandWords)), sent["index"]};
    }
    std::string digests[2];
    for (int i = 0; i < 2; ++i) {
      // Both sessions get the commands only after both have chosen, in the same order with side a
      // first. A different order would give the same battle other moves.
      desks[i]->answer(withCommands(viewOf(sides[i], turn), commands[0], commands[1]));
      const Json ack = desks[i]->sent();
      EXPECT_EQ(ack["action"], "battle.ack");
      EXPECT_EQ(ack["turn"], turn);
      // The default keeps a missing digest from throwing; the length check below then reports it.
      digests[i] = ack.value("digest", "");
    }
    EXPECT_EQ(digests[0].size(), 64U);
    // After the first difference the two battles have parted, so further turns would only repeat
    // the failure.
    if (digests[0] != digests[1]) {
      ADD_FAILURE() << "the digests differ after turn " << turn;
      return outcome;
    }
    outcome.turns = turn + 1;
    // Only side a is asked for the end; the check after the loop makes sure that side b reached
    // the same result.
    if (a.battle().result >= 0) break;
  }
  outcome.result = a.battle().result;
  EXPECT_EQ(b.battle().result, outcome.result);
  for (int i = 0; i < 2; ++i) {
    // This answers the last acknowledgement. The final messages are still queued, so the result
    // screen appears only once they have been read.
    desks[i]->answer(finishedView(sides[i], "complete"));
    desks[i]->readNarration();
  }
  return outcome;
}

TEST(LinkBattleSelfPlay, TwoSessionsFedTheSameViewsAgreeEveryTurnUntilTheResult) {
  for (const std::uint32_t seed : {1U, 2U, 3U}) {
    SCOPED_TRACE(seed);
    std::mt19937 keys(seed);
    Teams t;
    // One to three members: the draw gives 0 to 2. The size is drawn before the team because an
    // argument is evaluated before the function body runs, so a seed always gives the same teams.
    t.a = test::randomTeamText(keys, 1 + test::drawBelow(keys, 3));
    t.b = test::randomTeamText(keys, 1 + test::drawBelow(keys, 3));
    t.seed = keys();
    // The two players use different languages on purpose: equal digests then show that the spoken
    // texts do not enter the state of the battle.
    ViewDesk a("en");
    ViewDesk b("de");
    const SelfPlayOutcome outcome = playThrough(a, b, t, keys);
    // Ending here avoids misleading failures, since without a result neither desk would be on its
    // result screen.
    ASSERT_GE(outcome.result, 0) << "no result after " << outcome.turns << " turns";
    EXPECT_EQ(a.session.screen(), "result");
    EXPECT_EQ(b.session.screen(), "result");
    const std::vector<std::string> heardA = a.heard();
    const std::vector<std::string> heardB = b.heard();
    ASSERT_FALSE(heardA.empty());
    ASSERT_FALSE(heardB.empty());
    if (outcome.result == 0) {
      // The result sentence is the last thing spoken, after the final battle messages, so it is
      // looked for at the end of the list.
      EXPECT_EQ(heardA.back(), "Victory! You defeated Ilse!");
    } else if (outcome.result == 1) {
      EXPECT_EQ(heardA.back(), "You lost the Link Battle against Ilse.");
    } else {
      EXPECT_EQ(heardA.back(), "A draw against Ilse!");
    }
    // Desk b speaks German, so only the opponent's name is checked, which is the same in every
    // language.
    EXPECT_NE(heardB.back().find("Rowan"), std::string::npos) << heardB.back();
    EXPECT_FALSE(a.session.linkBattleActive());
    EXPECT_FALSE(b.session.linkBattleActive());
  }
}

// The refusals of a Link Battle and of the room list reach the player in the player's language; what() keeps the
// fixed German message.
TEST(LinkBattleView, RefusalsAreHeardInThePlayersLanguage) {
  const struct {
    const char* label;
    // The calls go straight to the readers and not through a session, which would answer a refused
    // view with its general sentence instead.
    std::function<void()> call;
    const char* english;
    const char* german;
  } cases[] = {
      {"unknown command kind",
       [] {
         (void)readOnlineCommand({{"kind", "run"}, {"index", 0}});
       },
       "Invalid online battle command.", "Ungültiger Online-Kampfbefehl."},
      {"another rules tag",
       [] {
         Json view = withTeams(viewOf("b", 0));
         view["rules"] = "g4-m1-r1-00000000000000000000000000000000";
         checkRulesTag(view);
       },
       "Please both use the same game version.", "Bitte verwendet beide dieselbe Spielversion."},
      {"server ahead", [] { (void)placeViewTurn(1, 0, false); },
       "The battle state no longer matches. Please end the battle.",
       "Der Kampfstand stimmt nicht mehr überein. Bitte den Kampf beenden."},
      {"view number out of range",
       [] {
         (void)readViewNumber({{"seed", -1}}, "seed");
       },
       "Invalid battle view.", "Ungültige Kampfansicht."},
      {"unknown side", [] { (void)buildOnlineBattle(test::shippedWorld(), teams().a, teams().b, 1, 2); },
       "Invalid battle view.", "Ungültige Kampfansicht."},
      {"empty team", [] { (void)readOnlineTeam(test::shippedWorld(), "YORL_TEAM 2\n1\n"); },
       "Invalid online battle team.", "Ungültiges Online-Kampfteam."},
      {"room list cursor repeated", [] { (void)readRoomsCursor("page-2", "page-2"); }, "Invalid room list.",
       "Ungültige Raumliste."},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.label << ": no refusal";
    } catch (const std::exception& error) {
      // The localized text is recovered from the exception itself, so the language can be chosen
      // after the refusal was thrown.
      const LocalizedText text = exceptionText(error);
      EXPECT_EQ(text.render(test::shippedCatalogs().fixedLanguage("en")), c.english) << c.label;
      EXPECT_EQ(text.render(test::shippedCatalogs().fixedLanguage("de")), c.german) << c.label;
      // what() must equal the German rendering, so the fixed message and the catalogue entry
      // cannot drift apart.
      EXPECT_STREQ(error.what(), c.german) << c.label;
    }
  }
}

}  // namespace
}  // namespace yorl::link_battle_view_tests
