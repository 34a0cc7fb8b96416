// The Trade Center as the player meets it: who may open it, the root rows, the room password rules, the create and
// join requests, the room list page by page, and the replies that refuse.
#include "online/trade_session.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/shipped_world.h"
#include "online/online_session.h"
#include "online/trade_documents.h"
#include "online/trade_progress.h"
#include "online/trade_progress_support.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// The room with the trade counter, where a Desk starts. The center's other room, "klang_center",
// is refused by open(), so tests that open the Trade Center by hand depend on this one.
constexpr const char* kCounterRoom = "klang_center_upper";

// A game standing at the counter with no driver attached, so the test itself plays the network and
// the clock: it takes the waiting request, answers with reply(), applyResponse() or
// requestFailed(), and passes time with tick(). Only the prompt test attaches hooks and goes
// through poll().
struct Desk {
  explicit Desk(bool signedIn = true) {
    game.newGame();
    game.setCurrentRoom(kCounterRoom);
    if (signedIn) {
      // The sign-in is restored from a stored text, so no account server takes part.
      online.restoreSignIn(Json{{"token", std::string(64, 'c')}, {"username", "Rowan"}}.dump());
    }
  }

  const std::vector<std::string>& rows() const { return game.menus().rows(); }
  // Reads the newest output without taking it, so asking twice gives the same text. An empty queue
  // gives an empty string, which lets a test empty the queue first and then prove that something
  // new was said.
  std::string lastSpoken() const {
    const auto& outputs = game.outputQueue().outputs();
    return outputs.empty() ? std::string() : outputs.back().text;
  }
  // Works as a player does, in two steps: the menu's selection moves to the row, then Confirm goes
  // to the Trade Center. The whole row text must match. A missing row records a failure but does
  // not stop the test, so later checks may fail as a consequence.
  void choose(const std::string& row) {
    for (std::size_t i = 0; i < rows().size(); ++i) {
      if (rows()[i] == row) {
        game.menus().select(static_cast<std::int32_t>(i));
        trade.action(Action::Confirm);
        return;
      }
    }
    ADD_FAILURE() << "no row " << row << " among " << ::testing::PrintToString(rows());
  }
  // Taking a request removes it. With none waiting the text is empty, which Json::parse would
  // reject with an exception, so a null value stands for "nothing sent"; tests compare with Json()
  // or ask is_null(). Calling value() on that null throws, which also fails the test.
  Json takeRequest() {
    const std::string text = trade.takeRequest();
    return text.empty() ? Json() : Json::parse(text);
  }
  // Wraps the data in the envelope of a successful reply. Refusals and malformed bodies need
  // another status or shape, so those tests call applyResponse() directly.
  void reply(const Json& data) { trade.applyResponse(200, Json{{"ok", true}, {"data", data}}.dump()); }

  // The order of these members matters: each one is built from references to those above it, and
  // they are destroyed in reverse, so the trade session goes before the game, the sign-in and the
  // payloads it was given. The fixed seed keeps runs repeatable.
  MersenneRandom random{7};
  test::KeptGame kept{test::shippedWorld(), random};
  test::PlayedGame& game = kept.played;
  OnlineSession online{kept.game};
  // The hour is read from the game's clock when it is asked for, not when the Desk is built. The
  // lambda holds this Desk's address, so a Desk has to stay where it was created.
  TradeDocuments payloads{test::shippedWorld(), [this] { return game.clock().hour(); }};
  TradeSession trade{kept.game, test::shippedWorld(), online, payloads};
};

// Builds one page of the room list with the ids first to first + count - 1. A string in next is
// the cursor for the following page, null ends the list: roomsPage(2, 1, nullptr) holds only "Room
// 2" by tom and is the last page. A count of 0 gives an empty array, not null.
Json roomsPage(int first, int count, const Json& next) {
  Json rooms = Json::array();
  for (int i = first; i < first + count; ++i) {
    rooms.push_back({{"id", std::to_string(i)}, {"room", "Room " + std::to_string(i)}, {"host", "tom"}});
  }
  return {{"rooms", rooms}, {"next", next}};
}

