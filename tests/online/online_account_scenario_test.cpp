// The online account end to end: game actions, the poll loop, real HTTPS to the game-server stand-in on loopback
// and the sealed sign-in file, in English and German.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "doubles/game_server_stand_in.h"
#include "game/base/feature_groups.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "net/http_transport.h"
#include "online/link_desk.h"
#include "online/online_poll.h"
#include "online/online_session.h"
#include "online/sign_in_file.h"
#include "platform/file_lock.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// One player's window without its window: the game, the session, the poll and the dialog answers it would type.
class AccountDesk {
 public:
  // The poll sends to the stand-in, or to `address` when one is given.
  AccountDesk(const std::string& language, const test::GameServerStandIn& server, const std::filesystem::path& file,
              const std::string& address = {})
      : player(language), session(player.game), store(file) {
    if (const std::optional<std::string> stored = store.load()) session.restoreSignIn(*stored);
    OnlinePollHooks hooks;
    hooks.showForm = [this](const std::string& description) -> std::optional<std::string> {
      shownForms.push_back(Json::parse(description));
      if (atForm) atForm();
      if (answers.empty()) return std::nullopt;
      std::optional<std::string> answer = answers.front();
      answers.pop_front();
      return answer;
    };
    hooks.announce = [this](const std::string& text) { notices.push_back(text); };
    hooks.saveSignIn = [this](const std::string& text) { store.save(text); };
    hooks.removeSignIn = [this] { store.remove(); };
    hooks.openBrowser = [this](const std::string& address) { opened.push_back(address); };
    const std::string endpoint = address.empty() ? server.endpoint() : address;
    hooks.makeTransport = test::standInTransports(server.endpoint());
    hooks.clock = [this] { return clock; };
    poll = std::make_unique<OnlinePoll>(player.game, session, endpoint, std::move(hooks));
  }

  // Polls every 5 ms until no request is in flight or queued.
  void settle() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    do {
      poll->poll();
      clock += 20;
      if (!poll->requestInFlight() && !session.isBusy()) break;
      std::this_thread::sleep_for(5ms);
    } while (std::chrono::steady_clock::now() < deadline);
    ASSERT_FALSE(session.isBusy()) << "the stand-in did not answer";
    poll->poll();
  }

  // Takes the spoken texts so far.
  std::vector<std::string> heard() { return yorl::test::takeSpokenTexts(player.played); }

  bool heardText(const std::string& wanted) {
    for (const std::string& text : heard()) {
      if (text.find(wanted) != std::string::npos) return true;
    }
    return false;
  }

  test::ShippedPlayer player;
  OnlineSession session;
  SignInFile store;
  std::unique_ptr<OnlinePoll> poll;
  std::deque<std::optional<std::string>> answers;
  std::vector<Json> shownForms;
  // Runs as each form is shown, before it is answered.
  std::function<void()> atForm;
  std::vector<std::string> notices;
  std::vector<std::string> opened;
  std::uint64_t clock = 1000;
};

// Chooses "Online account" in the more menu and opens the session the window's way.
void openFromMoreMenu(AccountDesk& desk) {
  test::PlayedGame& game = desk.player.played;
  (void)desk.player.press(Action::MainMenu);
  game.feature<SystemMenuOperations>().openMoreMenu();
  const std::vector<std::string>& ids = game.menus().menuEntryIds();
  const auto entry = std::find(ids.begin(), ids.end(), "account");
  ASSERT_NE(entry, ids.end());
  (void)desk.player.chooseAt(static_cast<std::int32_t>(entry - ids.begin()));
  ASSERT_EQ(game.keptRequests().pending(), Action::AccountMenu);
  game.keptRequests().withdraw();
  desk.session.open(0);
  ASSERT_EQ(game.menus().current(), "online");
}

void chooseRowAt(AccountDesk& desk, std::size_t row) { desk.session.choose(static_cast<int>(row)); }

class OnlineAccountScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(OnlineAccountScenario, CreateVerifySignInRestoreAndSignOut) {
  const std::string language = GetParam();
  test::TempFolder folder;
  test::GameServerStandIn server;
  const std::filesystem::path file = folder.path("online/account.bin");
  std::string typedToken;
  {
    AccountDesk desk(language, server, file);
    openFromMoreMenu(desk);
    const std::vector<std::string> rootRows = desk.player.played.menus().rows();
    ASSERT_EQ(rootRows.size(), 4u);

    // Create account: the dialog's answer given as JSON.
    desk.answers.push_back(Json{{"username", "Rowan"}, {"password", "secret5"}, {"email", "rowan@example.org"}}.dump());
    chooseRowAt(desk, 1);
    desk.settle();
    ASSERT_EQ(desk.shownForms.size(), 1u);
    EXPECT_EQ(desk.shownForms[0]["mode"], "register");
    EXPECT_EQ(desk.session.screen(), "verification");
    ASSERT_TRUE(server.account("Rowan"));
    EXPECT_FALSE(server.account("Rowan")->verified);
    const std::vector<std::string> spoken = desk.heard();
    ASSERT_FALSE(spoken.empty());
    if (language == "en") {
      EXPECT_EQ(spoken.back(), "Check your email and open the verification link. Then return here to sign in.");
    }

    // The player opens the link in the mail; back in the game, Return to sign in keeps the name.
    server.verify("Rowan");
    desk.answers.push_back(Json{{"username", "Rowan"}, {"password", "secret5"}}.dump());
    chooseRowAt(desk, 1);
    desk.settle();
    ASSERT_EQ(desk.shownForms.size(), 2u);
    EXPECT_EQ(desk.shownForms[1]["mode"], "login");
    EXPECT_EQ(desk.shownForms[1]["fields"][0]["value"], "Rowan");
    EXPECT_EQ(desk.session.username(), "Rowan");
    typedToken = server.tokenOf("Rowan");
    EXPECT_EQ(desk.session.token(), typedToken);
    if (language == "en") {
      EXPECT_TRUE(desk.heardText("Signed in as Rowan."));
    }

    // The login went out as compact JSON with exactly its four members and no bearer.
    const std::vector<test::RecordedRequest> requests = server.requests();
    ASSERT_EQ(server.actions(), (std::vector<std::string>{"register", "login"}));
    const Json login{{"action", "login"}, {"language", language}, {"password", "secret5"}, {"username", "Rowan"}};
    EXPECT_EQ(requests[1].body, login.dump());
    EXPECT_EQ(requests[1].header("Authorization"), "");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json");

    // The sealed file holds the sign-in, not in plain text, beside a key only the owner may read.
    ASSERT_TRUE(std::filesystem::exists(file));
    struct stat info {};
    ASSERT_EQ(::stat(desk.store.keyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream sealed(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(sealed)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(typedToken), std::string::npos);
    EXPECT_EQ(bytes.find("Rowan"), std::string::npos);
    EXPECT_TRUE(desk.notices.empty());
  }
  {
    // A new run restores the sign-in, sends the bearer, and Sign out removes the file.
    AccountDesk desk(language, server, file);
    EXPECT_EQ(desk.session.token(), typedToken);
    EXPECT_EQ(desk.session.username(), "Rowan");
    openFromMoreMenu(desk);
    EXPECT_EQ(desk.player.played.menus().rows().size(), 2u);
    chooseRowAt(desk, 0);
    desk.settle();
    EXPECT_EQ(server.requests().back().header("Authorization"), "Bearer " + typedToken);
    EXPECT_EQ(desk.session.token(), "");
    EXPECT_EQ(server.tokenOf("Rowan"), "");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(desk.player.played.menus().rows().size(), 4u);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineAccountScenario, ::testing::Values("en", "de"));

TEST(OnlineAccountPoll, ScriptedRepliesReachThePlayer) {
  test::TempFolder folder;
  test::GameServerStandIn server;
  server.addAccount({"Rowan", "secret5", "r@example.org", true});
  AccountDesk desk("en", server, folder.path("online/account.bin"));
  desk.session.open(0);

  // Rate limited on the login form: the sentence lands on the form, which shows again with the values.
  server.scriptNext("login", {200, R"({"ok":false,"errorCode":"rate_limited"})"});
  desk.answers.push_back(Json{{"username", "Rowan"}, {"password", "secret5"}}.dump());
  desk.session.choose(0);
  desk.settle();
  ASSERT_EQ(desk.shownForms.size(), 2u);
  EXPECT_EQ(desk.shownForms[1]["error"], "Too many attempts. Please wait a moment and try again.");
  EXPECT_EQ(desk.shownForms[1]["fields"][1]["value"], "secret5");
  EXPECT_EQ(desk.session.formKind(), "");  // the second showing was cancelled: back at the root menu

  // A 502 page with HTML is unusable, not a server message; the next poll waits 5000 ms.
  server.scriptNext("login", {502, "<html>Bad gateway</html>"});
  desk.answers.push_back(Json{{"username", "Rowan"}, {"password", "secret5"}}.dump());
  desk.session.choose(0);
  desk.settle();
  EXPECT_EQ(desk.shownForms.back()["error"],
            "The online response could not be processed. Your travelling team is unchanged.");
  EXPECT_EQ(desk.session.token(), "");

  // A server that cannot be reached: the unreachable notice, and the session is idle again.
  server.scriptNext("password.request", {200, std::string(262145, ' ')});
  desk.answers.push_back(Json{{"email", "r@example.org"}}.dump());
  desk.session.choose(2);
  desk.settle();
  EXPECT_EQ(desk.shownForms.back()["error"],
            "The online service is currently unreachable. The connection will be checked again.");
  EXPECT_FALSE(desk.session.isBusy());

  // The web site row hands its address to the window's browser.
  desk.session.setWebsite("https://play.example.org");
  desk.session.choose(3);
  desk.poll->poll();
  EXPECT_EQ(desk.opened, (std::vector<std::string>{"https://play.example.org/account"}));
}

// While the game has only a placeholder address for its service, a sign-in is not sent anywhere: the form comes back
// saying that the online service is not available in this version, and the account's web page is not opened.
TEST(OnlineAccountPoll, APlaceholderAddressSendsNothingAndSaysTheServiceIsNotAvailable) {
  test::TempFolder folder;
  test::GameServerStandIn server;
  server.addAccount({"Rowan", "secret5", "r@example.org", true});
  AccountDesk desk("en", server, folder.path("online/account.bin"), "https://play.orvane.invalid/api/index.php");
  desk.session.open(0);
  desk.answers.push_back(Json{{"username", "Rowan"}, {"password", "secret5"}}.dump());
  desk.session.choose(0);
  desk.settle();
  ASSERT_EQ(desk.shownForms.size(), 2u);
  EXPECT_EQ(desk.shownForms[1]["error"], "The online service is not available in this version.");
  EXPECT_EQ(desk.shownForms[1]["fields"][0]["value"], "Rowan");
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(desk.session.token(), "");
  EXPECT_FALSE(desk.session.isBusy());

  desk.session.choose(3);
  desk.poll->poll();
  EXPECT_TRUE(desk.opened.empty());
  EXPECT_TRUE(desk.heardText("The online service is not available in this version."));
}

// A sign-in refused before it leaves (no service behind the address) brings its form back within the poll that tried
// to send it: the reason still waits among the game's words when the form shows, for the form to say it once, and the
// window's refresh after a poll, which says whatever waits, never says it on its own between the two forms.
TEST(OnlineAccountPoll, ASignInRefusedBeforeItLeavesLeavesItsReasonToTheFormThatComesBack) {
  test::TempFolder folder;
  test::GameServerStandIn server;
  AccountDesk desk("en", server, folder.path("online/account.bin"), "https://play.orvane.invalid/api/index.php");
  const std::string reason = "The online service is not available in this version.";
  std::vector<std::vector<std::string>> waitingAtForm;
  desk.atForm = [&] { waitingAtForm.push_back(desk.heard()); };
  std::vector<std::string> saidByRefreshes;
  desk.session.open(0);
  desk.answers.push_back(Json{{"username", "Rowan"}, {"password", "secret5"}}.dump());
  desk.session.choose(0);
  for (int poll = 0; poll < 4; ++poll) {
    if (!desk.poll->poll()) continue;
    for (std::string& text : desk.heard()) saidByRefreshes.push_back(std::move(text));
  }
  ASSERT_EQ(desk.shownForms.size(), 2u);
  EXPECT_EQ(desk.shownForms[1]["error"], reason);
  EXPECT_NE(std::find(waitingAtForm[1].begin(), waitingAtForm[1].end(), reason), waitingAtForm[1].end())
      << ::testing::PrintToString(waitingAtForm[1]);
  EXPECT_EQ(std::find(saidByRefreshes.begin(), saidByRefreshes.end(), reason), saidByRefreshes.end())
      << ::testing::PrintToString(saidByRefreshes);
}

// A form its own check refuses (a name too short, an email address without its parts) comes back within the poll
// that was handed it: the form says its reason once when it shows again, and no refresh between the two forms says it
// on its own. The second showing is cancelled, which leaves the form.
TEST(OnlineAccountPoll, AFormItsOwnCheckRefusesComesBackAtOnceWithItsReason) {
  struct Case {
    const char* form;
    int row;
    Json answer;
    const char* reason;
    const char* field;
  };
  const Case cases[] = {
      {"sign in",
       0,
       {{"username", "Ro"}, {"password", "secret5"}},
       "Use 3 to 24 letters, numbers, underscores or hyphens for your username.",
       "username"},
      {"create account",
       1,
       {{"username", "Rowan"}, {"password", "secret55"}, {"email", "rowan"}},
       "Enter a valid email address.",
       "email"},
      {"reset password", 2, {{"email", "r@"}}, "Enter a valid email address.", "email"},
  };
  for (const Case& tried : cases) {
    SCOPED_TRACE(tried.form);
    test::TempFolder folder;
    test::GameServerStandIn server;
    AccountDesk desk("en", server, folder.path("online/account.bin"));
    std::vector<std::vector<std::string>> waitingAtForm;
    desk.atForm = [&] { waitingAtForm.push_back(desk.heard()); };
    desk.session.open(0);
    desk.heard();
    desk.answers.push_back(tried.answer.dump());
    desk.session.choose(tried.row);
    std::vector<std::string> saidByRefreshes;
    std::size_t formsInOnePoll = 0;
    for (int poll = 0; poll < 3; ++poll) {
      const std::size_t before = desk.shownForms.size();
      const bool refresh = desk.poll->poll();
      formsInOnePoll = std::max(formsInOnePoll, desk.shownForms.size() - before);
      if (!refresh) continue;
      for (std::string& text : desk.heard()) saidByRefreshes.push_back(std::move(text));
    }
    ASSERT_EQ(desk.shownForms.size(), 2u);
    EXPECT_EQ(formsInOnePoll, 2u) << "the refused form comes back in the same poll";
    EXPECT_EQ(desk.shownForms[1]["error"], tried.reason);
    EXPECT_EQ(desk.shownForms[1]["field"], tried.field);
    ASSERT_EQ(waitingAtForm.size(), 2u);
    EXPECT_EQ(std::count(waitingAtForm[1].begin(), waitingAtForm[1].end(), tried.reason), 1)
        << ::testing::PrintToString(waitingAtForm[1]);
    EXPECT_EQ(std::count(saidByRefreshes.begin(), saidByRefreshes.end(), tried.reason), 0)
        << ::testing::PrintToString(saidByRefreshes);
    EXPECT_TRUE(server.requests().empty());
  }
}

// A store that cannot save is told once; one that another copy of the game is saving at that moment says so.
TEST(OnlineAccountPoll, AStoreThatCannotSaveIsAnnouncedOnce) {
  const struct {
    const char* name;
    const char* language;
    bool lockHeld;
    const char* notice;
  } cases[] = {
      {"a file where the folder belongs", "en", false,
       "Your sign-in cannot be saved on this device. It remains valid until you close the game."},
      {"another copy saving", "en", true,
       "Another copy of the game is saving your sign-in right now. It remains valid here until you close the game."},
      {"another copy saving, in German", "de", true,
       "Eine andere geöffnete Kopie des Spiels speichert gerade deine Anmeldung. Sie bleibt hier gültig, bis du das "
       "Spiel schließt."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    test::GameServerStandIn server;
    server.addAccount({"Rowan", "secret5", "r@example.org", true});
    platform::FileLock otherCopy;
    if (c.lockHeld) {
      std::filesystem::create_directories(folder.path("online"));
      ASSERT_EQ(otherCopy.acquire(folder.path("online/account.bin.lock")), platform::FileLock::Outcome::locked);
    } else {
      // The sign-in folder is a file: nothing can be written below it.
      std::ofstream(folder.path("online")) << "x";
    }
    AccountDesk desk(c.language, server, folder.path("online/account.bin"));
    desk.session.open(0);
    desk.answers.push_back(Json{{"username", "Rowan"}, {"password", "secret5"}}.dump());
    desk.session.choose(0);
    desk.settle();
    ASSERT_FALSE(desk.session.token().empty());
    for (int i = 0; i < 5; ++i) desk.poll->poll();
    EXPECT_EQ(desk.notices, (std::vector<std::string>{c.notice}));
    EXPECT_FALSE(std::filesystem::exists(folder.path("online/account.bin")));
  }
}

TEST(OnlineAccountPoll, APollNeverWaitsForAHeldBackReply) {
  test::TempFolder folder;
  test::GameServerStandIn server;
  server.addAccount({"Rowan", "secret5", "r@example.org", true});
  AccountDesk desk("en", server, folder.path("online/account.bin"));
  desk.session.open(0);
  server.delayNext("login", 2000ms);
  desk.session.choose(0);
  desk.session.submitForm(Json{{"username", "Rowan"}, {"password", "secret5"}}.dump());
  desk.poll->poll();
  ASSERT_TRUE(desk.poll->requestInFlight());
  // Polls that waited for the reply would find it answered; these find it still held back.
  for (int i = 0; i < 21; ++i) desk.poll->poll();
  EXPECT_TRUE(desk.poll->requestInFlight());
  EXPECT_TRUE(desk.session.isBusy());
  desk.settle();
  EXPECT_EQ(desk.session.username(), "Rowan");
}

}  // namespace
}  // namespace yorl
