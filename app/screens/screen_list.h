// The window's screens in their fixed order: each action and each chosen row goes to the first that takes it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/screens/screen.h"

namespace yorl {

class CloudScreen;
class ScreenHost;
class SlotsScreen;

class ScreenList {
 public:
  // The window's screens over the host, in their order (screen_list.cpp, one line each).
  explicit ScreenList(ScreenHost& host);
  ~ScreenList();
  ScreenList(const ScreenList&) = delete;
  ScreenList& operator=(const ScreenList&) = delete;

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

 private:
  std::vector<std::unique_ptr<Screen>> screens_;
  SlotsScreen* slots_ = nullptr;
  CloudScreen* cloud_ = nullptr;
};

}  // namespace yorl
