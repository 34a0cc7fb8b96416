// Linux crash line: a fatal-signal handler that finds the faulting module in /proc/self/maps.
#include "platform/crash_line.h"

#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace yorl::platform {

namespace {

std::atomic<int> gCrashHandle{-1};

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// A fault on an exhausted stack still needs room to run the handler.
constexpr std::size_t kAltStackSize = 64 * 1024;
alignas(16) char gAltStack[kAltStackSize];

// Fixed-size text builder without allocation, usable inside the signal handler.
struct LineBuffer {
  char data[4608];
  std::size_t length = 0;

  void put(char c) {
    if (length < sizeof(data)) data[length++] = c;
  }
  void put(const char* text, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) put(text[i]);
  }
  void put(const char* text) { put(text, std::strlen(text)); }
  void hex(std::uintptr_t value, int minDigits, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[2 * sizeof(std::uintptr_t)];
    int count = 0;
    do {
      reversed[count++] = digits[value & 0xF];
      value >>= 4;
    } while (value != 0);
    for (int i = count; i < minDigits; ++i) put('0');
    while (count > 0) put(reversed[--count]);
  }
  // The C library's "%p": "(nil)" for null, else "0x" and lower-case digits.
  void pointer(std::uintptr_t value) {
    if (value == 0) {
      put("(nil)");
    } else {
      put("0x");
      hex(value, 1, false);
    }
  }
};

void buildCrashLine(LineBuffer& out, std::uint32_t code, std::uintptr_t address, std::uintptr_t base, const char* path,
                    std::size_t pathLength) {
  out.put("FATAL code=");
  out.hex(code, 8, true);
  out.put(" address=");
  out.pointer(address);
  out.put(" module_base=");
  out.pointer(base);
  out.put("\r\n");
  out.put(path, pathLength);
}

bool parseHex(const char*& cursor, const char* end, std::uintptr_t& value) {
  value = 0;
  const char* start = cursor;
  while (cursor < end) {
    const char c = *cursor;
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) break;
    value = (value << 4) | static_cast<std::uintptr_t>(digit);
    ++cursor;
  }
  return cursor != start;
}

void skipField(const char*& cursor, const char* end) {
  while (cursor < end && *cursor != ' ') ++cursor;
  while (cursor < end && *cursor == ' ') ++cursor;
}

// The state of the walk through the memory map; static because the handler runs on a small stack.
struct ModuleSearch {
  std::uintptr_t address = 0;
  // The latest file mapping with offset 0: where that file's image begins.
  char imagePath[4096];
  std::size_t imagePathLength = 0;
  std::uintptr_t imageStart = 0;
  // The result.
  char path[4096];
  std::size_t pathLength = 0;
  std::uintptr_t base = 0;
  bool found = false;
};

ModuleSearch gSearch;

// One line of /proc/self/maps: "start-end perms offset dev inode   path".
void examineMapLine(ModuleSearch& search, const char* line, std::size_t length) {
  const char* cursor = line;
  const char* end = line + length;
  std::uintptr_t start = 0;
  std::uintptr_t stop = 0;
  std::uintptr_t offset = 0;
  if (!parseHex(cursor, end, start) || cursor >= end || *cursor != '-') return;
  ++cursor;
  if (!parseHex(cursor, end, stop)) return;
  skipField(cursor, end);  // to perms
  skipField(cursor, end);  // to offset
  if (!parseHex(cursor, end, offset)) return;
  skipField(cursor, end);  // to dev
  skipField(cursor, end);  // to inode
  skipField(cursor, end);  // to path
  const char* path = cursor;
  const std::size_t pathLength = static_cast<std::size_t>(end - cursor);
  // Anonymous memory, the stack, the heap and the kernel's pages belong to no module.
  const bool isFile = pathLength > 0 && path[0] == '/';
  if (isFile && offset == 0 && pathLength <= sizeof(search.imagePath)) {
    std::memcpy(search.imagePath, path, pathLength);
    search.imagePathLength = pathLength;
    search.imageStart = start;
  }
  if (search.found || search.address < start || search.address >= stop || !isFile) return;
  if (pathLength > sizeof(search.path)) return;
  std::memcpy(search.path, path, pathLength);
  search.pathLength = pathLength;
  const bool sameImage = search.imagePathLength == pathLength && std::memcmp(search.imagePath, path, pathLength) == 0;
  search.base = sameImage ? search.imageStart : start - offset;
  search.found = true;
}

void findModule(ModuleSearch& search) {
  int maps = -1;
  do {
    maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  } while (maps < 0 && errno == EINTR);
  if (maps < 0) return;
  static char chunk[4096];
  static char line[4400];
  std::size_t lineLength = 0;
  bool overlong = false;
  for (;;) {
    const ssize_t got = ::read(maps, chunk, sizeof(chunk));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t i = 0; i < got && !search.found; ++i) {
      if (chunk[i] == '\n') {
        if (!overlong) examineMapLine(search, line, lineLength);
        lineLength = 0;
        overlong = false;
      } else if (lineLength < sizeof(line)) {
        line[lineLength++] = chunk[i];
      } else {
        overlong = true;
      }
    }
    if (search.found) break;
  }
  if (!search.found && lineLength > 0 && !overlong) examineMapLine(search, line, lineLength);
  ::close(maps);
}

std::uintptr_t faultingInstruction(const siginfo_t* info, void* context) {
  const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  if (uc != nullptr) return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
  if (uc != nullptr) return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
  if (uc != nullptr) return static_cast<std::uintptr_t>(uc->uc_mcontext.pc);
#endif
  return reinterpret_cast<std::uintptr_t>(info != nullptr ? info->si_addr : nullptr);
}

void writeAll(int handle, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(handle, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

void onFatalSignal(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  const int handle = gCrashHandle.load();
  if (handle >= 0) {
    ModuleSearch& search = gSearch;
    search.found = false;
    search.imagePathLength = 0;
    search.pathLength = 0;
    search.base = 0;
    search.address = faultingInstruction(info, context);
    findModule(search);
    static LineBuffer out;
    out.length = 0;
    buildCrashLine(out, static_cast<std::uint32_t>(signal), search.address, search.found ? search.base : 0, search.path,
                   search.found ? search.pathLength : 0);
    writeAll(handle, out.data, out.length);
    ::fsync(handle);
  }
  errno = savedErrno;
  // The action was reset to the default on entry: raising again (or returning into the faulting
  // instruction) ends the process the way the system would have without this handler.
  ::raise(signal);
}

}  // namespace

void installCrashLineHandler(int nativeHandle) noexcept {
  gCrashHandle.store(nativeHandle);
  stack_t stack{};
  stack.ss_sp = gAltStack;
  stack.ss_size = kAltStackSize;
  stack.ss_flags = 0;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = &onFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
  for (const int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
}

std::string formatCrashLine(std::uint32_t code, std::uintptr_t address, std::uintptr_t moduleBase,
                            std::string_view modulePath) {
  LineBuffer out;
  buildCrashLine(out, code, address, moduleBase, modulePath.data(), modulePath.size());
  return std::string(out.data, out.length);
}

}  // namespace yorl::platform
