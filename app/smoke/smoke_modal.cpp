// A deferred call answers the dialog as soon as its modal loop runs; a timer watches the deadline, so a dialog that
// never appears, or that the answer cannot end, fails the run instead of holding it forever.
#include "app/smoke/smoke_modal.h"

#include <memory>
#include <stdexcept>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

#include "platform/tick_count.h"

namespace yorl::smoke {

// Answers modal dialogs from within their own event loop, since the code that opens one is blocked
// until it closes. `driveModal` shares one `ModalWatch` between a deferred call and a repeating
// timer: whichever first finds the titled dialog modal gives the answer, and after the deadline
// the timer cancels the dialogs that are still modal. `textEntryAnswer` is the lighter way, a
// single attempt without deadline.
wxDialog* findDialog(const wxString& title) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog->GetTitle() == title) return dialog;
  }
  return nullptr;
}

wxTextEntryDialog* firstTextEntryDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<wxTextEntryDialog*>(window)) return dialog;
  }
  return nullptr;
}

void pressButton(wxWindow& parent, int id) {
  wxWindow* button = parent.FindWindow(id);
  // An id that the parent lacks is passed over silently; the caller notices only by the missing
  // effect.
  if (button == nullptr) return;
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

namespace {

// What the deferred call and the watchdog share; it outlives `show` since a queued call may still hold it.
struct ModalWatch {
  wxString title;
  std::function<void(wxDialog&)> answer;
  std::uint64_t deadline = 0;
  bool answered = false;
  bool finished = false;
  bool timedOut = false;

  void tryAnswer() {
    if (finished || answered) return;
    wxDialog* dialog = findDialog(title);
    // A dialog that exists but is not yet modal has no loop to end, so it is left for the next
    // tick.
    if (dialog == nullptr || !dialog->IsModal()) return;
    // Set before the call: `answer` may process events, and a timer tick arriving then must not
    // answer a second time.
    answered = true;
    answer(*dialog);
  }

  void watch() {
    if (finished) return;
    tryAnswer();
    if (platform::tickCountMs() < deadline) return;
    // Ticks after the deadline come here again until `show` returns, so a dialog opened late is
    // cancelled too.
    timedOut = true;
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog != nullptr && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    }
  }
};

class Watchdog final : public wxTimer {
 public:
  explicit Watchdog(std::shared_ptr<ModalWatch> watch) : watch_(std::move(watch)) {}
  void Notify() override { watch_->watch(); }

 private:
  std::shared_ptr<ModalWatch> watch_;
};

}  // namespace

void driveModal(const wxString& title, const std::function<void(wxDialog&)>& answer, const std::function<void()>& show,
                std::chrono::milliseconds deadline) {
  auto watch = std::make_shared<ModalWatch>();
  watch->title = title;
  watch->answer = answer;
  watch->deadline = platform::tickCountMs() + static_cast<std::uint64_t>(deadline.count());
  // The queued call can run after this function has returned; it then holds the watch alive and
  // stops at `finished`, never reaching an `answer` whose captures may be gone.
  if (wxTheApp != nullptr) wxTheApp->CallAfter([watch] { watch->tryAnswer(); });
  Watchdog watchdog(watch);
  watchdog.Start(10);
  try {
    show();
  } catch (...) {
    watch->finished = true;
    throw;
  }
  watchdog.Stop();
  watch->finished = true;
  // An answered dialog still fails when it had to be cancelled at the deadline.
  if (!watch->answered || watch->timedOut) {
    throw std::runtime_error("Smoke modal dialog did not close: " + title.ToStdString(wxConvUTF8));
  }
}

std::function<void()> textEntryAnswer(std::optional<std::string> value) {
  return [value = std::move(value)] {
    // Looked up when the call runs, because the dialog need not exist when the answer is made.
    wxTextEntryDialog* dialog = firstTextEntryDialog();
    if (dialog == nullptr) return;
    if (!value) {
      dialog->EndModal(wxID_CANCEL);
      return;
    }
    dialog->SetValue(wxString::FromUTF8(*value));
    dialog->EndModal(wxID_OK);
  };
}

void queueTextEntryAnswer(std::optional<std::string> value) {
  if (wxTheApp != nullptr) wxTheApp->CallAfter(textEntryAnswer(std::move(value)));
}

}  // namespace yorl::smoke
