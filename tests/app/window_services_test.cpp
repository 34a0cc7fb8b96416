// The later subsystems' services at their places: sign-in and journal at start, backups and update results in the tick,
// the installer at close.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/app.h>

#include "app/screens/screen_list.h"
#include "app/screens/update/update_screen.h"
#include "app/session_log.h"
#include "window_test_support.h"

namespace yorl {
namespace {

// Matches the whole recorded text, arguments included, anywhere in the list. It says nothing about
// order or how often a call was made, so a test that opens a second window clears the list first
// or an old entry would still count.
bool called(const test::ServiceLog& log, const std::string& call) {
  return std::find(log.calls.begin(), log.calls.end(), call) != log.calls.end();
}

class WindowServices : public ::testing::Test {
 protected:
  // A skip or a failed assertion returns from here at once, and GoogleTest then leaves out the
  // test body, so no test meets a window without a display or toolkit.
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    // Set before any test opens a window, because the tests read what the windows asked of their
    // services from fixture_.services.
    fixture_.fakeServices = true;
    diagnostics_ = fixture_.temp.path() / "diagnostics";
    SessionLog::open(diagnostics_);
  }
  std::string log() const { return test::readFile(diagnostics_ / SessionLog::fileName()); }
  // Drives the window's tick by hand, so timed behaviour is counted in ticks and doesn't depend on
  // the clock.
  void ticks(WindowFace& frame, int count) {
    for (int i = 0; i < count; ++i) frame.tick();
  }

  test::WindowFixture fixture_;
  std::filesystem::path diagnostics_;
};

TEST_F(WindowServices, AStoredSignInIsRestoredAndAnUnreadableOneOnlyAnnounced) {
  fixture_.services->storedSignIn = R"({"player":"p1"})";
  fixture_.open();
  EXPECT_TRUE(called(*fixture_.services, R"(sign-in {"player":"p1"})"));

  // The stored sign-in stays set for the second window; only the unreadable flag differs. Without
  // the clear, the first window's restore would fail the check below.
  fixture_.services->calls.clear();
  fixture_.services->signInUnreadable = true;
  WindowFace& frame = fixture_.open();
  EXPECT_FALSE(called(*fixture_.services, R"(sign-in {"player":"p1"})"));
  // Announced while the window was built (so only into the transcript); the reason stays private.
  EXPECT_NE(frame.transcript().find("Your saved online sign-in could not be loaded. Please sign in again.\n"),
            std::string::npos);
  EXPECT_EQ(frame.transcript().find("decryption"), std::string::npos);
  // Compares just the last spoken text: the start menu has the final word, not the notice.
  EXPECT_EQ(fixture_.takeSpoken().back(), "Orvane \xE2\x80\x93 Brindlewake. Start menu. Load game. 1 of 11");
}

TEST_F(WindowServices, ADamagedTransferJournalKeepsOnlineSavesClosedForTheRun) {
  WindowFace& healthy = fixture_.open();
  EXPECT_TRUE(called(*fixture_.services, "journal pending.json"));
  healthy.fire(Action::OnlineSavesMenu, WindowFace::InputSource::Keyboard);
  EXPECT_TRUE(called(*fixture_.services, "saves open manage"));

  fixture_.services->calls.clear();
  fixture_.services->journalError = "Unexpected end of the journal";
  WindowFace& frame = fixture_.open();
  // The reader's own words go to the log; the player hears what could not be read.
  const std::string refusal =
      "Online saves are unavailable on this device: The record of an unfinished transfer could not be read.";
  EXPECT_NE(frame.transcript().find(refusal + "\n"), std::string::npos);
  EXPECT_EQ(frame.transcript().find("Unexpected end of the journal"), std::string::npos);
  EXPECT_NE(log().find(" ONLINE SAVES ERROR: Unexpected end of the journal\r\n"), std::string::npos);
  // Drops what was said while the window opened, so the comparison after the key action covers the
  // complete answer: one text and no more.
  fixture_.takeSpoken();
  frame.fire(Action::OnlineSavesMenu, WindowFace::InputSource::Keyboard);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Action unavailable: " + refusal});
  EXPECT_FALSE(called(*fixture_.services, "saves open manage"));
  EXPECT_NE(log().find(" ACTION ERROR: " + refusal + "\r\n"), std::string::npos);
}

TEST_F(WindowServices, OnlyANormalRunStartsTheUpdateCheck) {
  fixture_.open();
  EXPECT_TRUE(called(*fixture_.services, "update start release.json"));
  fixture_.services->calls.clear();
  fixture_.open(false, fixture_.temp.path() / "report" / "smoke-saves");
  EXPECT_FALSE(called(*fixture_.services, "update start release.json"));
}

TEST_F(WindowServices, AFinishedUpdateCheckIsShownWhenTheWindowIsAttentiveAndEndsThatTick) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  fixture_.services->updateReady = true;
  // The result is ready but the window is busy, so the first tick must hold it back without losing
  // it; the tick after the busy state ends shows it.
  frame.setBusy(true);
  frame.tick();
  EXPECT_FALSE(called(*fixture_.services, "update shown automatic"));
  frame.setBusy(false);
  // Connected before the tick that shows the result, so both are due in the same tick. Silence
  // after it proves that the tick stopped early.
  fixture_.pad->connected = true;
  frame.tick();
  EXPECT_TRUE(called(*fixture_.services, "update shown automatic"));
  // The controller step of that tick did not run: the new pad is greeted one tick later.
  EXPECT_TRUE(fixture_.takeSpoken().empty());
  frame.tick();
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Controller connected."});
}