TEST(TradeSession, OpensOnlyAtTheCounterAndSignedOutOffersTheAccount) {
  {
    Desk desk;
    desk.game.setCurrentRoom("klang_center");
    // Caught by hand instead of with a throw macro so that the refusal's wording can be compared.
    // ADD_FAILURE throws nothing; it records that open() returned although it had to refuse.
    try {
      desk.trade.open();
      ADD_FAILURE() << "opened away from the counter";
    } catch (const std::runtime_error& refusal) {
      EXPECT_STREQ(refusal.what(), "You can trade Dizirud at the trade reception upstairs in a Dizirud Center.");
    }
    EXPECT_FALSE(desk.trade.isOpen());
    EXPECT_FALSE(desk.trade.handle(Action::Confirm)) << "a closed Trade Center takes no action";
  }
  {
    Desk desk;
    desk.trade.open();
    ASSERT_TRUE(desk.trade.isOpen());
    EXPECT_EQ(desk.rows(), (std::vector<std::string>{"Create trade room", "Open trade rooms", "Open your trade",
                                                     "How does trading work?"}));
    EXPECT_TRUE(desk.game.screen().onlineScreenActive);
    // A copy, because rows() returns a reference to the menu's own rows; through a reference the
    // later comparison would hold the list against itself and could not fail.
    const std::vector<std::string> before = desk.rows();
    desk.trade.action(Action::Party);
    // No trade runs: the key is held back by the Trade Center, which Escape leaves, not by a trade.
    EXPECT_TRUE(desk.lastSpoken().starts_with(
        "No trade is running. Please close the Trade Center first: Escape goes back. Create trade room"))
        << desk.lastSpoken();
    EXPECT_EQ(desk.rows(), before);
    desk.trade.action(Action::Back);
    EXPECT_FALSE(desk.trade.isOpen());
    EXPECT_FALSE(desk.game.screen().onlineScreenActive);
  }
  {
    Desk desk(false);
    desk.trade.open();
    ASSERT_EQ(desk.rows(), std::vector<std::string>{"Open online account"});
    desk.choose("Open online account");
    EXPECT_FALSE(desk.trade.isOpen());
    // The Trade Center does not open the account screen itself. It closes and leaves a request
    // pending with the game, as the counter does when it asks for the Trade Center.
    EXPECT_EQ(desk.game.keptRequests().pending(), Action::AccountMenu);
  }
}

// Signed out, no trade runs: the game's keys the Trade Center holds back (N, V, Alt+Up, Alt+Down, the team) say that
// trading needs the sign-in first and the way there, with the refused cue and the focused row; E says what the row
// does and R repeats what was said last, in English and German.
TEST(TradeSession, SignedOutTheHeldBackKeysSayThatTheSignInComesFirst) {
  struct Case {
    const char* language;
    const char* signInFirst;
    const char* rowHelp;
  };
  const Case cases[] = {
      {"en",
       "No trade is running, and you are not signed in. To trade, sign in first: Open online account takes you there. "
       "Escape leaves the Trade Center.",
       "Enter leaves the Trade Center and opens your online account, where you sign in. Trading needs an account you "
       "are signed in to."},
      {"de",
       "Es läuft kein Tausch, und du bist nicht angemeldet. Melde dich zum Tauschen zuerst an: Online-Konto öffnen "
       "bringt dich dorthin. Escape verlässt das Tauschcenter.",
       "Eingabe verlässt das Tauschcenter und öffnet dein Online-Konto, in dem du dich anmeldest. Zum Tauschen musst "
       "du bei einem Konto angemeldet sein."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Desk desk(false);
    desk.game.localization.setLanguagePreference(c.language);
    desk.trade.open();
    ASSERT_EQ(desk.rows().size(), 1u);
    // Copied once per language, since the row's text is translated and every refusal below has to
    // end its notice with this focused row.
    const std::string row = desk.rows()[0];
    for (Action key :
         {Action::DescribeLocation, Action::Guidance, Action::MoveEarlier, Action::MoveLater, Action::Party}) {
      // Emptied before each key so that the count below belongs to this key alone: one output,
      // carrying one cue.
      desk.game.takeOutputs();
      desk.trade.action(key);
      const std::vector<GameOutput> outputs = desk.game.takeOutputs();
      ASSERT_EQ(outputs.size(), 1u) << static_cast<int>(key);
      EXPECT_TRUE(outputs[0].text.starts_with(std::string(c.signInFirst) + " " + row)) << outputs[0].text;
      EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::InvalidAction});
      // A refused key must change nothing: the Trade Center stays open and its menu stays the
      // current one.
      EXPECT_TRUE(desk.trade.isOpen());
      EXPECT_EQ(desk.game.menus().current(), "trade");
    }
    desk.trade.action(Action::Explain);
    EXPECT_EQ(desk.lastSpoken(), c.rowHelp);
    // Explain has just said the same help text. Without emptying the queue, the check after Repeat
    // would pass on that older output even if Repeat said nothing.
    desk.game.takeOutputs();
    desk.trade.action(Action::Repeat);
    EXPECT_EQ(desk.lastSpoken(), c.rowHelp);
  }
}

