// libFuzzer target: arbitrary bytes as a cloud revision manifest. The reader accepts exactly the texts the writer
// produces, so a text that reads must be a valid revision whose written form is the very same text. A crash,
// sanitizer report, escaped non-standard exception or a text that does not come back unchanged is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "cloud/cloud_revision.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  yorl::CloudRevision revision;
  try {
    revision = yorl::readCloudManifest(text);
  } catch (const std::exception&) {
    return 0;
  }
  yorl::validateCloudRevision(revision);
  if (yorl::writeCloudManifest(revision) != text) std::abort();
  // Its file names are made from the identifier the reader let through.
  if (yorl::cloudManifestFileName(revision.id) != "yorl-v1-" + revision.id + ".revision") std::abort();
  return 0;
}
