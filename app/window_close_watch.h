// The window manager's request to close a top-level window, heard also while a modal dialog is open: the toolkit drops
// the request then, and the window would not answer a close at all.
#pragma once

#include <functional>

class wxWindow;

namespace yorl {

class WindowCloseWatch {
 public:
  // `requested` is called for every close request of the window manager to the window, before the toolkit handles (or
  // drops) it; it should only note the request, as it runs inside the toolkit's event dispatch.
  WindowCloseWatch(wxWindow& window, std::function<void()> requested);
  ~WindowCloseWatch();
  WindowCloseWatch(const WindowCloseWatch&) = delete;
  WindowCloseWatch& operator=(const WindowCloseWatch&) = delete;

  // The toolkit puts its own event handling back whenever it has yielded to its pending events, which would leave the
  // watch deaf: called regularly (the window's tick), this listens again.
  void keepListening();

  // Called by the toolkit's event handling for one event of the window (internal).
  void closeRequested() const { requested_(); }
  wxWindow& window() const { return window_; }

 private:
  wxWindow& window_;
  std::function<void()> requested_;
};

}  // namespace yorl
