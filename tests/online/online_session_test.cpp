// The online session without a network: the request cycle's bookkeeping, replies, error codes, form checks and the
// sign-in texts, driven through the session's own operations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/base/online_hooks.h"
#include "game/links/multiplayer_links.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "online/online_session.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// The length and the lower case matter: the tables below refuse a 63-character token and one that
// ends in an upper-case letter.
const std::string kToken(64, 'a');
// Both the spoken notice and the form's error are compared with this one text, so a change of
// wording in the session has to be repeated here.
const std::string kInvalidReply = "The online response could not be processed. Your travelling team is unchanged.";

// Objects nested to the depth, the innermost holding a number.
std::string deepObject(int depth) {
  std::string text;
  // Each pass opens one more object, so a depth of 2 gives {"a":{"a":1}} once the braces below are
  // added. The text is built by hand because the nesting itself is what a test needs to control.
  for (int i = 0; i < depth; ++i) text += R"({"a":)";
  return text + "1" + std::string(static_cast<std::size_t>(depth), '}');
}

// GoogleTest builds a new fixture for each test, so no sign-in, open form or spoken text passes
// from one test to the next. Within a test the state does carry over, which is why loops cancel
// their form before the next pass.
class OnlineSessionTest : public ::testing::Test {
 protected:
  // Tests therefore start on the root menu with the account screen open. A test that needs another
  // starting point has to leave this screen first.
  OnlineSessionTest() { session.open(0); }

  // Reading also empties the list. Tests call this and drop the result to discard earlier speech,
  // so that a later check hears just what the next step caused.
  std::vector<std::string> heard() { return yorl::test::takeSpokenTexts(player.played); }

  // Matches a part of a text, not the whole. The call uses up the entire batch even when the first
  // text matches, so two checks on the same speech must share one result of heard().
  bool heardText(const std::string& wanted) {
    for (const std::string& text : heard()) {
      if (text.find(wanted) != std::string::npos) return true;
    }
    return false;
  }

  // Finds the row by its full label and passes its index to the session. Tests name rows instead
  // of numbers because the list changes with sign-in state and with the menu the screen was opened
  // from.
  void chooseRow(const std::string& label) {
    const std::vector<std::string>& rows = player.played.menus().rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i] == label) {
        // The search has to stop here, since running a row can replace the menu's rows that the
        // loop is walking through.
        session.choose(static_cast<int>(i));
        return;
      }
    }
    // This failure does not end the test, so expectations after a missing row may fail as a
    // consequence of it.
    ADD_FAILURE() << "no row " << label;
  }

  // Opens the form from the root menu and answers its dialog.
  void submit(const std::string& row, const Json& values) {
    // Must be called from the root menu, because the row is looked up there. Values that fail the
    // form's checks leave the form open with an error and no request to take.
    chooseRow(row);
    session.submitForm(values.dump());
  }

  // Sends a valid sign-in and takes its request text.
  Json sendLogin(const std::string& password = "secret") {
    // Leaves the session busy until the test calls response() or requestFailed(). Parsing an empty
    // text throws, so a sign-in that was refused locally fails the test here and not at some later
    // check.
    submit("Sign in", {{"username", "Rowan"}, {"password", password}});
    return Json::parse(session.takeRequest());
  }

  // Needs the signed-out root menu. It ends with the signed-in rows on display and the greeting
  // already discarded.
  void signIn() {
    sendLogin();
    session.response(200, Json{{"ok", true}, {"data", {{"username", "Rowan"}, {"token", kToken}}}}.dump());
    (void)heard();
  }

  // The player must stay declared before the session: members are built in this order and the
  // session is constructed from the player's game. Destruction runs the other way, so the game
  // outlives the session.
  test::ShippedPlayer player{"en"};
  OnlineSession session{player.game};
};

// A form left by Escape (the window's cancelled dialog) goes back to the row that opened it, and says it.
TEST_F(OnlineSessionTest, ALeftFormGoesBackToTheRowThatOpenedIt) {
  for (const std::string row : {"Sign in", "Create account", "Reset password"}) {
    SCOPED_TRACE(row);
    chooseRow(row);
    ASSERT_FALSE(session.formKind().empty());
    (void)heard();
    // The speech from opening the form was dropped just before, so the row heard afterwards comes
    // from going back.
    session.back();
    EXPECT_EQ(session.formKind(), "");
    const std::vector<std::string>& rows = player.played.menus().rows();
    // Checked before the selection is used, because the index means something only while the
    // account menu is the current one.
    ASSERT_EQ(player.played.menus().current(), "online");
    // at() throws for an index outside the rows, so a selection of -1, which turns into a huge
    // unsigned number, fails the test and does not read past the list.
    EXPECT_EQ(rows.at(static_cast<std::size_t>(player.played.menus().selection())), row);
    EXPECT_TRUE(heardText(row));
  }
}

