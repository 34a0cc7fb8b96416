// Linux child process: pipe2, /dev/null and posix_spawn with an argument vector.
#include "platform/child_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <mutex>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace yorl::platform {

// Runs a program whose standard input is a pipe from this process and whose output goes to the
// null device. The pipe and the null device must be prepared before the handles, which record in
// this setup what the spawn does with them, and the start needs that setup complete. Afterwards
// the parent closes its copies of the child's ends, writes, closes the input so that the child
// sees its end, and waits. The process id is held from a successful start until release. The two
// flags tell which spawn objects were initialised, so that only those are destroyed.
struct PipedChildProcess::SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  bool actionsReady = false;
  bool attributesReady = false;

  ~SpawnSetup() {
    if (actionsReady) posix_spawn_file_actions_destroy(&actions);
    if (attributesReady) posix_spawnattr_destroy(&attributes);
  }
};

namespace {

// The reset to -1 makes a second call do nothing, where it could otherwise close an unrelated file
// that was given the same number.
void closeDescriptor(int& fd) noexcept {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A child that dies while we write to it must make the write fail, not end the program with
// SIGPIPE. A handler the program installed itself is left alone.
void ignoreBrokenPipes() noexcept {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      sigaction(SIGPIPE, &ignore, nullptr);
    }
  });
}

}  // namespace

// Killing comes first because release blocks until the child has ended, and a child still running
// might never end by itself.
PipedChildProcess::~PipedChildProcess() {
  if (pid_ > 0) {
    terminate();
    release();
  }
  closeDescriptor(pipeWrite_);
  closeChildEnds();
  delete spawnSetup_;
}

bool PipedChildProcess::preparePipe() noexcept {
  int ends[2];
  // Both ends close on exec: the read end reaches the child only through the explicit dup2 below.
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  pipeRead_ = ends[0];
  pipeWrite_ = ends[1];
  return true;
}

bool PipedChildProcess::prepareNullDevice() noexcept {
  do {
    nullDevice_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  } while (nullDevice_ < 0 && errno == EINTR);
  return nullDevice_ >= 0;
}

bool PipedChildProcess::prepareHandles() noexcept {
  if (pipeRead_ < 0 || nullDevice_ < 0) return false;
  auto* setup = new (std::nothrow) SpawnSetup;
  if (setup == nullptr) return false;
  spawnSetup_ = setup;
  if (posix_spawn_file_actions_init(&setup->actions) != 0) return false;
  setup->actionsReady = true;
  // The copies made by dup2 do not carry the close-on-exec flag, so they survive into the program.
  // Actions run in the order they were added: closing everything from descriptor 3 up must come
  // last, or the originals would be gone before they are copied.
  if (posix_spawn_file_actions_adddup2(&setup->actions, pipeRead_, STDIN_FILENO) != 0 ||
      posix_spawn_file_actions_adddup2(&setup->actions, nullDevice_, STDOUT_FILENO) != 0 ||
      posix_spawn_file_actions_adddup2(&setup->actions, nullDevice_, STDERR_FILENO) != 0 ||
      posix_spawn_file_actions_addclosefrom_np(&setup->actions, STDERR_FILENO + 1) != 0) {
    return false;
  }
  if (posix_spawnattr_init(&setup->attributes) != 0) return false;
  setup->attributesReady = true;
  // The child starts with default signal handling and no blocked signals, whatever this thread had.
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so without this the child would inherit the
  // ignored SIGPIPE that start sets up in the parent.
  sigaddset(&defaults, SIGPIPE);
  sigset_t noneBlocked;
  sigemptyset(&noneBlocked);
  return posix_spawnattr_setsigdefault(&setup->attributes, &defaults) == 0 &&
         posix_spawnattr_setsigmask(&setup->attributes, &noneBlocked) == 0 &&
         posix_spawnattr_setflags(&setup->attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
}

bool PipedChildProcess::start(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
                              const std::filesystem::path& workingFolder) noexcept {
  if (spawnSetup_ == nullptr || !spawnSetup_->actionsReady || !spawnSetup_->attributesReady) return false;
  // The child changes to the working folder before the program is executed, so a relative path
  // would be looked up from there.
  if (!executable.is_absolute()) return false;
  ignoreBrokenPipes();
  if (posix_spawn_file_actions_addchdir_np(&spawnSetup_->actions, workingFolder.c_str()) != 0) return false;
  std::vector<char*> argv;
  std::string program;
  try {
    program = executable.string();
    // Two more than the arguments: the program's path in front and the closing null. The pointers
    // borrow from `program` and `arguments`, which must stay unchanged until the spawn returns.
    argv.reserve(arguments.size() + 2);
    argv.push_back(program.data());
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
  } catch (...) {
    return false;
  }
  pid_t pid = -1;
  if (posix_spawn(&pid, executable.c_str(), &spawnSetup_->actions, &spawnSetup_->attributes, argv.data(), environ) !=
      0) {
    return false;
  }
  pid_ = pid;
  return true;
}

// Meant for the parent once the child has started. While the parent still holds a read end,
// writing to a dead child does not fail, and it blocks once the pipe is full.
void PipedChildProcess::closeChildEnds() noexcept {
  closeDescriptor(pipeRead_);
  closeDescriptor(nullDevice_);
}

// Returns the count the pipe accepted; less than the whole input means that the pipe was closed or
// a write failed. 10000 bytes go out in pieces of at most 4096, so 4096, 4096 and 1808 when no
// write is cut short.
std::size_t PipedChildProcess::writeInput(std::string_view bytes) noexcept {
  std::size_t written = 0;
  while (written < bytes.size() && pipeWrite_ >= 0) {
    std::size_t piece = std::min<std::size_t>(4096, bytes.size() - written);
    ssize_t moved = ::write(pipeWrite_, bytes.data() + written, piece);
    if (moved < 0 && errno == EINTR) continue;
    if (moved <= 0) break;
    written += static_cast<std::size_t>(moved);
  }
  return written;
}

void PipedChildProcess::closeInput() noexcept { closeDescriptor(pipeWrite_); }

int PipedChildProcess::waitForExit() noexcept {
  if (pid_ <= 0) return 1;
  siginfo_t info{};
  int result;
  do {
    // WNOWAIT keeps the ended child as a zombie, so its process id cannot be reused by another
    // program before `release`; `terminate` can therefore never hit a stranger.
    result = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
  } while (result != 0 && errno == EINTR);
  if (result != 0) return 1;
  if (info.si_code == CLD_EXITED) return info.si_status;
  // A child ended by a signal is reported as shells do: SIGKILL, number 9, gives 137.
  if (info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED) return 128 + info.si_status;
  return 1;
}

void PipedChildProcess::terminate() noexcept {
  if (pid_ > 0) ::kill(pid_, SIGKILL);
}

// Collects the ended child, after which the system may reuse its process id. With the id cleared,
// terminate does nothing and waitForExit answers 1.
void PipedChildProcess::release() noexcept {
  if (pid_ <= 0) return;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

}  // namespace yorl::platform
