// Building and closing the window: isolated storage, the user folder, leftovers of a stopped save, speech
// preferences, toolkit keys, close questions.
#include <gtest/gtest.h>

#include "app/startup.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>

#include "app/session_log.h"
#include "app/smoke/smoke_drivers.h"
#include "online/sign_in_file.h"
#include "saves/slot_files.h"
#include "saves/slot_transaction.h"
#include "window_test_support.h"

namespace yorl {
namespace {

class WindowConstruction : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }
  test::WindowFixture fixture_;
};

TEST_F(WindowConstruction, NormalAndIsolatedRunsDifferInEndpointAndUserFolder) {
  WindowFace& normal = fixture_.open();
  EXPECT_EQ(normal.userFolder(), fixture_.userFolder);
  EXPECT_TRUE(normal.apiUrl().starts_with("https://"));
  EXPECT_TRUE(normal.apiUrl().ends_with("/api/index.php"));
  EXPECT_TRUE(std::filesystem::is_directory(fixture_.userFolder));
  EXPECT_TRUE(normal.tickTimer().IsRunning());
  EXPECT_EQ(normal.tickTimer().GetInterval(), 20);

  const auto storage = fixture_.temp.path() / "report" / "smoke-saves";
  WindowFace& isolated = fixture_.open(false, storage);
  EXPECT_EQ(isolated.userFolder(), storage);
  EXPECT_TRUE(isolated.apiUrl().starts_with("https://"));
  EXPECT_TRUE(isolated.apiUrl().ends_with("/api-test/index.php"));
}

// A listening socket on 127.0.0.1 at the port (0: a free one); -1 when the port cannot be taken.
int listenOnLoopback(std::uint16_t port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket < 0) return -1;
  const int reuse = 1;
  ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(socket, 4) != 0) {
    ::close(socket);
    return -1;
  }
  return socket;
}

// The port a listening socket was given.
std::uint16_t boundPort(int socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

// The online account of an isolated run asks the local test server on this machine, never the production host. The
// test server takes a free port, as the live runs' servers do, and the run is told its address: every request goes
// there and nowhere else.
TEST_F(WindowConstruction, AnIsolatedRunTakesItsOnlineRequestsToTheLocalTestServer) {
  const int listener = listenOnLoopback(0);
  ASSERT_GE(listener, 0) << "no free loopback port";
  const std::uint16_t port = boundPort(listener);
  ASSERT_NE(port, 0);
  const std::string server = "https://127.0.0.1:" + std::to_string(port) + "/api-test/index.php";
  fixture_.adjustEnvironment = [server](WindowEnvironment& environment) { environment.gameServerEndpoint = server; };
  const auto storage = fixture_.temp.path() / "report" / "smoke-saves";
  SignInFile(storage / "online" / "account.bin")
      .save(R"({"token":")" + std::string(64, 'a') + R"(","username":"Rowan"})");
  WindowFace& frame = fixture_.open(false, storage);
  EXPECT_TRUE(frame.apiUrl().starts_with("https://127.0.0.1:")) << frame.apiUrl();
  // The requests are made on their own threads.
  std::mutex seenLock;
  std::vector<std::string> seen;
  frame.observeGameServer([&seenLock, &seen](const net::HttpRequest& request, const net::HttpResponse* response) {
    if (response != nullptr) return;
    const std::lock_guard lock(seenLock);
    seen.push_back(request.url);
  });

  // Signing out asks the server.
  frame.fire(Action::AccountMenu, WindowFace::InputSource::Keyboard);
  frame.fire(Action::Confirm, WindowFace::InputSource::Keyboard);
  bool reached = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!reached && std::chrono::steady_clock::now() < deadline) {
    frame.tick();
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, 10) == 1) {
      const int connection = ::accept(listener, nullptr, nullptr);
      reached = connection >= 0;
      if (connection >= 0) ::close(connection);
    }
  }
  ::close(listener);
  EXPECT_TRUE(reached) << "nothing connected to " << server;
  // Each request is seen as it goes, before it connects.
  const std::lock_guard lock(seenLock);
  EXPECT_FALSE(seen.empty());
  for (const std::string& url : seen) EXPECT_EQ(url, server);
}