TEST_F(OnlineSessionTest, OneRequestAtATimeWithTheActionNamedByTheSession) {
  const Json login = sendLogin();
  // The form supplied just the name and the password. The action and the language are added by the
  // session, and comparing the whole object also proves that nothing else is sent.
  EXPECT_EQ(login, (Json{{"action", "login"}, {"username", "Rowan"}, {"password", "secret"}, {"language", "en"}}));
  EXPECT_TRUE(session.isBusy());
  // While it runs the form does not reappear, a second answer is ignored and back only asks to wait.
  EXPECT_EQ(session.formDescription(), "");
  // The different name makes the refusal visible: if this answer were stored, the form would later
  // show "Other" and not "Rowan".
  session.submitForm(Json{{"username", "Other"}, {"password", "pw"}}.dump());
  (void)heard();
  session.back();
  EXPECT_TRUE(heardText("The request is still running. Please wait a moment."));
  EXPECT_EQ(session.formKind(), "login");
  // The request text is handed out once. An empty result means there is nothing new to send, while
  // the session stays busy until the reply arrives.
  EXPECT_EQ(session.takeRequest(), "");
  EXPECT_TRUE(session.isBusy());
  // The reply comes back to the form the first answer filled.
  session.response(200, R"({"ok":false,"errorCode":"invalid_credentials"})");
  EXPECT_EQ(Json::parse(session.formDescription())["fields"][0]["value"], "Rowan");
  // Away from a form, a row chosen while a request runs is refused and the first request is sent unchanged.
  session.submitForm(std::nullopt);
  signIn();
  chooseRow("Sign out");
  const std::string first = session.takeRequest();
  // The whole object is compared, so signing out sends the action alone, with neither token nor
  // language in the text.
  EXPECT_EQ(Json::parse(first), (Json{{"action", "logout"}}));
  (void)heard();
  chooseRow("Sign out");
  EXPECT_TRUE(heardText("The request is still running."));
  EXPECT_EQ(session.takeRequest(), "");
}

TEST_F(OnlineSessionTest, AnUnverifiedSignInLeadsToTheResendRequest) {
  sendLogin();
  // The reply is a success without a token, so the request ends but nobody is signed in. The
  // session keeps the name from the form, which the resend request needs.
  session.response(200, R"({"ok":true,"data":{"state":"verification_required","mailSent":true}})");
  EXPECT_FALSE(session.isBusy());
  EXPECT_EQ(session.token(), "");
  // This row belongs to the verification screen that the reply opened; the root menu does not have
  // it.
  chooseRow("Send verification email again");
  const std::string first = session.takeRequest();
  EXPECT_EQ(Json::parse(first)["action"], "account.resend");
  EXPECT_EQ(Json::parse(first)["username"], "Rowan");
  EXPECT_TRUE(session.isBusy());
}

TEST_F(OnlineSessionTest, ASignInSetsTokenNameTitleAndTheStoredText) {
  sendLogin();
  session.response(200, Json{{"ok", true}, {"data", {{"username", "Rowan"}, {"token", kToken}}}}.dump());
  EXPECT_TRUE(heardText("Signed in as Rowan."));
  EXPECT_EQ(session.token(), kToken);
  // The stored text is compared character by character, so key order and spacing count: token
  // first, then username, without blanks.
  EXPECT_EQ(session.credentialsJson(), R"({"token":")" + kToken + R"(","username":"Rowan"})");
  // The signed-in root menu replaces the three form rows with "Sign out" and keeps the website
  // row.
  EXPECT_EQ(player.played.menus().rows(), (std::vector<std::string>{"Sign out", "Manage account on the website"}));
  // A fatal check, because the next line uses the pointer. The hooks are how the rest of the game
  // learns of the sign-in.
  ASSERT_NE(player.played.feature<MultiplayerSeat>().onlineHooks(), nullptr);
  EXPECT_TRUE(player.played.feature<MultiplayerSeat>().onlineHooks()->accountSignedIn());
  EXPECT_FALSE(session.isBusy());
  EXPECT_EQ(session.formKind(), "");
}

