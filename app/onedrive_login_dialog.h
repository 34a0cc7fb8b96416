// The modal dialog of the OneDrive sign-in: the device code in a read-only field that can be copied, the way to
// Microsoft's sign-in page, going on without a browser, or cancelling.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <wx/dialog.h>

namespace yorl {

class GameParts;

// Ends with wxID_YES (open the sign-in page), wxID_NO (go on without a browser) or wxID_CANCEL; Escape and the
// close box cancel. The copy button calls `onCopy` and leaves the dialog open.
class OneDriveLoginDialog : public wxDialog {
 public:
  OneDriveLoginDialog(const GameParts& game, wxWindow* parent, const std::string& instructions, const std::string& code,
                      std::function<void()> onCopy);

  // The read-only field of the code, which holds the focus as the dialog opens.
  wxWindow& codeField() const { return *codeField_; }

 private:
  wxWindow* codeField_ = nullptr;
};

// Whether a verification address that came from the network may go to the browser: https on the host of the
// configured identity platform root, with nothing between the host and the path (no user part, no port) and no
// blanks or control characters.
bool isSignInPageAddress(std::string_view address, std::string_view identityRoot);

}  // namespace yorl
