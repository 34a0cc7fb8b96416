// The frame of the smoke run on a real window: a failing check's detail line, the verdict and the exit code through
// the application's deferred smoke call; and the modal driver's deadline.
#include <algorithm>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/game_app.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_modal.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_run.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "saves/save10_document.h"
#include "window_test_support.h"

namespace yorl {
namespace {

constexpr const char* kFakeTestApi = "https://127.0.0.1:9/api-test/index.php";

// A run of one passing and one failing check over the real frame of the run.
class OneFailingCheck final : public SmokeRun {
 public:
  explicit OneFailingCheck(std::string* detail) : detail_(detail) {}
  void prepare(WindowEnvironment& frame) override { frame.gameServerEndpoint = kFakeTestApi; }
  bool run(WindowFace& frame, const std::filesystem::path& report) override {
    return smoke::runSmokeFrame(frame, report, kFakeTestApi, [&frame, this](smoke::SmokeReport& checks) {
      checks.check(true, "first check");
      frame.announce("The last words");
      *detail_ = frame.lastSpokenText();
      checks.check(false, "second check");
    });
  }
  void runLive(WindowFace&, const std::filesystem::path&, const std::filesystem::path&,
               std::function<void()>) override {}

 private:
  std::string* detail_;
};

class SmokeRunWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }
  test::WindowFixture fixture_;
};

TEST_F(SmokeRunWindowTest, AFailedCheckIsFollowedByItsDetailAndFailsTheRun) {
  std::string detail;
  AppStartup::Environment environment;
  environment.frame = fixture_.environment();
  environment.userDataFolder = [this] { return fixture_.userFolder; };
  environment.preferredLanguages = [] { return std::vector<std::string>{"en"}; };
  environment.errorBox = [](const std::string& title, const std::string& message) {
    ADD_FAILURE() << title << ": " << message;
  };
  environment.smokeRun = [&detail] { return std::make_unique<OneFailingCheck>(&detail); };
  AppStartup startup(environment);
  const std::filesystem::path report = fixture_.temp.write("run/report.txt", "an older report\n");
  WindowFace* frame = startup.start({"orvane", "--smoke-test", report.string()});
  ASSERT_NE(frame, nullptr);
  const wxWindow* window = &frame->window();
  test::processPending();

  ASSERT_FALSE(detail.empty());
  EXPECT_EQ(test::readFile(report), "PASS first check\nFAIL second check\nDETAIL " + detail + "\nSMOKE FAIL\n");
  EXPECT_EQ(startup.exitCode(), 1);
  // The run closed its window, and the toolkit has deleted it since.
  EXPECT_EQ(std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window), wxTopLevelWindows.end());
}

TEST_F(SmokeRunWindowTest, ADialogOpenedAndAnsweredInsideItsModalLoop) {
  wxDialog dialog(nullptr, wxID_ANY, "Expected title");
  bool answered = false;
  int result = 0;
  smoke::driveModal(
      "Expected title",
      [&answered](wxDialog& shown) {
        answered = true;
        shown.EndModal(wxID_OK);
      },
      [&] { result = dialog.ShowModal(); }, std::chrono::seconds(10));
  EXPECT_TRUE(answered);
  EXPECT_EQ(result, wxID_OK);
}

TEST_F(SmokeRunWindowTest, AModalDriverPastItsDeadlineEndsTheDialogAndTheRun) {
  struct Case {
    const char* name;
    // The title of the dialog that opens; none when nothing opens.
    const char* opens;
    // Whether the answer ends the dialog it finds.
    bool answerEnds;
  };
  const std::vector<Case> cases = {
      {"another dialog opens", "Other title", true},
      {"no dialog opens", nullptr, true},
      {"the answer leaves the dialog open", "Expected title", false},
  };
  for (const Case& c : cases) {
    int result = 0;
    std::string failure;
    try {
      smoke::driveModal(
          "Expected title",
          [&c](wxDialog& shown) {
            if (c.answerEnds) shown.EndModal(wxID_OK);
          },
          [&] {
            if (c.opens == nullptr) return;
            wxDialog dialog(nullptr, wxID_ANY, c.opens);
            result = dialog.ShowModal();
          },
          std::chrono::milliseconds(300));
    } catch (const std::runtime_error& error) {
      failure = error.what();
    }
    EXPECT_EQ(failure, "Smoke modal dialog did not close: Expected title") << c.name;
    if (c.opens != nullptr) {
      EXPECT_EQ(result, wxID_CANCEL) << c.name;
    }
  }
}

TEST_F(SmokeRunWindowTest, AnInstalledStateGetsAZoneAndIdentifiersOfItsOwn) {
  WindowFace& frame = fixture_.open();
  const std::string shared = "p1:" + std::string(64, 'c');
  State state = frame.parts().state;
  state.dailyZone.clear();
  Zevuduz zevuduz;
  zevuduz.instanceId = shared;
  state.party = {zevuduz};
  state.storage = {zevuduz};
  state.money = 4321;
  smoke::setSmokeState(frame, state);
  const State& installed = frame.parts().state;
  EXPECT_EQ(installed.money, 4321);
  EXPECT_EQ(installed.dailyZone, "Etc/UTC");
  ASSERT_EQ(installed.party.size(), 1U);
  ASSERT_EQ(installed.storage.size(), 1U);
  EXPECT_EQ(installed.party[0].instanceId, shared);
  EXPECT_NE(installed.storage[0].instanceId, shared);
  EXPECT_TRUE(isZevuduzInstanceId(installed.storage[0].instanceId));
}

