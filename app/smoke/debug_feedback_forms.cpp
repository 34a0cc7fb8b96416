// The form machinery the account server's forms are shown with: a category selector built on a hidden dialog keeps
// stable values whatever its labels say, and the room feedback form, opened twice, shows its room view only for the
// room category, keeps the comments, copies a person's name from its list and submits exactly its editable fields.
#include <optional>
#include <string>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <nlohmann/json.hpp>

#include "app/account_form_controls.h"
#include "app/emblem_panel.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/screen_list.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_captures.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"

namespace yorl::smoke {

namespace {

using FormJson = nlohmann::json;

// Each label differs from its value, so a control that answered with its label ("Fehler") instead
// of its value ("bug") would fail the checks. The order matters too: the checks select "feature"
// as entry 1 and "other" as entry 2.
FormJson feedbackCategoryField() {
  return FormJson{{"name", "category"},
                  {"label", "Kategorie"},
                  {"type", "select"},
                  {"value", "bug"},
                  {"options", FormJson::array({FormJson{{"value", "bug"}, {"label", "Fehler"}},
                                               FormJson{{"value", "feature"}, {"label", "Funktionswunsch"}},
                                               FormJson{{"value", "other"}, {"label", "Sonstiges"}}})}};
}

// The driver depends on these exact texts: the title identifies the dialog, "bug" is entry 0 and
// "room" entry 1, and the labels without their "&" are the names the controls are looked up by.
// Changing one here means changing it there.
FormJson roomFeedbackForm() {
  FormJson form = FormJson::object();
  form["mode"] = "report";
  form["title"] = "Room feedback fixture";
  form["submit"] = "&Send";
  form["cancel"] = "Ca&ncel";
  form["fields"] = FormJson::array(
      {FormJson{{"name", "category"},
                {"label", "&Category"},
                {"type", "select"},
                {"value", "bug"},
                {"options", FormJson::array({FormJson{{"value", "bug"}, {"label", "Bug"}},
                                             FormJson{{"value", "room"}, {"label", "Room"}}})}},
       FormJson{{"name", "subject"}, {"label", "S&ubject"}, {"type", "text"}, {"value", "Room issue"}},
       FormJson{{"name", "description"}, {"label", "Co&mments"}, {"type", "textarea"}, {"value", "My comments"}}});
  // The room view lies beside "fields", not in it: its texts are for reading, and the expected
  // submission holds none of them.
  form["roomView"] = FormJson{{"title", "Room"},
                              {"name", "Harbour"},
                              {"description", "A quiet harbour."},
                              {"descriptionLabel", "&Room description"},
                              {"peopleLabel", "&People"},
                              {"objectsLabel", "&Objects"},
                              {"people", FormJson::array({"Nurse", "Robin"})},
                              {"objects", FormJson::array({"Sign"})},
                              {"privacy", "Local reading aid."}};
  return form;
}

// The form's controls the driver works with, found depth first in creation order.
struct RoomFormControls {
  // Borrowed pointers to controls inside the dialog, usable only while it exists. One that stays
  // null was not found, and the driver then skips the steps that need them.
  wxChoice* category = nullptr;
  wxTextCtrl* description = nullptr;
  wxTextCtrl* comments = nullptr;
  wxListBox* people = nullptr;
};

// Walks the whole tree because controls may sit inside nested panels. Should two controls match,
// the one visited last is kept.
void collectRoomFormControls(wxWindow& parent, RoomFormControls& found) {
  for (wxWindow* child : parent.GetChildren()) {
    if (auto* choice = dynamic_cast<wxChoice*>(child)) found.category = choice;
    if (auto* text = dynamic_cast<wxTextCtrl*>(child)) {
      // The accessible name is the label without its access key mark: "Co&mments" is found as
      // "Comments".
      if (text->GetName() == "Room description") found.description = text;
      if (text->GetName() == "Comments") found.comments = text;
    }
    // The name is needed here because the form also describes a list of objects; type alone could
    // pick the wrong one.
    if (auto* list = dynamic_cast<wxListBox*>(child); list != nullptr && list->GetName() == "People") {
      found.people = list;
    }
    collectRoomFormControls(*child, found);
  }
}

// Shown as far as the dialog is concerned: the window and every parent below the dialog are shown (the dialog itself
// is not shown while the driver runs).
bool shownInDialog(wxWindow* window, wxDialog& dialog) {
  // IsShown tells only a window's own state, so a text field inside a hidden panel still answers
  // true; the walk up through the parents catches that. A null window would count as shown, so
  // callers make sure the control was found first.
  for (wxWindow* at = window; at != nullptr && at != &dialog; at = at->GetParent()) {
    if (!at->IsShown()) return false;
  }
  return true;
}

void pickCategory(wxChoice& choice, int entry) {
  // Setting the selection from code sends no event in wxWidgets, so the choice event is built and
  // sent by hand; without it the form would not learn of the change.
  choice.SetSelection(entry);
  wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
  event.SetEventObject(&choice);
  event.SetInt(entry);
  choice.GetEventHandler()->ProcessEvent(event);
}

// Drives one opening of the room form and answers how it ends.
int driveRoomForm(wxDialog& dialog, int opening, bool& opened, const Capture& copy, SmokeReport& report) {
  // A dialog with another title is cancelled and leaves "opened" false, which the caller reports
  // as a failed check.
  if (dialog.GetTitle() != "Room feedback fixture") return wxID_CANCEL;
  opened = true;
  RoomFormControls found;
  collectRoomFormControls(dialog, found);
  const bool complete =
      found.category != nullptr && found.description != nullptr && found.comments != nullptr && found.people != nullptr;
  report.check(complete, "native room form exposes labelled controls");
  if (complete) {
    // On the second opening this also shows that nothing carries over: the first one was left with
    // the room category chosen.
    report.check(found.category->GetSelection() == 0 && !shownInDialog(found.description, dialog),
                 "native room view initially hidden on every opening");
    // The second round repeats the change on the same dialog, so showing and hiding must work
    // again after the view was already shown once.
    for (int round = 0; round < 2; ++round) {
      pickCategory(*found.category, 1);
      report.check(shownInDialog(found.description, dialog) && !found.description->IsEditable(),
                   "native room category reveals readonly description");
      pickCategory(*found.category, 0);
      report.check(!shownInDialog(found.description, dialog) && found.comments->GetValue() == "My comments",
                   "native category change hides room and retains comments");
    }
    // Room is chosen once more for two reasons: the people list has to be visible for the key
    // press, and the second opening submits this category.
    pickCategory(*found.category, 1);
    injectKey(report, found.people, 'C', true, false);
    // The driver selects no person itself, so "Nurse", the first entry, must already be selected
    // when the form opens.
    report.check(copy.text == u"Nurse", "native room list Ctrl+C copies selected name");
  }
  // The first opening (0) is cancelled, the second (1) is confirmed, so both ways out are covered.
  return opening == 0 ? wxID_CANCEL : wxID_OK;
}

}  // namespace

void feedbackFormChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;