// Every row of the failure table that the account screens meet.
TEST_F(OnlineSessionTest, RepliesTheClientCannotUseEndInOneNotice) {
  struct Case {
    const char* name;
    std::uint32_t status;
    std::string body;
  };
  // The bodies are mostly complete replies with one thing changed, such as 63 good characters and
  // one upper-case letter for the token. The repeated key is written as plain text because a Json
  // object cannot hold the same key twice. The large body is 256 * 1024 + 1 = 262145 bytes.
  const std::vector<Case> cases = {
      {"html error page", 502, "<html><body>Bad gateway</body></html>"},
      {"ok without data", 200, R"({"ok":true})"},
      {"upper-case token", 200,
       Json{{"ok", true}, {"data", {{"username", "Rowan"}, {"token", std::string(63, 'a') + "A"}}}}.dump()},
      {"short token", 200, Json{{"ok", true}, {"data", {{"username", "Rowan"}, {"token", "abc"}}}}.dump()},
      {"name not a string", 200, Json{{"ok", true}, {"data", {{"username", 7}, {"token", kToken}}}}.dump()},
      {"too large", 200, std::string(262145, ' ')},
      {"too deep", 200, deepObject(33)},
      {"duplicate keys", 200, R"({"ok":true,"ok":true,"data":{}})"},
      {"not json", 200, "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sendLogin();
    (void)heard();
    // Sets the session's clock before the reply, so that the next poll time below can be worked
    // out.
    session.tick(1000);
    session.response(c.status, c.body);
    EXPECT_TRUE(heardText(kInvalidReply));
    EXPECT_FALSE(session.isBusy());
    EXPECT_EQ(session.token(), "");
    // An unusable reply puts the next poll 5000 after the clock: 1000 + 5000 = 6000.
    EXPECT_EQ(session.nextPoll(), 6000u);
    // The form stays open with the notice as its error, and its values for the next showing.
    EXPECT_EQ(session.formErrorText(), kInvalidReply);
    EXPECT_EQ(Json::parse(session.formDescription())["fields"][0]["value"], "Rowan");
    // Closes the form so that the next pass finds "Sign in" on the root menu again.
    session.submitForm(std::nullopt);
  }
}

// Three rules show in the table. A known code has its own sentence, even if the service sent a
// text; an unknown code quotes the service's text, or falls back to a general sentence without
// one. The field is kept just when the open form has it: "email" is focused when creating an
// account but dropped when signing in.
TEST_F(OnlineSessionTest, ErrorCodesBecomeOneSentenceOnTheRightField) {
  struct Case {
    const char* form;
    Json reply;
    std::string text;
    std::string field;
  };
  // Empty arguments leave their key out of the reply altogether, so the table covers a missing
  // field and a missing text, not blank ones.
  const auto error = [](const char* code, const char* field, const char* text) {
    Json reply{{"ok", false}, {"errorCode", code}};
    if (*field != '\0') reply["field"] = field;
    if (*text != '\0') reply["error"] = text;
    return reply;
  };
  const std::vector<Case> cases = {
      {"Sign in", error("rate_limited", "", ""), "Too many attempts. Please wait a moment and try again.", ""},
      {"Sign in", error("room_password_too_long", "password", ""),
       "This password is too long. Use no more than 72 UTF-8 bytes.", "password"},
      {"Sign in", error("invalid_credentials", "password", "x"),
       "The username or password is incorrect. Please check both fields.", "password"},
      {"Sign in", error("invalid_email", "email", ""), "Enter a valid email address.", ""},
      {"Sign in", error("something_new", "username", "Maintenance until noon"),
       "The online service reported: Maintenance until noon", "username"},
      {"Sign in", error("something_new", "", ""), "The online request failed.", ""},
      {"Sign in", error("account_disabled", "category", ""), "This account has been disabled.", ""},
      {"Sign in", error("session_expired", "", ""), "Please sign in again before continuing.", ""},
      {"Create account", error("username_taken", "username", ""),
       "An account already uses these details. Try signing in or resetting your password.", "username"},
      {"Create account", error("invalid_email", "email", ""), "Enter a valid email address.", "email"},
      {"Create account", error("password_too_short", "password", ""),
       "Choose a password with at least five characters.", "password"},
      {"Create account", error("invalid_password", "password", ""), "The password contains an unsupported character.",
       "password"},
      {"Create account", error("invalid_rules", "", ""), "Update the game to play online battles.", ""},
      {"Create account", error("room_password_too_short", "", ""), "A room password needs at least four characters.",
       ""},
      {"Create account", error("invalid_username", "username", ""),
       "Use 3 to 24 letters, numbers, underscores or hyphens for your username.", "username"},
      {"Reset password", error("invalid_email", "email", ""), "Enter a valid email address.", "email"},
      {"Reset password", error("invalid_password", "password", ""), "The password contains an unsupported character.",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.reply.dump());
    // The values have to pass the form's own checks, otherwise no request would be sent and the
    // reply under test would have nothing to answer.
    const Json values = std::string(c.form) == "Sign in" ? Json{{"username", "Rowan"}, {"password", "pw"}}
                        : std::string(c.form) == "Create account"
                            ? Json{{"username", "Rowan"}, {"password", "secret"}, {"email", "r@example.org"}}
                            : Json{{"email", "r@example.org"}};
    submit(c.form, values);
    ASSERT_FALSE(session.takeRequest().empty());
    (void)heard();
    // The status is 200 throughout: the failure is read from "ok" and the error code in the body.
    session.response(200, c.reply.dump());
    EXPECT_EQ(session.formErrorText(), c.text);
    EXPECT_EQ(session.formErrorField(), c.field);
    EXPECT_TRUE(heardText(c.text));
    const Json description = Json::parse(session.formDescription());
    EXPECT_EQ(description["error"], c.text);
    // The description may lack "field" when no field is at fault. The default turns that into the
    // empty text the table expects.
    EXPECT_EQ(description.value("field", ""), c.field);
    session.submitForm(std::nullopt);
  }
}

TEST_F(OnlineSessionTest, ReportTextErrorsNameSubjectOrDescription) {
  signIn();
  struct Case {
    const char* code;
    const char* field;
    std::string text;
    std::string focused;
  };
  // One code can lead to two sentences: a text that is too long names the subject or the
  // description depending on the field. Without a field the sentence is the one for the
  // description and nothing is focused.
  const std::vector<Case> cases = {
      {"report_text_too_long", "subject", "Enter a subject of 1 to 120 characters.", "subject"},
      {"report_text_too_long", "description", "Enter a description of 1 to 8,000 characters.", "description"},
      {"invalid_report_text", "", "Enter a description of 1 to 8,000 characters.", ""},
      {"invalid_report_category", "category", "Choose a feedback category.", "category"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    session.back();  // leave the screen so that the feedback command may open it
    ASSERT_TRUE(session.formCommand("report"));
    session.submitForm(Json{{"category", "bug"}, {"subject", "Crash"}, {"description", "It froze."}}.dump());
    const Json sent = Json::parse(session.takeRequest());
    EXPECT_EQ(sent["action"], "reports.create");
    EXPECT_EQ(sent["clientMetadata"]["platform"], "linux");
    // The category here is "bug". Details of the room go along with the room category, which the
    // next test covers.
    EXPECT_FALSE(sent.contains("roomContext"));
    Json reply{{"ok", false}, {"errorCode", c.code}};
    if (*c.field != '\0') reply["field"] = c.field;
    // With status 422 the body's error code still decides the sentence, just as it does with 200
    // elsewhere.
    session.response(422, reply.dump());
    EXPECT_EQ(session.formErrorText(), c.text);
    EXPECT_EQ(session.formErrorField(), c.focused);
    session.submitForm(std::nullopt);
    EXPECT_FALSE(session.isOpen());  // opened from outside: cancelling returns to the game
  }
}

TEST_F(OnlineSessionTest, RoomFeedbackCarriesTheRoomsIdentityNotItsTexts) {
  signIn();
  // The account screen must be closed before the feedback command, or the form would not open.
  session.back();
  ASSERT_TRUE(session.formCommand("report"));
  const Json description = Json::parse(session.formDescription());
  EXPECT_EQ(description["mode"], "report");
  EXPECT_EQ(description["submit"], "&Send feedback");
  EXPECT_EQ(description["cancel"], "Ca&ncel");
  // The first field is the category. Its fourth option, "room", is offered here because the form
  // was opened while the player stood in a room.
  const Json& options = description["fields"][0]["options"];
  ASSERT_EQ(options.size(), 4u);
  EXPECT_EQ(options[3]["value"], "room");
  ASSERT_TRUE(description.contains("roomView"));
  // The form shows the room's name to the player. It is kept here so that the test can prove it is
  // missing from what is sent.
  const std::string roomName = description["roomView"]["name"];
  EXPECT_FALSE(roomName.empty());

  // A blank subject is refused on its field; the room category is accepted while the snapshot exists.
  session.submitForm(Json{{"category", "room"}, {"subject", "  "}, {"description", "Door"}}.dump());
  EXPECT_EQ(session.formErrorField(), "subject");
  session.submitForm(Json{{"category", "room"}, {"subject", "Door"}, {"description", "It sticks."}}.dump());
  const Json sent = Json::parse(session.takeRequest());
  EXPECT_EQ(sent["category"], "room");
  EXPECT_EQ(sent["roomContext"]["schema"], 1);
  EXPECT_EQ(sent["roomContext"]["roomId"], player.played.state.map);
  EXPECT_EQ(sent["roomContext"]["capturedAt"], 1700000000);
  EXPECT_TRUE(sent["roomContext"]["online"].is_boolean());
  // Searches the complete request text, so the name would be found under whatever key it had been
  // placed.
  EXPECT_EQ(sent.dump().find(roomName), std::string::npos);
  // The id in the reply becomes the reference the player hears. Success also closes the whole
  // screen, since the form was opened from the game and not from the account menu.
  session.response(200, R"({"ok":true,"data":{"id":41}})");
  EXPECT_TRUE(heardText("Your feedback has been sent. Reference: 41."));
  EXPECT_FALSE(session.isOpen());
}

TEST_F(OnlineSessionTest, FormChecksRunBeforeAnythingIsSent) {
  struct Case {
    const char* form;
    Json values;
    std::optional<std::string> text;  // nothing: the request is sent
    std::string field;
  };
  // The longest accepted password. The tables use it as it is and with one more character, to hold
  // both sides of the limit.
  const std::string long72(72, 'p');
  const std::string username24(24, 'n');
  // Most limits have a case on each side: names of 2, 3, 24 and 25 characters, and passwords of 72
  // and 73 bytes. Signing in accepts a password of one character, while creating an account
  // refuses four and accepts five. The long address has 2 + 253 = 255 bytes. A missing or non-text
  // value gives a general sentence with no field.
  const std::vector<Case> cases = {
      {"Sign in",
       {{"username", "ab"}, {"password", "x"}},
       "Use 3 to 24 letters, numbers, underscores or hyphens for your username.",
       "username"},
      {"Sign in",
       {{"username", username24 + "n"}, {"password", "x"}},
       "Use 3 to 24 letters, numbers, underscores or hyphens for your username.",
       "username"},
      {"Sign in",
       {{"username", "a.b"}, {"password", "x"}},
       "Use 3 to 24 letters, numbers, underscores or hyphens for your username.",
       "username"},
      {"Sign in", {{"username", "abc"}, {"password", ""}}, "Enter your password.", "password"},
      {"Sign in", {{"username", "abc"}, {"password", "x"}}, std::nullopt, ""},
      {"Sign in", {{"username", username24}, {"password", long72}}, std::nullopt, ""},
      {"Sign in",
       {{"username", "abc"}, {"password", long72 + "p"}},
       "This password is too long. Use no more than 72 UTF-8 bytes.",
       "password"},
      {"Sign in",
       {{"username", "abc"}, {"password", std::string("a\0b", 3)}},
       "The password contains an unsupported character.",
       "password"},
      {"Create account",
       {{"username", "abc"}, {"password", "abcd"}, {"email", "a@b"}},
       "Choose a password with at least five characters.",
       "password"},
      {"Create account", {{"username", "abc"}, {"password", "abcde"}, {"email", "a@b"}}, std::nullopt, ""},
      {"Create account",
       {{"username", "abc"}, {"password", "abcde"}, {"email", "@b"}},
       "Enter a valid email address.",
       "email"},
      {"Create account",
       {{"username", "abc"}, {"password", "abcde"}, {"email", "a@"}},
       "Enter a valid email address.",
       "email"},
      {"Create account",
       {{"username", "abc"}, {"password", "abcde"}, {"email", "a b@c"}},
       "Enter a valid email address.",
       "email"},
      {"Create account",
       {{"username", "abc"}, {"password", "abcde"}, {"email", "a@" + std::string(253, 'c')}},
       "Enter a valid email address.",
       "email"},
      {"Create account", {{"username", "abc"}, {"password", "abcde"}}, "Please complete the account form.", ""},
      {"Sign in", {{"username", "abc"}, {"password", 5}}, "Please complete the account form.", ""},
      {"Reset password", {{"email", "a@b"}}, std::nullopt, ""},
      {"Reset password", {{"email", "ab"}}, "Enter a valid email address.", "email"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.values.dump());
    submit(c.form, c.values);
    // Taken in both cases: a refused form must leave nothing to send, and an accepted one must be
    // collected before it can be answered.
    const std::string sent = session.takeRequest();
    if (c.text) {
      EXPECT_EQ(sent, "");
      EXPECT_EQ(session.formErrorText(), *c.text);
      EXPECT_EQ(session.formErrorField(), c.field);
    } else {
      EXPECT_NE(sent, "");
      // An accepted form has to be answered, because a busy session ignores form answers and the
      // cancel below would do nothing. An error reply keeps the form open, so both branches close
      // it in the same way.
      session.response(200, R"({"ok":false,"errorCode":"rate_limited"})");
    }
    session.submitForm(std::nullopt);
    EXPECT_EQ(session.formKind(), "");
    // Confirms that the pass ended on the root menu, where the next one starts.
    EXPECT_EQ(session.screen(), "root");
  }
}

TEST_F(OnlineSessionTest, ValuesStayForTheNextShowingAndTheResetFormSendsOnlyTheAddress) {
  // The four-character password is one short of the limit, so the form is refused before sending
  // and stays open with its values.
  submit("Create account", {{"username", "abc"}, {"password", "abcd"}, {"email", "a@b"}});
  const Json description = Json::parse(session.formDescription());
  EXPECT_EQ(description["mode"], "register");
  EXPECT_EQ(description["title"], "Create account");
  EXPECT_EQ(description["submit"], "Create account");
  // The key is absent here, while the feedback form names its own cancel button. A reader of the
  // description must cope with both.
  EXPECT_FALSE(description.contains("cancel"));
  ASSERT_EQ(description["fields"].size(), 3u);
  EXPECT_EQ(description["fields"][1]["type"], "password");
  EXPECT_EQ(description["fields"][1]["value"], "abcd");
  EXPECT_EQ(description["field"], "password");
  // A register result without "email" stores what it read before the gap.
  session.submitForm(Json{{"username", "other"}, {"password", "abcdef"}}.dump());
  EXPECT_EQ(Json::parse(session.formDescription())["fields"][0]["value"], "other");
  session.submitForm(std::nullopt);

  submit("Reset password", {{"email", "r@example.org"}});
  // A name and a password were typed into the previous form. The full comparison proves that
  // neither slips into the reset request.
  EXPECT_EQ(Json::parse(session.takeRequest()),
            (Json{{"action", "password.request"}, {"email", "r@example.org"}, {"language", "en"}}));
  EXPECT_EQ(session.formDescription(), "");  // hidden while the request runs
  session.response(200, R"({"ok":true,"data":{"accepted":true}})");
  EXPECT_TRUE(heardText("you will receive a password reset link"));
  // An accepted reset does not go back to the root menu but opens the sign-in form, ready for the
  // new password.
  EXPECT_EQ(session.formKind(), "login");
}

TEST_F(OnlineSessionTest, ExpiredAndOlderTokens) {
  signIn();
  chooseRow("Sign out");
  ASSERT_NE(session.takeRequest(), "");
  // The token changed while the request ran: a 401 for the older one signs nobody out.
  const std::string newer(64, 'b');
  // Swaps the token while the sign-out is still unanswered. The reply below then belongs to the
  // earlier token, which the session has to tell apart from the current one.
  session.restoreSignIn(Json{{"token", newer}, {"username", "Rowan"}}.dump());
  session.response(401, R"({"ok":false,"errorCode":"authentication_required"})");
  EXPECT_EQ(session.token(), newer);
  // A 401 for the current token signs out and shows the root menu.
  chooseRow("Sign out");
  ASSERT_NE(session.takeRequest(), "");
  // This time the token did not change between request and reply, so the same error code ends the
  // sign-in.
  session.response(401, R"({"ok":false,"errorCode":"authentication_required","error":"Gone"})");
  EXPECT_EQ(session.token(), "");
  EXPECT_EQ(session.credentialsJson(), R"({"token":"","username":""})");
  EXPECT_EQ(player.played.menus().rows().front(), "Sign in");
  // The session no longer holds this token after the sign-out, so there is nothing to expire and
  // the result is false.
  EXPECT_FALSE(session.expireToken(newer));
}

TEST_F(OnlineSessionTest, RateLimitAndFailedRequestsSetTheNextPoll) {
  signIn();
  session.tick(10000);
  chooseRow("Sign out");
  ASSERT_NE(session.takeRequest(), "");
  session.response(429, R"({"ok":false,"errorCode":"rate_limited"})");
  // Being rate limited puts the next poll 60000 after the clock: 10000 + 60000 = 70000.
  EXPECT_EQ(session.nextPoll(), 70000u);
  // Signing out has no form, and there the general sentence is spoken. The same code on an open
  // form gives the sentence about too many attempts.
  EXPECT_TRUE(heardText("The online request failed."));
  chooseRow("Sign out");
  ASSERT_NE(session.takeRequest(), "");
  session.requestFailed("Unreachable.");
  EXPECT_FALSE(session.isBusy());
  // A failed request waits 5000: 10000 + 5000 = 15000. This replaces the later time left by the
  // rate limit; the two are not added or kept at the larger.
  EXPECT_EQ(session.nextPoll(), 15000u);
  EXPECT_TRUE(heardText("Unreachable."));
  // A request the player triggers is sent at once all the same.
  chooseRow("Sign out");
  EXPECT_NE(session.takeRequest(), "");
}

TEST_F(OnlineSessionTest, RestoreSignInChecksTheStoredText) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  const auto stored = [](const std::string& token, const std::string& name) {
    return Json{{"token", token}, {"username", name}}.dump();
  };
  std::string padded = stored(kToken, "Rowan");
  // Fills the text to exactly 512 bytes with blanks before the closing brace, so it stays valid
  // JSON. The plain text has 95 bytes here, so 417 blanks are added. The plain text must not
  // exceed 512 bytes, or the unsigned subtraction would wrap round.
  padded.insert(padded.size() - 1, std::string(512 - padded.size(), ' '));
  std::string over = padded;
  // One more blank gives 513 bytes. The content is unchanged, so a refusal can come from the
  // length alone.
  over.insert(over.size() - 1, " ");
  const std::vector<Case> cases = {
      {"ordinary", stored(kToken, "Rowan"), true},
      {"empty name", stored(kToken, ""), true},
      {"name of 24 bytes", stored(kToken, std::string(24, 'n')), true},
      {"512 bytes", padded, true},
      {"513 bytes", over, false},
      {"name of 25 bytes", stored(kToken, std::string(25, 'n')), false},
      {"upper-case token", stored(std::string(63, 'a') + "F", "Rowan"), false},
      {"short token", stored(std::string(63, 'a'), "Rowan"), false},
      {"token not a string", R"({"token":1,"username":"Rowan"})", false},
      {"missing name", R"({"token":")" + kToken + R"("})", false},
      {"not json", "token", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session for each case, so that a token accepted earlier cannot be mistaken for the
    // result of this one.
    OnlineSession fresh(player.game);
    if (c.accepted) {
      fresh.restoreSignIn(c.text);
      EXPECT_EQ(fresh.token(), kToken);
    } else {
      EXPECT_THROW(fresh.restoreSignIn(c.text), std::exception);
      // A refused text must leave the session signed out, without having stored the token first.
      EXPECT_EQ(fresh.token(), "");
    }
  }
  OnlineSession fresh(player.game);
  // Caught by hand because the message matters here as well as the type.
  try {
    fresh.restoreSignIn(stored("ABC", "Rowan"));
    ADD_FAILURE() << "accepted";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Invalid online sign-in.");
  }
  fresh.restoreSignIn("");
  EXPECT_EQ(fresh.credentialsJson(), R"({"token":"","username":""})");
  // The stored text of a signed-out session puts a later sign-in back to signed out; a token without a name or a name
  // without a token is no such text.
  fresh.restoreSignIn(stored(kToken, "Rowan"));
  // Takes the text from a session that never signed in, so the test follows the real stored form
  // instead of repeating it.
  const std::string signedOut = OnlineSession(player.game).credentialsJson();
  fresh.restoreSignIn(signedOut);
  EXPECT_EQ(fresh.token(), "");
  EXPECT_EQ(fresh.credentialsJson(), signedOut);
  EXPECT_THROW(fresh.restoreSignIn(stored("", "Rowan")), std::exception);
}

TEST_F(OnlineSessionTest, RootRowsAndTitles) {
  EXPECT_EQ(player.played.menus().current(), "online");
  EXPECT_EQ(player.played.menus().rows(),
            (std::vector<std::string>{"Sign in", "Create account", "Reset password", "Manage account on the website"}));
  // Keys move through the rows; confirm runs the focused one.
  session.action(Action::Down);
  // Rows count from 0, so one step down from "Sign in" reaches "Create account", and confirming it
  // opens the register form.
  EXPECT_EQ(player.played.menus().selection(), 1);
  session.action(Action::Confirm);
  EXPECT_EQ(session.formKind(), "register");
  // Back works one level at a time: the first closes the form, the second leaves the account
  // screen.
  session.action(Action::Back);
  EXPECT_EQ(session.formKind(), "");
  EXPECT_EQ(player.played.menus().current(), "online");
  session.action(Action::Back);
  EXPECT_FALSE(session.isOpen());
  EXPECT_FALSE(player.played.screen().onlineScreenActive);
  EXPECT_EQ(player.played.menus().current(), "main");

  // At the Link Battle reception the title names the battles and the rules row appears.
  player.played.menus().open("link_battle", {"Reception"});
  (void)heard();
  session.open(0);
  EXPECT_EQ(player.played.menus().rows(), (std::vector<std::string>{"Sign in", "Create account", "Reset password",
                                                                    "Battle rules", "Manage account on the website"}));
  // Kept in a variable because reading empties the list and the last text is checked more than
  // once. The title and the focused row are spoken as one text.
  const std::vector<std::string> spoken = heard();
  ASSERT_FALSE(spoken.empty());
  EXPECT_TRUE(spoken.back().starts_with("Link Battle. Sign in")) << spoken.back();
  chooseRow("Battle rules");
  EXPECT_TRUE(heardText("A Link Battle uses your team at its current levels."));
  // The shipped website address is a placeholder: the row says the service is not available and opens nothing.
  (void)heard();
  chooseRow("Manage account on the website");
  EXPECT_EQ(session.takeBrowserUrl(), "");
  // Compares the complete list, so the notice must be the one thing heard and no title or row may
  // follow it.
  EXPECT_EQ(heard(), std::vector<std::string>{"The online service is not available in this version."});
  session.setWebsite("https://play.example.org");
  chooseRow("Manage account on the website");
  // The session appends "/account" to the website's base address. Like a request, the address is
  // handed out once, which the next line checks.
  EXPECT_EQ(session.takeBrowserUrl(), "https://play.example.org/account");
  EXPECT_EQ(session.takeBrowserUrl(), "");
}

// A placeholder address lies in the reserved "invalid" domain, whatever its case, port, user part or final dot.
TEST(PlaceholderAddress, IsTheReservedInvalidDomainOnly) {
  const std::pair<const char*, bool> cases[] = {
      {"https://play.orvane.invalid/api/index.php", true},
      {"https://www.orvane.invalid", true},
      {"https://PLAY.Orvane.INVALID:8443/account", true},
      {"https://user@host.invalid./x", true},
      {"https://invalid/", true},
      {"https://play.orvane.example.org/account", false},
      {"https://play.invalid.example.org/", false},
      {"https://notinvalid/", false},
      {"https://127.0.0.1:8443/api-test/index.php", false},
      {"https://host.example.org/?next=a.invalid", false},
      {"play.orvane.invalid", false},
      {"", false},
  };
  for (const auto& [address, placeholder] : cases) EXPECT_EQ(isPlaceholderAddress(address), placeholder) << address;
}

// Escape from the account's first screen goes back to the menu the account was opened from.
TEST_F(OnlineSessionTest, LeavingTheAccountReturnsToTheMenuItWasOpenedFrom) {
  // Closes the screen the fixture opened from elsewhere, so that the opening below records the
  // More menu as its way back.
  session.action(Action::Back);
  player.played.feature<SystemMenuOperations>().openMoreMenu();
  // A copy, because the account's rows replace these and the list is compared again after the
  // return.
  const std::vector<std::string> moreRows = player.played.menus().rows();
  // The row asks the window for the account, which opens it over the More menu.
  const auto account = std::find(moreRows.begin(), moreRows.end(), "Online account");
  ASSERT_NE(account, moreRows.end());
  player.played.menus().select(static_cast<std::int32_t>(account - moreRows.begin()));
  player.played.choose();
  ASSERT_EQ(player.played.keptRequests().pending(), Action::AccountMenu);
  // The test plays the window's part: it removes the pending request and opens the session itself.
  player.played.keptRequests().withdraw();
  (void)heard();
  session.open(0);
  EXPECT_EQ(player.played.menus().current(), "online");
  EXPECT_EQ(player.played.menus().returnTargetOf("online"), "more");
  session.action(Action::Back);
  EXPECT_FALSE(session.isOpen());
  ASSERT_EQ(player.played.menus().current(), "more");
  EXPECT_EQ(player.played.menus().rows(), moreRows);
  const std::string focused =
      player.played.menus().rows().at(static_cast<std::size_t>(player.played.menus().selection()));
  EXPECT_EQ(focused, "Online account") << "the row that opened the account";
  EXPECT_TRUE(heardText(focused + ".")) << "the More menu is heard again";

  // Opened from the main menu it still returns there, and a later opening does not remember More.
  player.played.feature<SystemMenuOperations>().openMainMenu();
  session.open(0);
  session.action(Action::Back);
  EXPECT_EQ(player.played.menus().current(), "main");
}

// Opened at a Dizirud Center's Trade Counter (whose Trade Center asks to sign in first and hands over to the
// account), Escape goes back to the room's list on the counter's row, not to the main menu or the list's first row.
TEST_F(OnlineSessionTest, LeavingTheAccountOpenedAtTheTradeCounterReturnsToTheCountersRow) {
  session.action(Action::Back);
  test::PlayedGame& game = player.played;
  // Just the map is changed in a copy of the current state, so the rest of the game stays as the
  // harness set it up.
  State state = game.state;
  state.map = "hafen_center";
  game.restoreState(state);
  (void)heard();
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "room");
  const std::vector<std::string> rows = game.menus().rows();
  const auto counter = std::find(rows.begin(), rows.end(), "Trade Counter");
  ASSERT_NE(counter, rows.end());
  // Without this check the test could pass for a return that merely selects the first row.
  ASSERT_NE(counter, rows.begin()) << "the counter is not the list's first row";
  game.menus().select(static_cast<std::int32_t>(counter - rows.begin()));
  game.choose();
  ASSERT_TRUE(game.keptRequests().pending().has_value());
  game.keptRequests().withdraw();
  // The Trade Center's sign-in row closes it back to the room, then asks the window for the account.
  game.feature<WorldOperations>().showRoom();
  (void)heard();
  session.open(0);
  ASSERT_EQ(game.menus().current(), "online");
  session.action(Action::Back);
  EXPECT_FALSE(session.isOpen());
  ASSERT_EQ(game.menus().current(), "room");
  EXPECT_EQ(game.menus().rows().at(static_cast<std::size_t>(game.menus().selection())), "Trade Counter");
}

TEST_F(OnlineSessionTest, SignedInTitleAndVerificationReasons) {
  signIn();
  session.back();
  // Opening again after the sign-in makes the screen speak its title, which now carries the
  // player's name.
  session.open(0);
  const std::vector<std::string> spoken = heard();
  ASSERT_FALSE(spoken.empty());
  EXPECT_TRUE(spoken.back().starts_with("Online account. Signed in as Rowan. Sign out")) << spoken.back();

  struct Case {
    Json data;
    std::string text;
  };
  // A mail error outweighs "mailSent", even when that is true. With neither key the player hears
  // just that the address is not verified yet.
  const std::vector<Case> cases = {
      {{{"state", "verification_required"}, {"mailSent", true}},
       "Check your email and open the verification link. Then return here to sign in."},
      {{{"state", "verification_required"}, {"mailSent", true}, {"mailError", "mail_unavailable"}},
       "the email could not be sent"},
      {{{"state", "verification_required"}}, "Your email address has not been verified yet."},
  };
  session.back();
  // A second session on the same game, because the fixture's one is signed in and its menu has no
  // "Create account". The first must be closed before this one opens, since both use the same
  // menus.
  OnlineSession other(player.game);
  other.open(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.dump());
    const std::vector<std::string>& rows = player.played.menus().rows();
    // The index is looked up here because chooseRow() drives the fixture's session, not this one.
    other.choose(static_cast<int>(std::find(rows.begin(), rows.end(), "Create account") - rows.begin()));
    other.submitForm(Json{{"username", "Wren"}, {"password", "secret"}, {"email", "w@b"}}.dump());
    ASSERT_NE(other.takeRequest(), "");
    (void)heard();
    other.response(200, Json{{"ok", true}, {"data", c.data}}.dump());
    EXPECT_EQ(other.screen(), "verification");
    EXPECT_TRUE(heardText(c.text));
    EXPECT_EQ(player.played.menus().rows(),
              (std::vector<std::string>{"Send verification email again", "Return to sign in"}));
    // Return to sign in keeps the typed name.
    other.choose(1);
    EXPECT_EQ(other.formKind(), "login");
    EXPECT_EQ(Json::parse(other.formDescription())["fields"][0]["value"], "Wren");
    // Cancelling goes back to the root menu, where the next case looks for its row.
    other.submitForm(std::nullopt);
  }
}

