// The lockstep battle view of the online session: building the battle from a view, playing and acknowledging turns,
// the endings, command submission, the narration screen, the routing of every key while the online screen is open,
// encounter battles, and two sessions that play a whole battle from the same views.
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
#include "online/online_session_impl.h"
#include "online/online_team.h"
#include "saves/save_test_support.h"

namespace yorl::link_battle_view_tests {
namespace {

using Json = nlohmann::json;

const std::string kToken(64, 'c');
const std::string kBattleId = "0123456789abcdef0123456789abcdef";
const std::string kCommandWords[] = {"attack", "switch", "replace", "wait", "forfeit"};

struct Teams {
  std::string a;
  std::string b;
  std::uint32_t seed = 0;
};

// Two teams of three, the same in every test.
const Teams& teams() {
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

Json commandJson(const OnlineCommand& command) {
  return {{"kind", kCommandWords[command.kind]}, {"index", command.index}};
}

// A running view of the turn for the side, without teams and commands.
Json viewOf(const std::string& side, std::uint32_t turn) {
  return {{"id", kBattleId},
          {"side", side},
          {"phase", "running"},
          {"turn", turn},
          {"rules", std::string(kOnlineRulesTag)},
          {"nameA", "Rowan"},
          {"nameB", "Ilse"}};
}

Json withTeams(Json view, const Teams& t = teams()) {
  view["teamA"] = t.a;
  view["teamB"] = t.b;
  view["seed"] = t.seed;
  return view;
}

Json withCommands(Json view, const OnlineCommand& a, const OnlineCommand& b) {
  view["commands"] = Json::array({commandJson(a), commandJson(b)});
  return view;
}

Json finishedView(const std::string& side, const std::string& reason) {
  Json view = viewOf(side, 0);
  view["phase"] = "finished";
  if (!reason.empty()) view["reason"] = reason;
  return view;
}

// A command the side may give now, never a forfeit.
OnlineCommand pickCommand(const OnlineBattle& battle, std::uint32_t side, std::mt19937& keys) {
  std::vector<OnlineCommand> legal = test::legalCommands(battle, side);
  std::erase_if(legal, [](const OnlineCommand& command) { return command.kind == 4; });
  return legal.at(test::drawBelow(keys, legal.size()));
}

// The first command each side may give at the start of the battle of the teams.
std::pair<OnlineCommand, OnlineCommand> openingCommands(const Teams& t = teams()) {
  const auto reference = buildOnlineBattle(test::shippedWorld(), t.a, t.b, t.seed, 0);
  return {test::legalCommands(*reference, 0).front(), test::legalCommands(*reference, 1).front()};
}

// One signed-in player with the online screen open.
struct ViewDesk {
  explicit ViewDesk(const std::string& language = "en") : player(language) {
    s().account.token = kToken;
    s().account.username = "Rowan";
    session.open(0);
    (void)heard();
  }

  OnlineSession::Impl& s() { return session.internals(); }
  LinkBattleScreens& screens() { return session.linkBattleScreens(); }

  std::vector<std::string> heard() { return test::takeSpokenTexts(player.played); }

  bool heardText(const std::string& wanted) {
    const std::vector<std::string> texts = heard();
    return std::any_of(texts.begin(), texts.end(),
                       [&wanted](const std::string& text) { return text.find(wanted) != std::string::npos; });
  }

  // The request the session holds, parsed, or null; the session is free again as after a reply.
  Json sent() {
    const std::string text = session.takeRequest();
    s().busy = false;
    s().requestSlot.finish();
    return text.empty() ? Json() : Json::parse(text);
  }

  // Builds the battle from the first view with teams and no commands; the request slot is left free.
  void build(const std::string& side = "a") {
    s().acceptView(withTeams(viewOf(side, 0)));
    ASSERT_NE(s().battle, nullptr);
    EXPECT_TRUE(sent().is_null());
  }

  // Confirms battle messages until none is on display.
  void readNarration() {
    for (int guard = 0; guard < 400 && s().view.screen == "narration" && !s().narration.empty(); ++guard) {
      session.choose(player.played.menus().selection());
    }
  }

  test::ShippedPlayer player;
  OnlineSession session{player.game};
};

// ---- the battle view ----

TEST(LinkBattleView, AFirstViewWithoutTeamsAsksForTheDetailsAndBuildsNothing) {
  ViewDesk desk;
  desk.s().acceptView(viewOf("a", 0));
  EXPECT_EQ(desk.s().battle, nullptr);
  EXPECT_EQ(desk.session.linkBattleStanding().battleId, kBattleId);
  EXPECT_EQ(desk.sent(), (Json{{"action", "battle.get"}, {"id", kBattleId}, {"details", true}}));
}

TEST(LinkBattleView, TurnZeroWithTeamsAndCommandsBuildsPlaysAndAcknowledgesIt) {
  ViewDesk desk;
  const auto [a, b] = openingCommands();
  desk.s().acceptView(withCommands(withTeams(viewOf("a", 0)), a, b));
  ASSERT_NE(desk.s().battle, nullptr);
  EXPECT_EQ(desk.s().battle->turn, 1U);
  EXPECT_EQ(desk.session.screen(), "narration");
  EXPECT_FALSE(desk.s().submitted);

  // The acknowledgement carries the digest of the battle after turn 0, as an engine of its own computes it.
  const auto reference = buildOnlineBattle(test::shippedWorld(), teams().a, teams().b, teams().seed, 0);
  playOnlineTurn(*reference, a, b);
  const std::string text = desk.session.takeRequest();
  EXPECT_EQ(text, R"({"action":"battle.ack","digest":")" + battleStateDigest(*reference) + R"(","done":0,"id":")" +
                      kBattleId + R"(","turn":0})");

