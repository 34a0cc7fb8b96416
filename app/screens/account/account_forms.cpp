// The account form dialog: the online session describes the form as JSON, the window shows it with ordinary
// controls that screen readers know, and hands the entered values back as JSON.
#include "app/screens/account/account_forms.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/menuitem.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/account_form_controls.h"
#include "app/choice_focus.h"
#include "app/key_input.h"
#include "app/screens/screen_host.h"
#include "app/session_log.h"
#include "app/spoken_dialogs.h"
#include "app/spoken_form.h"
#include "app/toolkit_keys.h"
#include "game/base/menu_stack.h"
#include "io/speech/speech_text.h"

namespace yorl {

namespace {

using Json = nlohmann::json;

// A control's name as its label shows it, without the mnemonic and without the label's own closing colon: the form
// says the name followed by a colon of its own.
wxString plainLabel(const std::string& label) {
  wxString name = wxMenuItem::GetLabelText(wxString::FromUTF8(label));
  name.Trim();
  if (name.EndsWith(":")) name.RemoveLast().Trim();
  return name;
}

wxString wxText(const ScreenHost& host, const std::string& key, const std::string& english) {
  return wxString::FromUTF8(host.text(key, english));
}

}  // namespace

FormControl createFormControl(wxWindow* parent, const Json& field) {
  FormControl control;
  control.name = field.at("name").get<std::string>();
  const std::string& label = field.at("label").get_ref<const std::string&>();
  const std::string& type = field.at("type").get_ref<const std::string&>();
  const std::string value = field.value("value", std::string());
  if (type == "select") {
    control.choice =
        new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxSize(420, -1), 0, nullptr, 0, wxDefaultValidator, "choice");
    for (const Json& option : field.at("options")) {
      control.optionValues.push_back(option.at("value").get<std::string>());
      control.choice->Append(wxString::FromUTF8(option.at("label").get<std::string>()));
      if (control.optionValues.back() == value) {
        control.choice->SetSelection(static_cast<int>(control.optionValues.size() - 1));
      }
    }
    control.window = control.choice;
  } else {
    long style = 0;
    wxSize size(420, -1);
    if (type == "password") style = wxTE_PASSWORD;
    if (type == "textarea") style = wxTE_MULTILINE, size = wxSize(420, 180);
    control.text = new wxTextCtrl(parent, wxID_ANY, wxString::FromUTF8(value), wxDefaultPosition, size, style,
                                  wxDefaultValidator, "text");
    control.window = control.text;
  }
  control.window->SetName(plainLabel(label));
  return control;
}

std::string formControlValue(const FormControl& control) {
  if (control.text != nullptr) return std::string(control.text->GetValue().utf8_str());
  const int selected = control.choice->GetSelection();
  if (selected < 0 || static_cast<std::size_t>(selected) >= control.optionValues.size()) return {};
  return control.optionValues[static_cast<std::size_t>(selected)];
}

// The read-only view of the room a report was opened in; the lists copy their selected entry on Ctrl+C.
AccountForms::AccountForms(ScreenHost& host)
    : formRunner([](wxDialog& dialog) { return dialog.ShowModal(); }), host_(host) {}

