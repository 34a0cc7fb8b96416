// A child program started from an argument vector whose standard input is fed through a pipe.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace yorl::platform {

// One run of a child program. The steps are separate so that the caller can tell which one failed
// and can start the child while holding its own lock:
//   preparePipe → prepareNullDevice → prepareHandles → start → closeChildEnds →
//   writeInput … → closeInput → waitForExit → release.
// The child receives only the pipe's read end (standard input) and the null device (standard
// output and error); every other descriptor of the program stays closed in the child.
// `terminate` may be called from another thread between `start` and `release`; the caller keeps
// it from running at the same moment as `start` or `release` (the speech worker uses its lock).
class PipedChildProcess {
 public:
  PipedChildProcess() = default;
  PipedChildProcess(const PipedChildProcess&) = delete;
  PipedChildProcess& operator=(const PipedChildProcess&) = delete;
  // Closes what is still open; a child that was started but not released is killed and reaped.
  ~PipedChildProcess();

  bool preparePipe() noexcept;
  bool prepareNullDevice() noexcept;
  bool prepareHandles() noexcept;

  // Starts `executable` (an absolute path, run directly: no shell, no search path) with
  // `arguments` after the program name, in `workingFolder`. Returns false when it cannot start.
  bool start(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
             const std::filesystem::path& workingFolder) noexcept;

  // Closes this process's copies of the pipe's read end and of the null device.
  void closeChildEnds() noexcept;

  // Writes the bytes in pieces of at most 4096 until all are written, a write fails or a write
  // moves nothing; returns the number of bytes written. A child that has died makes the write
  // fail instead of stopping the program.
  std::size_t writeInput(std::string_view bytes) noexcept;
  void closeInput() noexcept;

  // Waits without a time limit until the child ends, leaving it unreaped so that `terminate`
  // stays safe. Returns its exit code; a child ended by a signal gives 128 + the signal number,
  // and 1 stands for an exit code that cannot be read.
  int waitForExit() noexcept;

  // Ends the child at once. Does nothing before `start` or after `release`.
  void terminate() noexcept;

  // Reaps the ended child; afterwards `terminate` does nothing.
  void release() noexcept;

 private:
  int pipeRead_ = -1;
  int pipeWrite_ = -1;
  int nullDevice_ = -1;
  struct SpawnSetup;
  SpawnSetup* spawnSetup_ = nullptr;
  int pid_ = -1;
};

}  // namespace yorl::platform
