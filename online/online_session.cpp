// The online session: screens, the single request, replies, the sign-in and the account forms.
#include "online/online_session.h"

#include "online/online_account_screens.h"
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
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/links/multiplayer_links.h"

namespace yorl {

namespace {

constexpr std::size_t kReplyLimit = 262144;
constexpr std::size_t kReleaseTextLimit = 4096;
constexpr std::uint64_t kReplyPause = 300;
constexpr std::uint64_t kPollPeriod = 5000;
constexpr std::uint64_t kRateLimitPause = 60000;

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

}  // namespace

Json parseReply(const std::string& text, std::uint64_t limit) {
  JsonInputPolicy policy = replyPolicy();
  policy.inputByteLimit = limit;
  return parseBoundedJson(text.data(), text.data() + text.size(), policy);
}

std::string replyText(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool replyFlag(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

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

OnlineSession::Impl::Impl(Game& g) : game(g), context(game.featureContext()) {}

LocalizedText requestWaitText() {
  return onlineText("account.request.wait", "The request is still running. Please wait a moment.");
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

std::int32_t OnlineSession::Impl::leaveScreen() {
  view.menuShown = false;
  view.open = false;
  game.screen().onlineScreenActive = false;
  rooms.forgetPrompt();
  account.resetForm();
  account.verifying = false;
  narration.clear();
  queuedCommand.reset();
  cancelPending = false;
  battle.reset();
  battleId.clear();
  return std::exchange(view.openMode, 0);
}

void OnlineSession::Impl::closeToRoomAfter(const LocalizedText& reason) {
  leaveScreen();
  // No screen shows the encounter's menu any more: none is open while the reason waits.
  game.menus().clear();
  // Handed back at once, the multiplayer screen would speak over the reason: it waits for the player's Enter.
  OutputQueue& queue = game.outputQueue();
  const std::size_t before = queue.outputs().size();
  view.present(reason);
  queue.queueStep([this] { game.requests().receive(Action::Multiplayer); });
  queue.deferAfter(before);
  queue.releasePending();
}

void OnlineSession::Impl::close() {
  if (std::exchange(view.overGame, false)) {
    leaveScreen();
    sayFocusedScreen(game);
    return;
  }
  const std::int32_t mode = leaveScreen();
  if (mode == 1) {
    // Opened from the multiplayer screens: the window brings them back after its next refresh.
    game.requests().receive(Action::Multiplayer);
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
    game.featureContext().coreMenus.goToReturnTarget("online", false);
  const bool openedByRow = game.screen().atStartScreen ? std::exchange(view.openedByStartRow, false)
                                                       : !game.menus().returnTargetOf("online").empty();
  if (openedByRow) focusSystemMenuEntry(game, "account");
}

void OnlineSession::Impl::closeWhenIdle() {
  if (account.closeWhenDone && !busy && !rooms.asking() && !account.asking()) {
    account.closeWhenDone = false;
    close();
  }
}

void OnlineSession::Impl::request(Json body, const std::string& action) {
  if (busy) {
    throw LocalizedError<std::logic_error>(onlineText("account.request.busy", "An online request is already running."));
  }
  body["action"] = action;
  requestSlot.hold(body.dump(), action);
  busy = true;
}

void OnlineSession::Impl::response(std::uint32_t status, const std::string& body) {
  const bool currentSignIn = requestSlot.refusesSignIn(status, account.token);
  busy = false;
  const std::string action = requestSlot.finish();
  nextPoll = now + kReplyPause;
  if (body.size() > kReplyLimit) throw std::runtime_error("Online reply too large");
  const Json reply = parseReply(body, kReplyLimit);
  if (status == 200 && replyFlag(reply, "ok")) {
    succeeded(action, reply.at("data"));
  } else {
    failed(status, action, reply, currentSignIn);
  }
}

void OnlineSession::Impl::succeeded(const std::string& action, const Json& data) {
  if (!data.is_object()) throw std::runtime_error("Invalid online reply");
  if (account.succeeded(action, data)) return;
  if (action == "battle.rooms") {
    rooms.listed(data);
    return;
  }
  if (action == "battle.list") {
    const Json& matches = data.at("matches");
    if (matches.is_null() || matches.empty()) {
      view.present(onlineText("online_flow.no_room", "You have no open battle room."));
      account.root();
      return;
    }
    acceptView(matches.at(0));
    return;
  }
  if (action.empty()) throw std::runtime_error("Unexpected online action");
  // Every other request answers with the battle view.
  if (cancelPending && replyText(data, "phase") != "finished") {
    // The battle.cancel is still owed; the view is not applied until the server has ended the battle.
    cancelMatch();
    return;
  }
  rooms.roomPassword.clear();
  acceptView(data);
}

namespace {

// The server's own words on a failed request, or the plain failure when it gave none.
LocalizedText serviceFailure(const std::string& error) {
  return error.empty() ? onlineText("account.request.failed", "The online request failed.")
                       : onlineText("account.server.detail", "The online service reported: {detail}",
                                    {textArgument("detail", error)});
}

}  // namespace

void OnlineSession::Impl::failed(std::uint32_t status, const std::string& action, const Json& reply,
                                 bool currentSignIn) {
  const std::string code = replyText(reply, "errorCode");
  const std::string field = replyText(reply, "field");
  const std::string error = replyText(reply, "error");
  if (account.failed(action, reply, currentSignIn)) return;
  if (action == "battle.join" || action == "battle.create") {
    // The window asks again: the name when the server refused it, else the password.
    rooms.refused(field);
    view.present(OnlineAccountScreens::formErrorFor(code, error, std::string()));
    repeatNarrationOnScreen();
    return;
  }
  if (currentSignIn) {
    account.signOutLocally();
    finished = true;
    battle.reset();
    battleId.clear();
    queuedCommand.reset();
    narration.clear();
    winner = -1;
    cancelPending = false;
    account.root();
  } else if (status == 404 || status == 410) {
    // The server no longer knows the battle: it ends here, without further polls.
    finished = true;
    winner = -1;
    cancelPending = false;
    queuedCommand.reset();
    narration.clear();
    battleId.clear();
    if (!battle && view.openMode == 1) {
      // The battle of an encounter the server never held: the players go back to the room they agreed in, where the
      // account's own rows (its sign-out among them) are not.
      closeToRoomAfter(serviceFailure(error));
      return;
    }
    if (battle)
      screens.combatMenu();
    else
      account.root();
  } else if (status == 429) {
    nextPoll = now + kRateLimitPause;
  } else if (action == "login" || action == "register") {
    account.root();
  }
  view.present(serviceFailure(error));
  repeatNarrationOnScreen();
}

void OnlineSession::Impl::repeatNarrationOnScreen() {
  if (view.screen == "narration" && !narration.empty()) repeatNarration();
}

OnlineSession::OnlineSession(Game& game) : impl_(std::make_unique<Impl>(game)) {
  Impl* impl = impl_.get();
  impl->game.feature<MultiplayerSeat>().seatOnline(impl);
  impl->view.rendererHandle = impl->game.menus().registerLanguageRenderer(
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
  s.account.root();
}

bool OnlineSession::isOpen() const { return impl_->view.open; }
bool OnlineSession::isBusy() const { return impl_->busy; }

void OnlineSession::choose(int row) {
  Impl& s = *impl_;
  if (s.game.table().tableAction(Action::Confirm)) return;
  if (s.battle) s.battle->setLocalization(s.game.localization);
  if (!s.account.formKind.empty()) return;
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
  if (s.account.back()) return;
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
    s.view.present(requestWaitText());
    return;
  }
  if (s.view.screen == "interrupted") {
    s.battleId.clear();
    s.account.root();
  } else if (s.view.screen == "team") {
    if (s.rooms.hosting)
      s.account.root();
    else
      s.rooms.roomMenu();
  } else if (!s.battleId.empty()) {
    s.cancelMatch();
  } else if (s.view.screen == "root") {
    s.close();
  } else {
    s.account.root();
  }
}

void OnlineSession::response(std::uint32_t status, const std::string& body) {
  Impl& s = *impl_;
  const std::string action = s.requestSlot.action();
  try {
    s.response(status, body);
  } catch (const std::exception&) {
    requestFailed(s.render(onlineText("account.response.invalid",
                                      "The online response could not be processed. Your travelling team is "
                                      "unchanged.")));
    // A battle whose reply cannot be read is ended on the server, unless that reply answered the ending itself.
    if (!s.battleId.empty() && action != "battle.cancel") s.cancelMatch();
  }
  // The receipt is said before the screen the closing hands back to, which it concerns no more.
  s.account.announceReceipt();
  s.closeWhenIdle();
}

void OnlineSession::requestFailed(const std::string& message) {
  Impl& s = *impl_;
  s.requestSlot.finish();
  s.busy = false;
  s.nextPoll = s.now + kPollPeriod;
  if (!s.battleId.empty()) {
    // The battle cannot go on without the lost reply: the next due tick ends it on the server.
    s.cancelPending = true;
    s.queuedCommand.reset();
  }
  s.account.requestFailed(message);
  s.view.present(LocalizedText(message));
  s.repeatNarrationOnScreen();
  s.closeWhenIdle();
}

void OnlineSession::tick(std::uint64_t now) {
  Impl& s = *impl_;
  s.now = now;
  if (!s.view.open || s.busy || s.rooms.asking() || s.account.asking() || now < s.nextPoll) return;
  if (s.cancelPending) {
    s.cancelMatch();
    return;
  }
  if (s.view.screen == "rooms") {
    s.rooms.requestRooms();
  } else if (!s.battleId.empty() && !s.finished && s.view.screen != "interrupted") {
    s.request({{"id", s.battleId}}, "battle.get");
  }
  s.nextPoll = now + kPollPeriod;
}

std::string OnlineSession::token() const { return impl_->account.token; }
std::string OnlineSession::username() const { return impl_->account.username; }

bool OnlineSession::expireToken(const std::string& token) {
  if (token.empty() || token != impl_->account.token) return false;
  impl_->account.signOutLocally();
  return true;
}

bool OnlineSession::canOpen() const {
  const Impl& s = *impl_;
  if (s.view.open || s.busy || s.game.screen().onlineScreenActive) return false;
  return s.game.screen().atStartScreen || s.game.isSafePoint();
}

std::string OnlineSession::credentialsJson() const {
  return Json{{"token", impl_->account.token}, {"username", impl_->account.username}}.dump();
}

void OnlineSession::restoreSignIn(const std::string& text) { impl_->account.restoreSignIn(text); }

std::string OnlineSession::takeRequest() {
  Impl& s = *impl_;
  return s.requestSlot.take(s.account.token);
}

std::string OnlineSession::takeBrowserUrl() { return std::exchange(impl_->account.browserUrl, std::string()); }

void OnlineSession::setReleaseText(const std::string& text) {
  if (impl_->account.releaseText) return;
  impl_->account.releaseText = text.size() > kReleaseTextLimit ? std::string() : text;
}

std::string OnlineSession::clientMetadata() const { return impl_->account.clientMetadata(); }

void OnlineSession::setMetadataBuilder(MetadataBuilder builder) { impl_->account.metadataBuilder = std::move(builder); }
void OnlineSession::setWebsite(std::string address) { impl_->account.website = std::move(address); }

std::string OnlineSession::formDescription() const { return impl_->account.formDescription(); }
void OnlineSession::submitForm(const std::optional<std::string>& result) { impl_->account.submitForm(result); }

bool OnlineSession::formCommand(const std::string& command) {
  Impl& s = *impl_;
  if (command != "report" || !canOpen() || !s.account.signedIn()) return false;
  // The form opens over the player's own screen, which stays shown as it is: no menu of the online screen replaces
  // it, and closing gives the keys back to it.
  s.view.openedByStartRow = false;
  s.view.screen = "root";
  s.view.openMode = 0;
  s.view.linkBattleMode = false;
  s.view.open = true;
  s.view.overGame = true;
  s.game.screen().onlineScreenActive = true;
  s.account.closeWhenDone = true;
  s.account.openForm("report");
  return true;
}

std::string OnlineSession::screen() const { return impl_->view.screen; }
std::uint64_t OnlineSession::nextPoll() const { return impl_->nextPoll; }
std::string OnlineSession::formKind() const { return impl_->account.formKind; }
std::string OnlineSession::formErrorField() const { return impl_->account.formErrorField; }
std::optional<std::string> OnlineSession::formErrorText() const {
  if (!impl_->account.formError) return std::nullopt;
  return impl_->render(*impl_->account.formError);
}

}  // namespace yorl
