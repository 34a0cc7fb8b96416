// The update check's dialogs said by the game's speech under a real toolkit, over the loopback update host: the box
// of a check without an update, the offer of one, the download's progress and the installer's question, in English
// and German; the progress dialog's tenths and its Cancel.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/screens/screen_list.h"
#include "app/screens/update/update_screen.h"
#include "app/spoken_progress_dialog.h"
#include "cloud/digests.h"
#include "doubles/https_stand_in.h"
#include "doubles/loopback_trust.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// The toolkit tells a control that the focus reached it.
void focusReaches(wxWindow& control) {
  wxFocusEvent event(wxEVT_SET_FOCUS, control.GetId());
  event.SetEventObject(&control);
  control.GetEventHandler()->ProcessEvent(event);
}

// What the player hears of the flow in one language.
struct Words {
  const char* name;
  // The language's item of the menu bar.
  int languageCommand;
  std::string currentBox;
  std::string offerQuestion;
  std::string installButton;
  std::string progress;
  std::string readyQuestion;
  // Said once a dialog closed with the check at its end: that it closed, and the start menu's row.
  std::string closed;
};

const Words kLanguages[] = {
    {"English", 1071, "Update check. You are using the latest available version. OK. Button.",
     "Update check. A new Windows version is available on the game website. Later. Button.",
     "Download and install update. Button.",
     "Update check. Downloading and checking the installer\xE2\x80\xA6 Cancel. Button.",
     "Update check. The installer is ready. Close the game and start installation? Unsaved progress will be lost. "
     "Choose Later if you need to save first. Later. Button.",
     "Update check closed. Load game. 1 of 11"},
    {"German", 1072, "Suche nach Updates. Du verwendest die neueste verfügbare Version. OK. Schaltfläche.",
     "Suche nach Updates. Auf der Website des Spiels gibt es eine neue Windows-Version. Später. Schaltfläche.",
     "Update herunterladen und installieren. Schaltfläche.",
     "Suche nach Updates. Das Installationsprogramm wird heruntergeladen und geprüft\xE2\x80\xA6 Abbrechen. "
     "Schaltfläche.",
     "Suche nach Updates. Das Installationsprogramm ist bereit. Spiel schließen und Installation starten? Nicht "
     "gespeicherter Fortschritt geht verloren. Wähle Später, wenn du zuerst speichern möchtest. Später. "
     "Schaltfläche.",
     "Suche nach Updates geschlossen. Spiel laden. 1 von 11"},
};

class UpdateDialogs : public ::testing::Test {
 protected:
  UpdateDialogs() : host_(test::trustedAuthority().issueServer(), nullptr) {
    addresses_.document = host_.url("/windows-release.json");
    addresses_.transport.installer = host_.url("/downloads/Orvane-Windows-x64-Setup.exe");
    std::ofstream(fixture_.temp.path("release.json"))
        << R"({"schema":1,"release":")" << std::string(64, 'a') << R"(","publishedAt":1700000000})";
  }

  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
  }

  WindowFace& open(const Words& words) {
    WindowFace& frame = fixture_.open();
    wxCommandEvent event(wxEVT_MENU, words.languageCommand);
    event.SetEventObject(&frame.window());
    frame.window().ProcessWindowEvent(event);
    test::processPending();
    fixture_.takeSpoken();
    return frame;
  }

  // The host answers the release document, and the installer the newer one names.
  void serve(const std::string& document) {
    host_.setScript([this, document](const test::RecordedRequest& request, test::ReplyChannel& channel) {
      channel.write(test::httpAnswer(200, request.target == "/windows-release.json" ? document : installer_));
    });
  }

  std::string document(char release, bool withInstaller) const {
    std::string text = R"({"schema":1,"release":")" + std::string(64, release) + R"(","publishedAt":1800000000)";
    if (withInstaller) {
      text += R"(,"installer":{"size":)" + std::to_string(installer_.size()) + R"(,"sha256":")" +
              onedrive::sha256(installer_) + R"("})";
    }
    return text + "}";
  }

  // A check the player asked for, shown once its result is in.
  bool runCheck(UpdateFlow& flow) {
    flow.start(fixture_.temp.path("release.json"));
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!flow.resultReady() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
    return flow.showResult(true);
  }

  test::WindowFixture fixture_;
  const std::string installer_ = std::string(50000, 'i');
  test::HttpsStandIn host_;
  UpdateAddresses addresses_;
};

