// The Trade Center's screen: its command opens it, and while it is open it takes every action.
#include "app/screens/trade/trade_screen.h"

#include "app/screens/screen_host.h"
#include "game/game_parts.h"
#include "io/controller/window_controller.h"
#include "io/speech/speech_output.h"

namespace yorl {

TradeScreen::TradeScreen(ScreenHost& host) : host_(host) {}

TradeScreen::~TradeScreen() = default;

bool TradeScreen::takeFirst(Action action) { return take(action, true); }

bool TradeScreen::takeRequestFirst(Action request) { return take(request, false); }

bool TradeScreen::take(Action action, bool key) {
  GameParts& game = host_.parts();
  // The table view's details take every action as it is, the trade's keys among them.
  if (game.table().tableViewOpen() && game.menus().current() == "details") return false;
  const bool tradeAction = action == Action::InteractionCommand || (action == Action::AccountMenu && game.state.trade);
  if (!trade_ || !(tradeAction || trade_->isOpen())) return false;
  if (host_.cloudInstalling()) {
    refuse(host_, "windows.cloud.import_busy", "A cloud save is being installed. Please wait a moment.");
  }
  if (key) {
    host_.controller().resetPresses();
    host_.speech().espeak().cancel();
  }
  if (trade_->isOpen())
    trade_->action(action);
  else
    trade_->open();
  host_.refresh();
  return true;
}

void TradeScreen::tick(bool) {
  if (trade_) trade_->poll();
}

}  // namespace yorl
