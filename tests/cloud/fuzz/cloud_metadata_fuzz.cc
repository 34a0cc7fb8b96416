// libFuzzer target: arbitrary bytes as one of the cloud metadata files of an account, read from disk as the game
// reads them; the first byte chooses the file: the metadata document, the revision record cache, or the document
// found through its account key. A document that reads must be stored again and read back as stored; a record
// cache that reads must be written and read back unchanged. A crash, sanitizer report, escaped non-standard
// exception or a file that does not come back as written is a fault.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "cloud/cloud_metadata.h"
#include "cloud/digests.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// A folder of its own for the run, in memory where the system offers it, removed at the end.
const std::filesystem::path& runFolder() {
  static const auto* folder = [] {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "orvane-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return new std::filesystem::path(pattern);
  }();
  static const bool removed = std::atexit([] { std::filesystem::remove_all(*folder); }) == 0;
  (void)removed;
  return *folder;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  check(out.good());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::filesystem::path& folder = runFolder();
  static const std::string space = yorl::cloudAccountNamespace("client", "drive", "folder");
  yorl::FileCloudMetadataStore store(folder);
  const std::filesystem::path document = store.configPath(space);
  std::filesystem::path records = document;
  records += ".records";
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
    case 2: {
      writeFile(document, bytes);
      yorl::CloudMetadataRow row;
      try {
        if (data[0] % 3 == 2) {
          const std::optional<std::string> found = store.namespaceForWorkingKey(yorl::onedrive::sha256(space));
          check(found == space);
        }
        row = store.readFile(space);
      } catch (const std::exception&) {
        return 0;
      }
      yorl::CloudMetadataRow written;
      try {
        written = store.update(space, row.revision, row);
      } catch (const std::exception&) {
        // Only the exhausted counter refuses a row that was read.
        check(row.revision == UINT64_MAX);
        return 0;
      }
      check(written.revision == row.revision + 1);
      written.revision = row.revision;
      check(written == row);
      written.revision = row.revision + 1;
      check(store.readFile(space) == written);
      break;
    }
    case 1: {
      writeFile(records, bytes);
      yorl::CloudRecordMap map;
      try {
        map = store.readRecords(space);
      } catch (const std::exception&) {
        return 0;
      }
      store.writeRecords(space, map);
      check(store.readRecords(space) == map);
      break;
    }
  }
  return 0;
}