TEST_F(OnlineSessionTest, GermanTextsFollowTheLanguage) {
  player.played.language().setLanguage("de");
  session.back();
  (void)heard();
  session.open(0);
  // The German wording is not repeated in the test. It is enough that the text differs from the
  // English one, so translations can be reworded freely.
  EXPECT_NE(player.played.menus().rows().front(), "Sign in");
  submit(player.played.menus().rows().front(), {{"username", "ab"}, {"password", "x"}});
  // Fatal, because the lines below read the optional's value.
  ASSERT_TRUE(session.formErrorText());
  EXPECT_NE(*session.formErrorText(), "Use 3 to 24 letters, numbers, underscores or hyphens for your username.");
  player.played.language().setLanguage("en");
  // The form was refused while German was set, yet the same error now reads in English. The
  // session therefore cannot keep the finished sentence; it has to follow the language at the time
  // of reading.
  EXPECT_EQ(*session.formErrorText(), "Use 3 to 24 letters, numbers, underscores or hyphens for your username.");
  // The rows on display follow the language as well.
  session.submitForm(std::nullopt);
  player.played.language().setLanguage("de");
  EXPECT_EQ(player.played.menus().current(), "online");
  EXPECT_EQ(player.played.menus().rows().size(), 4u);
  EXPECT_NE(player.played.menus().rows().front(), "Sign in");
  player.played.language().setLanguage("en");
  EXPECT_EQ(player.played.menus().rows().front(), "Sign in");
}

