// The OneDrive sign-in dialog and the check of the sign-in page's address.
#include "app/onedrive_login_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "game/game_parts.h"

namespace yorl {

namespace {

constexpr int kMargin = 12;
constexpr int kButtonGap = 8;
constexpr int kWrapWidth = 520;

}  // namespace

OneDriveLoginDialog::OneDriveLoginDialog(const GameParts& game, wxWindow* parent, const std::string& instructions,
                                         const std::string& code, std::function<void()> onCopy)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(game.localize("windows.login.title", "OneDrive sign-in"))) {
  const auto label = [&game](const char* key, const char* english) {
    return wxString::FromUTF8(game.localize(key, english));
  };
  auto* layout = new wxBoxSizer(wxVERTICAL);
  auto* text = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(instructions));
  // Wrapped before the sizer measures it: a long instruction left on one line would make
  // SetSizerAndFit widen the dialog to match.
  text->Wrap(kWrapWidth);
  layout->Add(text, 0, wxALL, kMargin);
  layout->Add(new wxStaticText(this, wxID_ANY, label("windows.login.code_label", "Sign-in &code:")), 0,
              wxLEFT | wxRIGHT, kMargin);
  auto* field = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(code), wxDefaultPosition, wxDefaultSize,
                               wxTE_READONLY, wxDefaultValidator, label("windows.login.code_name", "Sign-in code"));
  layout->Add(field, 0, wxEXPAND | wxALL, kMargin);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* copy = new wxButton(this, wxID_COPY, label("windows.login.copy", "&Copy code"));
  buttons->Add(copy, 0, wxRIGHT, kButtonGap);
  buttons->Add(new wxButton(this, wxID_YES, label("windows.login.open", "&Open Microsoft sign-in")), 0, wxRIGHT,
               kButtonGap);
  buttons->Add(new wxButton(this, wxID_NO, label("windows.login.no_browser", "Continue &without opening browser")), 0,
               wxRIGHT, kButtonGap);
  buttons->Add(new wxButton(this, wxID_CANCEL, label("windows.login.cancel", "Cancel")));
  layout->Add(buttons, 0, wxALL, kMargin);

  // `onCopy` must hold a callable: an empty std::function would throw std::bad_function_call on
  // the press.
  copy->Bind(wxEVT_BUTTON, [onCopy = std::move(onCopy)](wxCommandEvent&) { onCopy(); });
  // Button events travel up to the dialog, so they can be bound here by id. Yes and No need their
  // own EndModal; Cancel is left to wxDialog's handling of the escape id.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_YES); }, wxID_YES);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_NO); }, wxID_NO);

  SetSizerAndFit(layout);
  SetEscapeId(wxID_CANCEL);
  Centre(wxBOTH);
  // The whole code is selected under the focus, so Ctrl+C copies it at once.
  field->SetFocus();
  field->SelectAll();
  codeField_ = field;
}

bool isSignInPageAddress(std::string_view address, std::string_view identityRoot) {
  constexpr std::string_view kScheme = "https://";
  if (!identityRoot.starts_with(kScheme) || !address.starts_with(kScheme)) return false;
  for (const char c : address) {
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and be
    // refused as a control character. Browsers read a backslash as a slash, which would end the
    // host elsewhere than this check does.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return false;
  }
  // For a root without a path find returns npos; the count is then still huge and substr stops at
  // the end of the text.
  const std::string_view rootHost =
      identityRoot.substr(kScheme.size(), identityRoot.find('/', kScheme.size()) - kScheme.size());
  // Every text starts with the empty one, so an empty host would let the prefix test below pass
  // for any address.
  if (rootHost.empty()) return false;
  const std::string_view rest = address.substr(kScheme.size());
  if (!rest.starts_with(rootHost)) return false;
  const std::string_view after = rest.substr(rootHost.size());
  // What follows the host decides. With root host abc, abc/x leaves /x and passes, while abcd,
  // abc:80 and abc@d leave d, :80 and @d and are refused.
  return after.empty() || after.front() == '/';
}

}  // namespace yorl
