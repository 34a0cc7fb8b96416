// The per-run diagnostics log: one line per event of interest, bounded in size, and the crash line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace yorl {

// Process-wide. Every operation may be called from any thread.
class SessionLog {
 public:
  // The file is emptied before the next line once more than this many bytes went into it.
  static constexpr std::uint32_t kRestartBytes = 2097152;

  // Creates the folder (failures ignored), creates "session-<process id>.log" in it afresh,
  // installs the crash-line handler and writes the build line. When the file cannot be created
  // the log stays silent. Opening again replaces the file of the earlier call.
  static void open(const std::filesystem::path& diagnosticsFolder);

  // Appends "<milliseconds since system start> <text>" and CR LF; never throws, never reports.
  // Does nothing before open or when opening failed.
  static void write(std::string_view text) noexcept;

  // "BUILD " followed by the compile date and time ("BUILD Nov  9 2026 21:32:04").
  static std::string buildLine();

  // "session-" + the process id + ".log".
  static std::string fileName();
};

}  // namespace yorl
