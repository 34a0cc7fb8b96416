// Ending the game from outside while one of its dialogs is open, in a real window under the virtual X server: a quit
// signal (a logout, kill) or the window manager's close of the main window ends the open dialog first, as cancelled,
// and then the window through its normal close, for every dialog the window opens: the export and import file
// chooser, the spoken message, question, number and progress dialogs, the name entry, the sign-in code, the account
// and feedback forms, the room prompt, About, a message over a form, and the chat window beside the game; the
// start-up error box ends on the same; and the close alone over a bare window. Freeing a dialog twice or under the
// code that opened it stops the sanitizer build, where this test runs too.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/screens/account/account_forms.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/screen_list.h"
#include "app/spoken_progress_dialog.h"
#include "app/startup_error_box.h"
#include "app/window_close.h"
#include "cloud/onedrive_sign_in.h"
#include "doubles/game_server_stand_in.h"
#include "io/audio_thread_support.h"
#include "platform/quit_signals.h"
#include "window_manager_close.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

enum class Ending { signal, interrupt, windowManager };

const char* endingName(Ending ending) {
  switch (ending) {
    case Ending::signal:
      return "SIGTERM";
    case Ending::interrupt:
      return "SIGINT";
    case Ending::windowManager:
      return "window manager";
  }
  return "";
}

// The modal dialogs open now.
int openDialogs() {
  int open = 0;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog->IsModal()) ++open;
  }
  return open;
}

// Compared by address only: the game's window may be gone.
bool chatWindowShown(const wxWindow* game) {
  for (wxWindow* window : wxTopLevelWindows) {
    if (window != game && dynamic_cast<wxDialog*>(window) == nullptr && window->IsShown()) return true;
  }
  return false;
}

FormVoice plainVoice() {
  FormVoice voice;
  voice.text = [](const std::string&, const std::string& english, std::map<std::string, std::string>) {
    return english;
  };
  voice.counted = [](const std::string&, const std::string&, const std::string& plural, std::size_t) { return plural; };
  voice.say = [](const std::string&) {};
  return voice;
}

Json signInForm() {
  return {{"title", "Sign in"},
          {"submit", "Sign in"},
          {"fields",
           {{{"name", "user"}, {"label", "User name"}, {"type", "text"}},
            {{"name", "password"}, {"label", "Password"}, {"type", "password"}}}}};
}

Json feedbackForm() {
  Json form = test::feedbackFormDescription();
  form["mode"] = "report";
  return form;
}

struct DialogCase {
  const char* name;
  // Opens the dialog the way the window does and checks the answer it ended with; returns once it has ended.
  std::function<void(WindowFace& frame)> open;
  // How many modal dialogs are open once the case stands where the ending comes (two: one over another).
  int dialogs = 1;
  // Opens a second dialog over the first, once that one is shown; none for a single dialog.
  std::function<void(WindowFace& frame)> openOver = {};
};

std::vector<DialogCase> dialogCases() {
  return {
      {"export file chooser", [](WindowFace& frame) { EXPECT_FALSE(frame.transferFileChooser_(false, 0)); }},
      {"import file chooser", [](WindowFace& frame) { EXPECT_FALSE(frame.transferFileChooser_(true, 1)); }},
      {"message", [](WindowFace& frame) { frame.messageBox_("The file is damaged.", "Import"); }},
      {"question",
       [](WindowFace& frame) { EXPECT_FALSE(frame.questionBox_("Close anyway?", "Closing", "Close", "Keep")); }},
      {"number",
       [](WindowFace& frame) { EXPECT_LT(frame.numberDialog_("Rate", "Words:", "Speech", 350, 80, 450), 0); }},
      {"progress",
       [](WindowFace& frame) {
         DialogIntroduction introduction;
         introduction.voice = plainVoice();
         bool stopped = false;
         EXPECT_FALSE(showSpokenProgress(&frame.window(), introduction, "Download", "The update downloads.", "Cancel",
                                         [&stopped](bool cancelled) {
                                           stopped = stopped || cancelled;
                                           return 10;
                                         }));
         EXPECT_TRUE(stopped) << "the work was not stopped with its dialog";
       }},
      {"name entry",
       [](WindowFace& frame) { EXPECT_FALSE(frame.textEntryDialog_("Your name:", "New game", "Yorl", 24)); }},
      {"sign-in code",
       [](WindowFace& frame) {
         onedrive::DevicePrompt prompt;
         prompt.userCode = "ABCD-1234";
         prompt.verificationUri = "https://login.example.org/device";
         prompt.expiresInSeconds = 900;
         EXPECT_FALSE(frame.showSignInCode(prompt));
       }},
      {"account form",
       [](WindowFace& frame) { EXPECT_FALSE(frame.screens().account().forms().showForm(signInForm())); }},
      {"feedback form",
       [](WindowFace& frame) { EXPECT_FALSE(frame.screens().account().forms().showForm(feedbackForm())); }},
      {"room prompt",
       [](WindowFace& frame) { EXPECT_FALSE(frame.screens().account().forms().askRoomPrompt("Password:", "", true)); }},
      {"About",
       [](WindowFace& frame) {
         wxCommandEvent about(wxEVT_MENU, 1075);
         about.SetEventObject(&frame.window());
         frame.window().ProcessWindowEvent(about);
       }},
      {"message over a form",
       [](WindowFace& frame) { EXPECT_FALSE(frame.screens().account().forms().showForm(signInForm())); }, 2,
       [](WindowFace& frame) { frame.messageBox_("Clipboard currently unavailable.", "Sign in"); }},
  };
}

