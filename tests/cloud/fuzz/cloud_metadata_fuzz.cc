// libFuzzer target: arbitrary bytes as one of the cloud metadata files of an account, read by the reader of its text
// as the store reads the file. The first byte chooses the file: the revision record cache (readCloudRecordsText)
// when it is 1 modulo 3, else the metadata document (readCloudMetadataText). A document that reads is a valid row
// (five baselines, at most five outbox entries and installs, each on its own slot 0 to 4); written again it is the
// canonical text, which reads back to the same row and writes the same text. A record cache that reads has entries
// within its bounds, and written again it reads back unchanged. A refusal is a localized error of the store (a JSON
// reader's error for the record cache too). A crash, sanitizer report, other exception or a file that does not come
// back as written is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/cloud_metadata.h"
#include "core/localized_text.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool isLocalized(const std::exception& failure) {
  return dynamic_cast<const yorl::LocalizedErrorInfo*>(&failure) != nullptr;
}

void readDocument(const std::string& text, const std::string& space) {
  yorl::CloudMetadataRow row;
  try {
    row = yorl::readCloudMetadataText(text, space);
  } catch (const std::exception& failure) {
    check(isLocalized(failure));
    return;
  }
  row.validate();
  check(row.outbox.size() <= 5 && row.installs.size() <= 5);
  for (const yorl::CloudOutboxEntry& entry : row.outbox) check(entry.slot >= 0 && entry.slot <= 4);
  for (const yorl::CloudInstallIntent& install : row.installs) check(install.slot >= 0 && install.slot <= 4);
  const std::string written = yorl::cloudMetadataText(space, row);
  const yorl::CloudMetadataRow again = yorl::readCloudMetadataText(written, space);
  check(again == row);
  check(yorl::cloudMetadataText(space, again) == written);
}

void readRecords(const std::string& text, const std::string& space) {
  yorl::CloudRecordMap records;
  try {
    records = yorl::readCloudRecordsText(text, space);
  } catch (const std::exception& failure) {
    check(isLocalized(failure) || dynamic_cast<const nlohmann::json::exception*>(&failure) != nullptr);
    return;
  }
  yorl::validateRecordMap(records);
  const std::string written = yorl::cloudRecordsText(space, records);
  check(yorl::readCloudRecordsText(written, space) == records);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::string space = yorl::cloudAccountNamespace("client", "drive", "folder");
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 3 == 1) {
    readRecords(text, space);
  } else {
    readDocument(text, space);
  }
  return 0;
}
