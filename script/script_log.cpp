// The script layer's diagnostics sink, kept behind one mutex.
#include "script/script_log.h"

#include <mutex>
#include <utility>

namespace yorl {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

ScriptLogSink& sink() {
  static ScriptLogSink current;
  return current;
}

}  // namespace

void setScriptLog(ScriptLogSink newSink) {
  const std::lock_guard<std::mutex> lock(sinkMutex());
  sink() = std::move(newSink);
}

void writeScriptLog(std::string_view line) noexcept {
  try {
    const std::lock_guard<std::mutex> lock(sinkMutex());
    if (sink()) sink()(line);
  } catch (...) {
    // A failing sink must not take a script call down with it.
  }
}

}  // namespace yorl