TEST_F(WindowConstruction, UncreatableFolders) {
  fixture_.temp.write("blocker", "a file where a folder should be");
  // Isolated storage that cannot be made ends the construction.
  try {
    fixture_.open(false, fixture_.temp.path() / "blocker" / "storage");
    ADD_FAILURE() << "window built";
  } catch (const std::runtime_error& error) {
    const std::string expected =
        "Cannot create isolated GUI test storage: " + (fixture_.temp.path() / "blocker" / "storage").string() + ": ";
    EXPECT_TRUE(std::string(error.what()).starts_with(expected)) << error.what();
  }
  // A normal run falls back to the program folder and says so once the window has the focus.
  fixture_.userFolder = fixture_.temp.path() / "blocker";
  WindowFace& frame = fixture_.open();
  EXPECT_EQ(frame.userFolder(), fixture_.programFolder);
  const std::string notice = "Your user folder cannot be used: " + fixture_.userFolder.string() +
                             ". Settings and saves are kept in " + fixture_.programFolder.string() +
                             " until this is fixed.";
  const std::vector<std::string> spoken = fixture_.takeSpoken();
  ASSERT_EQ(spoken.size(), 1u);
  EXPECT_TRUE(spoken[0].starts_with(notice + " Orvane")) << "it opens the first screen: " << spoken[0];
  frame.tick();
  EXPECT_TRUE(fixture_.takeSpoken().empty()) << "said once";
}

// A game stopped during a save leaves a lock nobody holds and staging folders beside the slot and its backup; the
// next start removes them before any slot is read. A save another running game holds keeps its lock and staging
// folder and can still commit.
TEST_F(WindowConstruction, TheStartClearsStaleSaveLeftoversButNotALiveLock) {
  const SaveSlots slots{fixture_.userFolder};
  const std::filesystem::path firstSlot = saveSlotPath(slots, 0);
  const std::filesystem::path backup =
      saveSlotPath(slots, 2).parent_path() / "backups" / "before-save-20240305-140010-000000.yorl";
  const std::vector<std::filesystem::path> stale = {firstSlot.string() + ".lock", firstSlot.string() + ".tmp",
                                                    backup.string() + ".lock", backup.string() + ".tmp"};
  for (const std::filesystem::path& leftover : {stale[0], stale[2]}) {
    fixture_.temp.write(std::filesystem::relative(leftover, fixture_.temp.path()), "");
  }
  for (const std::filesystem::path& staging : {stale[1], stale[3]}) {
    fixture_.temp.write(std::filesystem::relative(staging / "payload", fixture_.temp.path()), "half a save");
  }
  const std::filesystem::path liveSlot = saveSlotPath(slots, 3);
  std::filesystem::create_directories(liveSlot.parent_path());
  SlotTransaction live(liveSlot);
  { std::ofstream(live.payload(), std::ios::binary) << "the other game's save"; }

  fixture_.open();
  for (const std::filesystem::path& leftover : stale) {
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(leftover))) << leftover;
  }
  EXPECT_TRUE(std::filesystem::exists(liveSlot.string() + ".lock"));
  EXPECT_EQ(test::readFile(live.payload()), "the other game's save");
  live.commit();
  EXPECT_EQ(test::readFile(liveSlot), "the other game's save");
}

TEST(UserFolderProblem, NamesWhatIsWrong) {
  test::TempFolder temp;
  temp.write("file", "x");
  EXPECT_EQ(userFolderProblem(temp.path() / "fresh" / "Orvane"), "");
  EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "fresh" / "Orvane"));
  EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "fresh" / "Orvane")) << "the probe is removed";
  EXPECT_EQ(userFolderProblem(temp.path() / "file"), "a file is in the way where the folder should be");
  EXPECT_TRUE(userFolderProblem(temp.path() / "file" / "below").starts_with("it cannot be created")) << "";
}

TEST_F(WindowConstruction, MissingContentLeavesTheConstructor) {
  std::filesystem::remove_all(fixture_.programFolder / "data");
  EXPECT_THROW(fixture_.open(), std::exception);
}

TEST_F(WindowConstruction, GameVoiceWithoutItsPackageIsSwitchedOffWithOneNotice) {
  const auto diagnostics = fixture_.temp.path() / "diagnostics";
  SessionLog::open(diagnostics);
  std::filesystem::create_directories(fixture_.userFolder);
  std::ofstream(fixture_.userFolder / "native-speech.cfg") << "espeak 1\nrate 200\n";
  WindowFace& frame = fixture_.open();
  EXPECT_FALSE(frame.speech().preferences().espeak);
  fixture_.takeSpoken();
  frame.tick();
  frame.tick();
  const std::string notice = "The optional eSpeak NG voice package is missing. Screen reader output remains active.";
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{notice});
  std::ifstream in(diagnostics / SessionLog::fileName(), std::ios::binary);
  std::ostringstream log;
  log << in.rdbuf();
  EXPECT_NE(log.str().find(" SPEECH ERROR: " + notice + "\r\n"), std::string::npos);
}

