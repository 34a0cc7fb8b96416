// libFuzzer target of the whole road (the fast reader target is graph_listing): the Graph replies of finding the app
// folder and listing its files, page after page, served by a stand-in transport from the input (see
// scripted_transport.h), under the session's pause rule. Every outcome is a listing or a standard exception; a
// listed file has an identifier, a name and an entity tag, a pause asked for is never shorter than a second, and no
// page is asked for twice. A crash, sanitizer report, escaped non-standard exception or a broken rule is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <vector>

#include "cloud/fuzz/scripted_transport.h"
#include "cloud/graph_session.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yorl::fuzz::ScriptedTransport transport(std::string_view(reinterpret_cast<const char*>(data), size));
  std::int64_t clock = 0;
  yorl::onedrive::GraphSession session(transport, yorl::fuzz::steppedRuntime(clock), yorl::net::productionEndpoints());
  try {
    const yorl::onedrive::AppFolder folder = yorl::onedrive::appFolder(session, "access", nullptr);
    check(!folder.id.empty() && !folder.driveId.empty());
    const std::vector<yorl::onedrive::DriveItem> files =
        yorl::onedrive::listChildren(session, folder.id, "access", nullptr);
    for (const yorl::onedrive::DriveItem& file : files) {
      check(!file.id.empty() && !file.name.empty() && !file.eTag.empty() && file.lastModified.size() <= 40);
    }
  } catch (const yorl::CloudRetryLater& pause) {
    // The pause asked for is never shorter than a second.
    check(pause.retryAfter >= 1000);
  } catch (const std::exception&) {
  }
  return 0;
}