  // The opening narration comes first, one message on display.
  const std::vector<std::string> heard = desk.heard();
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_TRUE(heard[0].starts_with("Ilse wants to battle! You have 3 Dizirud; Ilse has 3. Ilse sends out "));
  ASSERT_FALSE(desk.s().narration.empty());
  EXPECT_EQ(desk.s().narration.front().cues, std::vector<AudioEvent>{AudioEvent::BattleStart});
  EXPECT_EQ(desk.s().narration.front().vibrations, std::vector<std::int32_t>{8});
  EXPECT_EQ(desk.s().narration.front().sounds.size(), 1U);
  EXPECT_TRUE(desk.session.linkBattleActive());
}

TEST(LinkBattleView, TheOpeningNamesTheOtherSideAndSendsOutTheOwnLeadOnSideB) {
  ViewDesk desk;
  desk.build("b");
  EXPECT_EQ(desk.s().side, 1U);
  ASSERT_GE(desk.s().narration.size(), 2U);
  EXPECT_TRUE(desk.s().narration[0].text.starts_with("Rowan wants to battle! You have 3 Dizirud; Rowan has 3."));
  const Zevuduz& own = desk.s().battle->active(1);
  EXPECT_TRUE(desk.s().narration[1].text.starts_with("Go, "));
  EXPECT_TRUE(desk.s().narration[1].text.ends_with(", level " + std::to_string(own.level) + "!"));
  EXPECT_TRUE(desk.s().narration[1].cues.empty());
}

TEST(LinkBattleView, AViewOfTheTurnJustPlayedRepeatsTheSameAcknowledgementUntilTheServerHoldsIt) {
  struct Case {
    const char* name;
    std::optional<bool> acknowledged;
    bool commands;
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
    desk.s().acceptView(withCommands(withTeams(viewOf("a", 0)), a, b));
    const Json first = desk.sent();
    ASSERT_EQ(first["action"], "battle.ack");
    Json view = viewOf("a", 0);
    if (c.commands) view = withCommands(view, a, b);
    if (c.acknowledged) view["acknowledged"] = *c.acknowledged;
    desk.s().acceptView(view);
    EXPECT_EQ(desk.s().battle->turn, 1U);
    const Json again = desk.sent();
    if (c.resent) {
      EXPECT_EQ(again, first);
    } else {
      EXPECT_TRUE(again.is_null()) << again;
    }
  }
}

TEST(LinkBattleView, AServerAheadOfTheGameOrAnotherRulesTagFails) {
  const auto [a, b] = openingCommands();
  {
    ViewDesk desk;
    desk.s().acceptView(withCommands(withTeams(viewOf("a", 0)), a, b));
    (void)desk.sent();
    try {
      desk.s().acceptView(viewOf("a", 2));
      ADD_FAILURE() << "a view ahead was taken";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Der Kampfstand stimmt nicht mehr überein. Bitte den Kampf beenden.");
    }
    EXPECT_EQ(desk.s().battle->turn, 1U);
  }
  {
    ViewDesk desk;
    Json view = withTeams(viewOf("b", 0));
    view["rules"] = "g4-m1-r1-00000000000000000000000000000000";
    try {
      desk.s().acceptView(view);
      ADD_FAILURE() << "another rules tag was taken";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Bitte verwendet beide dieselbe Spielversion.");
    }
    EXPECT_EQ(desk.s().battle, nullptr);
    // What the view set before the check stays set.
    EXPECT_EQ(desk.session.linkBattleStanding().battleId, kBattleId);
    EXPECT_EQ(desk.s().side, 1U);
  }
}

TEST(LinkBattleView, AReplyAheadOfTheGameEndsTheBattleThroughTheServer) {
  const auto [a, b] = openingCommands();
  ViewDesk desk;
  desk.s().acceptView(withCommands(withTeams(viewOf("a", 0)), a, b));
  (void)desk.sent();
  (void)desk.heard();
  desk.s().request({{"id", kBattleId}}, "battle.get");
  ASSERT_FALSE(desk.session.takeRequest().empty());
  desk.session.response(200, Json{{"ok", true}, {"data", viewOf("a", 5)}}.dump());
  EXPECT_TRUE(desk.heardText("The online response could not be processed. Your travelling team is unchanged."));
  EXPECT_EQ(desk.sent()["action"], "battle.cancel");
  EXPECT_EQ(desk.s().battle->turn, 1U);
}

TEST(LinkBattleView, ACommandOfAnUnknownKindOrWithoutAnIndexIsRefused) {
  ViewDesk desk;
  EXPECT_EQ(readOnlineCommand({{"kind", "replace"}, {"index", 4}}), (OnlineCommand{2, 4}));
  EXPECT_EQ(readOnlineCommand({{"kind", "forfeit"}, {"index", -1}}), (OnlineCommand{4, -1}));
  try {
    (void)readOnlineCommand({{"kind", "run"}, {"index", 0}});
    ADD_FAILURE() << "an unknown kind was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Ungültiger Online-Kampfbefehl.");
  }
  EXPECT_THROW((void)readOnlineCommand({{"kind", "attack"}}), Json::out_of_range);
  EXPECT_THROW((void)readOnlineCommand({{"kind", 0}, {"index", 0}}), Json::type_error);
}

