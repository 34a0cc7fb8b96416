// The window's screens in their order, one line each, and the walks over them.
#include "app/screens/screen_list.h"

#include <algorithm>

#include "app/screens/account/account_screen.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/online_saves/online_saves_screen.h"
#include "app/screens/screen_host.h"
#include "app/screens/slots/slots_screen.h"
#include "app/screens/trade/trade_screen.h"
#include "app/screens/update/update_screen.h"

namespace yorl {

template <class ScreenType>
ScreenType& ScreenList::add(std::unique_ptr<ScreenType> screen, ScreenRoad road) {
  ScreenType& made = *screen;
  screens_.push_back(std::move(screen));
  roads_.push_back(road);
  return made;
}

ScreenList::ScreenList(ScreenHost& host) : host_(host) {
  auto slots = std::make_unique<SlotsScreen>(host);
  // The cloud menu's own keys (back, the renames) come before the slot commands; a load or a new game asks its
  // source there first.
  cloud_ = &add(std::make_unique<CloudScreen>(host, *slots));
  slots_ = &add(std::move(slots));
  account_ = &add(std::make_unique<AccountScreen>(host), ScreenRoad::beforeCommands);
  // Their own commands, and every action while their menu is open, come before the window's.
  onlineSaves_ = &add(std::make_unique<OnlineSavesScreen>(host, *slots_, *cloud_), ScreenRoad::ahead);
  update_ = &add(std::make_unique<UpdateScreen>(host));
  // After the account: the rooms' command and an open rooms' screen; their chat keys, and the Trade Center's, come
  // first of all (takeFirst), the rooms before the trade.
  multiplayer_ = &add(std::make_unique<MultiplayerScreen>(host), ScreenRoad::beforeCommands);
  trade_ = &add(std::make_unique<TradeScreen>(host), ScreenRoad::beforeCommands);
}

ScreenList::~ScreenList() = default;

bool ScreenList::takeFirst(Action action, ActionOrigin origin) {
  return std::any_of(screens_.begin(), screens_.end(), [action, origin](const std::unique_ptr<Screen>& screen) {
    return origin == ActionOrigin::key ? screen->takeFirst(action) : screen->takeRequestFirst(action);
  });
}

bool ScreenList::takeAction(Action action, ScreenRoad road, ActionOrigin origin) {
  for (std::size_t i = 0; i < screens_.size(); ++i) {
    if (roads_[i] != road) continue;
    Screen& screen = *screens_[i];
    if (origin == ActionOrigin::key ? screen.takeAction(action) : screen.takeRequest(action)) return true;
  }
  return false;
}

bool ScreenList::takeRow(std::string_view menu, int row) {
  for (const std::unique_ptr<Screen>& screen : screens_) {
    const std::span<const std::string_view> ids = screen->menuIds();
    if (std::find(ids.begin(), ids.end(), menu) == ids.end()) continue;
    screen->rowChosen(menu, row);
    return true;
  }
  return false;
}

void ScreenList::refresh() {
  for (const std::unique_ptr<Screen>& screen : screens_) screen->refresh();
}

Screen& ScreenList::addLast(std::unique_ptr<Screen> screen) { return add(std::move(screen)); }

void ScreenList::tick(bool attentive) {
  for (const std::unique_ptr<Screen>& screen : screens_) screen->tick(attentive);
}

}  // namespace yorl