wxPanel* AccountForms::roomPanel(wxWindow* parent, wxDialog& dialog, const nlohmann::json& view) {
  auto* room = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  const auto label = [room](const std::string& text) {
    return new wxStaticText(room, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
  };
  sizer->Add(label(view.at("title").get<std::string>() + ": " + view.at("name").get<std::string>()), 0,
             wxEXPAND | wxALL, 6);
  const std::string& descriptionLabel = view.at("descriptionLabel").get_ref<const std::string&>();
  sizer->Add(label(descriptionLabel), 0, wxLEFT | wxRIGHT, 6);
  auto* description =
      new wxTextCtrl(room, wxID_ANY, wxString::FromUTF8(view.at("description").get<std::string>()), wxDefaultPosition,
                     wxSize(-1, 110), wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
  description->SetName(plainLabel(descriptionLabel));
  sizer->Add(description, 0, wxEXPAND | wxALL, 6);
  for (const auto& [listKey, labelKey] : {std::pair{"people", "peopleLabel"}, std::pair{"objects", "objectsLabel"}}) {
    const std::string& listLabel = view.at(labelKey).get_ref<const std::string&>();
    sizer->Add(label(listLabel), 0, wxLEFT | wxRIGHT, 6);
    auto* list =
        new wxListBox(room, wxID_ANY, wxDefaultPosition, wxSize(-1, 75), 0, nullptr, 0, wxDefaultValidator, "listBox");
    for (const nlohmann::json& entry : view.at(listKey)) list->Append(wxString::FromUTF8(entry.get<std::string>()));
    if (list->GetCount() > 0) list->SetSelection(0);
    list->SetName(plainLabel(listLabel));
    // A held Ctrl+C copies once. The list tells a held key by the key-ups it has seen, as the main window does: the
    // toolkit's own repeat flag is left uninitialised by one toolkit version and would drop a real copy.
    auto held = std::make_shared<HeldKeys>();
    list->Bind(wxEVT_CHAR_HOOK, [this, list, &dialog, held](wxKeyEvent& event) {
      if (event.GetKeyCode() != 'C' || event.GetModifiers() != wxMOD_CONTROL) {
        event.Skip();
        return;
      }
      if (held->press(hardwareKey(event)) || list->GetSelection() == wxNOT_FOUND) return;
      if (!host_.writeClipboard(toWideText(std::string(list->GetStringSelection().utf8_str())))) {
        // Said over the form, which holds the focus: the window itself is not heard now.
        DialogIntroduction introduction = host_.dialogIntroduction();
        introduction.sayNow = nullptr;
        showSpokenMessage(&dialog, introduction, dialog.GetTitle().utf8_string(),
                          host_.text("windows.clipboard.failed", "Clipboard currently unavailable. Please try again."),
                          {{wxID_OK, host_.text("windows.dialog.ok", "OK")}}, wxID_OK, wxID_OK);
      }
    });
    list->Bind(wxEVT_KEY_UP, [held](wxKeyEvent& event) {
      held->release(hardwareKey(event));
      event.Skip();
    });
    // The key-ups of keys released elsewhere never come here.
    list->Bind(wxEVT_KILL_FOCUS, [held](wxFocusEvent& event) {
      held->clear();
      event.Skip();
    });
    sizer->Add(list, 0, wxEXPAND | wxALL, 6);
  }
  auto* privacy = label(view.at("privacy").get<std::string>());
  privacy->Wrap(550);
  sizer->Add(privacy, 0, wxEXPAND | wxALL, 6);
  room->SetSizer(sizer);
  return room;
}

std::optional<std::string> AccountForms::showForm(const nlohmann::json& description) {
  const bool wasBusy = host_.busy();
  host_.setBusy(true);
  std::optional<std::string> result;
  std::vector<FormControl> controls;
  {
    wxDialog dialog(&host_.window(), wxID_ANY, wxString::FromUTF8(description.at("title").get<std::string>()),
                    wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER,
                    "dialog");
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* panel =
        new wxScrolledWindow(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxTAB_TRAVERSAL, "panel");
    panel->SetScrollRate(0, 12);
    auto* fields = new wxBoxSizer(wxVERTICAL);
    const std::string error = description.value("error", std::string());
    if (!error.empty()) {
      fields->Add(new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(error), wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText"),
                  0, wxALL, 8);
    }
    const std::string focusField = description.value("field", std::string());
    wxWindow* focus = nullptr;
    wxPanel* room = nullptr;
    wxChoice* category = nullptr;
    std::vector<std::string> categoryValues;
    for (const Json& field : description.at("fields")) {
      if (field.at("name") == "description" && description.contains("roomView")) {
        room = roomPanel(panel, dialog, description["roomView"]);
        fields->Add(room, 0, wxEXPAND | wxALL, 4);
      }
      fields->Add(new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(field.at("label").get<std::string>()),
                                   wxDefaultPosition, wxDefaultSize, 0, "staticText"),
                  0, wxLEFT | wxRIGHT | wxTOP, 8);
      FormControl control = createFormControl(panel, field);
      fields->Add(control.window, control.name == "description" ? 1 : 0, wxEXPAND | wxALL, 8);
      if (control.name == focusField) focus = control.window;
      if (control.name == "category") category = control.choice, categoryValues = control.optionValues;
      // The diagnostics tell which field holds the keyboard focus (never what it holds): typing reaches a field only
      // once the toolkit gave it the focus, which can come well after the dialog appeared.
      control.window->Bind(wxEVT_SET_FOCUS, [name = control.name](wxFocusEvent& event) {
        SessionLog::write("FORM FOCUS " + name);
        event.Skip();
      });
      controls.push_back(std::move(control));
    }
    panel->SetSizer(fields);
    if (room != nullptr && category != nullptr) {
      // The room view is shown only while "Room feedback" is the chosen category.
      const auto roomIndex =
          static_cast<int>(std::find(categoryValues.begin(), categoryValues.end(), "room") - categoryValues.begin());
      const auto apply = [room, category, panel, roomIndex] {
        room->Show(category->GetSelection() == roomIndex);
        panel->Layout();
        panel->FitInside();
      };
      category->Bind(wxEVT_CHOICE, [apply](wxCommandEvent&) { apply(); });
      apply();
    }
    top->Add(panel, 1, wxEXPAND);
    wxStdDialogButtonSizer* buttons = dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    if (auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK))) {
      ok->SetLabel(wxString::FromUTF8(description.at("submit").get<std::string>()));
    }
    if (auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL))) {
      cancel->SetLabel(description.contains("cancel") ? wxString::FromUTF8(description["cancel"].get<std::string>())
                                                      : wxText(host_, "windows.dialog.cancel", "Cancel"));
    }
    dialog.SetSizer(top);
    dialog.SetSize(description.value("mode", std::string()) == "report" ? wxSize(660, 640) : wxSize(660, 440));
    dialog.SetMinSize(wxSize(360, 280));
    dialog.CentreOnParent(wxBOTH);
    panel->FitInside();
    if (focus == nullptr && !controls.empty()) focus = controls.front().window;
    if (auto* choice = dynamic_cast<wxChoice*>(focus)) {
      focusChoice(*choice);
    } else if (focus != nullptr) {
      focus->SetFocus();
    }
    // What waits to be said is heard now, not once the dialog has closed; the reason a submitted form came back is
    // left to the dialog, whose opening says it once with the field it belongs to.
    host_.speakQueued(error);
    SpokenForm spoken(dialog, host_.dialogVoice());
    const std::string title = description.at("title").get<std::string>();
    const auto opening = [&](wxWindow& focused) {
      const auto field = std::find_if(controls.begin(), controls.end(),
                                      [&focused](const FormControl& control) { return control.window == &focused; });
      if (field == controls.end()) {
        // The focus landed beside the fields (a list of the room view): the dialog names itself and that control.
        return titledText(error.empty() ? title : titledText(title, error), spoken.describe(focused));
      }
      const auto index = static_cast<std::size_t>(field - controls.begin());
      const std::string& type = description.at("fields").at(index).at("type").get_ref<const std::string&>();
      std::string prompt = std::string(focused.GetName().utf8_str()) + ":";
      if (!error.empty()) prompt = error + " " + prompt;
      DialogField kind = DialogField::text;
      std::string value = formControlValue(*field);
      if (type == "password") kind = DialogField::password;
      if (type == "textarea") kind = DialogField::textarea;
      if (field->choice != nullptr) {
        kind = DialogField::choice;
        value = field->choice->GetStringSelection().utf8_string();
      }
      return host_.dialogOpening(title, prompt, kind, value, controls.size() > 1);
    };
    if (focus != nullptr) {
      if (host_.windowActive()) {
        // Heard now, before the toolkit hands the dialog the focus.
        host_.dialogVoice().say(opening(*focus));
        spoken.introducedOn(*focus);
      } else {
        // The window lacks the focus (the player is in another program): the dialog says it once it holds the focus.
        spoken.introduceWith(opening);
      }
    }
    try {
      if (formRunner(dialog) == wxID_OK) {
        Json values = Json::object();
        for (const FormControl& control : controls) values[control.name] = formControlValue(control);
        result = values.dump();
      }
    } catch (...) {
      spoken.hush();
      for (const FormControl& control : controls) {
        if (control.text != nullptr) control.text->Clear();
      }
      host_.setBusy(wasBusy);
      host_.focusPanel();
      throw;
    }
    // What was typed, the password included, leaves the controls with the dialog.
    spoken.hush();
    for (const FormControl& control : controls) {
      if (control.text != nullptr) control.text->Clear();
    }
  }
  host_.setBusy(wasBusy);
  host_.focusPanel();
  return result;
}