// Each dialog of the flow says its title, its text and the focused button as it opens: the box of a check without
// an update (its text heard once, in the box), the offer with "Later" focused (Escape's answer too), the download's
// Cancel, and the installer's question, answered Later, which keeps the window open. The box and the last question
// say as they close that the check closed, with the row the game shows.
TEST_F(UpdateDialogs, TheFlowsDialogsSayThemselves) {
  for (const Words& words : kLanguages) {
    SCOPED_TRACE(words.name);
    WindowFace& frame = open(words);
    UpdateFlow flow(frame.screens().update().windowPresenter(), addresses_);
    std::vector<Lines> openings;
    Lines installFocus;
    bool downloadEnded = false;
    std::vector<std::function<int(wxDialog&)>> answers;
    frame.spokenDialogRunner_ = [&](wxDialog& dialog) -> int {
      openings.push_back(fixture_.takeSpoken());
      if (answers.empty()) return wxID_CANCEL;
      const std::function<int(wxDialog&)> answer = answers.front();
      answers.erase(answers.begin());
      return answer(dialog);
    };

    serve(document('a', false));
    answers = {[](wxDialog& dialog) { return dialog.GetAffirmativeId(); }};
    EXPECT_TRUE(runCheck(flow));
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0], Lines{words.currentBox});
    EXPECT_EQ(fixture_.takeSpoken(), Lines{words.closed});

    openings.clear();
    serve(document('b', true));
    answers = {
        [&](wxDialog& dialog) {
          EXPECT_EQ(dialog.GetEscapeId(), wxID_NO);
          focusReaches(*dialog.FindWindow(wxID_YES));
          installFocus = fixture_.takeSpoken();
          return wxID_YES;
        },
        [&](wxDialog& dialog) {
          auto* progress = dynamic_cast<SpokenProgressDialog*>(&dialog);
          EXPECT_NE(progress, nullptr) << "the toolkit's own progress dialog is silent";
          if (progress == nullptr) return wxID_CANCEL;
          const auto end = std::chrono::steady_clock::now() + 10s;
          while (!progress->ended() && std::chrono::steady_clock::now() < end) {
            progress->poll();
            std::this_thread::sleep_for(5ms);
          }
          downloadEnded = progress->ended();
          return wxID_OK;
        },
        [](wxDialog& dialog) { return dialog.GetEscapeId(); },
    };
    EXPECT_TRUE(runCheck(flow));
    ASSERT_EQ(openings.size(), 3u);
    EXPECT_EQ(openings[0], Lines{words.offerQuestion});
    EXPECT_EQ(installFocus, Lines{words.installButton});
    EXPECT_EQ(openings[1], Lines{words.progress});
    EXPECT_TRUE(downloadEnded);
    ASSERT_FALSE(openings[2].empty());
    EXPECT_EQ(openings[2].back(), words.readyQuestion);
    EXPECT_EQ(fixture_.takeSpoken(), Lines{words.closed});
    EXPECT_FALSE(frame.screens().update().pendingInstaller());
  }
}

// The download says its percentage at each new tenth while the player hears the dialog, a tenth passed unheard only
// when the next is reached; Cancel (Escape's button) stops the work once, and the dialog asks it no more.
TEST_F(UpdateDialogs, TheProgressSaysItsTenthsAndCancelStopsTheWork) {
  WindowFace& frame = open(kLanguages[0]);
  const UpdatePresenter presenter = frame.screens().update().windowPresenter();
  struct Look {
    int percent;
    bool heard;
    Lines said;
  };
  const std::vector<Look> looks = {
      {4, true, {}},
      {12, true, {"10 percent"}},
      {19, true, {}},
      {27, false, {}},
      {45, false, {}},
      {48, true, {"40 percent"}},
      {100, true, {"100 percent"}},
  };
  std::size_t asked = 0;
  int cancels = 0;
  const auto step = [&](bool cancelled) {
    if (cancelled) {
      ++cancels;
      return -1;
    }
    ++asked;
    return asked <= looks.size() ? looks[asked - 1].percent : -1;
  };
  std::function<void(SpokenProgressDialog&)> inside;
  frame.spokenDialogRunner_ = [&](wxDialog& dialog) -> int {
    auto* progress = dynamic_cast<SpokenProgressDialog*>(&dialog);
    EXPECT_NE(progress, nullptr);
    if (progress == nullptr) return wxID_CANCEL;
    EXPECT_EQ(dialog.GetEscapeId(), wxID_CANCEL);
    fixture_.takeSpoken();
    inside(*progress);
    return wxID_OK;
  };

  inside = [&](SpokenProgressDialog& progress) {
    for (const Look& look : looks) {
      progress.heard = [heard = look.heard] { return heard; };
      progress.poll();
      EXPECT_EQ(fixture_.takeSpoken(), look.said) << look.percent;
    }
    progress.poll();
    EXPECT_TRUE(progress.ended());
  };
  EXPECT_TRUE(presenter.progress("Update check", "Downloading", step));
  EXPECT_EQ(asked, looks.size() + 1);
  EXPECT_EQ(cancels, 0);

  asked = 0;
  inside = [&](SpokenProgressDialog& progress) {
    progress.heard = [] { return true; };
    progress.poll();
    wxCommandEvent press(wxEVT_BUTTON, wxID_CANCEL);
    press.SetEventObject(&progress.cancelButton());
    progress.cancelButton().GetEventHandler()->ProcessEvent(press);
    progress.poll();
    EXPECT_TRUE(progress.cancelled());
  };
  EXPECT_FALSE(presenter.progress("Update check", "Downloading", step));
  EXPECT_EQ(asked, 1u);
  EXPECT_EQ(cancels, 1);

  // A dialog closed before the work ended stops it as Cancel does.
  asked = 0;
  cancels = 0;
  inside = [](SpokenProgressDialog&) {};
  EXPECT_FALSE(presenter.progress("Update check", "Downloading", step));
  EXPECT_EQ(asked, 0u);
  EXPECT_EQ(cancels, 1);

  // Shown modally, the dialog asks the work on its own timer and closes itself when the work has ended; a generous
  // guard ends a dialog that never asks.
  asked = 0;
  cancels = 0;
  frame.spokenDialogRunner_ = [](wxDialog& dialog) {
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
      if (dialog.IsModal()) dialog.EndModal(wxID_ABORT);
    });
    guard.StartOnce(30000);
    return dialog.ShowModal();
  };
  EXPECT_TRUE(presenter.progress("Update check", "Downloading", step));
  EXPECT_EQ(asked, looks.size() + 1);
  EXPECT_EQ(cancels, 0);
}

}  // namespace
}  // namespace yorl