TEST(OnlineTextRules, Utf8CodePointCount) {
  struct Case {
    std::string text;
    std::optional<std::size_t> count;
  };
  // A valid sequence counts as one character whether it has two, three or four bytes. No count is
  // given for a zero byte, an overlong form, a surrogate, a value above U+10FFFF, a truncated
  // sequence or a stray byte. The explicit length keeps the zero byte in the text.
  const std::vector<Case> cases = {
      {"", 0},
      {"abc", 3},
      {"\xC3\xA4", 1},
      {"\xE2\x82\xAC", 1},
      {"\xF0\x9F\x98\x80", 1},
      {"\xF4\x8F\xBF\xBF", 1},
      {std::string("a\0", 2), std::nullopt},
      {"\xC0\xAF", std::nullopt},
      {"\xE0\x80\xAF", std::nullopt},
      {"\xED\xA0\x80", std::nullopt},
      {"\xF4\x90\x80\x80", std::nullopt},
      {"\xC3", std::nullopt},
      {"\x80", std::nullopt},
      {"\xFF", std::nullopt},
      {"\xE2\x28\xA1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8CodePointCount(c.text), c.count) << c.text;
}

// The results are 0 for accepted, 1 for too short, 2 for too long and 3 for unsupported
// characters. The minimum counts characters while the maximum of 72 counts bytes.
TEST(OnlineTextRules, CheckPasswordAndTrimming) {
  EXPECT_EQ(checkPassword("", 1), 1);
  EXPECT_EQ(checkPassword("a", 1), 0);
  EXPECT_EQ(checkPassword("abcd", 5), 1);
  // Five characters of two bytes each: 10 bytes, but a count of 5, which just meets the minimum.
  EXPECT_EQ(checkPassword("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 5), 0);
  EXPECT_EQ(checkPassword(std::string(72, 'x'), 5), 0);
  EXPECT_EQ(checkPassword(std::string(73, 'x'), 5), 2);
  // These bytes are both too many and not valid UTF-8. The result is 2, so the length is judged
  // before the content.
  EXPECT_EQ(checkPassword(std::string(73, '\xFF'), 5), 2);
  EXPECT_EQ(checkPassword("\xED\xA0\x80xxxxx", 5), 3);
  // Trimming removes all six kinds of white space from the ends and leaves the blank inside alone.
  EXPECT_EQ(trimmedText(" \t\r\n\v\fa b\n"), "a b");
  EXPECT_EQ(trimmedText(" \t "), "");
}

// Back on the root menu leaves the screen; where the player lands depends on who opened it.
TEST_F(OnlineSessionTest, BackOnTheRootMenuReturnsToWhereTheScreenWasOpened) {
  struct Case {
    const char* name;
    int mode;
    // The window's follow-up: the multiplayer screens come back only when they opened the account screen.
    std::optional<Action> followUp;
  };
  const std::vector<Case> cases = {
      {"from the game's own menus", 0, std::nullopt},
      {"from the multiplayer screens", 1, Action::Multiplayer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves the screen opened by the fixture, or by the end of the previous pass, so that the
    // mode under test decides the next opening.
    session.back();
    ASSERT_FALSE(session.isOpen());
    // Clears what leaving may have requested, so that the pending action checked below can come
    // only from this case.
    player.played.keptRequests().withdraw();
    session.open(c.mode);
    session.back();
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(player.played.keptRequests().pending(), c.followUp);
    player.played.keptRequests().withdraw();
    // Restores the open screen that the start of the loop expects to leave.
    session.open(0);
  }
}

}  // namespace
}  // namespace yorl