TEST(TradeSession, RoomPasswordsAreCheckedAndTheCreateRequestDropsThePasswordOnceSent) {
  Desk desk;
  desk.trade.open();
  desk.choose("Create trade room");
  EXPECT_EQ(desk.trade.promptText(), "Name of your trade room");
  desk.trade.submitPrompt("Swap");
  EXPECT_EQ(desk.trade.promptText(), "Password for your trade room");
  EXPECT_TRUE(desk.trade.promptIsPassword());
  // Each password breaks one rule, the first two by the smallest step: three characters where four
  // are needed, 73 bytes where 72 are allowed. The last is four bytes long, but 0xff and 0xfe
  // never occur in valid UTF-8.
  const struct {
    std::string password;
    const char* notice;
  } refused[] = {{"abc", "A room password needs at least four characters."},
                 {std::string(73, 'p'), "This password is too long. Use no more than 72 UTF-8 bytes."},
                 {"ab\xff\xfe", "The password contains an unsupported character."}};
  for (const auto& item : refused) {
    desk.trade.submitPrompt(item.password);
    EXPECT_EQ(desk.lastSpoken(), item.notice);
    EXPECT_TRUE(desk.trade.promptIsPassword()) << "the password prompt opens again";
    EXPECT_EQ(desk.trade.takeRequest(), "");
  }
  // Exactly four characters, the shortest password that is accepted.
  desk.trade.submitPrompt(std::string("abcd"));
  EXPECT_TRUE(desk.trade.promptText().empty());
  // Taken as raw text, because parsing would lose the order of the fields and the comparison below
  // covers the exact bytes sent. The id is new for each request, so it is read back, checked for
  // its form of 32 lower-case hex digits, and set into the expected text.
  const std::string sent = desk.trade.takeRequest();
  const Json request = Json::parse(sent);
  const std::string id = request.at("id");
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
  EXPECT_EQ(sent, R"({"action":"trade.create","id":")" + id + R"(","room":"Swap","roomPassword":"abcd"})");
  EXPECT_EQ(desk.trade.takeRequest(), "") << "the request is taken once";

  // A refused password reopens the password prompt with the server's reason; the password is typed again.
  desk.trade.applyResponse(400, R"({"ok":false,"error":"short","errorCode":"room_password_too_short"})");
  EXPECT_EQ(desk.lastSpoken(), "A room password needs at least four characters.");
  EXPECT_TRUE(desk.trade.promptIsPassword());
  EXPECT_EQ(desk.trade.promptDefault(), "") << "no typed password is kept as a preset";
  desk.trade.submitPrompt(std::string("abcdef"));
  desk.takeRequest();
  // Here the reply names the field it objects to. "room" leads back to the name prompt, while the
  // password refusal above reopened only the password prompt.
  desk.trade.applyResponse(400, R"({"ok":false,"error":"Name taken","field":"room"})");
  EXPECT_EQ(desk.lastSpoken(), "The trade service reported: Name taken");
  EXPECT_EQ(desk.trade.promptText(), "Name of your trade room");

  // A lost create is not resent with a password kept in memory: "Try again" asks for it.
  desk.trade.submitPrompt(std::string("Swap"));
  desk.trade.submitPrompt(std::string("abcdef"));
  desk.takeRequest();
  // Stands for a request that got no reply at all, as opposed to a reply that refuses.
  desk.trade.requestFailed(LocalizedText("offline"));
  EXPECT_EQ(desk.trade.screen(), "error");
  desk.choose("Try again");
  EXPECT_EQ(desk.trade.takeRequest(), "");
  EXPECT_TRUE(desk.trade.promptIsPassword());
}

