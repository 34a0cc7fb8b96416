// The online account's screens: the account menu, the sign-in, registration, password reset and feedback forms with
// their checks and the server's refusals, the email verification screen, the sign-in they lead to and the client
// description sent with feedback. The online session owns one; the requests go out through the session's one
// request, and the replies to the account's requests come back here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/localized_text.h"
#include "game/links/world_links.h"
#include "online/online_session.h"

namespace yorl {

class OnlineAccountScreens {
 public:
  // The screens of the session's account; the session outlives them.
  explicit OnlineAccountScreens(OnlineSession::Impl& session);
  OnlineAccountScreens(const OnlineAccountScreens&) = delete;
  OnlineAccountScreens& operator=(const OnlineAccountScreens&) = delete;

  // ---- the sign-in ----
  bool signedIn() const { return !token.empty(); }
  void signOutLocally();
  // Takes the sign-in from the stored text; throws "Invalid online sign-in." when it does not check out.
  void restoreSignIn(const std::string& text);
  std::string clientMetadata() const;

  // ---- the screens ----
  // The account menu: signed in or out, with the Link Battle rows when opened at the battle reception; focused on the
  // row of the form given ("login", "register", "reset") when it has one, else on its first row.
  void root(const std::string& focusedForm = {});
  // "login", "register", "reset" or "report".
  void openForm(const std::string& kind);
  void openSignInForm(bool registration) { openForm(registration ? "register" : "login"); }
  // Empties the form, its error and the room kept for feedback.
  void resetForm();
  // A form or the verification screen waits for the player: no automatic request runs meanwhile.
  bool asking() const { return !formKind.empty() || verifying; }
  // Back on a form (cancels it) or on the verification screen (the account menu); false on another screen.
  bool back();
  // The open form as JSON text for the window's dialog; empty while no form is open or a request runs.
  std::string formDescription() const;
  // The dialog's answer: the entered values as JSON text, nothing when cancelled.
  void submitForm(const std::optional<std::string>& result);
  // A failed request while a form is open: the form shows the message.
  void requestFailed(const std::string& message);
  // The receipt of feedback just sent, said once.
  void announceReceipt();

  // ---- the replies ----
  // The server's data for an account request; false when the action is not the account's.
  bool succeeded(const std::string& action, const nlohmann::json& data);
  // The server's refusal of an account request the account answers itself; false when it is not.
  bool failed(const std::string& action, const nlohmann::json& reply, bool currentSignIn);
  // The player's words for a server error code (and its field), or the server's own error text.
  static LocalizedText formErrorFor(const std::string& code, const std::string& error, const std::string& field);

  // ---- the sign-in kept ----
  std::string username;
  std::string token;

  // ---- the open form ----
  // "login", "register", "reset" or "report"; empty when none is open.
  std::string formKind;
  std::string formUsername;
  std::string formPassword;
  std::string formEmail;
  std::string reportSubject;
  std::string reportDescription;
  std::string reportCategory = "bug";
  std::string formErrorField;
  std::optional<LocalizedText> formError;
  bool verifying = false;
  // The report form opened from outside the online screen closes the screen when it is done.
  bool closeWhenDone = false;

  // ---- the web site and the client's description ----
  std::string browserUrl;
  std::string website = "https://play.orvane.invalid";
  std::optional<std::string> releaseText;
  OnlineSession::MetadataBuilder metadataBuilder;

 private:
  void openLoginKeepingName();
  void verification(const std::string& reason);
  void resendVerification();
  bool formHasField(const std::string& field) const;
  void applyFormError(LocalizedText message, const std::string& field);
  void invalidForm();
  // False after recording the first failed check.
  bool checkForm();
  void sendForm();

  OnlineSession::Impl& s_;
  std::string reportReceipt;
  // The player's room as the game described it when the report form opened, and when that was.
  std::optional<RoomReportSnapshot> roomReport;
  std::int64_t reportCapturedAt = 0;
};

}  // namespace yorl