class DialogShutdown : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    // The chat window needs the rooms of the shared world; signed out it opens without a connection.
    fixture_.adjustEnvironment = [](WindowEnvironment& environment) { environment.sharedWorld = true; };
  }

  // Opens a window shown as the player sees it, with its dialogs run as the program runs them, and notes its close.
  WindowFace& openShown() {
    WindowFace& frame = fixture_.open();
    frame.window().Show(true);
    closes_.clear();
    frame.window().Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
      closes_.push_back(event.CanVeto());
      event.Skip();
    });
    return frame;
  }

  static void end(wxWindow& window, Ending ending) {
    if (ending != Ending::windowManager) {
      // The handler goes back to the default after each signal, as the program's does.
      platform::catchQuitSignals();
      std::raise(ending == Ending::signal ? SIGTERM : SIGINT);
    } else {
      EXPECT_TRUE(test::sendWindowManagerClose(window));
    }
  }

  // Lets the window run until it has closed; a hang guard only. The window is not touched once it is gone.
  ::testing::AssertionResult closes(WindowFace& frame, bool pumpEvents) {
    const wxWeakRef<wxWindow> alive(&frame.window());
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (alive && !wxTheApp->IsScheduledForDestruction(alive)) {
      if (std::chrono::steady_clock::now() >= deadline)
        return ::testing::AssertionFailure() << "the window stayed open";
      frame.tick();
      if (pumpEvents && alive && !wxTheApp->IsScheduledForDestruction(alive)) wxTheApp->Yield(true);
      std::this_thread::sleep_for(5ms);
    }
    return ::testing::AssertionSuccess();
  }

  test::WindowFixture fixture_;
  // Whether each close the window got could be refused (a close asked) or not (a forced one).
  std::vector<bool> closes_;
};

TEST_F(DialogShutdown, ASignalOrTheWindowManagersCloseEndsTheOpenDialogAndThenTheGame) {
  for (const Ending ending : {Ending::signal, Ending::windowManager}) {
    for (const DialogCase& c : dialogCases()) {
      SCOPED_TRACE(std::string(c.name) + (ending == Ending::signal ? ", signal" : ", window manager"));
      WindowFace& frame = openShown();
      // Watches from inside the dialog's own loop: opens the dialog over it when there is one, then ends the game
      // once every dialog of the case is open; a dialog still open long after that is ended here, and the case fails.
      bool ended = false;
      bool overOpened = false;
      auto endedAt = std::chrono::steady_clock::now();
      wxTimer watch;
      watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (c.openOver && !overOpened && openDialogs() == 1) {
          overOpened = true;
          frame.window().CallAfter([&frame, &c] { c.openOver(frame); });
        } else if (!ended && openDialogs() == c.dialogs) {
          ended = true;
          endedAt = std::chrono::steady_clock::now();
          end(frame.window(), ending);
        } else if (ended && openDialogs() > 0 && std::chrono::steady_clock::now() - endedAt > 20s) {
          ADD_FAILURE() << openDialogs() << " dialogs stayed open";
          for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal())
              dialog->EndModal(wxID_CANCEL);
          }
        }
      });
      watch.Start(10);
      c.open(frame);
      watch.Stop();
      EXPECT_TRUE(ended) << "the dialog never opened";
      EXPECT_TRUE(closes(frame, false));
      EXPECT_EQ(closes_, std::vector<bool>{ending == Ending::windowManager});
      EXPECT_EQ(openDialogs(), 0);
      fixture_.close();
    }
  }
}

