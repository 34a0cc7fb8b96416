// libFuzzer target: arbitrary bytes as the stored trade line of an older text save; a line that reads must be
// written back as exactly the same line. A crash, sanitizer report, escaped non-standard exception or a line
// that does not come back unchanged is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <set>
#include <string>

#include "saves/trade_checkpoint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line = "metadata:trade:" + std::string(reinterpret_cast<const char*>(data), size);
  yorl::State state;
  state.flags = {"badge:river", line, "story:met_guide"};
  try {
    yorl::readTradeCheckpointLine(state);
  } catch (const std::exception&) {
    return 0;
  }
  // The line is taken out of the flags into the record; the other flags stay.
  if (!state.trade || state.flags != std::set<std::string>{"badge:river", "story:met_guide"}) std::abort();
  std::set<std::string> lines;
  yorl::writeTradeCheckpointLine(state, lines);
  if (lines != std::set<std::string>{line}) std::abort();
  return 0;
}
