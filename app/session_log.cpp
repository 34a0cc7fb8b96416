// The session log's file, its size bound and its lock.
#include "app/session_log.h"

#include <mutex>
#include <system_error>

#include "core/localized_text.h"
#include "platform/crash_line.h"
#include "platform/log_file.h"
#include "platform/tick_count.h"

namespace yorl {

namespace {

struct LogState {
  std::mutex lock;
  platform::LogFile file;
  std::uint32_t bytesWritten = 0;
};

LogState& state() {
  // Never destroyed, so that threads still running at exit can write safely.
  static LogState* instance = new LogState;
  return *instance;
}

}  // namespace

void SessionLog::open(const std::filesystem::path& diagnosticsFolder) {
  std::error_code ignored;
  std::filesystem::create_directories(diagnosticsFolder, ignored);
  LogState& log = state();
  {
    std::lock_guard guard(log.lock);
    log.file = platform::LogFile(diagnosticsFolder / fileName());
    log.bytesWritten = 0;
    platform::installCrashLineHandler(log.file.nativeHandle());
  }
  // The libraries below the window turn an error without words for the player into the game's sentence; the error's
  // own text comes here.
  setErrorCauseLog(&SessionLog::write);
  write(buildLine());
}

void SessionLog::write(std::string_view text) noexcept {
  LogState& log = state();
  try {
    std::lock_guard guard(log.lock);
    if (!log.file.valid()) return;
    if (log.bytesWritten > kRestartBytes) {
      log.file.truncateToStart();
      log.bytesWritten = 0;
    }
    std::string line = std::to_string(platform::tickCountMs());
    line.reserve(line.size() + text.size() + 3);
    line += ' ';
    line.append(text);
    line += "\r\n";
    log.bytesWritten += static_cast<std::uint32_t>(log.file.write(line));
  } catch (...) {
    // A log line is never worth a failure of its caller.
  }
}

std::string SessionLog::buildLine() {
  // Built with +=: g++ 12 warns falsely (-Warray-bounds) about the chained operator+ here.
  std::string line = "BUILD ";
  line += __DATE__;
  line += ' ';
  line += __TIME__;
  return line;
}

std::string SessionLog::fileName() { return "session-" + std::to_string(platform::currentProcessId()) + ".log"; }

}  // namespace yorl