TEST_F(WindowConstruction, ToolkitKeyEventsReachTheKeyHandler) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  wxKeyEvent down = smoke::toolkitKeyEvent(wxEVT_CHAR_HOOK, WXK_DOWN);
  down.SetEventObject(&frame.window());
  frame.window().ProcessWindowEvent(down);
  smoke::KeyOptions typed;
  typed.character = 'L';
  wxKeyEvent letter = smoke::toolkitKeyEvent(wxEVT_CHAR_HOOK, 'L', typed);
  letter.SetEventObject(&frame.window());
  frame.window().ProcessWindowEvent(letter);
  // The letter, lower case without Shift, searches the start menu.
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{"New game. 2 of 11", "Load game. 1 of 11"}));
}

// Page Up and Page Down (the keypad's too), Ctrl+Home and Ctrl+End go where Home and End go: no key of a long list is
// met with silence.
TEST_F(WindowConstruction, PageKeysAndCtrlHomeEndGoToTheEndsOfTheMenu) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  const auto press = [&](int code, bool control) {
    smoke::KeyOptions options;
    options.control = control;
    smoke::pressKey(frame, code, options);
    return fixture_.takeSpoken();
  };
  const std::vector<std::string> last = press(WXK_END, false);
  const std::vector<std::string> first = press(WXK_HOME, false);
  ASSERT_EQ(last, std::vector<std::string>{"Quit. 11 of 11"});
  ASSERT_EQ(first, std::vector<std::string>{"Load game. 1 of 11"});
  struct Case {
    const char* name;
    int code;
    bool control;
    const std::vector<std::string>& heard;
  };
  const Case cases[] = {
      {"Page Down", WXK_PAGEDOWN, false, last},
      {"Page Up", WXK_PAGEUP, false, first},
      {"keypad Page Down", WXK_NUMPAD_PAGEDOWN, false, last},
      {"keypad Page Up", WXK_NUMPAD_PAGEUP, false, first},
      {"Ctrl+End", WXK_END, true, last},
      {"Ctrl+Home", WXK_HOME, true, first},
  };
  for (const Case& c : cases) EXPECT_EQ(press(c.code, c.control), c.heard) << c.name;
  // Held down, a page key goes to the end once, as Home and End do.
  KeyPress held;
  held.code = key::kPageDown;
  held.repeat = true;
  EXPECT_TRUE(frame.handleKey(held));
  EXPECT_TRUE(fixture_.takeSpoken().empty());
}

// At the program's start the window is shown before it takes the content, and the player may give it the focus and
// press keys while the load still runs: none of that is handled before the window is built, and then nothing is
// lost. The first screen is said, and each key acts in the order it was pressed.
TEST_F(WindowConstruction, KeysPressedWhileTheContentLoadsActInOrderOnceItIsThere) {
  bool shownDuringLoad = false;
  fixture_.adjustEnvironment = [&shownDuringLoad](WindowEnvironment& environment) {
    environment.showBeforeContent = true;
    environment.loadDatabase = [&shownDuringLoad, load = environment.loadDatabase](const std::filesystem::path& data) {
      wxWindow* window = nullptr;
      for (wxWindow* top : wxTopLevelWindows) {
        if (top->IsShown() && !top->IsBeingDeleted() && top->GetName() == "frame") window = top;
      }
      shownDuringLoad = window != nullptr;
      if (window != nullptr) {
        // As the toolkit queues them: the focus first, then the keys.
        wxActivateEvent focus(wxEVT_ACTIVATE, true, window->GetId());
        focus.SetEventObject(window);
        window->GetEventHandler()->AddPendingEvent(focus);
        for (const int code : {WXK_DOWN, WXK_DOWN, WXK_UP}) {
          wxKeyEvent key = smoke::toolkitKeyEvent(wxEVT_CHAR_HOOK, code);
          key.SetEventObject(window);
          window->GetEventHandler()->AddPendingEvent(key);
          wxKeyEvent up = smoke::toolkitKeyEvent(wxEVT_KEY_UP, code);
          up.SetEventObject(window);
          window->GetEventHandler()->AddPendingEvent(up);
        }
      }
      return load(data);
    };
  };
  WindowFace& frame = fixture_.open();
  EXPECT_TRUE(shownDuringLoad) << "the window is shown before the content is taken";
  EXPECT_TRUE(frame.window().IsShown());
  EXPECT_EQ(fixture_.takeSpoken(),
            (std::vector<std::string>{"Orvane \xE2\x80\x93 Brindlewake. Start menu. Load game. 1 of 11",
                                      "New game. 2 of 11", "Multiplayer. 3 of 11", "New game. 2 of 11"}));
}