TEST(TradeSession, ThePollAsksThePromptOnlyWhileNoOtherDialogIsOpen) {
  Desk desk;
  // The hooks capture this flag and the list of questions by reference, so changing the flag later
  // is seen by the driver that is already attached.
  bool otherDialog = true;
  std::vector<std::string> asked;
  TradeSessionHooks hooks;
  hooks.modalOpen = [&] { return otherDialog; };
  hooks.askText = [&](const std::string& question, const std::string&, bool password) {
    asked.push_back(question + (password ? " (hidden)" : ""));
    // The question is recorded before the answer is picked, so the size is 1 during the first
    // call: the name prompt gets "Swap" and the password prompt gets "abc", which is one character
    // too short.
    return std::optional<std::string>(asked.size() == 1 ? "Swap" : "abc");
  };
  desk.trade.attachDriver(hooks);
  desk.trade.open();
  desk.choose("Create trade room");
  desk.trade.poll();
  EXPECT_TRUE(asked.empty()) << "the prompt waits for the other dialog";
  otherDialog = false;
  // Each poll puts at most one question: the first of these two asks for the name, the second for
  // the password. The refused "abc" opens the password prompt again, but that question would wait
  // for a further poll, so the list holds two entries.
  desk.trade.poll();
  desk.trade.poll();
  EXPECT_EQ(asked, (std::vector<std::string>{"Name of your trade room", "Password for your trade room (hidden)"}));
  EXPECT_EQ(desk.lastSpoken(), "A room password needs at least four characters.");
}

// A reply may nest sixteen objects and arrays, the reply's own object included; one more is refused before it is
// read, and a text that is no JSON says why it could not be read.
TEST(TradeSession, ARoomListReplyNestedTooDeepIsRefused) {
  // Said of a reply read but holding no room list, and of one that is no JSON.
  constexpr const char* kUnreadable =
      "The trade could not continue: The game could not finish this. The session log names the cause. Try again. 1 of "
      "2";
  // The outer object is a level of its own, so the depth is one more than the number of arrays:
  // nested(15) is sixteen levels and is still read, nested(16) is seventeen and is refused. The
  // data is an array where a room list would be an object, so even the readable reply ends in an
  // error.
  const auto nested = [](int arrays) {
    return "{\"ok\":true,\"data\":" + std::string(static_cast<std::size_t>(arrays), '[') +
           std::string(static_cast<std::size_t>(arrays), ']') + "}";
  };
  const struct {
    const char* name;
    std::string body;
    const char* said;
  } cases[] = {
      {"sixteen levels", nested(15), kUnreadable},
      {"seventeen levels", nested(16), "Invalid response. Try again. 1 of 2"},
      {"no JSON", "{\"ok\":true,", kUnreadable},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    Desk desk;
    desk.trade.open();
    desk.choose("Open trade rooms");
    ASSERT_FALSE(desk.takeRequest().is_null());
    desk.trade.applyResponse(200, item.body);
    EXPECT_EQ(desk.lastSpoken(), item.said);
  }
}