// A peer's index outside the 32-bit range or not a whole number must not wrap or round onto a legal slot.
TEST(LinkBattleView, AnIndexOutsideTheThirtyTwoBitRangeOrNotWholeIsRefused) {
  ViewDesk desk;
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
  EXPECT_EQ(readOnlineCommand({{"kind", "attack"}, {"index", 2147483647}}), (OnlineCommand{0, 2147483647}));
}

TEST(LinkBattleView, ATurnWithAWrappingIndexEndsTheBattleUnplayed) {
  const auto [a, b] = openingCommands();
  ViewDesk desk;
  desk.s().acceptView(withTeams(viewOf("a", 0)));
  (void)desk.sent();
  (void)desk.heard();
  Json view = withCommands(viewOf("a", 0), a, b);
  view["commands"][1]["index"] = 4294967296ULL + static_cast<std::uint64_t>(b.index);
  desk.s().request({{"id", kBattleId}}, "battle.get");
  ASSERT_FALSE(desk.session.takeRequest().empty());
  desk.session.response(200, Json{{"ok", true}, {"data", view}}.dump());
  EXPECT_TRUE(desk.heardText("The online response could not be processed. Your travelling team is unchanged."));
  EXPECT_EQ(desk.sent()["action"], "battle.cancel");
  EXPECT_EQ(desk.s().battle->turn, 0U);
}

TEST(LinkBattleView, JsonStringOrReadsAStringOrTheDefault) {
  EXPECT_EQ(jsonStringOr({{"reason", "desync"}}, "reason", "none"), "desync");
  EXPECT_EQ(jsonStringOr(Json::object(), "reason", "none"), "none");
  try {
    (void)jsonStringOr(Json::array(), "reason", "none");
    ADD_FAILURE() << "an array was read";
  } catch (const Json::type_error& error) {
    EXPECT_EQ(error.id, 306);
  }
}

TEST(LinkBattleView, ALaterTurnWithoutABattleOffersToKeepItRunningElsewhere) {
  ViewDesk desk;
  desk.s().acceptView(viewOf("a", 2));
  EXPECT_EQ(desk.session.screen(), "interrupted");
  EXPECT_EQ(desk.s().battle, nullptr);
  EXPECT_TRUE(desk.heardText("This battle has already started on another device. Keep it running there?"));
  EXPECT_EQ(desk.player.played.menus().rows(), (std::vector<std::string>{"Keep the battle open", "End this battle"}));
  desk.session.choose(0);
  EXPECT_EQ(desk.session.linkBattleStanding().battleId, "");
  EXPECT_EQ(desk.session.screen(), "root");
  EXPECT_TRUE(desk.sent().is_null());
}

TEST(LinkBattleView, EveryValueOfSideButAMakesThePlayerSideB) {
  struct Case {
    Json side;
    std::uint32_t expected;
  };
  const Case cases[] = {{"a", 0}, {"b", 1}, {"A", 1}, {"", 1}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side.dump());
    ViewDesk desk;
    Json view = viewOf("a", 0);
    view["side"] = c.side;
    view["phase"] = "pending";
    desk.s().now = 1000;
    desk.s().acceptView(view);
    EXPECT_EQ(desk.s().side, c.expected);
    // Still waiting for an opponent: the waiting screen, polled every two seconds.
    EXPECT_EQ(desk.session.screen(), "waiting");
    EXPECT_EQ(desk.s().nextPoll, 3000U);
    EXPECT_FALSE(desk.session.linkBattleStanding().finished);
  }
}

TEST(LinkBattleView, TheWaitRowOnlyRepeatsTheRoomNotice) {
  ViewDesk desk;
  Json view = viewOf("a", 0);
  view["phase"] = "pending";
  desk.s().acceptView(view);
  EXPECT_TRUE(desk.heardText("Waiting for your opponent"));
  desk.session.choose(0);
  EXPECT_EQ(desk.heard(),
            (std::vector<std::string>{"Your battle room is open. Your opponent can choose it from the room list."}));
  EXPECT_EQ(desk.session.screen(), "waiting");
  EXPECT_EQ(desk.player.played.menus().rows(), (std::vector<std::string>{"Wait", "Close battle room"}));
  // A second pending view does not show the screen again.
  desk.s().acceptView(view);
  EXPECT_TRUE(desk.heard().empty());
}