// One toolkit version leaves the repeat flag of every key event uninitialised (non-zero): the window
// ignores it and tells a held key by the key-up it has not had yet.
TEST_F(WindowConstruction, KeyUpsNotTheToolkitFlagTellAHeldKey) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  const auto send = [&](wxEventType type, int code) {
    wxKeyEvent event = smoke::toolkitKeyEvent(type, code);
    // What that toolkit version's flag may hold: the window must not take it for a held key.
    event.m_isRepeat = true;
    wxWindow* target = type == wxEVT_KEY_UP ? static_cast<wxWindow*>(frame.panel()) : &frame.window();
    event.SetEventObject(target);
    target->ProcessWindowEvent(event);
  };
  send(wxEVT_CHAR_HOOK, WXK_DOWN);
  send(wxEVT_CHAR_HOOK, WXK_DOWN);
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{"New game. 2 of 11", "Multiplayer. 3 of 11"}))
      << "Down moves on every press and every repeat";
  send(wxEVT_KEY_UP, WXK_DOWN);
  send(wxEVT_CHAR_HOOK, WXK_UP);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"New game. 2 of 11"});
  send(wxEVT_KEY_UP, WXK_UP);
  // F2 acts once when held; after focus loss it is a fresh press again.
  send(wxEVT_CHAR_HOOK, WXK_F2);
  EXPECT_FALSE(fixture_.takeSpoken().empty()) << "F2 pressed";
  send(wxEVT_CHAR_HOOK, WXK_F2);
  EXPECT_TRUE(fixture_.takeSpoken().empty()) << "F2 held acts once";
  wxFocusEvent lost(wxEVT_KILL_FOCUS);
  lost.SetEventObject(frame.panel());
  frame.panel()->ProcessWindowEvent(lost);
  EXPECT_TRUE(frame.heldKeys().empty()) << "focus loss forgets held keys";
  send(wxEVT_CHAR_HOOK, WXK_F2);
  EXPECT_FALSE(fixture_.takeSpoken().empty()) << "F2 pressed after the focus came back";
  send(wxEVT_KEY_UP, WXK_F2);
  fixture_.takeSpoken();
  // F2 opened the slots menu to rename a save; Enter chooses the empty first slot.
  send(wxEVT_CHAR_HOOK, WXK_RETURN);
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{"Action unavailable: This slot is empty. Please save or import a game first."})
      << "a fresh Enter confirms although the flag says held";
}

TEST_F(WindowConstruction, ClosingWithAnUnconfirmedTransferAsksFirst) {
  auto environment = fixture_.environment();
  environment.onlineSaves = [] { return std::make_unique<test::PendingTransfer>(); };
  auto* frame = &openGameWindow({}, false, environment);
  frame->activeCheck_ = [] { return true; };
  test::processPending();
  fixture_.takeSpoken();
  std::vector<std::string> questions;
  bool answer = false;
  frame->questionBox_ = [&](const std::string& message, const std::string& title, const std::string& yes,
                            const std::string& no) {
    questions.push_back(message + "|" + title + "|" + yes + "|" + no);
    EXPECT_TRUE(frame->busy());
    return answer;
  };
  const std::string question =
      "A save is stored on this device, but its online transfer has not been confirmed yet. Close anyway?";
  EXPECT_FALSE(frame->window().Close(false));
  EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(&frame->window()));
  EXPECT_FALSE(frame->busy());
  answer = true;
  EXPECT_TRUE(frame->window().Close(false));
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0], question + "|Online transfer pending|Close game|Keep game open");
  EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(&frame->window()));
  test::processPending();
}

}  // namespace
}  // namespace yorl
