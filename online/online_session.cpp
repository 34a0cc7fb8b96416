// The online session: screens, the single request, replies, the sign-in and the account forms.
#include "online/online_session.h"

#include "online/online_session_impl.h"
#include "online/system_menu_return.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/audio_event.h"
#include "core/bounded_json.h"
#include "core/localized_text.h"
#include "core/scope_restore.h"
#include "core/utf8.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

constexpr std::size_t kReplyLimit = 262144;
constexpr std::size_t kStoredSignInLimit = 512;
constexpr std::size_t kReleaseTextLimit = 4096;
constexpr std::size_t kFormLimit = 8192;
constexpr std::size_t kReportLimit = 262144;
constexpr std::uint64_t kReplyPause = 300;
constexpr std::uint64_t kPollPeriod = 5000;
constexpr std::uint64_t kRateLimitPause = 60000;
constexpr std::size_t kRoomLimit = 10000;
constexpr const char* kMetadataPlatform = "linux";

// Replies of the game server: bounded before anything reads them.
const JsonInputPolicy& replyPolicy() {
  static const JsonInputPolicy policy = [] {
    JsonInputPolicy p;
    p.inputByteLimit = kReplyLimit;
    p.containerDepthLimit = 32;
    p.canonicalIntegers = false;
    return p;
  }();
  return policy;
}

Json parseBounded(const std::string& text, std::uint64_t limit) {
  JsonInputPolicy policy = replyPolicy();
  policy.inputByteLimit = limit;
  return parseBoundedJson(text.data(), text.data() + text.size(), policy);
}

