// The window's multiplayer rooms: the multiplayer session over the window's online account, its realtime requests
// sent to the run's game server and its room connection driven by the window's tick.
#include "app/game_frame.h"
#include "app/inert_services.h"
#include "app/multiplayer_rooms.h"
#include "app/screens/account/online_account_service.h"
#include "net/http_transport.h"
#include "online/trade_progress.h"
#include "online/trade_session.h"

namespace yorl {

std::unique_ptr<shell::MultiplayerRooms> GameFrame::makeMultiplayerRooms() {
  if (environment_.multiplayerRooms) return environment_.multiplayerRooms();
  auto* account = dynamic_cast<shell::SessionOnlineAccount*>(onlineAccount());
  if (!environment_.sharedWorld || account == nullptr) return std::make_unique<shell::InertMultiplayerRooms>();
  MultiplayerDriverHooks hooks;
  hooks.endpoint = gameServerEndpoint();
  hooks.makeTransport = gameServerTransport();
  hooks.dialogOpen = [this] { return busy_; };
  // The session's nickname and report prompts: the window's modal text entry, the prompt as message and caption.
  hooks.askText = [this](const std::string& prompt, const std::string& value) {
    return askText(prompt, prompt, value, 2000);
  };
  // The window's Trade Center, built before the rooms: a confirmed trade encounter opens it on the agreed trade, and
  // a lost room connection abandons the trade it runs.
  MultiplayerNeighbours neighbours;
  if (auto* trade = dynamic_cast<TradeSession*>(trade_.get())) {
    neighbours.tradeActive = [trade] { return trade->isTradeActive(); };
    neighbours.tradeBusy = [trade] { return trade->isOpen() || trade->isBusy(); };
    neighbours.abandonTrade = [trade] { trade->progress().abandon(); };
    neighbours.openEncounterTrade = [trade](const std::string& id) { trade->openEncounterTrade(id, 1); };
  }
  return std::make_unique<shell::SessionMultiplayerRooms>(
      *game_, account->session(), std::move(hooks), [this] { refresh(); }, std::move(neighbours));
}

}  // namespace yorl
