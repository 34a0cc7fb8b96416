// The report of one smoke run: a line per check, a detail line after each failure, and the running verdict.
#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace yorl::smoke {

class SmokeReport {
 public:
  // `lastSpoken` gives the main window's last spoken text, written after every failed check.
  SmokeReport(std::ostream& out, std::function<std::string()> lastSpoken);

  // "PASS <name>" or "FAIL <name>" then "DETAIL <last spoken text>"; a failure clears the verdict for good.
  void check(bool ok, const char* name);
  // A line written as it is, outside the verdict.
  void line(const std::string& text);
  // "SMOKE PASS" when every check so far passed, else "SMOKE FAIL".
  void verdict();
  bool passed() const { return passed_; }

 private:
  std::ostream& out_;
  std::function<std::string()> lastSpoken_;
  bool passed_ = true;
};

}  // namespace yorl::smoke