std::optional<std::string> AccountForms::askRoomPrompt(const std::string& message, const std::string& value,
                                                       bool masked) {
  // The room password rule allows 72 bytes, so no longer entry can pass.
  constexpr unsigned long kRoomPromptLength = 72;
  const bool wasBusy = host_.busy();
  host_.setBusy(true);
  std::optional<std::string> answer;
  try {
    wxTextEntryDialog dialog(&host_.window(), wxString::FromUTF8(message),
                             wxText(host_, "windows.online.title", "Online account"), wxString::FromUTF8(value),
                             wxOK | wxCANCEL | wxCENTRE | (masked ? wxTE_PASSWORD : 0));
    dialog.SetMaxLength(kRoomPromptLength);
    host_.localizeDialogButtons(dialog);
    SpokenForm spoken(dialog, host_.dialogVoice());
    if (wxTextCtrl* field = SpokenForm::nameEntryField(dialog, message)) {
      const std::string opening =
          host_.dialogOpening(dialog.GetTitle().utf8_string(), message + (message.ends_with(':') ? "" : ":"),
                              masked ? DialogField::password : DialogField::text, value, false);
      if (host_.windowActive()) {
        host_.dialogVoice().say(opening);
        spoken.introducedOn(*field);
      } else {
        spoken.introduceWith([opening](wxWindow&) { return opening; });
      }
    }
    const int code = promptRunner ? promptRunner(dialog) : dialog.ShowModal();
    spoken.hush();
    if (code == wxID_OK) answer = dialog.GetValue().utf8_string();
  } catch (...) {
    host_.setBusy(wasBusy);
    host_.focusPanel();
    throw;
  }
  host_.setBusy(wasBusy);
  host_.focusPanel();
  return answer;
}

}  // namespace yorl
