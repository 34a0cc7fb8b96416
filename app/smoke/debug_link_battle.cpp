// A link battle played through the real online session against the game API's smoke documents: the walk to the
// reception, the battle room opened through the room prompts, the battle root and move menus, a move description,
// Escape without surrender, the controller's status shortcuts and battle profile, and the result of the opponent's
// cancellation. The sign-in and the game state are put back afterwards.
#include "app/smoke/debug_link_battle.h"

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include <wx/textdlg.h>
#include <nlohmann/json.hpp>

#include "app/screens/account/account_screen.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/screen_list.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_servers.h"
#include "app/window_face.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/action.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "io/controller/controller_actions.h"
#include "online/online_session.h"

namespace yorl::smoke {

namespace {

constexpr const char* kCenterRoom = "klang_center";
constexpr const char* kRoomName = "Smoke";
// A fixed dummy of the room form; it opens nothing and is never logged.
constexpr const char* kRoomPassword = "rauf";

constexpr std::uint32_t kButtonY = 0x8000;
constexpr std::uint32_t kButtonLB = 0x0100;

OnlineSession& sessionOf(WindowFace& frame) {
  auto* account = dynamic_cast<shell::SessionOnlineAccount*>(frame.onlineAccount());
  if (account == nullptr) throw std::runtime_error("Smoke online session missing");
  return account->session();
}

// Chooses the online screen's row whose text begins with the label; false when the screen has none.
bool chooseOnlineRow(GameParts& game, OnlineSession& session, const std::string& label) {
  const std::vector<std::string>& rows = game.menus().rows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (!rows[row].starts_with(label)) continue;
    session.choose(static_cast<int>(row));
    return true;
  }
  return false;
}

// The name of the world's link battle reception in the game's language; empty when the world has none.
std::string receptionName(GameParts& game) {
  for (const auto& [room, record] : game.database->maps) {
    for (const Actor& actor : record.actors) {
      if (actor.role == "link_battle") return actor.name.render(game.localization);
    }
  }
  return {};
}

}  // namespace

Zevuduz linkBattleZevuduz(const Database& database) {
  Zevuduz zevuduz;
  zevuduz.species = 25;
  zevuduz.level = 40;
  zevuduz.moves = {ZevuduzMove{"tackle", 35, 0, {}}, ZevuduzMove{"quick", 30, 0, {}}};
  zevuduz.hp = zevuduzStat(database.species.at(zevuduz.species), zevuduz, 0);
  return zevuduz;
}

bool settleOnlineAccount(WindowFace& frame, const std::function<bool()>& done) {
  return settleUntil(
      done,
      [&frame] {
        yieldToolkit();
        frame.onlineAccount()->poll();
        frame.refresh();
      },
      settleLimit(), systemWaitClock());
}

void openSmokeBattleRoom(WindowFace& frame) {
  GameParts& game = frame.parts();
  OnlineSession& session = sessionOf(frame);
  std::deque<std::string> answers = {kRoomName, kRoomPassword};
  HookSwap prompts(frame.screens().account().forms().promptRunner,
                   std::function<int(wxTextEntryDialog&)>([&answers](wxTextEntryDialog& dialog) {
                     if (answers.empty()) return static_cast<int>(wxID_CANCEL);
                     dialog.SetValue(wxString::FromUTF8(answers.front()));
                     answers.pop_front();
                     return static_cast<int>(wxID_OK);
                   }));
  chooseOnlineRow(game, session, game.localize("account.create_room", "Create battle room"));
  settleOnlineAccount(frame, [&] { return !session.isBusy() && session.screen() == "team"; });
  chooseOnlineRow(game, session, game.localize("online_flow.team_confirm", "Battle with this team"));
  settleOnlineAccount(frame, [&] { return !session.isBusy() && session.linkBattleActive(); });
}

void linkBattleChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  test::GameServerStandIn& server = run.servers.gameServer();

  const State saved = game.state;
  const std::string savedSignIn = frame.onlineAccount()->credentialsJson();

  State fixture = saved;
  // The ground floor of the world's Zevuduz center, just inside its door; the stairs lead up to the reception.
  fixture.map = kCenterRoom;
  fixture.x = 1;
  fixture.y = 2;
  fixture.party = {linkBattleZevuduz(frame.database())};
  setSmokeState(frame, fixture);
  game.takeOutputs();
  frame.onlineAccount()->restoreSignIn(SmokeServers::smokeSignIn());

  const auto presented = [&game] { return game.outputQueue().lastText(); };
  const std::string stairs = game.localize("objects.stairs_up", "Stairs up");
  game.action(Action::Status);
  for (int step = 0; step < 100 && !presented().starts_with(stairs); ++step) game.action(Action::KeyDown);
  report.check(presented().starts_with(stairs), "native center stairs present");

  game.action(Action::Confirm);
  game.takeOutputs();
  game.action(Action::Status);
  report.check(presented().starts_with(receptionName(game)), "native link reception present");

  game.action(Action::Confirm);
  // The reception asks the window for the account screen: the window's next refresh opens it; a request kept for
  // after the current step is opened by its key instead.
  ActionFlow& flow = game.flow();
  const bool handedOver = frame.requestsWaiting() == std::vector<Action>{Action::AccountMenu};
  report.check(handedOver || flow.deferredFrameAction == Action::AccountMenu, "native reception requests online");
  flow.deferredFrameAction.reset();
  if (handedOver)
    frame.refresh();
  else
    frame.fire(Action::AccountMenu, WindowFace::InputSource::Keyboard);
  openSmokeBattleRoom(frame);
  frame.refresh();
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kSpace);
  // The battle root as this world's catalog names it: the link battle heading, then its first row, "Fight".
  const std::string battleRoot = game.localize("battle_menu.link_heading", "Link Battle") + ". " +
                                 game.localize("battle_menu.fight", "Fight") + ".";
  report.check(frame.lastSpokenText() == battleRoot + " 1 von 4", "native online uses normal battle root");

  pressKey(frame, keys::kSpace);
  report.check(frame.lastSpokenText().starts_with("Tackle, AP 35 von 35"),
               "native online focuses first attack without back entry");
  frame.fire(Action::Explain, WindowFace::InputSource::Keyboard);
  report.check(frame.lastSpokenText().find("Genauigkeit") != std::string::npos,
               "native online move description reaches speech");
  pressKey(frame, keys::kEscape);
  report.check(frame.lastSpokenText().starts_with(battleRoot), "native online Escape returns without surrender");

  ControllerButtonState buttons = defaultControllerButtonState();
  const auto controller = [&](std::uint32_t mask, std::uint32_t leftTrigger, std::uint64_t at, bool fire) {
    ControllerState state;
    state.connected = true;
    state.buttons = mask;
    state.leftTrigger = leftTrigger;
    for (std::int32_t action : mapControllerButtons(buttons, state, at, false)) {
      if (fire) frame.fire(static_cast<Action>(action), WindowFace::InputSource::Keyboard);
    }
  };
  controller(kButtonY, 0, 100, true);
  controller(0, 0, 200, false);
  report.check(frame.lastSpokenText().find("Prozent") != std::string::npos,
               "native online controller Y reads foe status");
  controller(0, 255, 300, true);
  controller(0, 0, 400, false);
  report.check(frame.lastSpokenText().find("Dein Dizirud:") != std::string::npos,
               "native online controller LT reads both combatants");
  controller(kButtonLB, 0, 500, true);
  controller(0, 0, 600, false);
  controller(0, 0, 1200, true);
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kDown);
  frame.fire(Action::Explain, WindowFace::InputSource::Keyboard);
  const std::string profile = frame.lastSpokenText();
  report.check(profile.find("Initiative") != std::string::npos && profile.find("Orden") == std::string::npos,
               "native online LB opens unboosted battle profile");

  server.finishSmokeBattle();
  OnlineSession& session = sessionOf(frame);
  settleOnlineAccount(frame, [&] { return frame.lastSpokenText().find("SmokeBob") != std::string::npos; });
  report.check(frame.lastSpokenText().find("Sieg! Du hast SmokeBob besiegt!") != std::string::npos,
               "native online named result");
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kEscape);
  settleOnlineAccount(frame, [&] { return !session.isBusy(); });
  report.check(!session.isOpen(), "native online result closes cleanly");

  // Put back what the group changed: the sign-in (or none), the state and the start menu.
  const nlohmann::json before = nlohmann::json::parse(savedSignIn.empty() ? std::string("{}") : savedSignIn);
  if (!before.value("token", std::string()).empty()) {
    frame.onlineAccount()->restoreSignIn(savedSignIn);
  } else {
    session.open(0);
    chooseOnlineRow(game, session, game.localize("account.sign_out", "Sign out"));
    settleOnlineAccount(frame, [&] { return !session.isBusy() && session.username().empty(); });
    if (session.isOpen()) session.back();
  }
  setSmokeState(frame, saved);
  game.startScreen().startMenu();
  frame.refresh();
}

}  // namespace yorl::smoke
