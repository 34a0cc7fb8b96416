// Which certificate authorities the network layers trust: the system's, or a file that tests name.
#pragma once

#include <filesystem>

namespace yorl::platform {

// The PEM file of authorities that replaces the system's store for every later connection, so
// that tests can reach their loopback stand-ins with verification fully on. An empty path goes
// back to the system's store. Certificate and host-name checks can never be switched off.
void setTestTrustAnchors(const std::filesystem::path& pemFile);

// The file set by setTestTrustAnchors; empty while the system's store is used.
std::filesystem::path testTrustAnchors();

}  // namespace yorl::platform
