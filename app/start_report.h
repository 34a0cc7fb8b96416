// The start report: one "client.start" POST per normal run, on its own thread, abandoned at five seconds or at exit.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "shell/shell_services.h"

namespace yorl {

// The zone name when it is 1 to 80 characters of letters, digits, blanks and ( ) + - . _ /
// with at least one non-blank; "unknown" otherwise.
std::string checkedTimeZoneName(const std::string& name);
// The primary language of a locale name ("de_DE" → "de") when it is 2 or 3 ASCII letters;
// "und" otherwise.
std::string checkedLanguageTag(const std::string& localeName);
std::string timeZoneName();
std::string systemLanguageTag();
// The request body with both values checked again.
std::string startReportBody(const std::string& zone, const std::string& language);

class StartPing : public shell::StartReport {
 public:
  // The game server's API address and the report's deadline.
  explicit StartPing(std::string url = "https://play.orvane.invalid/api/index.php",
                     std::chrono::milliseconds deadline = std::chrono::seconds(5));
  ~StartPing() override;

  // Only the first call counts; with skip set nothing is sent.
  void start(bool skip) override;
  // Gives up the report and joins its thread.
  void stop() override;
  bool started() const { return started_; }

 private:
  std::string url_;
  std::chrono::milliseconds deadline_;
  bool started_ = false;
  std::atomic<bool> cancel_{false};
  std::thread thread_;
};

}  // namespace yorl