TEST_F(SmokeRunWindowTest, TheSaveTextOfTheStateLeavesTheWindowsGameAlone) {
  fixture_.shippedData = true;
  WindowFace& frame = fixture_.open();
  State state = frame.parts().state;
  state.money = 777;
  smoke::setSmokeState(frame, state);
  frame.refresh();
  GameParts& game = frame.parts();
  const std::string presented = game.outputQueue().lastText();
  const std::filesystem::path saves = frame.userFolder();
  const auto filesBefore = std::distance(std::filesystem::recursive_directory_iterator(saves), {});

  const std::string text = smoke::snapshotSaveText(frame);
  EXPECT_EQ(game.state.money, 777);
  EXPECT_EQ(game.outputQueue().lastText(), presented);
  EXPECT_TRUE(game.takeOutputs().empty());
  EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(saves), {}), filesBefore);

  // The text is a save of that state: the save layer reads the marker back.
  EXPECT_EQ(readSave10Document(frame.database(), text).money, 777);
  EXPECT_EQ(smoke::snapshotSaveText(frame), text);
}

// A driver presses the same key again and again; each press is a press of its own, not a key held down (a held
// Space or Escape does nothing in the window).
TEST_F(SmokeRunWindowTest, TheSameKeyPressedAgainIsANewPress) {
  WindowFace& frame = fixture_.open();
  GameParts& game = frame.parts();
  game.startScreen().startMenu();
  frame.refresh();
  ASSERT_EQ(game.menus().current(), "start");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    smoke::pressKey(frame, smoke::keys::kSpace);
    EXPECT_NE(game.menus().current(), "start");
    smoke::pressKey(frame, smoke::keys::kEscape);
    EXPECT_EQ(game.menus().current(), "start");
  }
}

// A key the window's own handler takes, offered again, is a new press: the window would ignore a held Space or Escape.
TEST_F(SmokeRunWindowTest, TheSameKeyOfferedAgainIsANewPress) {
  WindowFace& frame = fixture_.open();
  GameParts& game = frame.parts();
  game.startScreen().startMenu();
  frame.refresh();
  ASSERT_EQ(game.menus().current(), "start");
  std::ostringstream out;
  smoke::SmokeReport report(out, [] { return std::string(); });
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    smoke::injectKey(report, &frame.window(), WXK_SPACE, false, false);
    EXPECT_NE(game.menus().current(), "start");
    smoke::injectKey(report, &frame.window(), WXK_ESCAPE, false, false);
    EXPECT_EQ(game.menus().current(), "start");
  }
  // Every key was the window's own: no real key event was needed.
  EXPECT_EQ(out.str(), "");
}

TEST_F(SmokeRunWindowTest, AKeyTheControlsOwnHandlerTakesWritesNoLine) {
  std::ostringstream out;
  smoke::SmokeReport report(out, [] { return std::string(); });
  smoke::injectKey(report, nullptr, 'A', false, false);
  EXPECT_EQ(out.str(), "");

  auto* frame = new wxFrame(nullptr, wxID_ANY, "Keys");
  auto* field = new wxTextCtrl(frame, wxID_ANY);
  int seen = 0;
  int released = 0;
  field->Bind(wxEVT_CHAR_HOOK, [&seen](wxKeyEvent& event) { seen = event.GetKeyCode(); });
  field->Bind(wxEVT_KEY_UP, [&released](wxKeyEvent& event) { released = event.GetKeyCode(); });
  smoke::injectKey(report, field, WXK_RETURN, true, false);
  EXPECT_EQ(seen, WXK_RETURN);
  // The taken key comes up again, as a real one would.
  EXPECT_EQ(released, WXK_RETURN);
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(report.passed());
  frame->Destroy();
  test::processPending();
}

// Types real keys into the display's focused window: a suite of its own, run alone (tests/keyboard_tests.txt).
class SmokeKeysWindow : public SmokeRunWindowTest {};

TEST_F(SmokeKeysWindow, AKeyLetThroughReachesTheFocusedControlAsRealKeys) {
  const test::DisplayKeyboardLock keyboard;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Keys");
  auto* field = new wxTextCtrl(frame, wxID_ANY);
  frame->Show(true);
  frame->Raise();
  std::ostringstream out;
  smoke::SmokeReport report(out, [] { return std::string(); });
  // The focus and the typed letter come from the X server: each is waited for, with a generous guard.
  const auto focusBy = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (wxWindow::FindFocus() != field && std::chrono::steady_clock::now() < focusBy) {
    field->SetFocus();
    smoke::yieldToolkit();
    wxMilliSleep(10);
  }
  smoke::injectKey(report, field, 'A', false, false);
  const auto typedBy = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (field->GetValue().empty() && std::chrono::steady_clock::now() < typedBy) {
    smoke::yieldToolkit();
    wxMilliSleep(10);
  }
  EXPECT_EQ(out.str(), "PASS set isolated thread keyboard modifiers\nPASS queue Windows key messages\n");
  EXPECT_EQ(field->GetValue(), "a");
  frame->Destroy();
  test::processPending();
}

}  // namespace
}  // namespace yorl
