// The window's screens in their fixed order: each action and each chosen row goes to the first that takes it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/screens/screen.h"

namespace yorl {

class CloudScreen;
class MultiplayerScreen;
class ScreenHost;
class SlotsScreen;
class TradeScreen;

class ScreenList {
 public:
  // The window's screens over the host, in their order (screen_list.cpp, one line each).
  explicit ScreenList(ScreenHost& host);
  ~ScreenList();
  ScreenList(const ScreenList&) = delete;
  ScreenList& operator=(const ScreenList&) = delete;

  // The first screen that takes the action before the window's own layers; false when none did.
  bool takeFirst(Action action);
  // The first screen that takes the action; false when none did.
  bool takeAction(Action action);
  // The row goes to the screen that owns the menu; false when none does.
  bool takeRow(std::string_view menu, int row);
  void refresh();
  void tick(bool attentive);

  // The slots and backups screen: the other save screens and the smoke run read its save target.
  SlotsScreen& slots() { return *slots_; }
  const SlotsScreen& slots() const { return *slots_; }
  // The OneDrive screen: the window installs its front and reads whether saves wait for their upload.
  CloudScreen& cloud() { return *cloud_; }
  // The multiplayer rooms and their chat: the window installs the rooms and hands it the keys of the chat.
  MultiplayerScreen& multiplayer() { return *multiplayer_; }
  // The Trade Center: the window installs it.
  TradeScreen& trade() { return *trade_; }

 private:
  std::vector<std::unique_ptr<Screen>> screens_;
  SlotsScreen* slots_ = nullptr;
  CloudScreen* cloud_ = nullptr;
  MultiplayerScreen* multiplayer_ = nullptr;
  TradeScreen* trade_ = nullptr;
};

}  // namespace yorl