TEST(TradeSession, TheRoomListLoadsPageByPageWithinItsLimits) {
  {
    Desk desk;
    desk.trade.open();
    desk.choose("Open trade rooms");
    // The first request carries no cursor. Each following one repeats the "next" of the page
    // before it as "after", until a page answers null.
    EXPECT_EQ(desk.takeRequest(), (Json{{"action", "trade.rooms"}}));
    desk.reply(roomsPage(0, 2, "c1"));
    EXPECT_EQ(desk.takeRequest(), (Json{{"action", "trade.rooms"}, {"after", "c1"}}));
    desk.reply(roomsPage(2, 1, nullptr));
    EXPECT_EQ(desk.rows(), (std::vector<std::string>{"Room 0 – tom", "Room 1 – tom", "Room 2 – tom", "Refresh list"}));

    // A refresh keeps the focus on a listed room without a word.
    desk.game.menus().select(1);
    desk.choose("Room 1 – tom");
    EXPECT_EQ(desk.trade.promptText(), "Password for Room 1");
    // No value means that the player closed the prompt. That leads to the root rows, not back to
    // the room list.
    desk.trade.submitPrompt(std::nullopt);
    EXPECT_EQ(desk.trade.screen(), "root");
  }
  {
    Desk desk;
    desk.trade.open();
    desk.choose("Open trade rooms");
    desk.takeRequest();
    desk.reply(roomsPage(0, 3, nullptr));
    // Row 1 is "Room 1". The focus rests on it through both refreshes below: the first still lists
    // the room, the second does not.
    desk.game.menus().select(1);
    const std::size_t spoken = desk.game.outputQueue().outputs().size();
    // Enough time for the open list to ask for itself again. The request has to be taken before
    // its reply is applied, as a real transport would do.
    desk.trade.tick(10000);
    desk.takeRequest();
    desk.reply(roomsPage(0, 3, nullptr));
    EXPECT_EQ(desk.game.menus().selection(), 1);
    EXPECT_EQ(desk.game.outputQueue().outputs().size(), spoken) << "the refreshed list is silent";
    desk.trade.tick(20000);
    desk.takeRequest();
    // Only "Room 2" is left, so the focused "Room 1" is gone. This is the one change that a
    // refresh speaks about.
    desk.reply(roomsPage(2, 1, nullptr));
    EXPECT_EQ(desk.lastSpoken(), "The selected room is no longer available.");
  }
  // The limit counts rooms over all pages: 5000 + 5000 is exactly 10000 and is shown, 5000 + 5001
  // is one too many. A cursor that comes back a second time would have the list load without end,
  // so it is refused as invalid.
  const struct {
    const char* name;
    std::vector<Json> pages;
    const char* title;
  } cases[] = {
      {"no rooms", {roomsPage(0, 0, nullptr)}, "No open trade rooms"},
      {"a repeated cursor", {roomsPage(0, 1, "c"), roomsPage(1, 1, "c")}, "Invalid trade room list."},
      {"10000 rooms", {roomsPage(0, 5000, "a"), roomsPage(5000, 5000, nullptr)}, "Open trade rooms"},
      {"10001 rooms", {roomsPage(0, 5000, "a"), roomsPage(5000, 5001, nullptr)}, "Too many trade rooms."},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    Desk desk;
    desk.trade.open();
    desk.choose("Open trade rooms");
    for (const Json& page : item.pages) {
      // For a second page this also proves that the first page's cursor led to another request.
      ASSERT_FALSE(desk.takeRequest().is_null());
      desk.reply(page);
    }
    // Only the beginning is compared, because the focused row follows the title in the same
    // output.
    EXPECT_TRUE(desk.lastSpoken().starts_with(item.title)) << desk.lastSpoken();
    if (std::string(item.name) == "no rooms") {
      EXPECT_EQ(desk.rows(), std::vector<std::string>{"Refresh list"});
    }
  }
}

TEST(TradeSession, AFailedTradeCenterReplyShowsTheErrorScreenAndTryAgainResendsIt) {
  Desk desk;
  desk.trade.open();
  desk.choose("Open your trade");
  const std::string sent = desk.trade.takeRequest();
  desk.trade.applyResponse(500, R"({"ok":false,"error":"Busy"})");
  EXPECT_EQ(desk.trade.screen(), "error");
  EXPECT_TRUE(desk.lastSpoken().starts_with("The trade service reported: Busy")) << desk.lastSpoken();
  desk.choose("Try again");
  EXPECT_EQ(desk.trade.screen(), "request");
  // Compared as raw text: the request goes out again unchanged, byte for byte. Unlike a create, it
  // holds no password that would have to be typed again.
  EXPECT_EQ(desk.trade.takeRequest(), sent);
  // A trade that is listed but already cancelled does not count as open, so the player returns to
  // the root rows and hears that there is none.
  desk.reply({{"trades", Json::array({{{"id", "x"}, {"phase", "cancelled"}}})}});
  EXPECT_EQ(desk.trade.screen(), "root");
  EXPECT_EQ(desk.lastSpoken(), "You have no open trade.");
}

