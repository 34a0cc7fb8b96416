// The window manager's close request seen in the toolkit's native events (GTK), before a modal dialog's hold on the
// input drops it; elsewhere the watch hears nothing.
#include "app/window_close_watch.h"

#include <wx/evtloop.h>
#include <wx/window.h>

#include <algorithm>
#include <utility>
#include <vector>

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

namespace yorl {

#if defined(__WXGTK__)

namespace {

// The native library is loaded already with the toolkit; its headers are not part of the build.
using NativeEventHandler = void (*)(void* event, void* data);
using SetNativeEventHandler = void (*)(NativeEventHandler handler, void* data, void (*notify)(void*));
using HandleNativeEvent = void (*)(void* event);
using NativeEventType = int (*)(const void* event);
using NativeEventWindow = void* (*)(const void* event);
using NativeWidgetWindow = void* (*)(void* widget);

// The native event kind of a close request.
constexpr int kDeleteEvent = 0;

struct CloseWatchCalls {
  SetNativeEventHandler setHandler = nullptr;
  HandleNativeEvent handle = nullptr;
  // The same function as the toolkit installs it as its handler, which hands it a data pointer it does not read.
  NativeEventHandler standardHandler = nullptr;
  NativeEventType typeOf = nullptr;
  NativeEventWindow windowOf = nullptr;
  NativeWidgetWindow widgetWindow = nullptr;

  bool complete() const {
    return setHandler != nullptr && handle != nullptr && standardHandler != nullptr && typeOf != nullptr &&
           windowOf != nullptr && widgetWindow != nullptr;
  }
};

const CloseWatchCalls& closeWatchCalls() {
  static const CloseWatchCalls calls = [] {
    CloseWatchCalls found;
    found.setHandler = reinterpret_cast<SetNativeEventHandler>(dlsym(RTLD_DEFAULT, "gdk_event_handler_set"));
    found.handle = reinterpret_cast<HandleNativeEvent>(dlsym(RTLD_DEFAULT, "gtk_main_do_event"));
    found.standardHandler = reinterpret_cast<NativeEventHandler>(dlsym(RTLD_DEFAULT, "gtk_main_do_event"));
    found.typeOf = reinterpret_cast<NativeEventType>(dlsym(RTLD_DEFAULT, "gdk_event_get_event_type"));
    found.windowOf = reinterpret_cast<NativeEventWindow>(dlsym(RTLD_DEFAULT, "gdk_event_get_window"));
    found.widgetWindow = reinterpret_cast<NativeWidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    return found;
  }();
  return calls;
}

std::vector<WindowCloseWatch*>& closeWatches() {
  static std::vector<WindowCloseWatch*> all;
  return all;
}

void onNativeEvent(void* event, void*) {
  const CloseWatchCalls& calls = closeWatchCalls();
  if (calls.typeOf(event) == kDeleteEvent) {
    void* target = calls.windowOf(event);
    // A copy: the list must not change under the loop.
    const std::vector<WindowCloseWatch*> current = closeWatches();
    for (const WindowCloseWatch* watch : current) {
      void* widget = watch->window().GetHandle();
      if (target != nullptr && widget != nullptr && calls.widgetWindow(widget) == target) watch->closeRequested();
    }
  }
  // Every event goes on to the toolkit as it would without the watch.
  calls.handle(event);
}

// While the toolkit yields, a handler of its own sorts the events, and the standard one comes back afterwards.
bool toolkitYields() {
  const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  return loop != nullptr && loop->IsYielding();
}

void listenForCloses() {
  const CloseWatchCalls& calls = closeWatchCalls();
  if (calls.complete() && !toolkitYields()) calls.setHandler(&onNativeEvent, nullptr, nullptr);
}

}  // namespace

WindowCloseWatch::WindowCloseWatch(wxWindow& window, std::function<void()> requested)
    : window_(window), requested_(std::move(requested)) {
  closeWatches().push_back(this);
  listenForCloses();
}

WindowCloseWatch::~WindowCloseWatch() {
  std::vector<WindowCloseWatch*>& all = closeWatches();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // With nothing left to watch the toolkit handles its events alone again, as it set itself up to.
  const CloseWatchCalls& calls = closeWatchCalls();
  if (all.empty() && calls.complete() && !toolkitYields()) {
    calls.setHandler(calls.standardHandler, nullptr, nullptr);
  }
}

void WindowCloseWatch::keepListening() { listenForCloses(); }

#else

WindowCloseWatch::WindowCloseWatch(wxWindow& window, std::function<void()> requested)
    : window_(window), requested_(std::move(requested)) {}

WindowCloseWatch::~WindowCloseWatch() = default;

void WindowCloseWatch::keepListening() {}

#endif

}  // namespace yorl
