// The focus of a choice's inner native widgets passed on to the choice (GTK only).
#include "app/choice_focus.h"

#include <wx/choice.h>

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

namespace yorl {

#if defined(__WXGTK__)

namespace {

// The native library is loaded already with the toolkit; its headers are not part of the build.
using SignalHandler = void (*)();
using ConnectSignal = unsigned long (*)(void* instance, const char* signal, SignalHandler handler, void* data,
                                        void* destroyData, int flags);
using ChildVisitor = void (*)(void* child, void* data);
using VisitChildren = void (*)(void* container, ChildVisitor visit, void* data);
using IsContainer = int (*)(void* instance, unsigned long type);
using ContainerType = unsigned long (*)();
using WidgetCall = void (*)(void* widget);
using WidgetQuery = int (*)(void* widget);

struct NativeCalls {
  ConnectSignal connect = nullptr;
  VisitChildren forAll = nullptr;
  IsContainer isA = nullptr;
  ContainerType containerType = nullptr;
  WidgetQuery canFocus = nullptr;
  WidgetCall grabFocus = nullptr;

  bool complete() const {
    return connect != nullptr && forAll != nullptr && isA != nullptr && containerType != nullptr &&
           canFocus != nullptr && grabFocus != nullptr;
  }
};

const NativeCalls& nativeCalls() {
  static const NativeCalls calls = [] {
    NativeCalls found;
    found.connect = reinterpret_cast<ConnectSignal>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    found.forAll = reinterpret_cast<VisitChildren>(dlsym(RTLD_DEFAULT, "gtk_container_forall"));
    found.isA = reinterpret_cast<IsContainer>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    found.containerType = reinterpret_cast<ContainerType>(dlsym(RTLD_DEFAULT, "gtk_container_get_type"));
    found.canFocus = reinterpret_cast<WidgetQuery>(dlsym(RTLD_DEFAULT, "gtk_widget_get_can_focus"));
    found.grabFocus = reinterpret_cast<WidgetCall>(dlsym(RTLD_DEFAULT, "gtk_widget_grab_focus"));
    return found;
  }();
  return calls;
}

// The handlers return false, so the native widget goes on with its own handling of the focus.
int innerFocusIn(void*, void*, void* choice) {
  static_cast<wxChoice*>(choice)->GTKHandleFocusIn();
  return 0;
}

int innerFocusOut(void*, void*, void* choice) {
  // Through the window's public face: the choice's own handling (a popup keeps the focus) still decides.
  static_cast<wxWindow*>(static_cast<wxChoice*>(choice))->GTKHandleFocusOut();
  return 0;
}

struct Visit {
  const NativeCalls& calls;
  wxChoice& choice;
};

// Every inner widget, the internal ones included: the button that takes the focus is one of them. The widgets go with
// the choice's native widget, so no handler outlives the choice.
void followInner(void* widget, void* data) {
  const Visit& visit = *static_cast<Visit*>(data);
  visit.calls.connect(widget, "focus-in-event", reinterpret_cast<SignalHandler>(&innerFocusIn), &visit.choice, nullptr,
                      0);
  visit.calls.connect(widget, "focus-out-event", reinterpret_cast<SignalHandler>(&innerFocusOut), &visit.choice,
                      nullptr, 0);
  if (visit.calls.isA(widget, visit.calls.containerType()) != 0) visit.calls.forAll(widget, &followInner, data);
}

struct Search {
  const NativeCalls& calls;
  void* found = nullptr;
};

void findFocusable(void* widget, void* data) {
  Search& search = *static_cast<Search*>(data);
  if (search.found != nullptr) return;
  if (search.calls.canFocus(widget) != 0) {
    search.found = widget;
  } else if (search.calls.isA(widget, search.calls.containerType()) != 0) {
    search.calls.forAll(widget, &findFocusable, data);
  }
}

}  // namespace

void followChoiceFocus(wxChoice& choice) {
  const NativeCalls& calls = nativeCalls();
  if (!calls.complete() || choice.m_widget == nullptr) return;
  Visit visit{calls, choice};
  calls.forAll(choice.m_widget, &followInner, &visit);
}

void focusChoice(wxChoice& choice) {
  // The toolkit's own call first: the choice counts as focused from now on, as any control does.
  choice.SetFocus();
  const NativeCalls& calls = nativeCalls();
  if (!calls.complete() || choice.m_widget == nullptr) return;
  Search search{calls};
  calls.forAll(choice.m_widget, &findFocusable, &search);
  if (search.found != nullptr) calls.grabFocus(search.found);
}

#else

void followChoiceFocus(wxChoice&) {}

void focusChoice(wxChoice& choice) { choice.SetFocus(); }

#endif

}  // namespace yorl