TEST(TradeSession, AnAgreedTradeOpensStraightOnItsStatusOnlyOnce) {
  const std::string id(32, 'd');
  {
    Desk desk;
    desk.trade.openEncounterTrade(id, 1);
    EXPECT_TRUE(desk.trade.isOpen());
    EXPECT_TRUE(desk.trade.isTradeActive());
    // The state is asked for at once, with no menu in between. The request is taken here but not
    // answered, which is why the second trade below meets a request that is still running.
    const Json request = desk.takeRequest();
    EXPECT_EQ(request.value("action", ""), "trade.get");
    EXPECT_EQ(request.value("id", ""), id);
    try {
      desk.trade.openEncounterTrade(std::string(32, 'e'), 1);
      ADD_FAILURE() << "a second agreed trade opened over the first";
    } catch (const std::exception& refusal) {
      EXPECT_EQ(tradeErrorText(refusal).render(desk.game.localization), "The request is still running.");
    }
  }
  // An id must be 32 lower-case hex digits. These are one digit short, in upper case, and empty.
  // Each is refused before anything changes: the Trade Center stays closed, no trade is active and
  // no request waits.
  for (const std::string& bad : {std::string(31, 'd'), std::string(32, 'D'), std::string()}) {
    Desk desk;
    EXPECT_ANY_THROW(desk.trade.openEncounterTrade(bad, 1)) << bad;
    EXPECT_FALSE(desk.trade.isOpen());
    EXPECT_FALSE(desk.trade.isTradeActive());
    EXPECT_TRUE(desk.trade.takeRequest().empty());
  }
}

// The trade service goes away during a trade: the player hears why at once, and "Try again" is taken (never
// "Please wait a moment.") and cancels the trade the server still shows open.
TEST(TradeSession, ATradeWhoseRequestFailedSaysWhyAndIsCancelledAtTheNextState) {
  Desk desk;
  desk.trade.openEncounterTrade(test::kTradeId, 0);
  ASSERT_EQ(desk.takeRequest().value("action", ""), "trade.get");
  // Seat "a" belongs to Rowan, the name this Desk is signed in with, and the documents below name
  // that seat as the player's own.
  const Json seats = Json::array({test::tradeSeat("a", "Rowan", ""), test::tradeSeat("b", "tom", "")});
  desk.reply(test::tradeDocument("paired", 1, "a", seats));
  ASSERT_EQ(desk.trade.screen(), "room");
  // In a running trade, passing time alone sends the next state request. That is the request which
  // then fails.
  desk.trade.tick(1000000);
  ASSERT_EQ(desk.takeRequest().value("action", ""), "trade.get");
  desk.trade.requestFailed(
      localizedText("windows.trade.unreachable", "The trade service is currently unreachable. Please try again.", {}));
  EXPECT_FALSE(desk.trade.isBusy());
  EXPECT_EQ(desk.trade.screen(), "error");
  EXPECT_TRUE(desk.lastSpoken().starts_with(
      "The trade could not continue: The trade service is currently unreachable. Please try again."))
      << desk.lastSpoken();
  // The same kind of wait that sent a request from the room sends none from the error screen; only
  // the player's choice goes on.
  desk.trade.tick(2000000);
  EXPECT_EQ(desk.takeRequest(), Json()) << "nothing is sent by itself while the error stands";
  desk.choose("Try again");
  EXPECT_NE(desk.lastSpoken(), "Please wait a moment.");
  ASSERT_EQ(desk.takeRequest().value("action", ""), "trade.get");
  // "Try again" first asks for the state and cancels only after the reply shows the trade still
  // paired. The trade stays active in the game until the server's own "cancelled" arrives.
  desk.reply(test::tradeDocument("paired", 1, "a", seats));
  ASSERT_EQ(desk.takeRequest().value("action", ""), "trade.cancel");
  desk.reply(test::tradeDocument("cancelled", 2, "a", seats));
  EXPECT_FALSE(desk.trade.isOpen());
  EXPECT_FALSE(desk.trade.isTradeActive());
  EXPECT_EQ(desk.lastSpoken(), "The trade was cancelled.");
}

