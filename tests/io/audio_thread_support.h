// Helpers of the tests that run the audio thread: a captured wave output the test lets through buffer by buffer, and
// a reader of the packs' files that counts what it read, can run out of memory or hang on one file until stopped.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "io/audio/audio_thread.h"
#include "io/audio/pack_files.h"
#include "platform/wave_output.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"

namespace yorl::iotest {

// Captures every buffer; passes only while the test opens the gate.
class CapturingOutput final : public platform::WaveOutput {
 public:
  struct Shared {
    std::mutex mutex;
    std::vector<std::int16_t> samples;
    std::atomic<int> allowed{0};  // buffers the thread may still write
    std::atomic<int> written{0};
  };

  explicit CapturingOutput(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

  bool ready() override { return shared_->allowed.load() > 0; }

  void write(std::span<const std::int16_t> samples) override {
    {
      std::lock_guard guard(shared_->mutex);
      shared_->samples.insert(shared_->samples.end(), samples.begin(), samples.end());
    }
    --shared_->allowed;
    ++shared_->written;
  }

 private:
  std::shared_ptr<Shared> shared_;
};

// Reads the packs' files as the system does, and notes the largest file and the bytes it read; a file of the name
// `failOn` runs out of memory, one named `blockOn` is read so slowly that it never ends before the load is stopped.
class TestPackFiles final : public PackFiles {
 public:
  std::string failOn;
  std::string blockOn;
  std::atomic<bool> blocked{false};        // the load waits in the slow file now
  std::atomic<bool> stoppedInside{false};  // the slow file's read ended because the load was stopped
  std::atomic<std::size_t> largest{0};
  std::atomic<std::uintmax_t> total{0};

  PackRead read(const std::filesystem::path& file, std::uintmax_t limit, bool mayCut, std::vector<std::uint8_t>& bytes,
                const std::atomic<bool>& keepGoing) override {
    const std::string name = file.filename().string();
    if (name == failOn) throw std::bad_alloc();
    if (name == blockOn) {
      // One more piece arrives now and then, never the last one. A generous bound lets a test that was never told
      // to stop go on to report that.
      blocked = true;
      const bool stopped = test::waitUntil([&] { return !keepGoing.load(); }, std::chrono::seconds(60));
      blocked = false;
      stoppedInside = stopped;
      bytes.clear();
      return {PackRefusal::stopped};
    }
    const PackRead read = PackFiles::read(file, limit, mayCut, bytes, keepGoing);
    std::size_t seen = largest.load();
    while (bytes.capacity() > seen && !largest.compare_exchange_weak(seen, bytes.capacity())) {
    }
    total += bytes.size();
    return read;
  }
};

// Runs the audio thread over a folder of the test, with the captured output.
class AudioThreadHarness {
 public:
  test::TempFolder folder;
  std::shared_ptr<CapturingOutput::Shared> device = std::make_shared<CapturingOutput::Shared>();

  std::unique_ptr<AudioThread> start(std::shared_ptr<PackFiles> files = {}) {
    return std::make_unique<AudioThread>(
        folder.path(),
        [this](const std::string& line) {
          std::lock_guard guard(logMutex_);
          logLines_.push_back(line);
        },
        [shared = device] { return std::make_unique<CapturingOutput>(shared); }, std::move(files));
  }

  std::vector<std::string> log() {
    std::lock_guard guard(logMutex_);
    return logLines_;
  }

  // Lets the thread mix `buffers` more buffers and waits for them (the first ones wait for the packs' load).
  ::testing::AssertionResult pass(int buffers) {
    const int target = device->written.load() + buffers;
    device->allowed += buffers;
    if (test::waitUntil([&] { return device->written.load() >= target; }, std::chrono::seconds(60)))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the audio thread mixed no buffer";
  }

  // The largest left-channel magnitude of the buffers captured from `fromSample` on.
  int peak(std::size_t fromSample) {
    std::lock_guard guard(device->mutex);
    int result = 0;
    for (std::size_t i = fromSample; i < device->samples.size(); i += 2)
      result = std::max(result, std::abs(device->samples[i]));
    return result;
  }

  std::size_t captured() {
    std::lock_guard guard(device->mutex);
    return device->samples.size();
  }

 private:
  std::mutex logMutex_;
  std::vector<std::string> logLines_;
};

}  // namespace yorl::iotest
