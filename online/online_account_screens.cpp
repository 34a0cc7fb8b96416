// The online account's screens: the account menu, the forms and their checks, the verification screen, the
// replies to the account's requests and the sign-in they keep.
#include "online/online_account_screens.h"

#include "online/online_session_impl.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "core/localized_text.h"
#include "game/game_parts.h"

namespace yorl {

namespace {

// Byte ceiling for the kept sign-in text. A 64-character token and a name of up to 24 characters
// fit well below it.
constexpr std::size_t kStoredSignInLimit = 512;
constexpr std::size_t kFormLimit = 8192;
// Feedback needs its own ceiling: a description of 8,000 code points can take 32,000 bytes in
// UTF-8, far beyond the 8,192 bytes the account forms get.
constexpr std::size_t kReportLimit = 262144;
constexpr const char* kMetadataPlatform = "linux";

// Accepts exactly 64 lowercase hexadecimal digits; "A" to "F" are refused. An empty token fails as
// well, so restoreSignIn must deal with the signed-out state before it asks here.
bool isTokenText(const std::string& token) {
  if (token.size() != 64) return false;
  for (const char c : token) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Compares plain ASCII ranges, so the result does not depend on the locale. The length is counted
// in bytes, which equals characters for every name that passes, because a multi-byte character
// fails the loop.
bool isUsernameText(const std::string& name) {
  if (name.size() < 3 || name.size() > 24) return false;
  for (const char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// A rough check of shape before anything is sent: "a@b" passes, while "@b", "a@" and "a b@c" fail.
// The first "@" is the one tested, and the length counts bytes.
bool isEmailText(const std::string& email) {
  if (email.empty() || email.size() > 254) return false;
  const std::size_t at = email.find('@');
  if (at == std::string::npos || at == 0 || at == email.size() - 1) return false;
  return email.find_first_of(" \r\n\t") == std::string::npos;
}

// Throws when the key is missing or its value is not a string, so callers need no check of their
// own. The result refers into the object and is valid only while that object lives; copy it to
// keep it.
const std::string& requiredString(const Json& object, const char* key) {
  return object.at(key).get_ref<const std::string&>();
}

LocalizedText invalidSignIn() { return onlineText("account.credentials.invalid", "Invalid online sign-in."); }

}  // namespace

OnlineAccountScreens::OnlineAccountScreens(OnlineSession::Impl& session) : s_(session) {}

// Forgets everything typed, the password included, along with the error and the captured room. The
// sign-in, the verifying flag and a waiting receipt are left alone. Whoever needs formKind or
// formUsername afterwards must copy it first, as submitForm and openLoginKeepingName do.
void OnlineAccountScreens::resetForm() {
  roomReport.reset();
  formKind.clear();
  formErrorField.clear();
  formError.reset();
  formUsername.clear();
  formPassword.clear();
  formEmail.clear();
  reportSubject.clear();
  reportDescription.clear();
  reportCategory = "bug";
}

// Builds the account menu anew from the sign-in state and the link battle mode. The argument is
// the kind of the form just left, so that the focus can return to its row; a kind without a row
// here, such as "report", sets no focus. An open form is not cleared here, so callers reset it
// first.
void OnlineAccountScreens::root(const std::string& focusedForm) {
  // Over the game's own screen the account's menu is never shown: the player never met it.
  if (s_.view.overGame) return;
  std::optional<std::size_t> focused;
  s_.view.screen = "root";
  s_.rooms.forgetPrompt();
  std::vector<OnlineSessionView::Row> rows;
  // Creating and listing rooms need an account, so signed-out players do not get these rows even
  // in link battle mode. The row actions capture this object, which therefore has to outlive the
  // menu.
  if (signedIn() && s_.view.linkBattleMode) {
    rows.push_back({onlineText("account.create_room", "Create battle room"), [this] { s_.rooms.prepare(true); },
                    onlineText("account.create_room.explain",
                               "Opens a battle room of your own, with a password if you like, where you wait for "
                               "another player.")});
    rows.push_back({onlineText("account.rooms", "Open battle rooms"),
                    [this] {
                      s_.view.screen = "rooms";
                      s_.rooms.requestRooms();
                    },
                    onlineText("account.rooms.explain",
                               "Lists the battle rooms other players have opened, so that you can join one.")});
    // The reply to "battle.list" is not claimed here: succeeded and failed both return false for
    // it.
    rows.push_back({onlineText("account.own_room", "Open your battle room"),
                    [this] { s_.request(Json::object(), "battle.list"); },
                    onlineText("account.own_room.explain",
                               "Goes back to the battle room you opened, while it still waits for another player.")});
  }
  if (signedIn()) {
    rows.push_back({onlineText("account.sign_out", "Sign out"), [this] { s_.request(Json::object(), "logout"); },
                    onlineText("account.sign_out.explain", "Signs you out of your online account on this device.")});
  } else {
    // The size before the push is the index the row is about to get. Signed out, no battle rows
    // precede these, so "login" gives 0, "register" 1 and "reset" 2. A new row placed above them
    // shifts the focus correctly without further changes.
    if (focusedForm == "login") focused = rows.size();
    rows.push_back({onlineText("account.sign_in", "Sign in"), [this] { openSignInForm(false); },
                    onlineText("account.sign_in.explain",
                               "Signs you in to your online account with your username and password.")});
    if (focusedForm == "register") focused = rows.size();
    rows.push_back({onlineText("account.register", "Create account"), [this] { openSignInForm(true); },
                    onlineText("account.register.explain",
                               "Creates a new online account with a username, a password and your email address, "
                               "which you then confirm.")});
    if (focusedForm == "reset") focused = rows.size();
    rows.push_back({onlineText("account.password.reset", "Reset password"), [this] { openForm("reset"); },
                    onlineText("account.password.reset.explain",
                               "Sends an email to your address, with which you choose a new password.")});
  }
  if (s_.view.linkBattleMode) {
    rows.push_back({onlineText("account.rules", "Battle rules"),
                    [this] {
                      s_.view.present(
                          onlineText("account.rules.description",
                                     "A Link Battle uses your team at its current levels. Eggs stay behind. "
                                     "Both teams start fully healed. No Bag, Badge bonuses, experience or prize "
                                     "money. Your travelling team is unchanged after the battle. Create a "
                                     "password-protected room or choose an open room."));
                    },
                    onlineText("account.rules.explain", "Reads out the rules every Link Battle follows.")});
  }
  rows.push_back({onlineText("account.website", "Manage account on the website"),
                  [this] {
                    // With a placeholder address no browserUrl is set, and the player hears that
                    // the service is not available.
                    if (isPlaceholderAddress(website)) {
                      s_.view.present(serviceNotAvailableText());
                      return;
                    }
                    // Stores the address only; this method does not open the browser itself.
                    browserUrl = website + "/account";
                    s_.view.present(
                        onlineText("account.website.opening",
                                   "The account page opens in your web browser. There you can change your "
                                   "password or email address, download online saves or delete your account."));
                  },
                  onlineText("account.website.explain",
                             "Opens the page of your account in your web browser, where you change your password or "
                             "email address, download online saves or delete your account.")});
  LocalizedText title = s_.view.linkBattleMode ? onlineText("account.title.battle", "Link Battle")
                                               : onlineText("account.title", "Online account");
  if (signedIn()) {
    // The first title goes in as an argument of the second, for example "Link Battle. Signed in as
    // Mia". It is copied into the argument list before the assignment replaces it.
    title = onlineText("account.title.signed_in", "{title}. Signed in as {name}",
                       {{"title", title}, textArgument("name", username)});
  }
  // Only a menu that opens now takes the focus: a hidden screen leaves it to whatever opens next.
  if (focused && s_.view.open) s_.game.menus().focusNext(static_cast<std::int32_t>(*focused));
  s_.view.showMenu(std::move(title), std::move(rows));
}

// Switches the state to a new, empty form without showing anything itself: formDescription reports
// the form from this state. The reset has to come before the kind is set, because it clears
// formKind.
void OnlineAccountScreens::openForm(const std::string& kind) {
  resetForm();
  verifying = false;
  formKind = kind;
  // The room is captured when the form opens, so what the player reads and what is sent describe
  // that moment, not the moment of sending. Without the feature or without a room, roomReport
  // stays empty, and the "room" category is neither offered nor accepted.
  if (kind == "report") {
    RoomReports* reports = s_.game.findFeature<RoomReports>();
    roomReport = reports != nullptr ? reports->roomEntriesOf() : std::nullopt;
    reportCapturedAt = s_.game.clock().unixTime();
  }
  s_.rooms.prompt.clear();
}

// The name is copied out because openForm clears it. The password and the email address are not
// carried over.
void OnlineAccountScreens::openLoginKeepingName() {
  std::string name = formUsername;
  openForm("login");
  formUsername = std::move(name);
}

// Clears the form's kind and error but not the typed name and password, because resendVerification
// still sends them; a full resetForm here would make it send empty ones. With formKind empty,
// submitForm does nothing and back reaches its verifying branch.
void OnlineAccountScreens::verification(const std::string& reason) {
  formKind.clear();
  formError.reset();
  formErrorField.clear();
  verifying = true;
  s_.view.screen = "verification";
  std::vector<OnlineSessionView::Row> rows;
  rows.push_back(
      {onlineText("account.verification.resend", "Send verification email again"), [this] { resendVerification(); }});
  rows.push_back({onlineText("account.verification.login", "Return to sign in"), [this] { openLoginKeepingName(); }});
  s_.view.showMenu(onlineText("account.verification.title", "Verify your email address"), std::move(rows));
  // "failed" means the account exists but its email could not be sent. Any reason other than
  // "failed" and "sent" gets the pending text.
  if (reason == "failed") {
    s_.view.present(
        onlineText("account.verification.delivery_failed",
                   "Your account is waiting for email verification, but the email could not be sent. Please "
                   "try sending it again."));
  } else if (reason == "sent") {
    s_.view.present(onlineText("account.verification.sent",
                               "Check your email and open the verification link. Then return here to sign in."));
  } else {
    s_.view.present(
        onlineText("account.verification.pending",
                   "Your email address has not been verified yet. Open the link in your verification email, "
                   "or request another email here."));
  }
}

// Relies on the name and password left from the form that led to the verification screen.
void OnlineAccountScreens::resendVerification() {
  s_.request({{"username", formUsername}, {"password", formPassword}, {"language", s_.language()}}, "account.resend");
}

// Drops the sign-in on this side without a request. The form is untouched, so failed can call this
// and still show the error beside what the player typed.
void OnlineAccountScreens::signOutLocally() {
  token.clear();
  username.clear();
}

// Turns an error code into the text the player hears. The checks made before sending pass their
// codes through here too, so a local refusal and one from the service read the same. An unknown
// code falls back to the service's own error text, and if that is empty too, to a general failure.
LocalizedText OnlineAccountScreens::formErrorFor(const std::string& code, const std::string& error,
                                                 const std::string& field) {
  if (code == "invalid_rules") return onlineText("multiplayer.rules.update", "Update the game to play online battles.");
  // This has to come before the description case, which takes the same codes whatever the field.
  // "report_text_too_long" with field "subject" gives the subject text; with "description" or no
  // field it gives the description text.
  if (code == "invalid_subject" ||
      ((code == "invalid_report_text" || code == "report_text_too_long") && field == "subject")) {
    return onlineText("account.report.subject_invalid", "Enter a subject of 1 to 120 characters.");
  }
  if (code == "invalid_report_text" || code == "report_text_too_long" || code == "invalid_description") {
    return onlineText("account.report.description_invalid", "Enter a description of 1 to 8,000 characters.");
  }
  if (code == "invalid_report_category") {
    return onlineText("account.report.category_invalid", "Choose a feedback category.");
  }
  if (code == "account_disabled") return onlineText("account.form.disabled", "This account has been disabled.");
  if (code == "authentication_required" || code == "session_expired") {
    return onlineText("account.form.sign_in_again", "Please sign in again before continuing.");
  }
  if (code == "invalid_username") {
    return onlineText("account.form.username_invalid",
                      "Use 3 to 24 letters, numbers, underscores or hyphens for your username.");
  }
  if (code == "invalid_email") return onlineText("account.form.email_invalid", "Enter a valid email address.");
  if (code == "password_too_short") {
    return onlineText("account.form.password_short", "Choose a password with at least five characters.");
  }
  if (code == "password_too_long" || code == "room_password_too_long") {
    return onlineText("account.form.password_long", "This password is too long. Use no more than 72 UTF-8 bytes.");
  }
  if (code == "invalid_credentials") {
    return onlineText("account.form.credentials_invalid",
                      "The username or password is incorrect. Please check both fields.");
  }
  if (code == "account_unavailable" || code == "username_taken") {
    return onlineText("account.form.account_unavailable",
                      "An account already uses these details. Try signing in or resetting your password.");
  }
  if (code == "invalid_password" || code == "invalid_room_password") {
    return onlineText("account.form.password_invalid", "The password contains an unsupported character.");
  }
  if (code == "room_password_too_short") {
    return onlineText("account.room.password_short", "A room password needs at least four characters.");
  }
  if (code == "rate_limited") {
    return onlineText("account.form.rate_limited", "Too many attempts. Please wait a moment and try again.");
  }
  if (!error.empty()) {
    return onlineText("account.server.detail", "The online service reported: {detail}",
                      {textArgument("detail", error)});
  }
  return onlineText("account.request.failed", "The online request failed.");
}

// Tells whether the open form shows this field, and must agree with the fields formDescription
// lists. For example "email" is false on the sign-in form, which has no such entry. The answer has
// meaning only while a form is open.
bool OnlineAccountScreens::formHasField(const std::string& field) const {
  if (formKind == "report") return field == "subject" || field == "category" || field == "description";
  if (field == "email") return formKind != "login";
  if (field == "username" || field == "password") return formKind != "reset";
  return false;
}

// Keeps the error for the next formDescription and also speaks it now. The form stays open with
// its values. A field the form lacks is dropped, so the error then belongs to the whole form.
void OnlineAccountScreens::applyFormError(LocalizedText message, const std::string& field) {
  formError = std::move(message);
  formErrorField = formHasField(field) ? field : std::string();
  s_.view.present(*formError);
}

// For a form result that could not be read, where no single field can be named.
void OnlineAccountScreens::invalidForm() {
  formError = onlineText("account.form.invalid", "Please complete the account form.");
  formErrorField.clear();
  s_.view.present(*formError);
}

// Takes the form's result: no value means cancelled, otherwise JSON text with the fields. The
// values are stored before they are checked, so a refused form comes back with what the player
// typed.
void OnlineAccountScreens::submitForm(const std::optional<std::string>& result) {
  // A result that arrives while a request is running is ignored, so one form cannot be sent twice
  // at once.
  if (formKind.empty() || s_.busy) return;
  if (!result) {
    // A cancelled form goes back to the row that opened it.
    const std::string kind = formKind;
    // The kind was copied above because this reset clears it, and root needs it to find the row.
    resetForm();
    root(kind);
    s_.closeWhenIdle();
    return;
  }
  const bool report = formKind == "report";
  try {
    // The size is tested before parsing, so an oversized text is never parsed. The exceptions
    // thrown in this block just lead to the catch below; their messages are not shown.
    if (result->size() > (report ? kReportLimit : kFormLimit)) throw std::invalid_argument("Form too large");
    const Json values = parseReply(*result, report ? kReportLimit : kFormLimit);
    if (!values.is_object()) throw std::invalid_argument("Invalid form");
    if (report) {
      reportSubject = requiredString(values, "subject");
      reportDescription = requiredString(values, "description");
      reportCategory = values.contains("category") ? requiredString(values, "category") : std::string("bug");
    } else {
      // A reset form has no name or password and a sign-in form no email address, so a field is
      // required only where the form has it. A missing one throws and ends in invalidForm.
      if (formKind != "reset") {
        formUsername = requiredString(values, "username");
        formPassword = requiredString(values, "password");
      }
      if (formKind != "login") formEmail = requiredString(values, "email");
    }
  } catch (const std::exception&) {
    // The reason of a reading error stays private: it may quote what the player typed.
    invalidForm();
    return;
  }
  // checkForm has already stored and spoken its error when it returns false.
  if (!checkForm()) return;
  // An error from an earlier try must not reappear with the form once this one is on its way.
  formError.reset();
  formErrorField.clear();
  sendForm();
}

// Stops at the first problem, reports it through applyFormError and returns false. True means the
// form can be sent as it stands; sendForm relies on that.
bool OnlineAccountScreens::checkForm() {
  if (formKind == "report") {
    // "room" passes only with a captured room, because sendForm reads roomReport for that category
    // without testing it again.
    if (reportCategory != "bug" && reportCategory != "feature" && reportCategory != "other" &&
        !(reportCategory == "room" && roomReport)) {
      applyFormError(formErrorFor("invalid_report_category", {}, {}), "category");
      return false;
    }
    // Counts code points, not bytes, and refuses a text for which no count can be made. Trimming
    // serves just to refuse blank text; outer spaces still count, so 118 letters with three spaces
    // after them make 121 and fail a limit of 120.
    const auto limited = [](const std::string& text, std::size_t most) {
      const std::optional<std::size_t> count = utf8CodePointCount(text);
      return count && !trimmedText(text).empty() && *count <= most;
    };
    if (!limited(reportSubject, 120)) {
      applyFormError(formErrorFor("invalid_subject", {}, {}), "subject");
      return false;
    }
    if (!limited(reportDescription, 8000)) {
      applyFormError(formErrorFor("invalid_description", {}, {}), "description");
      return false;
    }
    // Comes after the field checks and names no field, since nothing in the form itself is wrong.
    if (!signedIn()) {
      applyFormError(formErrorFor("authentication_required", {}, {}), {});
      return false;
    }
    return true;
  }
  if (formKind == "login" || formKind == "register") {
    if (!isUsernameText(formUsername)) {
      applyFormError(formErrorFor("invalid_username", {}, {}), "username");
      return false;
    }
    const bool registering = formKind == "register";
    // The minimum is 5 for a new account and 1 for signing in, where a longer minimum is left to
    // the service. Result 0 accepts, 1 is too short, 2 too long, and any other value means an
    // unsupported character. At sign-in, too short can only mean empty, hence the different text.
    switch (checkPassword(formPassword, registering ? 5 : 1)) {
      case 0:
        break;
      case 2:
        applyFormError(formErrorFor("password_too_long", {}, {}), "password");
        return false;
      case 1:
        applyFormError(registering ? formErrorFor("password_too_short", {}, {})
                                   : onlineText("account.form.password_required", "Enter your password."),
                       "password");
        return false;
      default:
        applyFormError(formErrorFor("invalid_password", {}, {}), "password");
        return false;
    }
  }
  // A reset form skips the block above and has this check alone.
  if ((formKind == "register" || formKind == "reset") && !isEmailText(formEmail)) {
    applyFormError(formErrorFor("invalid_email", {}, {}), "email");
    return false;
  }
  return true;
}

// Sends the form under the action that matches its kind; the last branch is the feedback form.
// formKind stays set, so the reply still finds its form: succeeded closes it, failed puts the
// error on it.
void OnlineAccountScreens::sendForm() {
  if (formKind == "login") {
    s_.request({{"username", formUsername}, {"password", formPassword}, {"language", s_.language()}}, "login");
  } else if (formKind == "register") {
    s_.request(
        {{"username", formUsername}, {"password", formPassword}, {"email", formEmail}, {"language", s_.language()}},
        "register");
  } else if (formKind == "reset") {
    s_.request({{"email", formEmail}, {"language", s_.language()}}, "password.request");
  } else {
    // clientMetadata returns JSON text. It is parsed here so that it is nested in the body as an
    // object, not as a quoted string.
    Json body{{"category", reportCategory},
              {"subject", reportSubject},
              {"description", reportDescription},
              {"language", s_.language()},
              {"clientMetadata", Json::parse(clientMetadata())}};
    if (reportCategory == "room") {
      // Only the room's identity and technical context leave the device, never its texts.
      body["roomContext"] = {{"schema", 1},
                             {"roomId", roomReport->room},
                             {"capturedAt", reportCapturedAt},
                             {"online", roomReport->environmentFlag != 0}};
    }
    s_.request(std::move(body), "reports.create");
  }
}

// Describes the open form as JSON text, or gives an empty string when there is none or a request
// is running. A form whose request fails is described again afterwards, with the kept values and
// the error.
std::string OnlineAccountScreens::formDescription() const {
  if (formKind.empty() || s_.busy) return {};
  // Labels are rendered during this call, so they follow the language in force now.
  const auto field = [this](const char* name, LocalizedText label, const char* type, const std::string& value) {
    return Json{{"name", name}, {"label", s_.render(label)}, {"type", type}, {"value", value}};
  };
  Json fields = Json::array();
  LocalizedText title;
  if (formKind == "report") {
    Json options = Json::array();
    options.push_back({{"value", "bug"}, {"label", s_.render(onlineText("account.report.category_bug", "Bug"))}});
    options.push_back(
        {{"value", "feature"}, {"label", s_.render(onlineText("account.report.category_feature", "Feature request"))}});
    options.push_back({{"value", "other"}, {"label", s_.render(onlineText("account.report.category_other", "Other"))}});
    // The offered categories must match those checkForm accepts.
    if (roomReport) {
      options.push_back(
          {{"value", "room"}, {"label", s_.render(onlineText("account.report.category_room", "Room feedback"))}});
    }
    Json category = field("category", onlineText("account.report.category", "&Category"), "select", reportCategory);
    category["options"] = std::move(options);
    fields.push_back(std::move(category));
    fields.push_back(field("subject", onlineText("account.report.subject", "S&ubject"), "text", reportSubject));
    fields.push_back(
        field("description", onlineText("account.report.description", "Co&mments"), "textarea", reportDescription));
    title = onlineText("account.report.title", "Feedback to developers");
  } else {
    if (formKind != "reset") {
      fields.push_back(field("username", onlineText("account.form.username", "Username"), "text", formUsername));
      fields.push_back(field("password", onlineText("account.form.password", "Password"), "password", formPassword));
    }
    if (formKind != "login") {
      fields.push_back(field("email", onlineText("account.form.email", "Email address"), "email", formEmail));
    }
    title = formKind == "login"      ? onlineText("account.sign_in", "Sign in")
            : formKind == "register" ? onlineText("account.register", "Create account")
                                     : onlineText("account.password.reset", "Reset password");
  }
  Json description{{"mode", formKind}, {"title", s_.render(title)}, {"fields", std::move(fields)}};
  if (formKind == "report") {
    description["submit"] = s_.render(onlineText("account.report.submit", "&Send feedback"));
    description["cancel"] = s_.render(onlineText("account.report.cancel", "Ca&ncel"));
    // Filled from the capture made when the form opened, so it does not follow later changes in
    // the room.
    if (roomReport) {
      description["roomView"] = {
          {"title", s_.render(onlineText("account.report.room_title", "Room at the time this form was opened"))},
          {"name", roomReport->roomName},
          {"description", roomReport->description},
          {"descriptionLabel",
           s_.render(onlineText("account.report.room_description", "&Room description (read only)"))},
          {"people", roomReport->people},
          {"peopleLabel", s_.render(onlineText("account.report.room_people",
                                               "&People and Dizirud (Ctrl+C copies the selected name)"))},
          {"objects", roomReport->objects},
          {"objectsLabel", s_.render(onlineText("account.report.room_objects",
                                                "&Objects and items (Ctrl+C copies the selected name)"))},
          {"privacy", s_.render(onlineText("account.report.room_privacy",
                                           "The room description and lists stay on your device. Only the room "
                                           "identifier and technical context are attached. You can copy passages into "
                                           "your comments."))}};
    }
  } else {
    // The account forms use their title as the button text, for example "Sign in", and carry no
    // "cancel" entry.
    description["submit"] = description["title"];
  }
  // Both entries are left out when there is nothing to report, so a reader of the description must
  // treat them as optional.
  if (formError) description["error"] = s_.render(*formError);
  if (!formErrorField.empty()) description["field"] = formErrorField;
  return description.dump();
}

// Handles the reply to a successful account request. True means it was dealt with here, false that
// the action belongs elsewhere, and an exception that the reply does not have the expected form.
bool OnlineAccountScreens::succeeded(const std::string& action, const Json& data) {
  if (action == "login" || action == "register" || action == "account.resend") {
    if (action == "account.resend" && replyFlag(data, "alreadyVerified")) {
      openLoginKeepingName();
      s_.view.present(
          onlineText("account.verification.already", "Your email address is verified. You can sign in now."));
      return true;
    }
    // A mail error outweighs the sent flag, and with neither the reason is "pending". The typed
    // name and password survive, so the email can be requested again.
    if (replyText(data, "state") == "verification_required") {
      verification(replyText(data, "mailError") == "mail_unavailable" ? "failed"
                   : replyFlag(data, "mailSent")                      ? "sent"
                                                                      : "pending");
      return true;
    }
    // Registering and resending must have ended in one of the cases above; signing in alone may go
    // on to store a token.
    if (action != "login") throw std::runtime_error("Registration returned an unexpected session");
    const std::string& name = requiredString(data, "username");
    const std::string& newToken = requiredString(data, "token");
    // Name and token are both read and the token checked before either member changes, so a
    // malformed reply leaves the earlier sign-in as it was.
    if (!isTokenText(newToken)) throw std::runtime_error("Invalid account token");
    username = name;
    token = newToken;
    resetForm();
    verifying = false;
    // Has to follow the new username and token, because the menu's rows and title depend on them.
    root();
    s_.view.present(onlineText("account.signed_in", "Signed in as {name}.", {textArgument("name", username)}));
    if (s_.view.openMode == 1) s_.close();
    return true;
  }
  // Nothing but the accepted flag is read, so the spoken text stays conditional about whether an
  // account uses the address.
  if (action == "password.request") {
    if (!replyFlag(data, "accepted")) throw std::runtime_error("Invalid reset response");
    openSignInForm(false);
    s_.view.present(onlineText("account.password.reset_sent",
                               "If an account uses this email address, you will receive a password reset link. You can "
                               "sign in after choosing a new password."));
    return true;
  }
  if (action == "reports.create") {
    const Json& id = data.at("id");
    // The id must be a positive JSON integer: 17 is kept as the text "17", while 0 and the string
    // "17" are refused. It is not spoken here; announceReceipt does that.
    if (!id.is_number_integer() || id.get<std::int64_t>() <= 0) throw std::runtime_error("Invalid report receipt");
    reportReceipt = id.dump();
    resetForm();
    root();
    return true;
  }
  // The sign-in is dropped once the service has confirmed. When signing out fails, failed returns
  // false and leaves the token in place.
  if (action == "logout") {
    signOutLocally();
    root();
    return true;
  }
  return false;
}

// Handles a refused account request and returns whether it did. For a form it keeps everything
// typed and adds the error; currentSignIn also drops the local sign-in first.
bool OnlineAccountScreens::failed(const std::string& action, const Json& reply, bool currentSignIn) {
  const std::string code = replyText(reply, "errorCode");
  const std::string field = replyText(reply, "field");
  const std::string error = replyText(reply, "error");
  // Without an open form there is nothing to attach the error to, so the reply is left to the
  // caller.
  if (!formKind.empty() &&
      (action == "login" || action == "register" || action == "reports.create" || action == "password.request")) {
    if (currentSignIn) signOutLocally();
    applyFormError(formErrorFor(code, error, field), field);
    return true;
  }
  if (action == "account.resend") {
    // Builds the verification screen again with its pending text; the actual reason is spoken
    // after it. No field is passed, since no form is open.
    verification("pending");
    s_.view.present(formErrorFor(code, error, std::string()));
    s_.repeatNarrationOnScreen();
    return true;
  }
  return false;
}

// Goes back one step: out of a form first, then out of the verification screen. False means
// neither was open, and the caller decides. While a request runs, the player is told to wait and
// nothing closes.
bool OnlineAccountScreens::back() {
  if (!formKind.empty()) {
    if (s_.busy)
      s_.view.present(requestWaitText());
    else
      submitForm(std::nullopt);
    // Reached after cancelling as well as after the wait message: in both cases the step back has
    // been dealt with.
    return true;
  }
  if (!verifying) return false;
  if (s_.busy) {
    s_.view.present(requestWaitText());
    return true;
  }
  // The verification screen kept the typed name and password for resending; leaving it is where
  // they are forgotten.
  resetForm();
  verifying = false;
  root();
  s_.closeWhenIdle();
  return true;
}

// Stores the message for the next formDescription without speaking it. Without an open form it is
// dropped.
void OnlineAccountScreens::requestFailed(const std::string& message) {
  if (formKind.empty()) return;
  formError = LocalizedText(message);
  formErrorField.clear();
}

void OnlineAccountScreens::announceReceipt() {
  if (reportReceipt.empty()) return;
  // The receipt is taken out before it is spoken, so a second call finds it empty and the same
  // reference is not announced twice.
  const std::string receipt = std::exchange(reportReceipt, std::string());
  s_.view.present(onlineText("account.report.sent", "Your feedback has been sent. Reference: {id}.",
                             {textArgument("id", receipt)}));
}

// Puts back a kept sign-in. Empty text changes nothing, unlike the stored text of a signed-out
// session, which clears the current sign-in. The members are assigned last, so text that makes
// this throw leaves the current sign-in intact.
void OnlineAccountScreens::restoreSignIn(const std::string& text) {
  if (text.empty()) return;
  if (text.size() > kStoredSignInLimit) throw LocalizedError<std::invalid_argument>(invalidSignIn());
  const Json stored = parseReply(text, kStoredSignInLimit);
  const std::string& storedToken = requiredString(stored, "token");
  const std::string& storedName = requiredString(stored, "username");
  // The stored text of a signed-out session (what credentialsJson gives then) restores the signed-out state, so that
  // a sign-in kept before another one can always be put back.
  if (storedToken.empty() && storedName.empty()) {
    token.clear();
    username.clear();
    return;
  }
  // Also refuses a name stored with an empty token, since only the case of both being empty was
  // let through above. The 24 matches the longest name isUsernameText accepts.
  if (!isTokenText(storedToken) || storedName.size() > 24) {
    throw LocalizedError<std::invalid_argument>(invalidSignIn());
  }
  token = storedToken;
  username = storedName;
}

// A metadataBuilder, when set, replaces the plain three-entry object. Its result has to be JSON
// text, because sendForm parses it. An unknown release becomes an empty string.
std::string OnlineAccountScreens::clientMetadata() const {
  const std::string release = releaseText.value_or(std::string());
  if (metadataBuilder) return metadataBuilder(kMetadataPlatform, release, s_.language());
  return Json{{"platform", kMetadataPlatform}, {"release", release}, {"language", s_.language()}}.dump();
}

}  // namespace yorl
