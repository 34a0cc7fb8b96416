// The process-wide choice of trusted authorities, read by every new connection.
#include "platform/tls_trust.h"

#include <mutex>

namespace yorl::platform {

namespace {
std::mutex trustMutex;
std::filesystem::path trustFile;
}  // namespace

void setTestTrustAnchors(const std::filesystem::path& pemFile) {
  const std::lock_guard lock(trustMutex);
  trustFile = pemFile;
}

std::filesystem::path testTrustAnchors() {
  const std::lock_guard lock(trustMutex);
  return trustFile;
}

}  // namespace yorl::platform