  {
    // This dialog is never shown; it only serves as the parent the controls need.
    auto* dialog = new wxDialog(&frame.window(), wxID_ANY, "Feedback fixture", wxDefaultPosition, wxDefaultSize,
                                wxDEFAULT_DIALOG_STYLE, "dialog");
    FormJson field = feedbackCategoryField();
    const FormControl control = createFormControl(dialog, field);
    report.check(
        control.choice != nullptr && control.window->GetName() == "Kategorie" && formControlValue(control) == "bug",
        "native feedback category has accessible name and bug default");
    if (control.choice != nullptr) control.choice->SetSelection(1);
    report.check(control.choice != nullptr && formControlValue(control) == "feature" &&
                     control.choice->GetStringSelection() == "Funktionswunsch",
                 "native feedback choice returns stable category independent of label");
    if (control.choice != nullptr) control.choice->SetSelection(2);
    report.check(formControlValue(control) == "other", "native feedback other category selectable");
    // The same field with another preset value, as when a form is built again with what the player
    // had chosen: the new control has to start at "feature", not at the first entry.
    field["value"] = "feature";
    const FormControl retried = createFormControl(dialog, field);
    report.check(formControlValue(retried) == "feature", "native feedback retry preserves category");
    // Destroying the dialog also deletes both controls built on it, so neither may be used after
    // this.
    dialog->Destroy();
  }

  // The category is "room" because the driver picked it last; subject and description are the
  // untouched presets of the form.
  const FormJson expected = FormJson{{"category", "room"}, {"subject", "Room issue"}, {"description", "My comments"}};
  for (int opening = 0; opening < 2; ++opening) {
    // Fresh for each opening, so a name copied the first time cannot satisfy the check of the
    // second. They stand outside the inner block because the hooks write to them by reference.
    bool opened = false;
    Capture copy;
    std::optional<std::string> result;
    {
      // The inner block limits both swaps to the one call that shows the form; the checks after it
      // run once they have ended.
      HookSwap clipboard(frame.clipboardWriter_, clipboardCapture(copy, true, false, true));
      HookSwap runner(frame.screens().account().forms().formRunner,
                      std::function<int(wxDialog&)>(
                          [&](wxDialog& dialog) { return driveRoomForm(dialog, opening, opened, copy, report); }));
      result = frame.screens().account().forms().showForm(roomFeedbackForm());
    }
    report.check(opened, "native feedback dialog opened");
    report.check(wxWindow::FindFocus() == frame.panel(), "native feedback returns keyboard focus to game");
    if (opening == 0) {
      report.check(!result, "native feedback cancellation produces no submission");
    } else {
      // Parsing without exceptions turns malformed text into a discarded value, which equals
      // nothing and fails the check instead of ending the run. The order of keys does not matter,
      // but an extra or missing field does.
      report.check(result && FormJson::parse(*result, nullptr, false) == expected,
                   "native room form submits editable fields");
    }
  }
}

}  // namespace yorl::smoke
