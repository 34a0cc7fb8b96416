// Every line is flushed as it is written: a run that dies later keeps what it reported so far.
#include "app/smoke/smoke_report.h"

namespace yorl::smoke {

SmokeReport::SmokeReport(std::ostream& out, std::function<std::string()> lastSpoken)
    : out_(out), lastSpoken_(std::move(lastSpoken)) {}

void SmokeReport::check(bool ok, const char* name) {
  out_ << (ok ? "PASS " : "FAIL ") << name << '\n' << std::flush;
  if (!ok) out_ << "DETAIL " << (lastSpoken_ ? lastSpoken_() : std::string()) << '\n' << std::flush;
  passed_ = passed_ && ok;
}

void SmokeReport::line(const std::string& text) { out_ << text << '\n' << std::flush; }

void SmokeReport::verdict() { line(passed_ ? "SMOKE PASS" : "SMOKE FAIL"); }

}  // namespace yorl::smoke
