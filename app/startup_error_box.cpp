// The start-up error box over the game's message dialog, with the quit signals polled and the windows watched.
#include "app/startup_error_box.h"

#include <memory>
#include <string>
#include <vector>

#include <wx/artprov.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "app/session_log.h"
#include "app/spoken_dialogs.h"
#include "app/window_close_watch.h"
#include "platform/quit_signals.h"

namespace yorl {
namespace {

// How often the box looks for a quit signal or a close, in milliseconds.
constexpr int kPollMs = 50;

}  // namespace

void showStartupErrorBox(const std::string& title, const std::string& message) {
  SpokenMessageDialog box(nullptr, title, message, {{wxID_OK, "OK"}}, wxID_OK, wxID_OK, wxART_ERROR);
  bool closeAsked = false;
  std::vector<std::unique_ptr<WindowCloseWatch>> watches;
  for (wxWindow* window : wxTopLevelWindows) {
    if (window != &box)
      watches.push_back(std::make_unique<WindowCloseWatch>(*window, [&closeAsked] { closeAsked = true; }));
  }
  wxTimer poll;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (const std::unique_ptr<WindowCloseWatch>& watch : watches) watch->keepListening();
    if (const int signal = platform::takeQuitSignal(); signal != 0) {
      try {
        SessionLog::write(std::string("START ERROR box closed by ") + platform::quitSignalName(signal));
      } catch (...) {
        // No memory for the line: the box ends all the same.
      }
    } else if (closeAsked) {
      SessionLog::write("START ERROR box closed by the window manager");
    } else {
      return;
    }
    poll.Stop();
    if (box.IsModal()) box.EndModal(wxID_CANCEL);
  });
  poll.Start(kPollMs);
  box.ShowModal();
  poll.Stop();
}

}  // namespace yorl
