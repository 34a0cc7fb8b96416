// libFuzzer target: arbitrary bytes as an older text save; whatever reads must write, and the written text must
// read and write again to the same bytes. A crash, sanitizer report, escaped non-standard exception or an
// unstable rewrite is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "saves/legacy_save.h"
#include "saves/save_fixture.h"

namespace {

std::string written(const yorl::State& state) {
  std::ostringstream out;
  writeLegacySave(yorl::test::saveDatabase(), state, out);
  return out.str();
}

yorl::State read(const std::string& text) {
  std::istringstream in(text);
  return readLegacySave(yorl::test::saveDatabase(), in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yorl::State state;
  try {
    state = read(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    return 0;
  }
  const std::string first = written(state);
  const yorl::State again = read(first);
  if (written(again) != first) std::abort();
  return 0;
}
