// The driver and the window meet only through two small files, so the driver may be any program; everything here runs
// on the UI thread (set-up in the deferred start call, the steps in timer events) and only reads the sessions' state.
#include "app/smoke/live_multiplayer_smoke.h"
#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/online_saves/online_saves_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/trade/trade_screen.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include <wx/timer.h>
#include <nlohmann/json.hpp>

#include "app/native_services.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/multiplayer/multiplayer_rooms.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/whole_game.h"
#include "app/window_face.h"
#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "core/bounded_json.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/settings/option_flags.h"
#include "net/http_transport.h"
#include "online/database_saves.h"
#include "online/trade_session.h"
#include "platform/net_address.h"
#include "saves/slot_files.h"
#include "saves/slot_transaction.h"

namespace yorl::smoke {

namespace {

constexpr int kStepTimerId = 6102;
constexpr int kStepPeriodMs = 100;
constexpr int kLetterT = 84;
// The main menu's key.
constexpr int kMainMenuKey = 77;

// The sessions' answers the status and the verdict read; each is false (or idle) while the window lacks the session.
int roomConnectionState(WindowFace& frame) {
  auto* rooms = dynamic_cast<shell::SessionMultiplayerRooms*>(frame.screens().multiplayer().rooms());
  return rooms != nullptr ? rooms->session().connectionState() : 0;
}

bool tradeBusy(WindowFace& frame) {
  auto* trade = dynamic_cast<TradeSession*>(frame.screens().trade().center());
  return trade != nullptr && trade->isBusy();
}

// Whether the online session or the online saves wait for a reply of the game server: until it is in, a confirm may
// only be told to wait.
bool onlineBusy(WindowFace& frame) {
  auto* account = dynamic_cast<shell::SessionOnlineAccount*>(frame.onlineAccount());
  auto* saves = dynamic_cast<DatabaseSaves*>(frame.screens().onlineSaves().saves());
  return (account != nullptr && account->session().isBusy()) || (saves != nullptr && saves->isBusy());
}

// The saved-game check: one party Zevuduz of the expected species and no pending trade checkpoint.
bool holdsExpectedParty(const State& state, int expected) {
  return state.party.size() == 1 && state.party.front().species == expected && !state.trade.has_value();
}

// The command in the file, when there is one that reads as a JSON object.
nlohmann::json readCommand(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nlohmann::json();
  // One byte past the limit is enough to know the file is too long; the rest is never read.
  std::string text(kLiveCommandByteLimit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kLiveCommandByteLimit) return nlohmann::json();
  JsonInputPolicy policy;
  policy.inputByteLimit = kLiveCommandByteLimit;
  policy.containerDepthLimit = 2;
  policy.canonicalIntegers = false;
  try {
    nlohmann::json command;
    BoundedJsonParser(text, nullptr, false, false, &policy).parse(true, command);
    return command;
  } catch (const std::exception&) {
    // A limit broken is a malformed file like any other: skipped.
    return nlohmann::json();
  }
}

// The fixture, read whole through the bounded reader; a parse error ends the set-up.
nlohmann::json readFixture(const std::filesystem::path& fixture) {
  std::ifstream in(fixture, std::ios::binary);
  if (!in) throw std::runtime_error("Live GUI smoke fixture cannot be read");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  JsonInputPolicy policy;
  policy.inputByteLimit = kLiveFixtureByteLimit;
  policy.canonicalIntegers = false;
  return parseBoundedJson(text.begin(), text.end(), policy);
}

// What the run has seen of the game server; the window's request threads write it, the timer reads it.
struct SharedObservations {
  std::mutex mutex;
  LiveObservations seen;

