// The window's screens in their order, one line each, and the walks over them.
#include "app/screens/screen_list.h"

#include <algorithm>

#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/screen_host.h"
#include "app/screens/slots/slots_screen.h"
#include "app/screens/trade/trade_screen.h"

namespace yorl {

namespace {

template <class ScreenType>
ScreenType& add(std::vector<std::unique_ptr<Screen>>& screens, std::unique_ptr<ScreenType> screen) {
  ScreenType& made = *screen;
  screens.push_back(std::move(screen));
  return made;
}

}  // namespace

ScreenList::ScreenList(ScreenHost& host) {
  auto slots = std::make_unique<SlotsScreen>(host);
  // The chat keys and an open rooms' screen come before the Trade Center and the save screens.
  multiplayer_ = &add(screens_, std::make_unique<MultiplayerScreen>(host));
  trade_ = &add(screens_, std::make_unique<TradeScreen>(host));
  // The cloud menu's own keys (back, the renames) come before the slot commands; a load or a new game asks its
  // source there first.
  cloud_ = &add(screens_, std::make_unique<CloudScreen>(host, *slots));
  slots_ = &add(screens_, std::move(slots));
}

ScreenList::~ScreenList() = default;

bool ScreenList::takeFirst(Action action) {
  return std::any_of(screens_.begin(), screens_.end(),
                     [action](const std::unique_ptr<Screen>& screen) { return screen->takeFirst(action); });
}

bool ScreenList::takeAction(Action action) {
  return std::any_of(screens_.begin(), screens_.end(),
                     [action](const std::unique_ptr<Screen>& screen) { return screen->takeAction(action); });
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

void ScreenList::tick(bool attentive) {
  for (const std::unique_ptr<Screen>& screen : screens_) screen->tick(attentive);
}

}  // namespace yorl