bool isTokenText(const std::string& token) {
  if (token.size() != 64) return false;
  for (const char c : token) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool isUsernameText(const std::string& name) {
  if (name.size() < 3 || name.size() > 24) return false;
  for (const char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool isEmailText(const std::string& email) {
  if (email.empty() || email.size() > 254) return false;
  const std::size_t at = email.find('@');
  if (at == std::string::npos || at == 0 || at == email.size() - 1) return false;
  return email.find_first_of(" \r\n\t") == std::string::npos;
}

// The value of a member as text, or the empty text when it is missing (or of another type).
std::string textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flagOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

const std::string& requiredString(const Json& object, const char* key) {
  return object.at(key).get_ref<const std::string&>();
}

LocalizedText invalidSignIn() { return onlineText("account.credentials.invalid", "Invalid online sign-in."); }

}  // namespace

LocalizedText onlineText(std::string key, std::string english, std::map<std::string, LocalizedText> arguments) {
  return localizedText(std::move(key), std::move(english), std::move(arguments));
}

bool isPlaceholderAddress(std::string_view address) {
  const std::size_t scheme = address.find("://");
  if (scheme == std::string_view::npos) return false;
  std::string_view host = address.substr(scheme + 3);
  host = host.substr(0, host.find_first_of("/?#"));
  if (const std::size_t user = host.rfind('@'); user != std::string_view::npos) host.remove_prefix(user + 1);
  host = host.substr(0, host.find(':'));
  if (host.ends_with('.')) host.remove_suffix(1);
  constexpr std::string_view kReserved = "invalid";
  if (host.size() < kReserved.size()) return false;
  const std::string_view last = host.substr(host.size() - kReserved.size());
  const bool reserved = std::equal(last.begin(), last.end(), kReserved.begin(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
  return reserved && (host.size() == kReserved.size() || host[host.size() - kReserved.size() - 1] == '.');
}

LocalizedText serviceNotAvailableText() {
  return onlineText("windows.online.not_available", "The online service is not available in this version.");
}

std::pair<std::string, LocalizedText> textArgument(std::string name, std::string value) {
  return {std::move(name), LocalizedText(std::move(value))};
}

std::optional<std::size_t> utf8CodePointCount(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    // A NUL is refused as well: no form field may carry one.
    const std::optional<Utf8Sequence> sequence = decodeUtf8(text, i);
    if (!sequence || sequence->codePoint == 0) return std::nullopt;
    i += sequence->length;
  }
  return count;
}

int checkPassword(const std::string& password, std::size_t minimumCodePoints) {
  if (password.size() > 72) return 2;
  const std::optional<std::size_t> count = utf8CodePointCount(password);
  if (!count) return 3;
  if (*count < minimumCodePoints) return 1;
  return 0;
}

std::string trimmedText(const std::string& text) {
  const char* blanks = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

OnlineSession::Impl::Impl(OnlineSession& owner, Game& g)
    : self(owner), game(g), context(g.featureContext()), database(g.database) {}

void OnlineSession::Impl::resetForm() {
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

namespace {

// Whether the start menu is shown with the given entry focused: pressed there, the entry's row opened the screen.
bool focusedStartEntryIs(GameParts& game, const std::string& entry) {
  if (!game.screen().atStartScreen || game.menus().current() != "start") return false;
  const std::vector<std::string>& ids = game.menus().menuEntryIds();
  const std::int32_t row = game.menus().selection();
  return row >= 0 && static_cast<std::size_t>(row) < ids.size() && ids[static_cast<std::size_t>(row)] == entry;
}

}  // namespace

void OnlineSession::Impl::close() {
  view.menuShown = false;
  view.open = false;
  game.screen().onlineScreenActive = false;
  prompt.clear();
  roomPassword.clear();
  resetForm();
  verifying = false;
  narration.clear();
  queuedCommand.reset();
  cancelPending = false;
  battle.reset();
  battleId.clear();
  const std::int32_t mode = std::exchange(view.openMode, 0);
  if (mode == 1) {
    // Opened from the multiplayer screens: the window brings them back after its next refresh.
    game.flow().requests.ask(Action::Multiplayer);
    return;
  }
  // Back where the account was opened, on the row that opened it: the start, main or more menu, or the room's list
  // on the row of the counter that opened it; opened by its key in the world, the main menu.
  const auto navigating = game.menus().backNavigationWhile(true);
  if (game.screen().atStartScreen)
    game.startScreen().startMenu();
  else if (game.menus().returnTargetOf("online").empty())
    game.feature<SystemMenuOperations>().openMainMenu();
  else
    game.featureContext().core.goToReturnTarget("online", false);
  const bool openedByRow = game.screen().atStartScreen ? std::exchange(view.openedByStartRow, false)
                                                       : !game.menus().returnTargetOf("online").empty();
  if (openedByRow) focusSystemMenuEntry(game, "account");
}

void OnlineSession::Impl::closeWhenIdle() {
  if (closeWhenDone && !busy && prompt.empty() && formKind.empty() && !verifying) {
    closeWhenDone = false;
    close();
  }
}

void OnlineSession::Impl::root() {
  view.screen = "root";
  prompt.clear();
  roomPassword.clear();
  std::vector<Row> rows;
  if (signedIn() && view.linkBattleMode) {
    rows.push_back({onlineText("account.create_room", "Create battle room"), [this] { prepare(true); }});
    rows.push_back({onlineText("account.rooms", "Open battle rooms"), [this] {
                      view.screen = "rooms";
                      requestRooms();
                    }});
    rows.push_back(
        {onlineText("account.own_room", "Open your battle room"), [this] { request(Json::object(), "battle.list"); }});
  }
  if (signedIn()) {
    rows.push_back({onlineText("account.sign_out", "Sign out"), [this] { request(Json::object(), "logout"); }});
  } else {
    rows.push_back({onlineText("account.sign_in", "Sign in"), [this] { openSignInForm(false); }});
    rows.push_back({onlineText("account.register", "Create account"), [this] { openSignInForm(true); }});
    rows.push_back({onlineText("account.password.reset", "Reset password"), [this] { openForm("reset"); }});
  }
  if (view.linkBattleMode) {
    rows.push_back({onlineText("account.rules", "Battle rules"), [this] {
                      view.present(
                          onlineText("account.rules.description",
                                     "A Link Battle uses your team at its current levels. Eggs stay behind. "
                                     "Both teams start fully healed. No Bag, Badge bonuses, experience or prize "
                                     "money. Your travelling team is unchanged after the battle. Create a "
                                     "password-protected room or choose an open room."));
                    }});
  }
  rows.push_back({onlineText("account.website", "Manage account on the website"), [this] {
                    if (isPlaceholderAddress(website)) {
                      view.present(serviceNotAvailableText());
                      return;
                    }
                    browserUrl = website + "/account";
                    view.present(
                        onlineText("account.website.opening",
                                   "The account page opens in your web browser. There you can change your "
                                   "password or email address, download online saves or delete your account."));
                  }});
  LocalizedText title = view.linkBattleMode ? onlineText("account.title.battle", "Link Battle")
                                            : onlineText("account.title", "Online account");
  if (signedIn()) {
    title = onlineText("account.title.signed_in", "{title}. Signed in as {name}",
                       {{"title", title}, textArgument("name", username)});
  }
  view.showMenu(std::move(title), std::move(rows));
}

void OnlineSession::Impl::openForm(const std::string& kind) {
  resetForm();
  verifying = false;
  formKind = kind;
  if (kind == "report") {
    auto* world = dynamic_cast<WorldFeature*>(&game.feature<WorldOperations>());
    roomReport = world != nullptr ? world->roomEntriesOf() : std::nullopt;
    reportCapturedAt = game.clock().unixTime();
  }
  prompt.clear();
}

void OnlineSession::Impl::openLoginKeepingName() {
  std::string name = formUsername;
  openForm("login");
  formUsername = std::move(name);
}

void OnlineSession::Impl::verification(const std::string& reason) {
  formKind.clear();
  formError.reset();
  formErrorField.clear();
  verifying = true;
  view.screen = "verification";
  std::vector<Row> rows;
  rows.push_back(
      {onlineText("account.verification.resend", "Send verification email again"), [this] { resendVerification(); }});
  rows.push_back({onlineText("account.verification.login", "Return to sign in"), [this] { openLoginKeepingName(); }});
  view.showMenu(onlineText("account.verification.title", "Verify your email address"), std::move(rows));
  if (reason == "failed") {
    view.present(onlineText("account.verification.delivery_failed",
                            "Your account is waiting for email verification, but the email could not be sent. Please "
                            "try sending it again."));
  } else if (reason == "sent") {
    view.present(onlineText("account.verification.sent",
                            "Check your email and open the verification link. Then return here to sign in."));
  } else {
    view.present(onlineText("account.verification.pending",
                            "Your email address has not been verified yet. Open the link in your verification email, "
                            "or request another email here."));
  }
}

void OnlineSession::Impl::resendVerification() {
  request({{"username", formUsername}, {"password", formPassword}, {"language", language()}}, "account.resend");
}

void OnlineSession::Impl::request(Json body, const std::string& action) {
  if (busy) {
    throw LocalizedError<std::logic_error>(onlineText("account.request.busy", "An online request is already running."));
  }
  body["action"] = action;
  pendingRequest = body.dump();
  requestAction = action;
  busy = true;
}

bool OnlineSession::Impl::answersCurrentSignIn(std::uint32_t status) const {
  return status == 401 && requestSent && !requestToken.empty() && requestToken == token;
}

void OnlineSession::Impl::signOutLocally() {
  token.clear();
  username.clear();
}

void OnlineSession::Impl::response(std::uint32_t status, const std::string& body) {
  const bool currentSignIn = answersCurrentSignIn(status);
  requestSent = false;
  requestToken.clear();
  pendingRequest.clear();
  busy = false;
  const std::string action = std::exchange(requestAction, std::string());
  nextPoll = now + kReplyPause;
  if (body.size() > kReplyLimit) throw std::runtime_error("Online reply too large");
  const Json reply = parseBounded(body, kReplyLimit);
  if (status == 200 && flagOf(reply, "ok")) {
    succeeded(action, reply.at("data"));
  } else {
    failed(status, action, reply, currentSignIn);
  }
}

void OnlineSession::Impl::succeeded(const std::string& action, const Json& data) {
  if (!data.is_object()) throw std::runtime_error("Invalid online reply");
  if (action == "login" || action == "register" || action == "account.resend") {
    if (action == "account.resend" && flagOf(data, "alreadyVerified")) {
      openLoginKeepingName();
      view.present(onlineText("account.verification.already", "Your email address is verified. You can sign in now."));
      return;
    }
    if (textOf(data, "state") == "verification_required") {
      verification(textOf(data, "mailError") == "mail_unavailable" ? "failed"
                   : flagOf(data, "mailSent")                      ? "sent"
                                                                   : "pending");
      return;
    }
    if (action != "login") throw std::runtime_error("Registration returned an unexpected session");
    const std::string& name = requiredString(data, "username");
    const std::string& newToken = requiredString(data, "token");
    if (!isTokenText(newToken)) throw std::runtime_error("Invalid account token");
    username = name;
    token = newToken;
    resetForm();
    verifying = false;
    root();
    view.present(onlineText("account.signed_in", "Signed in as {name}.", {textArgument("name", username)}));
    if (view.openMode == 1) close();
    return;
  }
  if (action == "password.request") {
    if (!flagOf(data, "accepted")) throw std::runtime_error("Invalid reset response");
    openSignInForm(false);
    view.present(onlineText("account.password.reset_sent",
                            "If an account uses this email address, you will receive a password reset link. You can "
                            "sign in after choosing a new password."));
    return;
  }
  if (action == "reports.create") {
    const Json& id = data.at("id");
    if (!id.is_number_integer() || id.get<std::int64_t>() <= 0) throw std::runtime_error("Invalid report receipt");
    reportReceipt = id.dump();
    resetForm();
    root();
    return;
  }
  if (action == "logout") {
    signOutLocally();
    root();
    return;
  }
  if (action == "battle.rooms") {
    if (view.screen != "rooms") return;
    const Json& listed = data.at("rooms");
    if (!listed.is_array() && !listed.is_object()) throw std::runtime_error("Invalid room list");
    for (const Json& room : listed) {
      if (rooms.size() >= kRoomLimit)
        throw FixedMessageError<std::runtime_error>(
            "Zu viele Räume. Bitte später erneut versuchen.",
            localizedText("online_flow.rooms_too_many", "Too many rooms. Please try again later.", {}));
      rooms.push_back(room);
    }
    const Json& next = data.at("next");
    if (next.is_null()) {
      roomsCursor.clear();
      roomMenu();
      return;
    }
    const std::string& cursor = next.get_ref<const std::string&>();
    if (cursor == roomsCursor)
      throw FixedMessageError<std::runtime_error>("Ungültige Raumliste.",
                                                  localizedText("online_flow.rooms_invalid", "Invalid room list.", {}));
    roomsCursor = cursor;
    request({{"after", cursor}}, "battle.rooms");
    return;
  }
  if (action == "battle.list") {
    const Json& matches = data.at("matches");
    if (matches.is_null() || matches.empty()) {
      view.present(onlineText("online_flow.no_room", "You have no open battle room."));
      root();
      return;
    }
    acceptView(matches.at(0));
    return;
  }
  if (action.empty()) throw std::runtime_error("Unexpected online action");
  // Every other request answers with the battle view.
  if (cancelPending && textOf(data, "phase") != "finished") {
    // The battle.cancel is still owed; the view is not applied until the server has ended the battle.
    cancelMatch();
    return;
  }
  roomPassword.clear();
  acceptView(data);
}

void OnlineSession::Impl::failed(std::uint32_t status, const std::string& action, const Json& reply,
                                 bool currentSignIn) {
  const std::string code = textOf(reply, "errorCode");
  const std::string field = textOf(reply, "field");
  const std::string error = textOf(reply, "error");
  if (!formKind.empty() &&
      (action == "login" || action == "register" || action == "reports.create" || action == "password.request")) {
    if (currentSignIn) signOutLocally();
    applyFormError(formErrorFor(code, error, field), field);
    return;
  }
  if (action == "battle.join" || action == "battle.create") {
    // The window asks again: the name when the server refused it, else the password.
    prompt = field == "room" ? "room" : "roomPassword";
    view.present(formErrorFor(code, error, std::string()));
    repeatNarrationOnScreen();
    return;
  }
  if (action == "account.resend") {
    verification("pending");
    view.present(formErrorFor(code, error, std::string()));
    repeatNarrationOnScreen();
    return;
  }
  if (currentSignIn) {
    signOutLocally();
    finished = true;
    battle.reset();
    battleId.clear();
    queuedCommand.reset();
    narration.clear();
    winner = -1;
    cancelPending = false;
    root();
  } else if (status == 404 || status == 410) {
    // The server no longer knows the battle: it ends here, without further polls.
    finished = true;
    winner = -1;
    cancelPending = false;
    queuedCommand.reset();
    narration.clear();
    battleId.clear();
    if (battle)
      screens.combatMenu();
    else
      root();
  } else if (status == 429) {
    nextPoll = now + kRateLimitPause;
  } else if (action == "login" || action == "register") {
    root();
  }
  view.present(error.empty() ? onlineText("account.request.failed", "The online request failed.")
                             : onlineText("account.server.detail", "The online service reported: {detail}",
                                          {textArgument("detail", error)}));
  repeatNarrationOnScreen();
}

void OnlineSession::Impl::repeatNarrationOnScreen() {
  if (view.screen == "narration" && !narration.empty()) repeatNarration();
}

LocalizedText OnlineSession::Impl::formErrorFor(const std::string& code, const std::string& error,
                                                const std::string& field) {
  if (code == "invalid_rules") return onlineText("multiplayer.rules.update", "Update the game to play online battles.");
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

bool OnlineSession::Impl::formHasField(const std::string& field) const {
  if (formKind == "report") return field == "subject" || field == "category" || field == "description";
  if (field == "email") return formKind != "login";
  if (field == "username" || field == "password") return formKind != "reset";
  return false;
}

void OnlineSession::Impl::applyFormError(LocalizedText message, const std::string& field) {
  formError = std::move(message);
  formErrorField = formHasField(field) ? field : std::string();
  view.present(*formError);
}

void OnlineSession::Impl::invalidForm() {
  formError = onlineText("account.form.invalid", "Please complete the account form.");
  formErrorField.clear();
  view.present(*formError);
}

void OnlineSession::Impl::submitForm(const std::optional<std::string>& result) {
  if (formKind.empty() || busy) return;
  if (!result) {
    resetForm();
    root();
    closeWhenIdle();
    return;
  }
  const bool report = formKind == "report";
  try {
    if (result->size() > (report ? kReportLimit : kFormLimit)) throw std::invalid_argument("Form too large");
    const Json values = parseBounded(*result, report ? kReportLimit : kFormLimit);
    if (!values.is_object()) throw std::invalid_argument("Invalid form");
    if (report) {
      reportSubject = requiredString(values, "subject");
      reportDescription = requiredString(values, "description");
      reportCategory = values.contains("category") ? requiredString(values, "category") : std::string("bug");
    } else {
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
  if (!checkForm()) return;
  formError.reset();
  formErrorField.clear();
  sendForm();
}

bool OnlineSession::Impl::checkForm() {
  if (formKind == "report") {
    if (reportCategory != "bug" && reportCategory != "feature" && reportCategory != "other" &&
        !(reportCategory == "room" && roomReport)) {
      applyFormError(formErrorFor("invalid_report_category", {}, {}), "category");
      return false;
    }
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
  if ((formKind == "register" || formKind == "reset") && !isEmailText(formEmail)) {
    applyFormError(formErrorFor("invalid_email", {}, {}), "email");
    return false;
  }
  return true;
}

void OnlineSession::Impl::sendForm() {
  if (formKind == "login") {
    request({{"username", formUsername}, {"password", formPassword}, {"language", language()}}, "login");
  } else if (formKind == "register") {
    request({{"username", formUsername}, {"password", formPassword}, {"email", formEmail}, {"language", language()}},
            "register");
  } else if (formKind == "reset") {
    request({{"email", formEmail}, {"language", language()}}, "password.request");
  } else {
    Json body{{"category", reportCategory},
              {"subject", reportSubject},
              {"description", reportDescription},
              {"language", language()},
              {"clientMetadata", Json::parse(self.clientMetadata())}};
    if (reportCategory == "room") {
      // Only the room's identity and technical context leave the device, never its texts.
      body["roomContext"] = {{"schema", 1},
                             {"roomId", roomReport->room},
                             {"capturedAt", reportCapturedAt},
                             {"online", roomReport->environmentFlag != 0}};
    }
    request(std::move(body), "reports.create");
  }
}

std::string OnlineSession::Impl::formDescription() const {
  if (formKind.empty() || busy) return {};
  const auto field = [this](const char* name, LocalizedText label, const char* type, const std::string& value) {
    return Json{{"name", name}, {"label", render(label)}, {"type", type}, {"value", value}};
  };
  Json fields = Json::array();
  LocalizedText title;
  if (formKind == "report") {
    Json options = Json::array();
    options.push_back({{"value", "bug"}, {"label", render(onlineText("account.report.category_bug", "Bug"))}});
    options.push_back(
        {{"value", "feature"}, {"label", render(onlineText("account.report.category_feature", "Feature request"))}});
    options.push_back({{"value", "other"}, {"label", render(onlineText("account.report.category_other", "Other"))}});
    if (roomReport) {
      options.push_back(
          {{"value", "room"}, {"label", render(onlineText("account.report.category_room", "Room feedback"))}});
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
  Json description{{"mode", formKind}, {"title", render(title)}, {"fields", std::move(fields)}};
  if (formKind == "report") {
    description["submit"] = render(onlineText("account.report.submit", "&Send feedback"));
    description["cancel"] = render(onlineText("account.report.cancel", "Ca&ncel"));
    if (roomReport) {
      description["roomView"] = {
          {"title", render(onlineText("account.report.room_title", "Room at the time this form was opened"))},
          {"name", roomReport->roomName},
          {"description", roomReport->description},
          {"descriptionLabel", render(onlineText("account.report.room_description", "&Room description (read only)"))},
          {"people", roomReport->people},
          {"peopleLabel",
           render(onlineText("account.report.room_people", "&People and Dizirud (Ctrl+C copies the selected name)"))},
          {"objects", roomReport->objects},
          {"objectsLabel",
           render(onlineText("account.report.room_objects", "&Objects and items (Ctrl+C copies the selected name)"))},
          {"privacy", render(onlineText("account.report.room_privacy",
                                        "The room description and lists stay on your device. Only the room "
                                        "identifier and technical context are attached. You can copy passages into "
                                        "your comments."))}};
    }
  } else {
    description["submit"] = description["title"];
  }
  if (formError) description["error"] = render(*formError);
  if (!formErrorField.empty()) description["field"] = formErrorField;
  return description.dump();
}

OnlineSession::OnlineSession(Game& game) : impl_(std::make_unique<Impl>(*this, game)) {
  Impl* impl = impl_.get();
  game.feature<MultiplayerSeat>().seatOnline(impl);
  impl->view.rendererHandle = game.menus().registerLanguageRenderer(
      "online", [impl] { impl->refreshRenderer(); }, [impl](std::uint64_t row) { return impl->screens.rowEntry(row); },
      [impl] { return impl->screens.horizontalBehaviour(); });
}

OnlineSession::~OnlineSession() {
  impl_->game.feature<MultiplayerSeat>().unseatOnline(impl_.get());
  impl_->game.menus().releaseLanguageRenderer(impl_->view.rendererHandle);
}

void OnlineSession::open(int mode) {
  Impl& s = *impl_;
  if (!s.game.screen().atStartScreen && !s.game.isSafePoint() && !s.view.open) {
    throw LocalizedError<std::runtime_error>(
        onlineText("account.access.finish", "Please finish the battle or dialogue first."));
  }
  if (!s.view.open) s.view.openedByStartRow = focusedStartEntryIs(s.game, "account");
  s.view.openMode = mode;
  s.view.linkBattleMode = mode == 0 && s.game.menus().current() == "link_battle" && !s.game.screen().atStartScreen;
  s.view.open = true;
  s.game.screen().onlineScreenActive = true;
  s.root();
}

bool OnlineSession::isOpen() const { return impl_->view.open; }
bool OnlineSession::isBusy() const { return impl_->busy; }

void OnlineSession::choose(int row) {
  Impl& s = *impl_;
  if (s.game.table().tableAction(Action::Confirm)) return;
  if (s.battle) s.battle->setLocalization(s.game.localization);
  if (!s.formKind.empty()) return;
  if (s.view.screen == "result") {
    s.finishBattle();
    return;
  }
  if (s.view.screen == "turnwait") {
    s.screens.status();
    return;
  }
  if (s.view.screen == "narration" && !s.narration.empty()) {
    s.narration.pop_front();
    s.narrationPresented = false;
    s.screens.combatMenu();
    return;
  }
  // The command screens of a running battle stay usable while a poll runs; everything else waits for the reply.
  const bool waitsForReply = !s.battle || s.view.screen == "waiting" || s.view.screen == "interrupted";
  if (waitsForReply && s.busy) {
    s.view.present(onlineText("account.request.running", "The request is still running."));
    return;
  }
  if (row >= 0 && static_cast<std::size_t>(row) < s.view.rowActions.size()) {
    const std::function<void()> action = s.view.rowActions[static_cast<std::size_t>(row)];
    action();
  }
}

void OnlineSession::back() {
  Impl& s = *impl_;
  // A menu opened by going back gets back the focus it had.
  const auto navigation = s.game.menus().backNavigationWhile(true);
  if (s.game.table().tableAction(Action::Back)) return;
  const LocalizedText wait = onlineText("account.request.wait", "The request is still running. Please wait a moment.");
  if (!s.formKind.empty()) {
    if (s.busy)
      s.view.present(wait);
    else
      s.submitForm(std::nullopt);
    return;
  }
  if (s.verifying) {
    if (s.busy) {
      s.view.present(wait);
      return;
    }
    s.resetForm();
    s.verifying = false;
    s.root();
    s.closeWhenIdle();
    return;
  }
  if (s.cancelPending) {
    s.view.present(onlineText("online_flow.cancelling", "The battle is ending. Please wait a moment."));
    return;
  }
  if (s.battle) {
    if (s.view.screen == "moves") {
      s.screens.showProfile(s.screens.profileSlot());
    } else if (s.view.screen == "profile") {
      s.screens.switchMenu(false);
    } else if (s.view.screen == "attack" || s.view.screen == "roster" || s.view.screen == "quit") {
      s.screens.combatMenu();
    } else if (s.view.screen == "switch") {
      if (s.battle->mustReplace(s.side))
        s.view.present(onlineText("online_flow.choose_ready", "Choose a Dizirud that can battle."));
      else
        s.screens.combatMenu();
    } else if (s.view.screen == "narration") {
      s.view.present(onlineText("online_flow.confirm_narration", "Confirm the battle message to continue."));
    } else if (s.view.screen == "result") {
      s.finishBattle();
    } else if (s.view.screen == "forced") {
      s.view.present(onlineText("online_flow.forced", "Your Dizirud must continue its turn."));
    } else {
      s.screens.confirmQuit();
    }
    return;
  }
  if (s.busy) {
    s.view.present(wait);
    return;
  }
  if (s.view.screen == "interrupted") {
    s.battleId.clear();
    s.root();
  } else if (s.view.screen == "team") {
    if (s.hosting)
      s.root();
    else
      s.roomMenu();
  } else if (!s.battleId.empty()) {
    s.cancelMatch();
  } else if (s.view.screen == "root") {
    s.close();
  } else {
    s.root();
  }
}

void OnlineSession::response(std::uint32_t status, const std::string& body) {
  Impl& s = *impl_;
  const std::string action = s.requestAction;
  try {
    s.response(status, body);
  } catch (const std::exception&) {
    requestFailed(s.render(onlineText("account.response.invalid",
                                      "The online response could not be processed. Your travelling team is "
                                      "unchanged.")));
    // A battle whose reply cannot be read is ended on the server, unless that reply answered the ending itself.
    if (!s.battleId.empty() && action != "battle.cancel") s.cancelMatch();
  }
  s.closeWhenIdle();
  if (!s.reportReceipt.empty()) {
    const std::string receipt = std::exchange(s.reportReceipt, std::string());
    s.view.present(onlineText("account.report.sent", "Your feedback has been sent. Reference: {id}.",
                              {textArgument("id", receipt)}));
  }
}

void OnlineSession::requestFailed(const std::string& message) {
  Impl& s = *impl_;
  s.requestSent = false;
  s.requestToken.clear();
  s.pendingRequest.clear();
  s.busy = false;
  s.nextPoll = s.now + kPollPeriod;
  if (!s.battleId.empty()) {
    // The battle cannot go on without the lost reply: the next due tick ends it on the server.
    s.cancelPending = true;
    s.queuedCommand.reset();
  }
  if (!s.formKind.empty()) {
    s.formError = LocalizedText(message);
    s.formErrorField.clear();
  }
  s.view.present(LocalizedText(message));
  s.repeatNarrationOnScreen();
  s.closeWhenIdle();
}

void OnlineSession::tick(std::uint64_t now) {
  Impl& s = *impl_;
  s.now = now;
  if (!s.view.open || s.busy || !s.prompt.empty() || !s.formKind.empty() || s.verifying || now < s.nextPoll) return;
  if (s.cancelPending) {
    s.cancelMatch();
    return;
  }
  if (s.view.screen == "rooms") {
    s.requestRooms();
  } else if (!s.battleId.empty() && !s.finished && s.view.screen != "interrupted") {
    s.request({{"id", s.battleId}}, "battle.get");
  }
  s.nextPoll = now + kPollPeriod;
}

std::string OnlineSession::token() const { return impl_->token; }
std::string OnlineSession::username() const { return impl_->username; }

bool OnlineSession::expireToken(const std::string& token) {
  if (token.empty() || token != impl_->token) return false;
  impl_->signOutLocally();
  return true;
}

bool OnlineSession::canOpen() const {
  const Impl& s = *impl_;
  if (s.view.open || s.busy || s.game.screen().onlineScreenActive) return false;
  return s.game.screen().atStartScreen || s.game.isSafePoint();
}

std::string OnlineSession::credentialsJson() const {
  return Json{{"token", impl_->token}, {"username", impl_->username}}.dump();
}

void OnlineSession::restoreSignIn(const std::string& text) {
  if (text.empty()) return;
  if (text.size() > kStoredSignInLimit) throw LocalizedError<std::invalid_argument>(invalidSignIn());
  const Json stored = parseBounded(text, kStoredSignInLimit);
  const std::string& storedToken = requiredString(stored, "token");
  const std::string& storedName = requiredString(stored, "username");
  // The stored text of a signed-out session (what credentialsJson gives then) restores the signed-out state, so that
  // a sign-in kept before another one can always be put back.
  if (storedToken.empty() && storedName.empty()) {
    impl_->token.clear();
    impl_->username.clear();
    return;
  }
  if (!isTokenText(storedToken) || storedName.size() > 24) {
    throw LocalizedError<std::invalid_argument>(invalidSignIn());
  }
  impl_->token = storedToken;
  impl_->username = storedName;
}

std::string OnlineSession::takeRequest() {
  Impl& s = *impl_;
  std::string text = std::exchange(s.pendingRequest, std::string());
  if (!text.empty()) {
    s.requestToken = s.token;
    s.requestSent = true;
  }
  return text;
}

std::string OnlineSession::takeBrowserUrl() { return std::exchange(impl_->browserUrl, std::string()); }

void OnlineSession::setReleaseText(const std::string& text) {
  if (impl_->releaseText) return;
  impl_->releaseText = text.size() > kReleaseTextLimit ? std::string() : text;
}

std::string OnlineSession::clientMetadata() const {
  const Impl& s = *impl_;
  const std::string release = s.releaseText.value_or(std::string());
  if (s.metadataBuilder) return s.metadataBuilder(kMetadataPlatform, release, s.language());
  return Json{{"platform", kMetadataPlatform}, {"release", release}, {"language", s.language()}}.dump();
}

void OnlineSession::setMetadataBuilder(MetadataBuilder builder) { impl_->metadataBuilder = std::move(builder); }
void OnlineSession::setWebsite(std::string address) { impl_->website = std::move(address); }

std::string OnlineSession::formDescription() const { return impl_->formDescription(); }
void OnlineSession::submitForm(const std::optional<std::string>& result) { impl_->submitForm(result); }

bool OnlineSession::formCommand(const std::string& command) {
  Impl& s = *impl_;
  if (command != "report" || !canOpen() || !s.signedIn()) return false;
  open(0);
  s.closeWhenDone = true;
  s.openForm("report");
  return true;
}

std::string OnlineSession::screen() const { return impl_->view.screen; }
std::uint64_t OnlineSession::nextPoll() const { return impl_->nextPoll; }
std::string OnlineSession::formKind() const { return impl_->formKind; }
std::string OnlineSession::formErrorField() const { return impl_->formErrorField; }
std::optional<std::string> OnlineSession::formErrorText() const {
  if (!impl_->formError) return std::nullopt;
  return impl_->render(*impl_->formError);
}

}  // namespace yorl
