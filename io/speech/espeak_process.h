// The eSpeak NG voice: a worker thread that speaks queued texts through one child process per text.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "io/speech/speech_item.h"

namespace yorl::platform {
class PipedChildProcess;
}

namespace yorl {

// Failure codes collected by the main window's tick.
inline constexpr std::int32_t kNativeSpeechPipeUnavailable = 1;
inline constexpr std::int32_t kNativeSpeechOutputUnavailable = 2;
inline constexpr std::int32_t kNativeSpeechStartFailed = 3;
inline constexpr std::int32_t kNativeSpeechPlaybackFailed = 4;

// Every operation is called on the user-interface thread and only takes the lock briefly; the
// worker never holds it while it writes to the child or waits for it.
class EspeakProcess {
 public:
  // Starts the worker. Throws std::system_error beginning "thread constructor failed" when the
  // thread cannot be created.
  explicit EspeakProcess(std::filesystem::path executable);
  // Stops the worker (see `stop`).
  ~EspeakProcess();
  EspeakProcess(const EspeakProcess&) = delete;
  EspeakProcess& operator=(const EspeakProcess&) = delete;

  // Replaces everything queued by `items` (consecutive texts of one language merged into one),
  // cuts off the child that speaks and wakes the worker; unless `interrupt` is false: then the
  // items join the end of the queue and what is being said is heard out first. False, changing
  // nothing, when the executable is not a regular file or an item's language is not "en" or "de".
  bool speak(const std::vector<SpeechItem>& items, std::int32_t rate, std::int32_t volume, bool interrupt = true);
  bool speak(const std::string& text, std::int32_t rate, std::int32_t volume, const std::string& language);
  bool busy() const;
  void cancel();
  // The last failure code (0 = none), which is cleared by reading it.
  std::int32_t takeError();
  // Drops the queue, ends the speaking child and joins the worker. Safe to call twice.
  void stop();

 private:
  void run();
  void terminateChildLocked();
  std::vector<std::string> arguments(const std::string& language, std::int32_t rate, std::int32_t volume) const;

  std::filesystem::path executable_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool speaking_ = false;
  std::deque<SpeechItem> queue_;
  std::int32_t error_ = 0;
  std::int32_t rate_ = 350;
  std::int32_t volume_ = 80;
  std::uint64_t generation_ = 0;
  platform::PipedChildProcess* child_ = nullptr;
  std::thread worker_;
};

}  // namespace yorl