// The close alone, over a bare window with one dialog open: the dialog answers as cancelled and the window then gets
// one close, which a quit signal makes one that cannot be refused, also when it comes while the window manager's close
// is under way (the dialog ended, the window not closed yet).
TEST_F(DialogShutdown, AQuitSignalMakesTheCloseOfABareWindowOneThatCannotBeRefused) {
  struct Case {
    const char* name;
    Ending ending;
    bool signalOnceTheDialogEnded;
    bool canVeto;
  };
  for (const Case& c :
       {Case{"signal", Ending::signal, false, false}, Case{"window manager", Ending::windowManager, false, true},
        Case{"window manager, then a signal", Ending::windowManager, true, false}}) {
    SCOPED_TRACE(c.name);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Outside close");
    frame->Show(true);
    std::vector<bool> closes;
    // Noted, not handled: the frame stays until the close is gone.
    frame->Bind(wxEVT_CLOSE_WINDOW, [&closes](wxCloseEvent& event) { closes.push_back(event.CanVeto()); });
    {
      WindowClose close(*frame);
      close.listen();
      {
        wxDialog dialog(frame, wxID_ANY, "Question");
        bool ended = false;
        wxTimer watch;
        watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
          if (ended || !dialog.IsModal()) return;
          ended = true;
          end(*frame, c.ending);
        });
        watch.Start(10);
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        watch.Stop();
      }
      if (c.signalOnceTheDialogEnded) end(*frame, Ending::signal);
      // A hang guard only.
      const auto deadline = std::chrono::steady_clock::now() + 20s;
      while (closes.empty() && std::chrono::steady_clock::now() < deadline) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(5ms);
      }
      EXPECT_EQ(closes, std::vector<bool>{c.canVeto});
      EXPECT_FALSE(close.step()) << "the close was still under way once the window closed";
    }
    frame->Destroy();
    test::processPending();
  }
}

// The player's Quit that a question kept from closing (a pending transfer) leaves nothing behind: the next close, a
// quit signal's, is not the player's and says no goodbye.
TEST_F(DialogShutdown, AQuitTheWindowRefusedIsNotThePlayersAtTheNextClose) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Outside close");
  {
    WindowClose close(*frame);
    std::vector<bool> byPlayer;
    bool refuse = true;
    frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
      byPlayer.push_back(close.byPlayer());
      if (refuse) event.Veto();
    });
    close.quitByPlayer();
    EXPECT_FALSE(close.byPlayer());
    refuse = false;
    end(*frame, Ending::signal);
    EXPECT_TRUE(close.step());
    EXPECT_EQ(byPlayer, (std::vector<bool>{true, false}));
  }
  frame->Destroy();
  test::processPending();
}

// Bound to the window's tick timer after the window's own handler, so the toolkit calls it first; it passes the
// event on: what it opens runs inside the tick's own timer event, as a form the online sessions open from their poll.
class InsideTheTick final : public wxEvtHandler {
 public:
  explicit InsideTheTick(std::function<void()> open) : open_(std::move(open)) {}

  void onTimer(wxTimerEvent& event) {
    event.Skip();
    if (!open_) return;
    const std::function<void()> open = std::move(open_);
    open_ = nullptr;
    open();
  }

 private:
  std::function<void()> open_;
};

struct TickFormCase {
  const char* name;
  // Sets the form going the game's way; true when the window's own tick opens it (the player's rows of the online
  // menu, answered by the account's poll), false when `insideTick` is to open it from within the tick.
  std::function<void(WindowFace& frame)> start;
  std::function<void(WindowFace& frame)> insideTick = {};
};