// A trade arranged in a multiplayer room hands the player back when it ends, once she took in why with Enter or
// Escape, with no trade menu left open meanwhile: to the multiplayer screen when she arranged it there, to the room
// she stood in (said as on arriving, holding no one) when she arranged it over the world. The counter's own Trade
// Center, even right after, returns to the field.
TEST(TradeSession, AnArrangedTradeEndsBackWhereItWasArranged) {
  const Json cancelled = test::tradeDocument(
      "cancelled", 2, "a", Json::array({test::tradeSeat("a", "Rowan", ""), test::tradeSeat("b", "tom", "")}));
  // The return mode picks the way back: 1 asks for the multiplayer screen, 2 returns to the room
  // in the world, 0 is the counter and has no way back to wait for. Modes 1 and 2 run with both
  // keys, since Enter and Escape must do the same.
  const struct {
    std::int32_t returnMode;
    Action key;
    bool toMultiplayer;
    bool toRoom;
  } cases[] = {{1, Action::Confirm, true, false},
               {1, Action::Back, true, false},
               {2, Action::Confirm, false, true},
               {2, Action::Back, false, true},
               {0, Action::Confirm, false, false}};
  for (const auto& item : cases) {
    SCOPED_TRACE(testing::Message() << item.returnMode << (item.key == Action::Back ? " Escape" : " Enter"));
    Desk desk;
    desk.trade.openEncounterTrade(test::kTradeId, item.returnMode);
    ASSERT_EQ(desk.takeRequest().value("action", ""), "trade.get");
    desk.reply(cancelled);
    EXPECT_FALSE(desk.trade.isOpen());
    EXPECT_EQ(desk.lastSpoken(), "The trade was cancelled.");
    // The way back waits until the player has heard why the trade ended.
    EXPECT_FALSE(desk.game.keptRequests().pending().has_value());
    const bool waits = item.toMultiplayer || item.toRoom;
    EXPECT_EQ(desk.game.outputQueue().waiting(), waits);
    // With mode 0 the trade's end leaves nothing to confirm, so its key is never pressed.
    if (!waits) continue;
    EXPECT_TRUE(desk.game.menus().current().empty()) << desk.game.menus().current();
    (void)test::takeSpokenTexts(desk.game);
    // The key goes to the game and not to the trade session, which is closed by now; the game's
    // output queue holds the way back until this press.
    desk.game.action(item.key);
    // An empty pending request compares unequal to any action, so for mode 2 this says that the
    // multiplayer screen was not asked for.
    EXPECT_EQ(desk.game.keptRequests().pending() == Action::Multiplayer, item.toMultiplayer);
    const std::vector<std::string> said = test::takeSpokenTexts(desk.game);
    if (item.toRoom) {
      auto& world = desk.game.feature<WorldOperations>();
      // The expected sentence is put together from the world's own operations, so it follows the
      // shipped room texts. It must be the only text spoken.
      EXPECT_EQ(said,
                std::vector<std::string>{desk.game.currentRoomName() + ". " +
                                         world.roomDescription(desk.game.state.map, false) + world.presenceText()});
      EXPECT_FALSE(desk.game.outputQueue().waiting());
      EXPECT_TRUE(desk.game.menus().current().empty());
    }
  }
  // The return mode must not outlive its trade. An arranged trade runs to its end, its request for
  // the multiplayer screen is withdrawn as the window would do, and the counter's Trade Center is
  // opened and left. A mode kept from before would put a new request here.
  Desk desk;
  desk.trade.openEncounterTrade(test::kTradeId, 1);
  (void)desk.takeRequest();
  desk.reply(cancelled);
  desk.game.action(Action::Confirm);
  desk.game.keptRequests().withdraw();
  desk.trade.open();
  ASSERT_EQ(desk.trade.screen(), "root");
  desk.trade.action(Action::Back);
  EXPECT_FALSE(desk.trade.isOpen());
  EXPECT_FALSE(desk.game.keptRequests().pending().has_value());
}

}  // namespace
}  // namespace yorl
