// libFuzzer target: a copy of the data folder with one file (chosen by the first byte) replaced by the
// rest of the input, then the whole content load. Every table, room text and grid and the world text
// bindings are reachable this way. Refusals are expected; a crash, sanitizer report or hang is a fault.
// Each input copies and loads the whole folder (about one a second): this is the slow smoke target of the load;
// every table reader has a fast target of its own in tests/content/fuzz.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "content/database.h"

namespace {

namespace fs = std::filesystem;

struct DataCopy {
  fs::path root;
  std::vector<fs::path> files;     // relative paths, in a fixed order
  std::vector<std::string> texts;  // their original bytes
};

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const char* bytes, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes, static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

fs::path copyRoot() { return fs::temp_directory_path() / ("orvane-data-fuzz-" + std::to_string(::getpid())); }

DataCopy makeCopy() {
  DataCopy copy;
  const char* source = std::getenv("ORVANE_FUZZ_DATA_DIR");
  const fs::path from = source != nullptr ? fs::path(source) : fs::path(ORVANE_DATA_DIR);
  copy.root = copyRoot();
  fs::remove_all(copy.root);
  fs::copy(from, copy.root, fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(copy.root)) {
    if (entry.is_regular_file()) copy.files.push_back(fs::relative(entry.path(), copy.root));
  }
  std::sort(copy.files.begin(), copy.files.end());
  for (const fs::path& file : copy.files) copy.texts.push_back(readAll(copy.root / file));
  // The copy goes when the fuzzer exits (libFuzzer ends with exit()).
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(copyRoot(), ignored);
  });
  // The unchanged copy must load, or every refusal below would mean nothing.
  yorl::Database::load(copy.root);
  return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const DataCopy copy = makeCopy();
  if (size == 0 || copy.files.empty()) return 0;
  const std::size_t index = data[0] % copy.files.size();
  const fs::path file = copy.root / copy.files[index];
  writeAll(file, reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    yorl::Database::load(copy.root);
  } catch (const std::exception&) {
  }
  writeAll(file, copy.texts[index].data(), copy.texts[index].size());
  return 0;
}
