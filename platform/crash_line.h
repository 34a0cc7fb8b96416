// The last line a dying process leaves in its session log: the fault, its address and its module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace yorl::platform {

// Installs the handler of the fatal faults (on Linux the signals SIGSEGV, SIGBUS, SIGILL, SIGFPE
// and SIGABRT). It writes to the file with the given native handle (nothing when it is negative)
// "FATAL code=%08lX address=%p module_base=%p" followed by CR LF, where the code is the signal
// number and the address that of the faulting instruction, then directly the path of the module
// that holds that address (nothing when none does), and flushes the file. Then the system's own
// crash handling follows. Only async-signal-safe calls are made in the handler. Calling it again
// replaces the handle.
void installCrashLineHandler(int nativeHandle) noexcept;

// The crash line as the handler writes it, for a code, an address and a module (base and path;
// a zero base and an empty path for none). Exposed so that tests can compare with it.
std::string formatCrashLine(std::uint32_t code, std::uintptr_t address, std::uintptr_t moduleBase,
                            std::string_view modulePath);

}  // namespace yorl::platform
