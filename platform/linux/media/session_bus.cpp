// Linux: the session bus address through GIO's lookup, which launches a bus the way the other libraries would.
#include "platform/session_bus.h"

#include <cstdlib>

#include <gio/gio.h>

namespace yorl::platform {

namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
// An address both bus libraries refuse without starting anything.
constexpr const char* kNoBus = "disabled:";

}  // namespace

void settleSessionBus() {
  if (const char* current = std::getenv(kAddressVariable); current != nullptr) {
    if (*current != '\0') return;
    // An empty address would make the bus libraries launch a bus as well.
    ::unsetenv(kAddressVariable);
  }
  GError* error = nullptr;
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  ::setenv(kAddressVariable, address != nullptr && *address != '\0' ? address : kNoBus, 1);
  g_free(address);
  if (error != nullptr) g_error_free(error);
}

}  // namespace yorl::platform