  LiveObservations copy() {
    const std::lock_guard lock(mutex);
    return seen;
  }
};

// What one run keeps for the timer.
struct LiveRun {
  std::unique_ptr<wxTimer> timer;
  std::unique_ptr<LiveSteps> steps;
  std::shared_ptr<SharedObservations> observed = std::make_shared<SharedObservations>();
};

}  // namespace

void LiveObservations::gameReply(int status, const std::string& body) {
  if (status != 200) return;
  const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
  if (!reply.is_object() || reply.value("ok", nlohmann::json()) != true) return;
  const auto data = reply.find("data");
  if (data == reply.end() || !data->is_object()) return;
  if (data->value("phase", nlohmann::json()) == "finished" && data->value("reason", nlohmann::json()) == "complete") {
    battleComplete = true;
  }
}

void LiveObservations::tradeRequest(const std::string& action) { tradeAction = action; }

void LiveObservations::tradeReply(const std::string& action, int status, const std::string& body) {
  if (action != "trade.ack" || status != 200) return;
  const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
  tradeComplete = reply.is_object() && reply.value("ok", nlohmann::json()) == true;
}

void LiveObservations::sent(const std::string& contentType, const std::string& requestBody) {
  const std::string action = requestAction(contentType, requestBody);
  if (action.starts_with("trade.")) tradeRequest(action);
}

void LiveObservations::exchange(const std::string& contentType, const std::string& requestBody, int status,
                                const std::string& replyBody) {
  const std::string action = requestAction(contentType, requestBody);
  if (action.starts_with("trade.")) tradeReply(action, status, replyBody);
  gameReply(status, replyBody);
}

std::string requestAction(const std::string& contentType, const std::string& body) {
  std::string_view json = body;
  if (contentType.starts_with("multipart/form-data")) {
    // The one part: after its headers, up to the closing boundary.
    const std::size_t begin = json.find("\r\n\r\n");
    const std::size_t end = json.rfind("\r\n--");
    if (begin == std::string_view::npos || end == std::string_view::npos || end < begin + 4) return {};
    json = json.substr(begin + 4, end - begin - 4);
  }
  const nlohmann::json request = nlohmann::json::parse(json, nullptr, false);
  if (!request.is_object()) return {};
  const auto action = request.find("action");
  return action != request.end() && action->is_string() ? action->get<std::string>() : std::string();
}

bool isLocalTestAddress(const std::string& url) {
  const std::string fixed = net::isolatedEndpoints().localTestApi;
  const std::string path(platform::addressPath(fixed));
  return net::isSafeHttpsUrl(url) && platform::isLoopbackHost(platform::addressHost(url)) &&
         platform::addressPortValid(url) && url == "https://" + std::string(platform::addressAuthority(url)) + path;
}

std::optional<std::string> liveFixtureAddress(const std::filesystem::path& fixture) {
  try {
    const nlohmann::json document = readFixture(fixture);
    const auto api = document.find("api");
    if (api == document.end() || !api->is_string() || !isLocalTestAddress(api->get<std::string>())) return std::nullopt;
    return api->get<std::string>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string liveVerdictLine(bool passed, const std::string& mode) {
  return std::string(passed ? "SMOKE PASS" : "SMOKE FAIL") + " native GUI " + mode +
         " completed with verified durable save\n";
}

LiveSteps::LiveSteps(std::filesystem::path report, std::string mode, std::uint64_t startTick, LiveStepHooks hooks)
    : report_(std::move(report)),
      folder_(report_.parent_path()),
      mode_(std::move(mode)),
      startTick_(startTick),
      hooks_(std::move(hooks)) {}

bool LiveSteps::step() {
  if (ended_) return false;
  try {
    if (hooks_.now() - startTick_ >= kLiveTimeoutMs) throw std::runtime_error("Live GUI smoke timeout");
    if (!carryOut()) return false;
    writeStatus();
  } catch (const std::exception&) {
    fail();
    return false;
  }
  return true;
}

bool LiveSteps::carryOut() {
  const nlohmann::json command = readCommand(folder_ / "command.json");
  if (!command.is_object()) return true;
  // A negative number would convert silently: only an unsigned integer is a sequence.
  const nlohmann::json& number = command.at("sequence");
  if (!number.is_number_unsigned()) throw std::runtime_error("Invalid GUI smoke sequence");
  const auto sequence = number.get<std::uint64_t>();
  if (sequence <= lastStep_) return true;
  lastStep_ = sequence;
  const auto key = command.at("key").get<std::string>();
  if (key == "down") {
    hooks_.press(keys::kDown);
  } else if (key == "back") {
    hooks_.press(keys::kEscape);
  } else if (key == "team") {
    hooks_.press(kLetterT);
  } else if (key == "menu") {
    hooks_.press(kMainMenuKey);
  } else if (key == "confirm") {
    hooks_.press(keys::kSpace);
  } else if (key == "finish") {
    finish();
    return false;
  } else {
    throw std::runtime_error("Invalid GUI smoke key");
  }
  return true;
}

void LiveSteps::finish() {
  const bool passed = hooks_.verdict();
  {
    std::ofstream out(report_, std::ios::binary | std::ios::trunc);
    out << liveVerdictLine(passed, mode_);
  }
  ended_ = true;
  hooks_.end(passed);
}

void LiveSteps::fail() {
  {
    std::ofstream out(report_, std::ios::binary | std::ios::trunc);
    out << kLiveDriverFailure;
  }
  ended_ = true;
  hooks_.end(false);
}

void LiveSteps::writeStatus() {
  // Written beside and renamed over, so the driver never reads half a status.
  const std::filesystem::path target = folder_ / "status.json";
  const std::filesystem::path staged = folder_ / "status.json.new";
  {
    std::ofstream out(staged, std::ios::binary | std::ios::trunc);
    out << hooks_.status();
    if (!out) throw std::runtime_error("Live GUI smoke status not written");
  }
  std::filesystem::rename(staged, target);
}

void liveMultiplayerSmoke(WindowFace& frame, const std::filesystem::path& report, const std::filesystem::path& fixture,
                          std::function<void()> failed) {
  // Only an isolated window talking to a local test address: the fixture's session token goes nowhere else.
  const std::string api = frame.gameServerAddress();
  if (frame.apiUrl() != net::isolatedEndpoints().localTestApi || !isLocalTestAddress(api)) {
    throw std::runtime_error("Live GUI smoke requires isolated storage and api-test");
  }
  const nlohmann::json document = readFixture(fixture);
  if (document.at("api") != nlohmann::json(api)) throw std::runtime_error("Unexpected GUI fixture API");
  // The token is handed to the session only; it is never logged nor written to the status or the report.
  const nlohmann::json signIn = {{"token", document.at("session").get<std::string>()},
                                 {"username", document.at("username").get<std::string>()}};
  shell::OnlineAccount* account = frame.onlineAccount();
  if (account == nullptr) throw std::runtime_error("Live GUI smoke needs the online account");
  account->restoreSignIn(signIn.dump());
  GameParts& game = frame.parts();
  game.language().setLanguage("en");
  const std::string mode = document.value("mode", std::string("battle"));
  if (mode != "battle" && mode != "trade" && mode != "reload") {
    throw std::runtime_error("Invalid GUI encounter fixture");
  }
  const int expected = document.value("expected", 25);
  const std::filesystem::path slot = saveSlotPath(SaveSlots{frame.userFolder()}, 0);
  // A one-Zevuduz party at home, saved into slot 0 as the baseline; "reload" plays the save already there.
  if (mode != "reload") {
    State state = game.state;
    state.map = "home";
    state.x = 0;
    state.y = 0;
    // Every verdict wants the room connection idle: the shared world is joined only when the driver opens it, not
    // by itself as soon as a loaded game leaves the start menu.
    state.flags.erase(std::string(kAutomaticMultiplayerFlag));
    const int speciesNumber = document.value("species", 25);
    const Species& species = frame.database().species.at(speciesNumber);
    Zevuduz zevuduz;
    zevuduz.species = speciesNumber;
    zevuduz.level = 40;
    zevuduz.experience = experienceForLevel(species, 40);
    zevuduz.iv = {15, 15, 15, 15, 15, 15};
    zevuduz.trainerId = 65535;
    zevuduz.hp = zevuduzStat(species, zevuduz, 0);
    zevuduz.moves = {ZevuduzMove{"swift", 20, 0, {}}};
    state.party = {zevuduz};
    setSmokeState(frame, std::move(state));
    game.takeOutputs();
    saveToFile(slot, game);
  }
  const SaveFileVersion baseline = readSaveFileIfPresent(slot);
  game.startScreen().startMenu();
  frame.refresh();

  // From here on the run lives in the step timer of the window.
  auto run = std::make_shared<LiveRun>();
  run->timer = std::make_unique<wxTimer>(&frame.window(), kStepTimerId);
  WindowFace* window = &frame;
  LiveStepHooks hooks;
  hooks.now = [] { return systemWaitClock().now(); };
  hooks.press = [window](int code) { pressKey(*window, code); };
  // The hooks live inside the run; they reach it by address, so the run does not hold itself.
  LiveRun* self = run.get();
  hooks.status = [window, self, mode] {
    const LiveObservations seen = self->observed->copy();
    GameParts& running = window->parts();
    const int connection = roomConnectionState(*window);
    shell::OnlineAccount* online = window->onlineAccount();
    shell::MultiplayerRooms* rooms = window->screens().multiplayer().rooms();
    shell::TradeScreens* trade = window->screens().trade().center();
    const bool waitingForTrade = tradeBusy(*window);
    const nlohmann::json status = {
        {"battle", online != nullptr && online->linkBattleActive()},
        {"busy", waitingForTrade || onlineBusy(*window)},
        {"complete", mode == "battle" ? seen.battleComplete : seen.tradeComplete},
        {"menu", running.menus().current()},
        {"message", running.outputQueue().lastText()},
        {"multiplayer", rooms != nullptr && rooms->isOpen()},
        {"off", connection == 0},
        {"ready", connection == 4},
        // The open menu's rows (those of the menu last closed while none is open), so that a driver can wait for a
        // row to be shown before it listens for it.
        {"rows", running.menus().rows()},
        {"sequence", self->steps->lastStep()},
        {"start", running.screen().atStartScreen},
        {"text", window->lastSpokenText()},
        {"trade", trade != nullptr && trade->isOpen()},
        {"tradeAction", seen.tradeAction},
        {"tradeBusy", waitingForTrade},
    };
    // Members in name order (the object keeps them sorted), compact, no final line end.
    return status.dump();
  };
  hooks.verdict = [window, self, slot, baseline, mode, expected] {
    const SaveFileVersion final = readSaveFileIfPresent(slot);
    if (!final.present) throw std::runtime_error("Live GUI smoke final save missing");
    ScratchGame loaded(window->database(), nativeGameServices());
    std::istringstream bytes(final.bytes);
    loaded.parts().readSave(bytes);
    const bool savedCheck = holdsExpectedParty(loaded.parts().state, expected);
    const bool idle = roomConnectionState(*window) == 0;
    const LiveObservations seen = self->observed->copy();
    bool rule = false;
    if (mode == "battle") {
      rule = seen.battleComplete && final == baseline;
    } else if (mode == "trade") {
      rule = seen.tradeComplete && savedCheck && final != baseline;
    } else {
      GameParts& running = window->parts();
      rule = !running.screen().atStartScreen && savedCheck && final == baseline &&
             holdsExpectedParty(running.state, expected);
    }
    return rule && idle;
  };
  hooks.end = [self, window, failed = std::move(failed)](bool passed) {
    self->timer->Stop();
    if (!passed && failed) failed();
    window->window().Close(true);
  };
  run->steps = std::make_unique<LiveSteps>(report, mode, systemWaitClock().now(), std::move(hooks));
  // The replies the verdicts rest on come from the window's own sessions, seen as they arrive; the run is only set
  // now, so nothing of the set-up's sign-in is looked at.
  frame.observeGameServer(
      [observed = run->observed](const net::HttpRequest& request, const net::HttpResponse* response) {
        const auto header = request.headers.find("Content-Type");
        const std::string type = header != request.headers.end() ? header->second : std::string();
        const std::lock_guard lock(observed->mutex);
        if (response == nullptr)
          observed->seen.sent(type, request.body);
        else
          observed->seen.exchange(type, request.body, response->status, response->body);
      });
  frame.window().Bind(
      wxEVT_TIMER, [run](wxTimerEvent&) { run->steps->step(); }, kStepTimerId);
  run->timer->Start(kStepPeriodMs, wxTIMER_CONTINUOUS);
}

}  // namespace yorl::smoke