std::vector<TickFormCase> tickFormCases() {
  Json saveName = {{"title", "Online save"},
                   {"submit", "Save"},
                   {"fields", {{{"name", "name"}, {"label", "Name of the online save"}, {"type", "text"}}}}};
  return {
      {"sign-in form",
       [](WindowFace& frame) {
         frame.fire(Action::AccountMenu, WindowFace::InputSource::Keyboard);
         frame.fire(Action::Confirm, WindowFace::InputSource::Keyboard);  // "Sign in"
       }},
      {"account creation form",
       [](WindowFace& frame) {
         frame.fire(Action::AccountMenu, WindowFace::InputSource::Keyboard);
         frame.fire(Action::KeyDown, WindowFace::InputSource::Keyboard);
         frame.fire(Action::Confirm, WindowFace::InputSource::Keyboard);  // "Create account"
       }},
      {"feedback form",
       {},
       [](WindowFace& frame) { EXPECT_FALSE(frame.screens().account().forms().showForm(feedbackForm())); }},
      {"room prompt",
       {},
       [](WindowFace& frame) { EXPECT_FALSE(frame.screens().account().forms().askRoomPrompt("Password:", "", true)); }},
      {"online save's name",
       {},
       [saveName](WindowFace& frame) { EXPECT_FALSE(frame.screens().account().forms().showForm(saveName)); }},
  };
}

// The online sessions open their forms from the window's tick, inside its timer event: a quit signal or the window
// manager's close still ends such a form and then the game, as it does any other dialog.
TEST_F(DialogShutdown, AFormOpenedFromTheTickEndsOnASignalOrTheWindowManagersClose) {
  test::GameServerStandIn server;
  fixture_.adjustEnvironment = [&server](WindowEnvironment& environment) {
    environment.sharedWorld = true;
    environment.gameServerEndpoint = server.endpoint();
  };
  for (const Ending ending : {Ending::signal, Ending::interrupt, Ending::windowManager}) {
    for (const TickFormCase& c : tickFormCases()) {
      SCOPED_TRACE(std::string(c.name) + ", " + endingName(ending));
      WindowFace& frame = openShown();
      const wxWeakRef<wxWindow> alive(&frame.window());
      bool ended = false;
      bool gone = false;
      bool bound = false;
      const int tick = frame.tickTimer().GetId();
      InsideTheTick inside(c.insideTick ? std::function<void()>([&frame, &c] { c.insideTick(frame); })
                                        : std::function<void()>());
      auto endedAt = std::chrono::steady_clock::now();
      wxTimer watch;
      watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!ended && openDialogs() == 1) {
          ended = true;
          endedAt = std::chrono::steady_clock::now();
          // Taken off before the window can close: the window must not go with a handler of the test in its chain.
          if (bound) frame.window().Unbind(wxEVT_TIMER, &InsideTheTick::onTimer, &inside, tick);
          bound = false;
          end(frame.window(), ending);
        } else if (ended && openDialogs() == 0) {
          gone = true;
        } else if (ended && std::chrono::steady_clock::now() - endedAt > 20s) {
          ADD_FAILURE() << "the form stayed open";
          for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal())
              dialog->EndModal(wxID_CANCEL);
          }
        }
      });
      watch.Start(10);
      frame.window().Bind(wxEVT_TIMER, &InsideTheTick::onTimer, &inside, tick);
      bound = true;
      if (c.start) c.start(frame);
      // Only the toolkit's own loop runs here, never the tick by hand: the form must open inside the tick's timer.
      const auto deadline = std::chrono::steady_clock::now() + 45s;
      while (!gone && std::chrono::steady_clock::now() < deadline) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(5ms);
      }
      watch.Stop();
      EXPECT_TRUE(ended) << "the form never opened";
      EXPECT_TRUE(gone) << "the form was not ended";
      // The window may have closed already, in the toolkit's loop above.
      if (alive && !wxTheApp->IsScheduledForDestruction(alive)) {
        if (bound) frame.window().Unbind(wxEVT_TIMER, &InsideTheTick::onTimer, &inside, tick);
        EXPECT_TRUE(closes(frame, true));
      }
      EXPECT_EQ(closes_, std::vector<bool>{ending == Ending::windowManager});
      EXPECT_EQ(openDialogs(), 0);
      fixture_.close();
    }
  }
}

