// eSpeak NG worker: queue merging, generations that drop superseded work, and the child's failures.
#include "io/speech/espeak_process.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/child_process.h"

namespace yorl {
namespace {

bool speakableLanguage(const std::string& language) { return language == "en" || language == "de"; }

}  // namespace

// The path is made absolute so that a later change of the working directory doesn't matter. The
// thread starts last, when `executable_`, which `run` reads, has its value.
EspeakProcess::EspeakProcess(std::filesystem::path executable) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(executable, error);
  executable_ = error ? std::move(executable) : std::move(absolute);
  try {
    worker_ = std::thread([this] { run(); });
  } catch (const std::system_error& e) {
    throw std::system_error(e.code(), "thread constructor failed");
  }
}

EspeakProcess::~EspeakProcess() { stop(); }

// The caller must hold `mutex_`: `child_` points to a local variable of `run`, which clears the
// pointer under the same lock before that variable goes away.
void EspeakProcess::terminateChildLocked() {
  if (child_ != nullptr) child_->terminate();
}

// Returns false and leaves queue and running speech alone if the executable is missing or even one
// item has another language than "en" or "de". Neighbours in the same language are joined so that
// one child speaks them: en "A", en "B", de "C" become en "A B" and de "C".
bool EspeakProcess::speak(const std::vector<SpeechItem>& items, std::int32_t rate, std::int32_t volume,
                          bool interrupt) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(executable_, error)) return false;
  if (!std::all_of(items.begin(), items.end(),
                   [](const SpeechItem& item) { return speakableLanguage(item.language); })) {
    return false;
  }
  std::deque<SpeechItem> queue;
  for (const SpeechItem& item : items) {
    if (item.text.empty()) continue;
    if (!queue.empty() && queue.back().language == item.language) {
      queue.back().text += ' ';
      queue.back().text += item.text;
    } else {
      queue.push_back(item);
    }
  }
  {
    std::lock_guard guard(mutex_);
    // Rate and volume are shared, not stored per item: `run` reads them when it takes an item, so
    // items already waiting use the newest values.
    rate_ = std::clamp(rate, 80, 450);
    volume_ = std::clamp(volume, 1, 100);
    if (interrupt) {
      // The new generation marks the running item as superseded, so the exit code of its
      // terminated child isn't reported as a playback error. This holds even if all new texts are
      // empty: speech stops and nothing follows.
      ++generation_;
      queue_ = std::move(queue);
      terminateChildLocked();
    } else {
      for (SpeechItem& item : queue) queue_.push_back(std::move(item));
    }
  }
  wake_.notify_one();
  return true;
}

bool EspeakProcess::speak(const std::string& text, std::int32_t rate, std::int32_t volume,
                          const std::string& language) {
  return speak(std::vector<SpeechItem>{SpeechItem{text, language}}, rate, volume);
}

// `run` sets `speaking_` in the same locked section in which it takes an item, so there is no
// moment between queue and speech that looks idle. After `cancel` this can stay true until the
// child has ended.
bool EspeakProcess::busy() const {
  std::lock_guard guard(mutex_);
  return !queue_.empty() || speaking_;
}

void EspeakProcess::cancel() {
  std::lock_guard guard(mutex_);
  ++generation_;
  queue_.clear();
  terminateChildLocked();
}

// Reading clears the error, so each one is handed out once; 0 means there was none.
std::int32_t EspeakProcess::takeError() {
  std::lock_guard guard(mutex_);
  return std::exchange(error_, 0);
}

void EspeakProcess::stop() {
  {
    std::lock_guard guard(mutex_);
    stopping_ = true;
    ++generation_;
    queue_.clear();
    terminateChildLocked();
  }
  // The lock is released before the join, because the worker needs it to finish. The `joinable`
  // check lets the destructor call this again after an earlier stop.
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

// The text itself goes through the pipe because of `--stdin`, so it needs no quoting here; `-b 1`
// tells eSpeak NG that it is UTF-8.
std::vector<std::string> EspeakProcess::arguments(const std::string& language, std::int32_t rate,
                                                  std::int32_t volume) const {
  std::vector<std::string> args{"--stdin",
                                "-b",
                                "1",
                                "-v",
                                language == "en" ? "en" : "de",
                                "-s",
                                std::to_string(rate),
                                "-a",
                                std::to_string(volume)};
  // A copy shipped beside the program brings its data folder; a system-wide eSpeak NG finds its
  // own, and pointing it at the program's folder would make it fail.
  const std::filesystem::path folder = executable_.parent_path();
  std::error_code error;
  if (std::filesystem::is_directory(folder / "espeak-ng-data", error)) args.push_back("--path=" + folder.string());
  return args;
}

void EspeakProcess::run() {
  for (;;) {
    SpeechItem item;
    std::uint64_t generation;
    std::int32_t rate;
    std::int32_t volume;
    {
      std::unique_lock lock(mutex_);
      // Stopping is tested first after the wait, so items still queued are not spoken during
      // shutdown.
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      item = std::move(queue_.front());
      queue_.pop_front();
      speaking_ = true;
      generation = generation_;
      rate = rate_;
      volume = volume_;
    }
    // Records a failure unless a newer speak, cancel or stop superseded this item.
    auto fail = [&](std::int32_t code) {
      std::lock_guard guard(mutex_);
      speaking_ = false;
      if (generation_ == generation) {
        error_ = code;
        queue_.clear();
      }
    };

    platform::PipedChildProcess child;
    if (!child.preparePipe()) {
      fail(kNativeSpeechPipeUnavailable);
      continue;
    }
    if (!child.prepareNullDevice()) {
      fail(kNativeSpeechOutputUnavailable);
      continue;
    }
    const bool handlesReady = child.prepareHandles();
    const std::vector<std::string> args = arguments(item.language, rate, volume);

    bool started = false;
    bool superseded = false;
    {
      // Started under the lock: speak, cancel and stop see either no child or one they can end.
      std::lock_guard guard(mutex_);
      // The lock was free while the pipe and arguments were prepared, so a cancel may have come in
      // between; such an item is dropped without an error.
      if (generation_ != generation || stopping_) {
        superseded = true;
      } else if (handlesReady) {
        started = child.start(executable_, args, executable_.parent_path());
        if (started) child_ = &child;
      }
      if (!started) speaking_ = false;
    }
    child.closeChildEnds();
    if (!started) {
      child.closeInput();
      if (!superseded) fail(kNativeSpeechStartFailed);
      continue;
    }

    // Writing and waiting happen without the lock, so `speak`, `cancel` and `stop` can get in and
    // terminate the child meanwhile.
    const std::size_t written = child.writeInput(item.text);
    // With `--stdin` the child reads up to the end of its input, so the pipe has to be closed
    // before waiting for the exit.
    child.closeInput();
    const int exitCode = child.waitForExit();
    {
      std::lock_guard guard(mutex_);
      child_ = nullptr;
      speaking_ = false;
      child.release();
      // A short write counts as a failure even with exit code 0, since part of the text was never
      // handed over. Failures also drop the items still waiting, unless a newer request has
      // replaced them.
      if (generation_ == generation && (exitCode != 0 || written < item.text.size())) {
        error_ = kNativeSpeechPlaybackFailed;
        queue_.clear();
      }
    }
  }
}

}  // namespace yorl