TEST(LinkBattleView, TheEndingsSpeakOneSentencePerReasonAndSide) {
  struct Case {
    const char* side;
    const char* reason;
    std::int32_t winner;
    const char* text;
  };
  const Case cases[] = {
      {"a", "desync", -1,
       "The battle was stopped because the two games no longer agree on its progress. Your travelling team is "
       "unchanged."},
      {"b", "desync", -1,
       "The battle was stopped because the two games no longer agree on its progress. Your travelling team is "
       "unchanged."},
      {"a", "cancelled_a", 1, "You gave up."},
      {"b", "cancelled_a", 1, "Your opponent gave up."},
      {"a", "cancelled_b", 0, "Your opponent gave up."},
      {"b", "cancelled_b", 0, "You gave up."},
      {"a", "expired", -1, "The Link Battle has ended. Your travelling team is unchanged."},
      {"b", "", -1, "The Link Battle has ended. Your travelling team is unchanged."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side) + " " + c.reason);
    ViewDesk desk;
    desk.build(c.side);
    desk.s().submitted = true;
    desk.s().cancelPending = true;
    desk.s().queuedCommand = OnlineCommand{0, 0};
    ASSERT_FALSE(desk.s().narration.empty());
    (void)desk.heard();
    desk.s().acceptView(finishedView(c.side, c.reason));
    EXPECT_EQ(desk.session.linkBattleStanding().winner, c.winner);
    EXPECT_TRUE(desk.session.linkBattleStanding().finished);
    EXPECT_FALSE(desk.s().submitted);
    EXPECT_FALSE(desk.session.linkBattleStanding().cancelPending);
    EXPECT_FALSE(desk.s().queuedCommand.has_value());
    // The queued messages are dropped before the notice, and the result screen follows.
    EXPECT_TRUE(desk.s().narration.empty());
    const std::vector<std::string> heard = desk.heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), c.text);
    EXPECT_EQ(desk.session.screen(), "result");
    EXPECT_FALSE(desk.session.linkBattleActive());
  }
}

TEST(LinkBattleView, ACompleteBattleWithMessagesQueuedChangesNoScreen) {
  ViewDesk desk;
  desk.build("a");
  const std::size_t queued = desk.s().narration.size();
  ASSERT_GT(queued, 0U);
  const std::string screen = desk.s().view.screen;
  (void)desk.heard();
  desk.s().acceptView(finishedView("a", "complete"));
  EXPECT_EQ(desk.session.screen(), screen);
  EXPECT_EQ(desk.s().narration.size(), queued);
  EXPECT_TRUE(desk.heard().empty());
  EXPECT_EQ(desk.session.linkBattleStanding().winner, -1);
  // Still active until the last message is read.
  EXPECT_TRUE(desk.session.linkBattleActive());
}

TEST(LinkBattleView, AFinishedViewWithoutABattleReturnsToTheRootMenu) {
  ViewDesk desk;
  desk.s().battleId = kBattleId;
  desk.s().acceptView(finishedView("a", "cancelled_a"));
  EXPECT_TRUE(desk.heardText("You gave up."));
  EXPECT_EQ(desk.session.linkBattleStanding().battleId, "");
  EXPECT_EQ(desk.session.screen(), "root");
}

// ---- command submission ----

TEST(LinkBattleCommands, OneCommandPerTurnAndAQueueWhileARequestRuns) {
  const auto [a, b] = openingCommands();
  {
    ViewDesk desk;
    desk.build("a");
    (void)desk.heard();
    desk.s().submitCommand(a);
    EXPECT_EQ(desk.sent(), (Json{{"action", "battle.command"},
                                 {"id", kBattleId},
                                 {"turn", 0},
                                 {"kind", kCommandWords[a.kind]},
                                 {"index", a.index}}));
    EXPECT_EQ(desk.session.screen(), "turnwait");
    EXPECT_TRUE(desk.s().submitted);
    EXPECT_TRUE(desk.player.played.menus().rows().empty());
    EXPECT_EQ(desk.heard(), (std::vector<std::string>{"Decision submitted. Waiting for your opponent."}));
    // A second choice in the same turn is refused and sends nothing.
    desk.s().submitCommand(a);
    EXPECT_EQ(desk.heard(), (std::vector<std::string>{"Your decision has already been submitted."}));
    EXPECT_TRUE(desk.sent().is_null());
  }
  {
    ViewDesk desk;
    desk.build("b");
    (void)desk.heard();
    desk.s().busy = true;
    desk.s().submitCommand(b);
    EXPECT_EQ(desk.s().queuedCommand, b);
    EXPECT_TRUE(desk.s().submitted);
    EXPECT_EQ(desk.session.screen(), "turnwait");
    EXPECT_EQ(desk.heard(), (std::vector<std::string>{"Decision submitted. Waiting for your opponent."}));
    EXPECT_EQ(desk.session.takeRequest(), "");
    // Held back, it still counts as the turn's command.
    desk.s().submitCommand(b);
    EXPECT_EQ(desk.heard(), (std::vector<std::string>{"Your decision has already been submitted."}));
    // The next view of the same turn sends it.
    desk.s().busy = false;
    desk.s().acceptView(viewOf("b", 0));
    EXPECT_FALSE(desk.s().queuedCommand.has_value());
    EXPECT_TRUE(desk.s().submitted);
    EXPECT_EQ(desk.sent()["action"], "battle.command");
    // The player heard the submission when choosing; sending it later says nothing more.
    EXPECT_TRUE(desk.heard().empty());
  }
}

TEST(LinkBattleCommands, ARefusedCommandChangesNothing) {
  ViewDesk desk;
  desk.build("a");
  desk.readNarration();
  const std::string screen = desk.s().view.screen;
  const std::vector<std::string> rows = desk.player.played.menus().rows();
  // The Dizirud already in battle cannot be sent in.
  const OnlineCommand sameMember{1, desk.s().battle->activeIndex(0)};
  const std::string refusal = validateOnlineCommand(*desk.s().battle, 0, sameMember);
  ASSERT_FALSE(refusal.empty());
  (void)desk.heard();
  desk.s().submitCommand(sameMember);
  EXPECT_EQ(desk.heard(), std::vector<std::string>{refusal});
  EXPECT_EQ(desk.session.screen(), screen);
  EXPECT_EQ(desk.player.played.menus().rows(), rows);
  EXPECT_FALSE(desk.s().submitted);
  EXPECT_TRUE(desk.sent().is_null());
}

