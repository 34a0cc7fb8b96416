// Every key the open menu bar's native menus receive, told before the menus handle it: the bar answers a key that the
// toolkit's menus turn into no menu event of their own (GTK only; elsewhere nothing is told).
#pragma once

#include <functional>
#include <utility>
#include <vector>

class wxMenu;
class wxMenuBar;

namespace yorl {

class MenuKeyListener {
 public:
  // Listens to the bar's native widget and to every menu and submenu in it as they stand now.
  MenuKeyListener(wxMenuBar& bar, std::function<void()> pressed);
  MenuKeyListener(const MenuKeyListener&) = delete;
  MenuKeyListener& operator=(const MenuKeyListener&) = delete;
  // Stops listening; the native widgets may outlive the listener.
  ~MenuKeyListener();

  // Runs the listener's function, as a key reaching one of the menus does.
  void keyPressed() const { pressed_(); }

 private:
  void listenTo(void* widget);
  void listenToMenu(wxMenu& menu);

  std::function<void()> pressed_;
  // Each native widget with the handler connected to it.
  std::vector<std::pair<void*, unsigned long>> connections_;
};

}  // namespace yorl
