// The key presses of the menu bar's native menus (GTK only): a handler on each menu's widget that runs before the
// menu's own handling and lets it go on.
#include "app/menu_bar/menu_keys.h"

#include <wx/menu.h>

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

namespace yorl {

#if defined(__WXGTK__)

namespace {

// The native library is loaded already with the toolkit; its headers are not part of the build.
using KeySignalHandler = void (*)();
using ConnectKeySignal = unsigned long (*)(void* instance, const char* signal, KeySignalHandler handler, void* data,
                                           void* destroyData, int flags);
using DisconnectKeySignal = void (*)(void* instance, unsigned long handler);

struct MenuKeyCalls {
  ConnectKeySignal connect = nullptr;
  DisconnectKeySignal disconnect = nullptr;
};

const MenuKeyCalls& menuKeyCalls() {
  static const MenuKeyCalls calls = [] {
    MenuKeyCalls found;
    found.connect = reinterpret_cast<ConnectKeySignal>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    found.disconnect = reinterpret_cast<DisconnectKeySignal>(dlsym(RTLD_DEFAULT, "g_signal_handler_disconnect"));
    return found;
  }();
  return calls;
}

// False: the menu goes on to handle the key itself.
int keyReached(void*, void*, void* listener) {
  static_cast<const MenuKeyListener*>(listener)->keyPressed();
  return 0;
}

}  // namespace

MenuKeyListener::MenuKeyListener(wxMenuBar& bar, std::function<void()> pressed) : pressed_(std::move(pressed)) {
  const MenuKeyCalls& calls = menuKeyCalls();
  if (calls.connect == nullptr || calls.disconnect == nullptr) return;
  listenTo(bar.GetHandle());
  for (std::size_t position = 0; position < bar.GetMenuCount(); ++position) listenToMenu(*bar.GetMenu(position));
}

MenuKeyListener::~MenuKeyListener() {
  for (const auto& [widget, handler] : connections_) menuKeyCalls().disconnect(widget, handler);
}

void MenuKeyListener::listenTo(void* widget) {
  if (widget == nullptr) return;
  const unsigned long handler = menuKeyCalls().connect(
      widget, "key-press-event", reinterpret_cast<KeySignalHandler>(&keyReached), this, nullptr, 0);
  if (handler != 0) connections_.emplace_back(widget, handler);
}

void MenuKeyListener::listenToMenu(wxMenu& menu) {
  listenTo(menu.m_menu);
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSubMenu()) listenToMenu(*item->GetSubMenu());
  }
}

#else

MenuKeyListener::MenuKeyListener(wxMenuBar&, std::function<void()> pressed) : pressed_(std::move(pressed)) {}

MenuKeyListener::~MenuKeyListener() = default;

void MenuKeyListener::listenTo(void*) {}

void MenuKeyListener::listenToMenu(wxMenu&) {}

#endif

}  // namespace yorl
