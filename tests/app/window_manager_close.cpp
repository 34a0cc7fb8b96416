// The X protocol's close request (a WM_PROTOCOLS client message naming WM_DELETE_WINDOW) sent to a window of this
// program, over the toolkit's own display connection. The libraries are loaded already with the toolkit; their
// headers are not part of the build.
#include "window_manager_close.h"

#include <dlfcn.h>

#include <cstring>

#include <wx/window.h>

namespace yorl::test {

namespace {

// The X client message event as the X library lays it out: the fields of the event's head, then five longs of data,
// inside the 24 longs every X event takes.
struct CloseRequestMessage {
  int type;
  unsigned long serial;
  int sendEvent;
  void* display;
  unsigned long window;
  unsigned long messageType;
  int format;
  long data[5];
};
constexpr int kClientMessageType = 33;

}  // namespace

bool sendWindowManagerClose(wxWindow& window) {
  const auto widgetWindow = reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  const auto windowId = reinterpret_cast<unsigned long (*)(void*)>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
  const auto display = reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "gdk_x11_get_default_xdisplay"));
  const auto atom = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(dlsym(RTLD_DEFAULT, "XInternAtom"));
  const auto send =
      reinterpret_cast<int (*)(void*, unsigned long, int, long, void*)>(dlsym(RTLD_DEFAULT, "XSendEvent"));
  const auto flush = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "XFlush"));
  if (!widgetWindow || !windowId || !display || !atom || !send || !flush || window.GetHandle() == nullptr) return false;
  void* native = widgetWindow(window.GetHandle());
  void* connection = display();
  if (native == nullptr || connection == nullptr) return false;
  CloseRequestMessage message{};
  message.type = kClientMessageType;
  message.display = connection;
  message.window = windowId(native);
  message.messageType = atom(connection, "WM_PROTOCOLS", 0);
  message.format = 32;
  message.data[0] = static_cast<long>(atom(connection, "WM_DELETE_WINDOW", 0));
  long event[24] = {};
  static_assert(sizeof(message) <= sizeof(event));
  std::memcpy(event, &message, sizeof(message));
  if (send(connection, message.window, 0, 0, event) == 0) return false;
  flush(connection);
  return true;
}

}  // namespace yorl::test