// The chat window is no dialog: the game beside it closes as it does alone, and the chat window goes with it.
TEST_F(DialogShutdown, TheChatWindowGoesWithTheGame) {
  for (const Ending ending : {Ending::signal, Ending::windowManager}) {
    SCOPED_TRACE(ending == Ending::signal ? "signal" : "window manager");
    WindowFace& frame = openShown();
    const wxWindow* game = &frame.window();
    fixture_.press(key::f(8));
    ASSERT_TRUE(chatWindowShown(game));
    end(frame.window(), ending);
    EXPECT_TRUE(closes(frame, true));
    EXPECT_EQ(closes_, std::vector<bool>{ending == Ending::windowManager});
    fixture_.close();
    test::processPending();
    EXPECT_FALSE(chatWindowShown(game)) << "the chat window stayed";
  }
}

// A quit signal while the audio thread still reads the sound pack from a slow disk: the read sees the stop between two
// of its pieces, so the window's close, which waits for the audio thread, ends the game. Before, a pack file that
// never finished reading (a FIFO there) kept the window on screen until the process was killed.
TEST_F(DialogShutdown, AQuitWhileTheSoundPackLoadsClosesTheGame) {
  auto files = std::make_shared<iotest::TestPackFiles>();
  files->blockOn = "slow.wav";
  auto device = std::make_shared<iotest::CapturingOutput::Shared>();
  fixture_.adjustEnvironment = [files, device](WindowEnvironment& environment) {
    environment.audioOutput = [device] { return std::make_unique<iotest::CapturingOutput>(device); };
    environment.audioPackFiles = files;
  };
  fixture_.temp.write("program/data/audio/pack.txt", "event.Attack|slow.wav\n");
  WindowFace& frame = openShown();
  ASSERT_TRUE(test::waitUntil([&] { return files->blocked.load(); }, std::chrono::seconds(60)));
  end(frame.window(), Ending::signal);
  EXPECT_TRUE(closes(frame, true));
  // The window's parts go when the toolkit deletes it, the audio thread joined among them.
  fixture_.close();
  EXPECT_TRUE(files->stoppedInside) << "the pack's read was not told to stop";
}

// The start-up error box ends as every other dialog does: on a quit signal, and on the window manager's close of the
// box itself or of a window of the game beneath it that does not listen yet (an early start shows its window before
// the content is read, and its failed build leaves it there while the box is open).
TEST_F(DialogShutdown, TheStartupErrorBoxEndsOnASignalOrTheWindowManagersClose) {
  struct Case {
    Ending ending;
    bool overAWindow;
  };
  for (const Case& c : {Case{Ending::signal, false}, Case{Ending::interrupt, false}, Case{Ending::windowManager, false},
                        Case{Ending::signal, true}, Case{Ending::windowManager, true}}) {
    SCOPED_TRACE(std::string(endingName(c.ending)) + (c.overAWindow ? ", over a window" : ""));
    // The window of an early start: mapped, its close not yet the game's.
    wxWeakRef<wxFrame> beneath;
    if (c.overAWindow) {
      beneath = new wxFrame(nullptr, wxID_ANY, "Orvane");
      beneath->Show(true);
    }
    bool ended = false;
    auto endedAt = std::chrono::steady_clock::now();
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      wxDialog* box = nullptr;
      for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal()) box = dialog;
      }
      if (box == nullptr) return;
      if (!ended && box->IsShownOnScreen()) {
        ended = true;
        endedAt = std::chrono::steady_clock::now();
        end(c.overAWindow ? static_cast<wxWindow&>(*beneath) : static_cast<wxWindow&>(*box), c.ending);
      } else if (ended && std::chrono::steady_clock::now() - endedAt > 20s) {
        ADD_FAILURE() << "the box stayed open";
        box->EndModal(wxID_OK);
      }
    });
    watch.Start(10);
    showStartupErrorBox("Startup error", "The game's file data/actors.txt is damaged at line 151. Reinstall the game.");
    watch.Stop();
    EXPECT_TRUE(ended) << "the box never opened";
    EXPECT_EQ(openDialogs(), 0);
    if (beneath) beneath->Destroy();
    test::processPending();
  }
}

}  // namespace
}  // namespace yorl