TEST(LinkBattleCommands, ACommandAheadOfTheServerWaitsForItsTurn) {
  ViewDesk desk;
  const auto [a, b] = openingCommands();
  desk.s().acceptView(withCommands(withTeams(viewOf("a", 0)), a, b));
  (void)desk.sent();
  desk.readNarration();
  // The server still shows turn 0 while the game is at turn 1.
  const OnlineCommand next = test::legalCommands(*desk.s().battle, 0).front();
  desk.s().submitted = false;
  desk.s().submitCommand(next);
  EXPECT_EQ(desk.s().queuedCommand, next);
  EXPECT_TRUE(desk.sent().is_null());
  desk.s().acceptView(viewOf("a", 1));
  const Json command = desk.sent();
  EXPECT_EQ(command["action"], "battle.command");
  EXPECT_EQ(command["turn"], 1);
}

TEST(LinkBattleCommands, ALostCommandReopensTheCommandScreen) {
  ViewDesk desk;
  desk.build("a");
  desk.readNarration();
  desk.s().submitCommand(test::legalCommands(*desk.s().battle, 0).front());
  (void)desk.sent();
  ASSERT_EQ(desk.session.screen(), "turnwait");
  Json view = viewOf("a", 0);
  view["submitted"] = true;
  desk.s().acceptView(view);
  EXPECT_EQ(desk.session.screen(), "turnwait");
  view["submitted"] = false;
  desk.s().acceptView(view);
  EXPECT_FALSE(desk.s().submitted);
  EXPECT_NE(desk.session.screen(), "turnwait");
  EXPECT_FALSE(desk.player.played.menus().rows().empty());
}

// ---- narration ----

TEST(LinkBattleNarration, OneMessagePerConfirmAndTheCueOnlyOnTheFirstShowing) {
  ViewDesk desk;
  desk.build("a");
  (void)desk.heard();
  std::vector<std::string> messages;
  for (const GameOutput& output : desk.s().narration) {
    if (!output.text.empty()) messages.push_back(output.text);
  }
  ASSERT_GE(messages.size(), 2U);
  EXPECT_TRUE(desk.session.narrationHasCue());
  // Shown again before it was confirmed (the menu key), the opening is spoken without its sounds.
  desk.s().presentNarration();
  std::vector<GameOutput> again = desk.player.played.takeOutputs();
  ASSERT_EQ(again.size(), 1U);
  EXPECT_EQ(again[0].text, messages[0]);
  EXPECT_TRUE(again[0].cues.empty());
  EXPECT_TRUE(again[0].sounds.empty());
  EXPECT_TRUE(again[0].vibrations.empty());
  for (std::size_t i = 1; i < messages.size(); ++i) {
    desk.session.choose(0);
    EXPECT_EQ(desk.heard(), std::vector<std::string>{messages[i]});
    EXPECT_FALSE(desk.session.narrationHasCue());
  }
  desk.session.choose(0);
  EXPECT_TRUE(desk.s().narration.empty());
  EXPECT_NE(desk.session.screen(), "narration");
}

TEST(LinkBattleNarration, SoundOnlyMessagesGoOutWithTheNextTextMessage) {
  ViewDesk desk;
  desk.build("a");
  const auto snapshot = std::make_shared<BattlePresentationState>();
  GameOutput first;
  first.cues = {AudioEvent::Damage};
  first.interrupt = true;
  first.waits = true;
  GameOutput second;
  second.sounds = {"event.hit"};
  second.battleSnapshot = snapshot;
  GameOutput spoken;
  spoken.text = "The foe is hit.";
  spoken.language = "en";
  spoken.cues = {AudioEvent::Attack};
  desk.s().narration = {first, second, spoken};
  desk.s().narrationPresented = false;
  (void)desk.player.played.takeOutputs();
  desk.s().presentNarration();
  const std::vector<GameOutput> outputs = desk.player.played.takeOutputs();
  ASSERT_EQ(outputs.size(), 3U);
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::Damage});
  EXPECT_FALSE(outputs[0].interrupt);
  EXPECT_FALSE(outputs[0].waits);
  EXPECT_EQ(outputs[1].sounds, std::vector<std::string>{"event.hit"});
  EXPECT_EQ(outputs[2].text, "The foe is hit.");
  EXPECT_EQ(outputs[2].cues, std::vector<AudioEvent>{AudioEvent::Attack});
  EXPECT_TRUE(outputs[2].interrupt);
  EXPECT_EQ(desk.player.played.outputQueue().lastText(), "The foe is hit.");
  EXPECT_EQ(desk.s().teamSnapshot, snapshot);
  ASSERT_EQ(desk.s().narration.size(), 1U);
  EXPECT_TRUE(desk.s().narrationPresented);
  // Neither 9 nor 10 among its cues.
  EXPECT_FALSE(desk.session.narrationHasCue());
  desk.s().presentNarration();
  const std::vector<GameOutput> repeated = desk.player.played.takeOutputs();
  ASSERT_EQ(repeated.size(), 1U);
  EXPECT_EQ(repeated[0].text, "The foe is hit.");
  EXPECT_TRUE(repeated[0].cues.empty());
}