TEST_F(WindowServices, AutomaticBackupRunsOnceASecondAndItsFailureIsAnnouncedOnce) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  // The step falls on every 50th tick: 49 ticks give none, the next gives the first.
  ticks(frame, 49);
  EXPECT_EQ(fixture_.services->backupSteps, 0);
  frame.tick();
  EXPECT_EQ(fixture_.services->backupSteps, 1);

  const std::string notice = "Automatic backup failed. Please check the save slot. The game will try again later.";
  fixture_.services->backupError = "disk full";
  // Ticks 51 to 150 hold two more steps, at 100 and 150. Both fail and both are logged, but the
  // notice is spoken once.
  ticks(frame, 100);
  EXPECT_EQ(fixture_.services->backupSteps, 3);
  EXPECT_EQ(test::countOf(log(), " BACKUP ERROR: disk full\r\n"), 2u);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{notice});

  // A written backup clears the announcement, so the next failure is heard again.
  fixture_.services->backupError.clear();
  fixture_.services->backupWritten = true;
  // The step at tick 200 writes a backup and the one at 250 fails again, so the second notice
  // comes from a new run of failures.
  ticks(frame, 50);
  fixture_.services->backupError = "disk full";
  ticks(frame, 50);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{notice});
}

TEST_F(WindowServices, AWaitingInstallerStartsAtCloseAndAFailedStartKeepsTheWindowOpen) {
  const std::string failed = "The installer could not be started. Please download it from the Help menu.";
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  fixture_.services->installerStarts = false;
  frame.screens().update().setPendingInstaller(fixture_.temp.path() / "updates" / "Orvane-Setup.exe");
  // Close(false) lets the window veto the close and returns false when it does.
  EXPECT_FALSE(frame.window().Close(false));
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{failed});
  EXPECT_FALSE(frame.screens().update().pendingInstaller());
  // It is not tried again at the next close.
  EXPECT_TRUE(frame.window().Close(false));
  // Counted over both closes, since called() could not tell one attempt from two.
  EXPECT_EQ(std::count(fixture_.services->calls.begin(), fixture_.services->calls.end(), "installer Orvane-Setup.exe"),
            1);

  fixture_.services->calls.clear();
  fixture_.services->installerStarts = true;
  WindowFace& second = fixture_.open();
  second.screens().update().setPendingInstaller(fixture_.temp.path() / "updates" / "Orvane-Setup.exe");
  EXPECT_TRUE(second.window().Close(false));
  EXPECT_TRUE(called(*fixture_.services, "installer Orvane-Setup.exe"));
  // wxWidgets destroys a closed top-level window later, so the reference is still valid here and
  // the pending destruction can be checked.
  EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(&second.window()));
}

TEST_F(WindowServices, KeepingTheGameOpenDropsTheWaitingInstaller) {
  auto environment = fixture_.environment();
  // The window is opened from an environment of the test's own so that it has a pending transfer,
  // over which the close asks the player.
  environment.onlineSaves = [] { return std::make_unique<test::PendingTransfer>(); };
  auto* frame = &openGameWindow({}, false, environment);
  frame->activeCheck_ = [] { return true; };
  test::processPending();
  bool answer = false;
  // Captures answer by reference, so the same box refuses the first close and agrees to the
  // second; answer must outlive every question the window asks.
  frame->questionBox_ = [&](const std::string&, const std::string&, const std::string&, const std::string&) {
    return answer;
  };
  frame->screens().update().setPendingInstaller(fixture_.temp.path() / "Orvane-Setup.exe");
  EXPECT_FALSE(frame->window().Close(false));
  // The refused close already drops the installer, so the agreed close later has none to start.
  EXPECT_FALSE(frame->screens().update().pendingInstaller());
  answer = true;
  EXPECT_TRUE(frame->window().Close(false));
  EXPECT_FALSE(called(*fixture_.services, "installer Orvane-Setup.exe"));
  test::processPending();
}

}  // namespace
}  // namespace yorl
