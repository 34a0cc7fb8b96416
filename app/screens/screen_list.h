// The window's screens in their fixed order: each action and each chosen row goes to the first that takes it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/action_walk.h"
#include "app/screens/screen.h"

namespace yorl {

class AccountScreen;
class CloudScreen;
class MultiplayerScreen;
class OnlineSavesScreen;
class ScreenHost;
class SlotsScreen;
class TradeScreen;
class UpdateScreen;

// Where on the road of an action (app/action_walk.h) a screen takes it: ahead of everything the window does with an
// action (the guard while a cloud save installs, the cut of the voice, the input log), once the window logged it but
// before its own commands (quit, repeat, the vibration test, the name dialogs), or after those, just before the game.
enum class ScreenRoad { ahead, beforeCommands, beforeGame };

class ScreenList {
 public:
  // The window's screens over the host, in their order (screen_list.cpp, one line each).
  explicit ScreenList(ScreenHost& host);
  ~ScreenList();
  ScreenList(const ScreenList&) = delete;
  ScreenList& operator=(const ScreenList&) = delete;

  // The first screen that takes the action before the window's own layers; false when none did. A key goes to the
  // screens' takeFirst, a request to their takeRequestFirst.
  bool takeFirst(Action action, ActionOrigin origin);
  // The first screen at that place of the road that takes the action; false when none did. A key goes to the
  // screens' takeAction, a request to their takeRequest.
  bool takeAction(Action action, ScreenRoad road, ActionOrigin origin);
  // The row goes to the screen that owns the menu; false when none does.
  bool takeRow(std::string_view menu, int row);
  void refresh();
  void tick(bool attentive);
  // A screen of the window's tests, last on the road before the game, over the window's own host.
  Screen& addLast(std::unique_ptr<Screen> screen);
  ScreenHost& host() { return host_; }

  // The slots and backups screen: the other save screens and the smoke run read its save target.
  SlotsScreen& slots() { return *slots_; }
  const SlotsScreen& slots() const { return *slots_; }
  // The OneDrive screen: the window installs its front and reads whether saves wait for their upload.
  CloudScreen& cloud() { return *cloud_; }
  // The update check: the window starts it, shows its result in the tick and starts its installer at close.
  UpdateScreen& update() { return *update_; }
  // The online account: the other online sessions are made over it, the window reads its link battle and report.
  AccountScreen& account() { return *account_; }
  // The online saves: the other save screens open and unbind them, the trade saves through them.
  OnlineSavesScreen& onlineSaves() { return *onlineSaves_; }
  // The multiplayer rooms and their chat: the window installs the rooms and hands it the keys of the chat.
  MultiplayerScreen& multiplayer() { return *multiplayer_; }
  // The Trade Center: the window installs it.
  TradeScreen& trade() { return *trade_; }

 private:
  template <class ScreenType>
  ScreenType& add(std::unique_ptr<ScreenType> screen, ScreenRoad road = ScreenRoad::beforeGame);

  ScreenHost& host_;
  std::vector<std::unique_ptr<Screen>> screens_;
  // Each screen's place on the road of an action.
  std::vector<ScreenRoad> roads_;
  SlotsScreen* slots_ = nullptr;
  CloudScreen* cloud_ = nullptr;
  UpdateScreen* update_ = nullptr;
  AccountScreen* account_ = nullptr;
  OnlineSavesScreen* onlineSaves_ = nullptr;
  MultiplayerScreen* multiplayer_ = nullptr;
  TradeScreen* trade_ = nullptr;
};

}  // namespace yorl