TEST(LinkBattleNarration, TheArrowsRepeatTheMessageInTheLanguageItWasMadeIn) {
  ViewDesk desk;
  desk.build("a");
  const std::string message = desk.s().narration.front().text;
  (void)desk.heard();
  desk.player.played.language().setLanguage("de");
  for (const Action arrow : {Action::Up, Action::Down, Action::Left, Action::KeyRight}) {
    SCOPED_TRACE(static_cast<int>(arrow));
    EXPECT_TRUE(desk.session.action(arrow));
    const std::vector<GameOutput> outputs = desk.player.played.takeOutputs();
    ASSERT_EQ(outputs.size(), 1U);
    EXPECT_EQ(outputs[0].text, message);
    EXPECT_EQ(outputs[0].language, "en");
  }
  // The describe-location key repeats it as well, and marks it to cut off speech.
  EXPECT_TRUE(desk.session.action(Action::DescribeLocation));
  const std::vector<GameOutput> outputs = desk.player.played.takeOutputs();
  ASSERT_EQ(outputs.size(), 1U);
  EXPECT_EQ(outputs[0].text, message);
  EXPECT_EQ(outputs[0].language, "en");
  EXPECT_TRUE(outputs[0].interrupt);
  EXPECT_EQ(desk.s().narration.front().text, message);
}

// ---- the routing of keys ----

TEST(LinkBattleActions, AClosedScreenLeavesEveryKeyToTheGame) {
  test::ShippedPlayer player("en");
  OnlineSession session(player.game);
  for (const Action action : {Action::Confirm, Action::Back, Action::Bag, Action::Up, Action::Save}) {
    EXPECT_FALSE(session.action(action));
  }
}

