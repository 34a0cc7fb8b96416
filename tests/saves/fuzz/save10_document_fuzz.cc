// libFuzzer target: arbitrary bytes as a Save10 document; whatever reads must write, and the written
// document must read and write again to the same bytes. A crash, sanitizer report, escaped
// non-standard exception or an unstable rewrite is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "saves/save10_document.h"
#include "saves/save_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const yorl::Database& database = yorl::test::saveDatabase();
  yorl::State state;
  try {
    state = yorl::readSave10Document(database, text);
  } catch (const std::exception&) {
    return 0;
  }
  const std::string written = yorl::writeSave10Document(database, state, "orvane", 31);
  const yorl::State again = yorl::readSave10Document(database, written);
  if (yorl::writeSave10Document(database, again, "orvane", 31) != written) std::abort();
  return 0;
}