TEST(LinkBattleActions, KeysWithoutABattle) {
  struct Case {
    Action action;
    const char* text;
  };
  const std::string leave = "Please leave online battles first.";
  const Case cases[] = {
      {Action::Party, "Please leave online battles first."},
      {Action::Bag, "Please leave online battles first."},
      {Action::MainMenu, "Please leave online battles first."},
      {Action::StatusAlt, "Please leave online battles first."},
      {Action::QuickAction, "Please leave online battles first."},
      {Action::Guidance, "Please leave online battles first."},
      {Action::DescribeLocation, "Please leave online battles first."},
      {Action::MoveEarlier, "Please leave online battles first."},
      {Action::MoveLater, "Please leave online battles first."},
      {Action::Save, "Please leave online battles first."},
      {Action::Cry, "Please leave online battles first."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    ViewDesk desk;
    const std::vector<std::string> rows = desk.player.played.menus().rows();
    EXPECT_TRUE(desk.session.action(c.action));
    EXPECT_EQ(desk.heard(), std::vector<std::string>{c.text});
    EXPECT_EQ(desk.session.screen(), "root");
    EXPECT_EQ(desk.player.played.menus().rows(), rows);
  }
  // The arrows move through the root menu's rows.
  ViewDesk desk;
  ASSERT_GE(desk.player.played.menus().rows().size(), 2U);
  EXPECT_TRUE(desk.session.action(Action::Down));
  EXPECT_EQ(desk.player.played.menus().selection(), 1);
  for (const std::string& text : desk.heard()) EXPECT_NE(text, leave);
}

TEST(LinkBattleActions, KeysDuringABattle) {
  ViewDesk desk;
  desk.build("a");
  desk.readNarration();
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
  EXPECT_EQ(desk.heard(),
            std::vector<std::string>{desk.player.played.featureContext().links.get<ZevuduzTexts>().battleStatusLine(
                desk.s().battle->active(1), false)});
  // On the command menu Left and Right shift nothing.
  desk.session.action(Action::Right);
  for (const std::string& text : desk.heard()) EXPECT_FALSE(text.starts_with("Moved ")) << text;
  EXPECT_EQ(desk.session.screen(), "combat");
}

TEST(LinkBattleActions, LeftAndRightShiftTheFocusedMoveOnTheMoveChoice) {
  // A lead with two moves or more.
  std::mt19937 keys(11);
  Teams t;
  for (int tries = 0; tries < 50; ++tries) {
    t.a = test::randomTeamText(keys, 2);
    t.b = test::randomTeamText(keys, 2);
    t.seed = 99;
    const auto probe = buildOnlineBattle(test::shippedWorld(), t.a, t.b, t.seed, 0);
    if (probe->active(0).moves.size() >= 2) break;
  }
  ViewDesk desk;
  desk.s().acceptView(withTeams(viewOf("a", 0), t));
  (void)desk.sent();
  desk.readNarration();
  ASSERT_EQ(desk.session.screen(), "combat");
  ASSERT_GE(desk.s().battle->active(0).moves.size(), 2U);
  desk.session.choose(0);
  ASSERT_EQ(desk.session.screen(), "attack");
  const std::vector<std::string> rows = desk.player.played.menus().rows();
  (void)desk.heard();
  EXPECT_TRUE(desk.session.action(Action::Right));
  const std::vector<std::string> heard = desk.heard();
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(heard.back().starts_with("Moved ")) << heard.back();
  EXPECT_EQ(desk.player.played.menus().selection(), 1);
  EXPECT_EQ(desk.player.played.menus().rows()[1], rows[0]);
  EXPECT_TRUE(desk.session.action(Action::KeyLeft));
  EXPECT_EQ(desk.player.played.menus().selection(), 0);
  EXPECT_EQ(desk.player.played.menus().rows(), rows);
}

TEST(LinkBattleActions, WhileACancelIsOwedEveryKeySpeaksTheStatus) {
  ViewDesk desk;
  desk.build("a");
  desk.readNarration();
  desk.s().cancelPending = true;
  (void)desk.heard();
  desk.screens().status();
  const std::vector<std::string> status = desk.heard();
  ASSERT_FALSE(status.empty());
  for (const Action action : {Action::Confirm, Action::Back, Action::Bag, Action::Save, Action::MainMenu}) {
    SCOPED_TRACE(static_cast<int>(action));
    EXPECT_TRUE(desk.session.action(action));
    EXPECT_EQ(desk.heard(), status);
    EXPECT_TRUE(desk.session.linkBattleStanding().cancelPending);
    EXPECT_TRUE(desk.sent().is_null());
  }
}

TEST(LinkBattleActions, DescribeSpeaksWhatTheFocusedRowStandsFor) {
  ViewDesk desk;
  // Without a battle: the focused row itself, cutting off speech.
  desk.session.action(Action::Explain);
  std::vector<GameOutput> outputs = desk.player.played.takeOutputs();
  ASSERT_EQ(outputs.size(), 1U);
  EXPECT_EQ(outputs[0].text, desk.player.played.menus().rows().at(0));
  EXPECT_TRUE(outputs[0].interrupt);
  EXPECT_FALSE(outputs[0].waits);

  desk.build("a");
  desk.readNarration();
  (void)desk.heard();
  test::PlayedGame& game = desk.player.played;
  const OnlineBattle& battle = *desk.s().battle;
  struct Case {
    const char* screen;
    std::int32_t selection;
    std::string text;
  };
  const Case cases[] = {
      {"combat", 0, game.featureContext().links.get<ZevuduzTexts>().foeProfile(battle.active(1), false)},
      {"switch", 1, game.featureContext().links.get<ZevuduzTexts>().describeZevuduz(battle.party(0).at(1))},
      {"roster", 2, game.featureContext().links.get<ZevuduzTexts>().describeZevuduz(battle.party(0).at(2))},
      {"profile", 7, "Plays this Dizirud’s cry."},
      {"attack", 0, moveFullDetail(game.whole(), battle.active(0), 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    desk.s().view.screen = c.screen;
    game.menus().select(c.selection);
    desk.session.describe();
    EXPECT_EQ(desk.heard(), std::vector<std::string>{c.text});
  }
  desk.s().view.screen = "profile";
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
  session.internals().account.token = kToken;
  session.startEncounterBattle(kBattleId, 1);
  EXPECT_TRUE(session.isOpen());
  EXPECT_TRUE(player.played.screen().onlineScreenActive);
  EXPECT_EQ(session.screen(), "loading");
  EXPECT_EQ(session.internals().view.openMode, 1);
  EXPECT_EQ(session.internals().battleId, kBattleId);
  EXPECT_EQ(Json::parse(session.takeRequest()), (Json{{"action", "battle.get"}, {"id", kBattleId}, {"details", true}}));
  // Nothing is spoken until the view arrives.
  EXPECT_TRUE(test::takeSpokenTexts(player.played).empty());
}

TEST(LinkBattleEncounter, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::string id;
    bool signedIn;
    bool open;
    bool busy;
    const char* error;
  };
  const Case cases[] = {
      {"upper-case id", "0123456789ABCDEF0123456789ABCDEF", true, false, false, "Invalid encounter ID"},
      {"short id", "0123456789abcdef", true, false, false, "Invalid encounter ID"},
      {"open", kBattleId, true, true, false, "Please finish the battle or dialogue first."},
      {"busy", kBattleId, true, false, true, "Please finish the battle or dialogue first."},
      {"signed out", kBattleId, false, false, false, "Please sign in again before continuing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ShippedPlayer player("en");
    OnlineSession session(player.game);
    OnlineSession::Impl& s = session.internals();
    if (c.signedIn) s.account.token = kToken;
    if (c.open) session.open(0);
    s.busy = c.busy;
    const std::string screen = s.view.screen;
    try {
      session.startEncounterBattle(c.id, 1);
      ADD_FAILURE() << "started";
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
    EXPECT_EQ(s.battleId, "");
    EXPECT_EQ(s.view.screen, screen);
    EXPECT_EQ(s.view.openMode, 0);
    EXPECT_EQ(session.isOpen(), c.open);
    EXPECT_EQ(session.takeRequest(), "");
  }
}

TEST(LinkBattleEncounter, CancellingWithoutABattleDoesNothing) {
  ViewDesk desk;
  desk.session.cancelLinkBattle();
  EXPECT_TRUE(desk.sent().is_null());
  EXPECT_FALSE(desk.session.linkBattleStanding().cancelPending);
}

// ---- two sessions, one battle ----

struct SelfPlayOutcome {
  std::uint32_t turns = 0;
  std::int32_t result = -1;
};

// Both sessions get the same views; every command goes through submitCommand or the command screens' own wait.
SelfPlayOutcome playThrough(ViewDesk& a, ViewDesk& b, const Teams& t, std::mt19937& keys) {
  SelfPlayOutcome outcome;
  ViewDesk* desks[] = {&a, &b};
  const char* sides[] = {"a", "b"};
  for (int i = 0; i < 2; ++i) desks[i]->s().acceptView(withTeams(viewOf(sides[i], 0), t));
  for (std::uint32_t turn = 0; turn < 600; ++turn) {
    OnlineCommand commands[2];
    for (int i = 0; i < 2; ++i) {
      ViewDesk& desk = *desks[i];
      desk.s().acceptView(viewOf(sides[i], turn));
      desk.readNarration();
      if (!desk.s().submitted) desk.s().submitCommand(pickCommand(*desk.s().battle, desk.s().side, keys));
      const Json sent = desk.sent();
      EXPECT_EQ(sent["action"], "battle.command") << sent;
      EXPECT_EQ(sent["turn"], turn);
      const std::string kind = sent.value("kind", "");
      const auto word = std::find(std::begin(kCommandWords), std::end(kCommandWords), kind);
      if (word == std::end(kCommandWords)) return outcome;
      commands[i] = OnlineCommand{static_cast<std::int32_t>(word - std::begin(kCommandWords)), sent["index"]};
    }
    std::string digests[2];
    for (int i = 0; i < 2; ++i) {
      desks[i]->s().acceptView(withCommands(viewOf(sides[i], turn), commands[0], commands[1]));
      const Json ack = desks[i]->sent();
      EXPECT_EQ(ack["action"], "battle.ack");
      EXPECT_EQ(ack["turn"], turn);
      digests[i] = ack.value("digest", "");
    }
    EXPECT_EQ(digests[0].size(), 64U);
    if (digests[0] != digests[1]) {
      ADD_FAILURE() << "the digests differ after turn " << turn;
      return outcome;
    }
    outcome.turns = turn + 1;
    if (a.s().battle->result >= 0) break;
  }
  outcome.result = a.s().battle->result;
  EXPECT_EQ(b.s().battle->result, outcome.result);
  for (int i = 0; i < 2; ++i) {
    Json view = finishedView(sides[i], "complete");
    desks[i]->s().acceptView(view);
    desks[i]->readNarration();
  }
  return outcome;
}

TEST(LinkBattleSelfPlay, TwoSessionsFedTheSameViewsAgreeEveryTurnUntilTheResult) {
  for (const std::uint32_t seed : {1U, 2U, 3U}) {
    SCOPED_TRACE(seed);
    std::mt19937 keys(seed);
    Teams t;
    t.a = test::randomTeamText(keys, 1 + test::drawBelow(keys, 3));
    t.b = test::randomTeamText(keys, 1 + test::drawBelow(keys, 3));
    t.seed = keys();
    ViewDesk a("en");
    ViewDesk b("de");
    const SelfPlayOutcome outcome = playThrough(a, b, t, keys);
    ASSERT_GE(outcome.result, 0) << "no result after " << outcome.turns << " turns";
    EXPECT_EQ(a.session.screen(), "result");
    EXPECT_EQ(b.session.screen(), "result");
    const std::vector<std::string> heardA = a.heard();
    const std::vector<std::string> heardB = b.heard();
    ASSERT_FALSE(heardA.empty());
    ASSERT_FALSE(heardB.empty());
    if (outcome.result == 0) {
      EXPECT_EQ(heardA.back(), "Victory! You defeated Ilse!");
    } else if (outcome.result == 1) {
      EXPECT_EQ(heardA.back(), "You lost the Link Battle against Ilse.");
    } else {
      EXPECT_EQ(heardA.back(), "A draw against Ilse!");
    }
    EXPECT_NE(heardB.back().find("Rowan"), std::string::npos) << heardB.back();
    EXPECT_FALSE(a.session.linkBattleActive());
    EXPECT_FALSE(b.session.linkBattleActive());
  }
}

// The refusals of a Link Battle and of the room list reach the player in the player's language; what() keeps the
// fixed German message.
TEST(LinkBattleView, RefusalsAreHeardInThePlayersLanguage) {
  ViewDesk desk;
  const struct {
    const char* label;
    std::function<void()> call;
    const char* english;
    const char* german;
  } cases[] = {
      {"unknown command kind",
       [&] {
         (void)readOnlineCommand({{"kind", "run"}, {"index", 0}});
       },
       "Invalid online battle command.", "Ungültiger Online-Kampfbefehl."},
      {"another rules tag",
       [&] {
         Json view = withTeams(viewOf("b", 0));
         view["rules"] = "g4-m1-r1-00000000000000000000000000000000";
         desk.s().acceptView(view);
       },
       "Please both use the same game version.", "Bitte verwendet beide dieselbe Spielversion."},
      {"unknown side", [] { (void)buildOnlineBattle(test::shippedWorld(), teams().a, teams().b, 1, 2); },
       "Invalid battle view.", "Ungültige Kampfansicht."},
      {"empty team", [] { (void)readOnlineTeam(test::shippedWorld(), "YORL_TEAM 2\n1\n"); },
       "Invalid online battle team.", "Ungültiges Online-Kampfteam."},
      {"room list cursor repeated",
       [&] {
         desk.s().view.screen = "rooms";
         desk.s().rooms.roomsCursor = "page-2";
         desk.s().succeeded("battle.rooms", Json{{"rooms", Json::array()}, {"next", "page-2"}});
       },
       "Invalid room list.", "Ungültige Raumliste."},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.label << ": no refusal";
    } catch (const std::exception& error) {
      const LocalizedText text = exceptionText(error);
      EXPECT_EQ(text.render(test::shippedCatalogs().fixedLanguage("en")), c.english) << c.label;
      EXPECT_EQ(text.render(test::shippedCatalogs().fixedLanguage("de")), c.german) << c.label;
      EXPECT_STREQ(error.what(), c.german) << c.label;
    }
  }
}

}  // namespace
}  // namespace yorl::link_battle_view_tests
